/*
 * A converter window, built in code, that converts the main window's open subtitle between SubRip
 * and MicroDVD at a chosen frame rate and then saves the result. convert checks the source through
 * source_lines, which validates the format and direction and reprocesses a copy of the loaded
 * subtitle. It then runs ConvertToSRT or ConvertToMicroDVD with a progress bar and keeps the lines
 * and their extension. A change of frame rate throws that result away. save_last_conversion writes
 * it, encoded like the source. The owner supplies the source, source_archive, choose_save_path and
 * closed callbacks.
 */
#include "tools/frm_converter.h"

#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "subtitles/converter_texts.h"
#include "subtitles/subtitle_save.h"
#include "subtitles/subtitle_texts.h"
#include "subtitles/timing_converter.h"
#include "tools/converter_window_texts.h"
#include "widgets/portuguese_dialogs.h"
#include "widgets/widget_ui_services.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvelo {

namespace cw = converter_window_texts;

namespace {

template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The list's lines one per item (a SubRip text item may hold its line breaks).
QStringList one_line_per_item(const QStringList &lines)
{
    // Line breaks inside an item become separate items: ["1", "a\r\nb"] becomes "1\na\r\nb", then
    // "1\na\nb", then ["1", "a", "b"].
    QString all = lines.join(QLatin1Char('\n'));
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return all.split(QLatin1Char('\n'));
}

} // namespace

TfrmConverter::TfrmConverter(QWidget *parent, UiServices *ui_services)
    : QWidget(parent, Qt::Window), ui_services_(ui_services)
{
    setObjectName(QStringLiteral("frmConverter"));
    setWindowTitle(to_qstring(cw::caption));
    setAttribute(Qt::WA_DeleteOnClose);
    // Without given services, the window creates and owns a WidgetUiServices. ui_services_ is
    // therefore never null, which services() depends on.
    if (!ui_services_) {
        own_services_ = std::make_unique<WidgetUiServices>(this);
        ui_services_ = own_services_.get();
    }

    GroupBox1 = named(new QGroupBox(to_qstring(cw::group_convert), this), "GroupBox1");
    Label1 = named(new QLabel(to_qstring(cw::label_convert_to), GroupBox1), "Label1");
    cmdConvertToSRT = named(new QPushButton(to_qstring(cw::button_to_srt), GroupBox1), "cmdConvertToSRT");
    cmdConvertToMicroDVD =
        named(new QPushButton(to_qstring(cw::button_to_microdvd), GroupBox1), "cmdConvertToMicroDVD");
    GroupBox2 = named(new QGroupBox(to_qstring(cw::group_frame_rate), GroupBox1), "GroupBox2");
    CBoFramesSec = named(new QComboBox(GroupBox2), "CBoFramesSec");
    CBoFramesSec->addItems(converter_texts::frame_rate_items);
    CBoFramesSec->setCurrentIndex(converter_texts::frame_rate_default_index);
    cmdGetFramerate = named(new QPushButton(to_qstring(cw::button_frame_rate), GroupBox2), "cmdGetFramerate");
    cmdGetFramerate->setToolTip(to_qstring(cw::hint_frame_rate));
    cmdGetFramerate->setFixedWidth(32);

    auto *rate_row = new QHBoxLayout(GroupBox2);
    rate_row->addWidget(CBoFramesSec, 1);
    rate_row->addWidget(cmdGetFramerate, 0);
    auto *convert_grid = new QGridLayout(GroupBox1);
    convert_grid->addWidget(Label1, 0, 0, 1, 2);
    convert_grid->addWidget(cmdConvertToSRT, 1, 0);
    convert_grid->addWidget(cmdConvertToMicroDVD, 1, 1);
    convert_grid->addWidget(GroupBox2, 2, 0, 1, 2);

    GroupBox3 = named(new QGroupBox(to_qstring(cw::group_save), this), "GroupBox3");
    Button4 = named(new QPushButton(to_qstring(cw::button_save), GroupBox3), "Button4");
    chkestilos = named(new QCheckBox(to_qstring(cw::check_remove_styles), GroupBox3), "chkestilos");
    CheckBox16 = named(new QCheckBox(to_qstring(cw::check_remove_accents), GroupBox3), "CheckBox16");
    auto *save_box = new QVBoxLayout(GroupBox3);
    save_box->addWidget(chkestilos);
    save_box->addWidget(CheckBox16);
    save_box->addWidget(Button4);

    ProgressBar2 = named(new QProgressBar(this), "ProgressBar2");
    ProgressBar2->setTextVisible(false);
    ProgressBar2->hide();
    // The button is hidden but still connected to its handler.
    cmdRefreshType = named(new QPushButton(to_qstring(cw::button_refresh_type), this), "cmdRefreshType");
    cmdRefreshType->hide();
    lblEstado = named(new QLabel(to_qstring(cw::status_start), this), "lblEstado");
    lblEstado->setWordWrap(true);

    auto *groups = new QHBoxLayout;
    groups->addWidget(GroupBox1, 2);
    groups->addWidget(GroupBox3, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addWidget(ProgressBar2);
    main->addWidget(lblEstado);

    connect(cmdConvertToSRT, &QPushButton::clicked, this, [this] { cmdConvertToSRTClick(); });
    connect(cmdConvertToMicroDVD, &QPushButton::clicked, this, [this] { cmdConvertToMicroDVDClick(); });
    connect(CBoFramesSec, &QComboBox::currentIndexChanged, this, [this] { CBoFramesSecChange(); });
    connect(Button4, &QPushButton::clicked, this, [this] { save_last_conversion(); });
    connect(cmdGetFramerate, &QPushButton::clicked, this, [this] { cmdGetFramerateClick(); });
    connect(cmdRefreshType, &QPushButton::clicked, this, [this] { cmdRefreshTypeClick(); });
}

TfrmConverter::~TfrmConverter() = default;

UiServices &TfrmConverter::services() const
{
    return *ui_services_;
}

double TfrmConverter::frame_s() const
{
    return frame_rate_from_text(CBoFramesSec->currentText());
}

bool TfrmConverter::source_lines(bool want_microdvd_source, QStringList *lines, QString *why) const
{
    // An unset source callback is treated the same as no open subtitle.
    const LoadedSubtitle *open = source ? source() : nullptr;
    if (!open || open->empty()) {
        *why = to_qstring(cw::status_no_subtitle);
        return false;
    }
    const QString ext = open->subtitle_extension.toLower();
    const bool is_srt = ext == subtitle_texts::srt_extension;
    const bool is_sub = ext == subtitle_texts::sub_extension;
    if (!is_srt && !is_sub) {
        *why = to_qstring(cw::status_unknown_format);
        return false;
    }
    // When converting to SubRip the source must be a .sub file. Converting an open .srt to SubRip
    // therefore reports status_already_srt.
    if (want_microdvd_source != is_sub) {
        *why = to_qstring(is_srt ? cw::status_already_srt : cw::status_already_microdvd);
        return false;
    }
    // The lists as the main window holds them now (its edits included).
    LoadedSubtitle copy = *open;
    // Processing works on a copy, so the subtitle held by the main window is not changed.
    if (is_sub)
        processar_sub(copy);
    else
        processar_srt(copy);
    *lines = one_line_per_item(copy.subtitle_output_lines);
    return true;
}

void TfrmConverter::show_progress(int position, int maximum)
{
    // A negative maximum is clamped to 0.
    ProgressBar2->setMaximum(qMax(0, maximum));
    ProgressBar2->setValue(position);
}

void TfrmConverter::convert(bool to_srt)
{
    QStringList lines;
    QString why;
    if (!source_lines(to_srt, &lines, &why)) {
        lblEstado->setText(why);
        return;
    }
    const double rate = frame_s();
    if (!usable_frame_rate(rate)) {
        lblEstado->setText(to_qstring(cw::status_bad_rate));
        return;
    }
    const LoadedSubtitle *open = source();
    // The path and encoding are kept for save_last_conversion, which may run after the main window
    // has opened something else.
    source_path_ = open->subtitle_file_path;
    source_encoding_ = open->subtitle_encoding;

    ProgressBar2->setValue(0);
    ProgressBar2->show();
    const ConversionProgress progress = [this](int p, int m) { show_progress(p, m); };
    // The lines as the call leaves them become the stored result below.
    const ConversionCount count = to_srt ? ConvertToSRT(lines, rate, progress)
                                         : ConvertToMicroDVD(lines, rate, progress);
    ProgressBar2->hide();

    // Clearing the earlier result here means that a failed conversion cannot be followed by saving
    // an older one.
    if (count.converted == 0) {
        converted_lines_.clear();
        converted_extension_.clear();
        lblEstado->setText(to_qstring(cw::status_nothing_converted));
        return;
    }
    converted_lines_ = lines;
    converted_extension_ = to_srt ? subtitle_texts::srt_extension : subtitle_texts::sub_extension;
    // %1 is the number of converted lines and %2 is the frame rate as the list shows it.
    QString status = to_qstring(to_srt ? cw::status_converted_srt : cw::status_converted_microdvd)
                         .arg(count.converted)
                         .arg(CBoFramesSec->currentText());
    if (count.skipped > 0)
        status += to_qstring(cw::status_skipped).arg(count.skipped);
    lblEstado->setText(status);
}

void TfrmConverter::cmdConvertToSRTClick()
{
    convert(true);
}

void TfrmConverter::cmdConvertToMicroDVDClick()
{
    convert(false);
}

void TfrmConverter::CBoFramesSecChange()
{
    // A conversion made at another rate is not the one the list now shows.
    if (converted_extension_.isEmpty())
        return;
    converted_lines_.clear();
    converted_extension_.clear();
    lblEstado->setText(to_qstring(cw::status_rate_changed));
}

bool TfrmConverter::save_last_conversion()
{
    // Without a stored conversion, the user is told to convert first.
    if (converted_extension_.isEmpty()) {
        services().show_message(to_qstring(cw::message_convert_first));
        return false;
    }
    // A subtitle taken from an archive lives in the temporary folder, which goes when the
    // program ends: the folder of the archive is proposed (the home folder when unknown), and
    // a target inside the temporary folder is refused.
    const QFileInfo from(source_path_);
    QString folder = from.absolutePath();
    if (lies_in_private_temp_folder(source_path_)) {
        const QString archive = source_archive ? source_archive() : QString();
        folder = archive.isEmpty() ? QDir::homePath() : QFileInfo(archive).absolutePath();
    }
    // completeBaseName drops only the last suffix: "film.en.sub" converted to SubRip proposes
    // "film.en.srt".
    const QString proposed = QDir(folder).filePath(from.completeBaseName() + QLatin1Char('.')
                                                   + converted_extension_);
    // choose_save_path, when set, replaces the save dialog.
    const QString path = choose_save_path ? choose_save_path(proposed)
                                          : choose_subtitle_save_path(this, proposed);
    if (path.isEmpty()) {
        lblEstado->setText(to_qstring(cw::status_save_cancelled));
        return false;
    }
    // A path the user picks inside the temporary folder is refused too, not just the one proposed.
    if (lies_in_private_temp_folder(path)) {
        lblEstado->setText(to_qstring(cw::status_save_in_temporary_refused));
        return false;
    }
    // The flags are: a MicroDVD result, remove styles, and remove accents.
    const QStringList lines = prepare_converted_lines(
        converted_lines_, converted_extension_ == subtitle_texts::sub_extension,
        chkestilos->isChecked(), CheckBox16->isChecked());
    // A source with no encoding is saved as ANSI, and only ANSI is checked for characters it
    // cannot hold.
    const TextEncoding encoding = source_encoding_ == TextEncoding::None ? TextEncoding::Ansi : source_encoding_;
    if (encoding == TextEncoding::Ansi && !ansi_holds(lines.join(QString()))) {
        services().show_message(to_qstring(cw::message_not_encodable));
        return false;
    }
    QString error;
    // On failure, the message shows the path and the error text from write_file_replacing.
    if (!write_file_replacing(path, encode_subtitle_lines(lines, encoding), &error)) {
        services().show_message(to_qstring(cw::message_save_failed).arg(path, error));
        return false;
    }
    lblEstado->setText(to_qstring(cw::status_saved).arg(path));
    return true;
}

void TfrmConverter::cmdGetFramerateClick()
{
    // The rate is chosen from the list; no video is read here.
    lblEstado->setText(to_qstring(cw::status_no_video_reader));
}

void TfrmConverter::closeEvent(QCloseEvent *e)
{
    // The close always goes ahead; closed is only told about it afterwards.
    e->accept();
    if (closed)
        closed();
}

} // namespace corvelo
