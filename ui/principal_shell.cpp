// The main window's shell: the examine button's states, captions, the status bar and its
// hints, the layouts, the frames shown in the examine panel's place and the side buttons.

#include "ui/principal.h"
#include "analysis/analysis_texts.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/ui_services.h"
#include "foundation/version.h"
#include "ui/frame_auto_corrigir.h"
#include "ui/frame_opcoes.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QResource>
#include <QScrollArea>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>

namespace corvelo {

using namespace window_parts;

// ---------------------------------------------------------------------------------------------
// The examine button, captions and the status bar

namespace {

// Two small pictures and their index; far more than any glyph file needs.
constexpr qint64 max_glyph_library_bytes = 16 * 1024 * 1024;

} // namespace

// Looks for a glyph library next to the program's data, named after the executable's base name
// with ".glifos" added: a program file "app" gives "app.glifos". If that file reads and registers,
// the named picture is loaded from under "/glifos_externos". Otherwise, or when the library lacks
// that picture, the built-in resource of the same name is used.
QPixmap TfrmPrincipal::load_bitmap_from_resource_library(const QString &name) const
{
    // A resource file shipped with the program may replace the built-in glyphs.
    const QString library = shipped_data_folder()
                            + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                            + QStringLiteral(".glifos");
    QPixmap pixmap;
    const QString root = QStringLiteral("/glifos_externos");
    // Read as the program's other files are (a regular file, within a size), then handed to
    // the resource system from memory; a file that cannot be read is told once.
    const FileRead read = read_regular_file(library, max_glyph_library_bytes);
    // Static, so it is shared by every call and every window. Only the first unreadable library is
    // reported in the whole run. A missing library is silent and does not use up the report.
    static bool told = false;
    if (!read.ok() && read.failure != ReadFailure::Missing && !told) {
        told = true;
        ui().show_message(to_qstring(texts::glyph_library_unreadable).arg(read.reason));
    }
    // The resource system reads straight from this buffer. It is unregistered before the function
    // returns, while read still holds the bytes; the pixmap has decoded its picture by then.
    const auto *data = reinterpret_cast<const uchar *>(read.bytes.constData());
    if (read.ok() && QResource::registerResource(data, root)) {
        pixmap.load(QLatin1Char(':') + root + QLatin1Char('/') + name);
        QResource::unregisterResource(data, root);
    }
    // Reached when the library is missing, unreadable or not registered, or has no picture by this
    // name.
    if (pixmap.isNull())
        pixmap.load(QStringLiteral(":/ui/resources/") + name);
    return pixmap;
}

// The status bar shows a button's hint while the mouse rests on it; when the button changes
// state under the mouse, the shown hint changes with it.
void TfrmPrincipal::replace_shown_hint(const QString &from, const QString &to)
{
    // The text is swapped only on an exact match, so a hint from another control or a status
    // message is left alone.
    if (status_panel0->text() == from)
        status_panel0->setText(to);
}

// Both examine_tag and the "Tag" property are set to 0, and hits() reads examine_tag to pick the
// button's hint. The events processed leave out user input, so the new caption and icon paint
// without letting clicks in.
void TfrmPrincipal::set_examine_button_idle()
{
    cmdExaminar->setText(to_qstring(texts::examine_button_idle_caption));
    set_hint(cmdExaminar, to_qstring(texts::examine_idle_hint));
    replace_shown_hint(to_qstring(texts::examine_running_hint), to_qstring(texts::examine_idle_hint));
    cmdExaminar->setIcon(QIcon(examine_idle_glyph_));
    examine_tag = 0;
    cmdExaminar->setProperty("Tag", 0);
    btnSeleccionar->setEnabled(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Unlike the idle state, btnSeleccionar is left as it is here.
void TfrmPrincipal::set_examine_button_running()
{
    cmdExaminar->setText(to_qstring(texts::examine_button_running_caption));
    set_hint(cmdExaminar, to_qstring(texts::examine_running_hint));
    replace_shown_hint(to_qstring(texts::examine_idle_hint), to_qstring(texts::examine_running_hint));
    cmdExaminar->setIcon(QIcon(examine_running_glyph_));
    examine_tag = 1;
    cmdExaminar->setProperty("Tag", 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Only raises the stop flag. The progress bar is reset and updates are turned back on for both
// lists before the button returns to idle.
void TfrmPrincipal::stop_analysis()
{
    flags().stop_analysis_requested = true;
    pbGeral->setValue(0);
    lvEditorLegendas->setUpdatesEnabled(true);
    lvErros->setUpdatesEnabled(true);
    set_examine_button_idle();
}

// The caption is prefix, version, a space and suffix. Advanced mode adds one more suffix.
void TfrmPrincipal::set_window_caption_idle()
{
    QString caption = to_qstring(texts::window_caption_prefix) + QString::fromLatin1(version_text)
                      + QLatin1Char(' ') + to_qstring(texts::window_caption_suffix);
    if (flags().advanced_mode)
        caption += to_qstring(texts::window_caption_advanced_suffix);
    setWindowTitle(caption);
}

// The int argument is ignored. The examine button stays disabled until other code enables it
// again.
void TfrmPrincipal::limpar_legendas_menu(int)
{
    set_window_caption_idle();
    pbGeral->setValue(0);
    lvErros->clear();
    workflow_.clear_rows();
    lblformato->clear();
    lblformato2->clear();
    lblresultado->clear();
    cmdExaminar->setEnabled(false);
    application_title_text = to_qstring(texts::application_title);
    setWindowIconText(application_title_text);
}

// An empty name keeps the current title. Only the file name is used: ".../ep1.srt" becomes the
// prefix followed by "ep1.srt".
void TfrmPrincipal::form_title(const QString &valor)
{
    if (valor.isEmpty())
        return;
    application_title_text = to_qstring(texts::application_title_file_prefix) + QFileInfo(valor).fileName();
    setWindowIconText(application_title_text);
}

// A maximum of 100 and a value of 50 leave the bar half full.
void TfrmPrincipal::barraProgresso()
{
    status_panel0->setText(to_qstring(texts::status_ready_text));
    status_panel1->clear();
    pbGeral->setMaximum(100);
    pbGeral->setValue(50);
}

// A non-empty hint is shown and also makes the status bar visible. An empty one shows the product
// text with the version, and the bar's visibility is left unchanged.
void TfrmPrincipal::Dicas(const QString &hint)
{
    if (!hint.isEmpty()) {
        status_panel0->setText(hint);
        statusBar()->show();
    } else {
        status_panel0->setText(to_qstring(texts::status_product_text) + QString::fromLatin1(version_text)
                               + QLatin1Char(' ') + to_qstring(texts::status_product_suffix));
    }
}

// When hints are off in the settings, the status panel keeps whatever it shows.
void TfrmPrincipal::esconder_opcoes()
{
    hints_installed_ = settings.hints_in_status_bar;
    // Installed: the status bar shows the product text until a control gives a hint.
    if (hints_installed_)
        Dicas(QString());
}

// Reapplies every hint, with the examine button's hint following its current state. The suggestion
// list gets an empty hint, which clears its tool tip and status tip.
void TfrmPrincipal::hits()
{
    set_hint(cmdExaminar, to_qstring(examine_tag == 1 ? texts::examine_running_hint : texts::examine_idle_hint));
    set_hint(btnOpcoes, to_qstring(texts::btnOpcoes_hint));
    set_hint(btnGuardar, to_qstring(texts::btnGuardar_hint));
    set_hint(btnConverter, to_qstring(texts::btnConverter_hint));
    set_hint(cmbautocorrigir, to_qstring(texts::autocorrigir_hint));
    set_hint(btnIgnorar, to_qstring(texts::btnIgnorar_hint));
    set_hint(lstsugestoes, QString());
}

// ---------------------------------------------------------------------------------------------
// Layouts, the advanced controls and the profile

void TfrmPrincipal::sync_option_row()
{
    // isHidden reflects each box's own hide or show, so the row is right even before the window
    // itself is shown. With isVisible it would read false until then.
    option_row_->setVisible(!gbDeteccao->isHidden() || !gbErros->isHidden());
}

// The groups are hidden before the row is synced, so the row hides with them.
void TfrmPrincipal::compact_layout()
{
    gbDeteccao->hide();
    gbErros->hide();
    sync_option_row();
    gpEditor->show();
}

void TfrmPrincipal::center_examine_panel()
{
    // The panel fills its row beside the side buttons, so it stays centred in it at any
    // width; only its contents need placing.
    if (auto *grid = qobject_cast<QGridLayout *>(gbExamina->layout()))
        grid->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Lets the layout take the new alignment before the caller goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPrincipal::chkDetalhesClick()
{
    if (chkDetalhes->isChecked()) {
        // Hidden first, shown after: the window never has to hold both at once.
        gpEditor->hide();
        gbDeteccao->show();
        gbErros->show();
        // Shown after the groups, so the row reappears with them.
        sync_option_row();
    } else {
        compact_layout();
    }
}

void TfrmPrincipal::EsconderOpcoesAvancadas()
{
    nothing_detected_panel->setVisible(true);
    // Puts the panel above its siblings in the same parent.
    nothing_detected_panel->raise();
    lblsugestao->show();
    lstsugestoes->show();
    TntRichEdit1->show();
    btnCorrigir->show();
    btnIgnorar->show();
    // The auto-correct box appears only in advanced mode.
    if (flags().advanced_mode)
        cmbautocorrigir->show();
    lblresultado->show();
    lvEditorLegendas->show();
    btnGuardar->show();
    repaint();
    // Unticking runs the box's handler, which applies the compact layout.
    chkDetalhes->setChecked(false);
}

void TfrmPrincipal::show_advanced_controls()
{
    // These three option boxes and btnIgnorarSempre are the advanced controls.
    for (OptionBox b : {OptionBox::chkProfundo, OptionBox::chkTraduAuto, OptionBox::chkDicionario})
        option_box(b)->show();
    btnIgnorarSempre->show();
}

void TfrmPrincipal::cboPerfilChange()
{
    options.choose_profile(cboPerfil->currentIndex());
    // The custom profile ticks the details box, so its groups can be edited.
    if (cboPerfil->currentIndex() == profile_personalizada)
        chkDetalhes->setChecked(true);
}

void TfrmPrincipal::show_profile_help()
{
    QMessageBox box(QMessageBox::NoIcon, to_qstring(texts::profile_help_caption),
                    to_qstring(texts::profile_help_title), QMessageBox::NoButton, this);
    // The one button has the reject role and is the escape button, so Esc closes the box as it
    // does.
    box.setEscapeButton(box.addButton(to_qstring(texts::help_close_caption), QMessageBox::RejectRole));
    QString text = to_qstring(texts::profile_help_text);
    // Each CRLF becomes a blank line, so every source line turns into its own paragraph.
    box.setInformativeText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n\n")));
    QFont f = box.font();
    f.setBold(true);
    box.setFont(f);
    box.exec();
}

// Spreads the viewport's spare width over all columns and never narrows any. With a viewport of
// 310 and columns of 100, 100 and 100, the spare is 10: each column gets 3, and the first also
// gets the remainder of 1. That gives 104, 103 and 103.
void TfrmPrincipal::TreeColumnResize(QTreeWidget *list)
{
    const int n = list->columnCount();
    if (n == 0)
        return;
    int used = 0;
    for (int c = 0; c < n; ++c)
        used += list->columnWidth(c);
    const int spare = list->viewport()->width() - used;
    // Columns already as wide as the viewport or wider are left alone.
    if (spare <= 0)
        return;
    for (int c = 0; c < n; ++c)
        list->setColumnWidth(c, list->columnWidth(c) + spare / n + (c < spare % n ? 1 : 0));
}

// ---------------------------------------------------------------------------------------------
// Frames in the examine panel's place and the side buttons

void TfrmPrincipal::place_in_top_slot(QWidget *frame)
{
    // Inserted at the front with stretch 1 only when absent, so repeated calls never add a frame
    // twice.
    if (top_row_->indexOf(frame) < 0)
        top_row_->insertWidget(0, frame, 1);
}

// Toggles between the options frame and the examine panel, judged by whether the panel is visible.
// The button is disabled while this runs. Both ready flags stay false until the frame is actually
// shown.
void TfrmPrincipal::btnOpcoesClick()
{
    btnOpcoes->setEnabled(false);
    options_frame_ready = false;
    if (!options_host_) {
        // The frame is taller and wider than the panel it replaces: it scrolls in the panel's
        // place rather than enlarging the window.
        options_host_ = new QScrollArea(centralWidget());
        options_host_->setObjectName(QStringLiteral("sbOpcoes"));
        options_host_->setFrameShape(QFrame::NoFrame);
        options_host_->setWidgetResizable(true);
        options_host_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        options_host_->hide();
    }
    // The frame is made again after fechar_frame deletes it, and options_host_ is kept. Each new
    // frame is wired to the status bar and passed to the options_frame_created callback when one
    // is set.
    if (!options_frame) {
        options_frame = new TFrame2(settings, options_host_);
        options_host_->setWidget(options_frame);
        connect(options_frame, &TFrame2::status_text_requested, status_panel0, &QLabel::setText);
        if (options_frame_created)
            options_frame_created(options_frame);
    }
    options_frame->options_frame_ready = false;
    if (gbExamina->isVisible()) {
        gpEditor->hide();
        gbExamina->hide();
        place_in_top_slot(options_host_);
        options_frame->show();
        options_host_->show();
        options_frame_ready = true;
        options_frame->options_frame_ready = true;
    } else {
        // Going back restores the compact layout with the examine panel.
        gbDeteccao->hide();
        gbErros->hide();
        sync_option_row();
        gpEditor->show();
        gbExamina->show();
        options_host_->hide();
    }
    btnOpcoes->setEnabled(true);
}

// Returns true when any frame was deleted. options_host_ survives but leaves the layout, so
// place_in_top_slot puts it back next time.
bool TfrmPrincipal::fechar_frame()
{
    bool freed = false;
    if (options_frame) {
        // options_frame is a QPointer, so it turns null by itself once the frame is deleted.
        delete options_frame.data();
        freed = true;
    }
    if (options_host_) {
        top_row_->removeWidget(options_host_);
        options_host_->hide();
    }
    // The two frames are taken through pointers to their members, so each is removed, deleted and
    // nulled in the same way.
    for (QPointer<QWidget> *frame : {&auto_corrections_frame, &add_word_frame}) {
        if (*frame) {
            top_row_->removeWidget(*frame);
            delete frame->data();
            *frame = nullptr;
            freed = true;
        }
    }
    return freed;
}

void TfrmPrincipal::show_auto_corrections_list()
{
    // Made on first use and kept until fechar_frame deletes it.
    if (!auto_corrections_frame)
        auto_corrections_frame = new TFrame4(centralWidget());
    gpEditor->hide();
    gbExamina->hide();
    place_in_top_slot(auto_corrections_frame);
    auto_corrections_frame->show();
    // Options and About give way to Back until btnVoltarClick restores them.
    btnOpcoes->hide();
    btnVoltar->show();
    btnAcerca->hide();
    options_frame_ready = true;
}

void TfrmPrincipal::btnVoltarClick()
{
    if (auto_corrections_frame)
        auto_corrections_frame->hide();
    // Deletes every frame shown in the panel's place. Hiding first keeps the list from showing
    // while it is torn down.
    fechar_frame();
    gbDeteccao->hide();
    gbErros->hide();
    sync_option_row();
    gpEditor->show();
    gbExamina->show();
    btnOpcoes->show();
    btnAcerca->show();
    btnVoltar->hide();
}

void TfrmPrincipal::btnAcercaClick()
{
    // The main window stays hidden while the box runs and comes back after it. Without
    // show_about_box set, a plain box gives the name and version.
    if (show_about_box) {
        hide();
        show_about_box(this);
        show();
        return;
    }
    QMessageBox::about(this, to_qstring(texts::about_unavailable),
                       QStringLiteral("%1 %2").arg(QString::fromLatin1(program_name),
                                                   QString::fromLatin1(version_text)));
}

void TfrmPrincipal::lblOutrosErrosClick()
{
    // The report's items are joined one per line. An empty report gives an empty message.
    ui().show_message(workflow_.subtitle().other_errors_report.items().join(QStringLiteral("\r\n")).trimmed());
}

// ---------------------------------------------------------------------------------------------
// Handlers that no control reaches

void TfrmPrincipal::btEditorClick()
{
    // Shows the editor in place of the examine panel; btLegendasClick does the reverse.
    gpEditor->show();
    gbExamina->hide();
}

void TfrmPrincipal::btLegendasClick()
{
    gbExamina->show();
    gpEditor->hide();
}

void TfrmPrincipal::show_not_available_notice()
{
    ui_services.show_message(to_qstring(texts::arrow_button_message));
}

} // namespace corvelo
