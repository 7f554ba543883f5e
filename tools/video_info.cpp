/*
 * A single tool window that shows a video's codecs, bitrates, resolution, duration and frame
 * count. open_video_info_window creates it or reuses it through a static QPointer, hides the main
 * window and brings this one forward. A file comes from the replaceable choose_video_file chooser,
 * a drop, or the caller, and obter_info_avi fills the value labels from read_avi_info_file and
 * describe_avi. Leaving, by Voltar or by closing, shows the main window again, clears the pointer
 * and deletes the window, so the next open builds a new one.
 */
#include "tools/video_info.h"

#include "foundation/avi_info.h"
#include "foundation/fixed_text.h"
#include "foundation/foundation_texts.h"
#include "foundation/ui_services.h"
#include "tools/tools_texts.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace corvelo {

namespace {

QPointer<Tfrm_VideoInfo> &frm_VideoInfo()
{
    // The QPointer turns null when the window is destroyed, so a deleted window is never reused.
    static QPointer<Tfrm_VideoInfo> window;
    return window;
}

QString choose_with_dialog(QWidget *parent)
{
    // A cancelled dialog gives "", which obter_info_avi ignores.
    return QFileDialog::getOpenFileName(parent, to_qstring(texts::video_open_title), QString(),
                                        QString::fromUtf16(texts::video_file_filter));
}

} // namespace

Tfrm_VideoInfo::Tfrm_VideoInfo(QWidget *main_window)
    : QWidget(main_window, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                               | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      choose_video_file(choose_with_dialog), main_window_(main_window)
{
    setObjectName(QStringLiteral("frm_VideoInfo"));
    setWindowTitle(to_qstring(texts::video_caption));
    setAcceptDrops(true);

    gbAvi_Info = new QGroupBox(to_qstring(texts::video_group), this);
    gbAvi_Info->setObjectName(QStringLiteral("gbAvi_Info"));
    auto *grid = new QGridLayout(gbAvi_Info);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(12);
    struct Row {
        QLabel **caption;
        const char *caption_name;
        const char *text;
        QLabel **value;
        const char *value_name;
    };
    // Each row holds the addresses of two label members, so one loop creates, names and places all
    // eight caption–value pairs in this order.
    const Row rows[] = {
        {&Label3, "Label3", texts::video_file_name, &lblNomeFicheiro, "lblNomeFicheiro"},
        {&Label12, "Label12", texts::video_codec, &lblvideocodec, "lblvideocodec"},
        {&Label37, "Label37", texts::video_bitrate, &lblvideobitrate, "lblvideobitrate"},
        {&Label38, "Label38", texts::audio_codec, &lblaudiocodec, "lblaudiocodec"},
        {&Label39, "Label39", texts::audio_bitrate, &lblautobitrate, "lblautobitrate"},
        {&Label6, "Label6", texts::video_resolution, &lblresolucao, "lblresolucao"},
        {&Label10, "Label10", texts::video_duration, &lblduracao, "lblduracao"},
        {&Label11, "Label11", texts::video_frames, &lblframes, "lblframes"},
    };
    int r = 0;
    for (const Row &row : rows) {
        *row.caption = new QLabel(to_qstring(row.text), gbAvi_Info);
        (*row.caption)->setObjectName(QString::fromLatin1(row.caption_name));
        *row.value = new QLabel(gbAvi_Info);
        (*row.value)->setObjectName(QString::fromLatin1(row.value_name));
        (*row.value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        (*row.value)->setMinimumWidth(260);
        grid->addWidget(*row.caption, r, 0);
        grid->addWidget(*row.value, r, 1);
        ++r;
    }
    // Only the file name is bold.
    QFont bold = lblNomeFicheiro->font();
    bold.setBold(true);
    lblNomeFicheiro->setFont(bold);

    auto make = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(to_qstring(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btnInformacoes = make("btnInformacoes", texts::video_get_info);
    btnCopiarClipboard = make("btnCopiarClipboard", texts::video_copy);
    btnVoltar = make("btnVoltar", texts::video_back);
    connect(btnInformacoes, &QPushButton::clicked, this, &Tfrm_VideoInfo::btnInformacoesClick);
    connect(btnCopiarClipboard, &QPushButton::clicked, this, &Tfrm_VideoInfo::btnCopiarClipboardClick);
    connect(btnVoltar, &QPushButton::clicked, this, &Tfrm_VideoInfo::btnVoltarClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnInformacoes);
    buttons->addWidget(btnCopiarClipboard);
    buttons->addStretch(1);
    buttons->addWidget(btnVoltar);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(gbAvi_Info);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The window opens with every value blank.
    clear_values();
    lblNomeFicheiro->clear();
}

void Tfrm_VideoInfo::clear_values()
{
    for (QLabel *l : {lblvideocodec, lblvideobitrate, lblaudiocodec, lblautobitrate, lblresolucao, lblduracao,
                      lblframes})
        l->clear();
}

void Tfrm_VideoInfo::obter_info_avi(const QString &nome_ficheiro)
{
    // An empty name, such as from a cancelled dialog, leaves the window as it was.
    if (nome_ficheiro.isEmpty())
        return;
    const QFileInfo file(nome_ficheiro);
    lblNomeFicheiro->setText(file.fileName());
    lblNomeFicheiro->setToolTip(file.absoluteFilePath());
    // Cleared before reading, so a failed read does not leave the previous file's values beside
    // the new name.
    clear_values();
    const AviInfo info = read_avi_info_file(nome_ficheiro);
    if (!info.ok()) {
        // On failure the values stay blank; the message gives the file name and the reader's
        // reason.
        ui().show_message(to_qstring(texts::video_unreadable).arg(file.fileName(), info.reason));
        return;
    }
    const AviLabels values = describe_avi(info);
    lblvideocodec->setText(values.video_codec);
    lblvideobitrate->setText(values.video_bitrate);
    lblaudiocodec->setText(values.audio_codec);
    lblautobitrate->setText(values.audio_bitrate);
    lblresolucao->setText(values.resolution);
    lblduracao->setText(values.duration);
    lblframes->setText(values.frames);
}

void Tfrm_VideoInfo::btnInformacoesClick()
{
    obter_info_avi(choose_video_file ? choose_video_file(this) : QString());
}

QString Tfrm_VideoInfo::clipboard_text() const
{
    QString text;
    // The file-name row is left out. Each of the seven lines is caption, a space and value, ending
    // in CRLF.
    const std::pair<QLabel *, QLabel *> lines[] = {
        {Label12, lblvideocodec}, {Label37, lblvideobitrate}, {Label38, lblaudiocodec},
        {Label39, lblautobitrate}, {Label6, lblresolucao}, {Label10, lblduracao}, {Label11, lblframes},
    };
    for (const auto &[caption, value] : lines)
        text += caption->text() + u' ' + value->text() + QStringLiteral("\r\n");
    return text;
}

void Tfrm_VideoInfo::btnCopiarClipboardClick()
{
    QGuiApplication::clipboard()->setText(clipboard_text());
}

void Tfrm_VideoInfo::btnVoltarClick()
{
    // The guard makes the main window reappear and the deletion get scheduled only once, even if a
    // close event follows Voltar.
    if (leaving_)
        return;
    leaving_ = true;
    hide();
    if (main_window_)
        main_window_->show();
    // The shared pointer is cleared only if it still points at this window.
    if (frm_VideoInfo() == this)
        frm_VideoInfo() = nullptr;
    deleteLater();
}

void Tfrm_VideoInfo::closeEvent(QCloseEvent *e)
{
    // Closing the window is leaving it.
    btnVoltarClick();
    // Accepted: the window has already scheduled its own deletion.
    e->accept();
}

void Tfrm_VideoInfo::dragEnterEvent(QDragEnterEvent *e)
{
    // Any URL drag is accepted; the file is checked on drop.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void Tfrm_VideoInfo::dropEvent(QDropEvent *e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    // Only the first URL is used, and only if it is a local file.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QString file = urls.first().toLocalFile();
    // The last four characters are compared case-insensitively, so "clip.avi" is read. Other files
    // are ignored, but the drop is still accepted.
    if (file.right(4).toUpper() == QLatin1String(".AVI"))
        obter_info_avi(file);
    e->acceptProposedAction();
}

Tfrm_VideoInfo *video_info_window()
{
    return frm_VideoInfo();
}

Tfrm_VideoInfo *open_video_info_window(QWidget *main_window, const QString &file)
{
    QPointer<Tfrm_VideoInfo> &window = frm_VideoInfo();
    if (!window) {
        window = new Tfrm_VideoInfo(main_window);
        if (main_window) {
            window->adjustSize();
            // adjustSize comes first so rect() has its final size when the window is centred on
            // the main window.
            window->move(main_window->frameGeometry().center() - window->rect().center());
        }
    }
    // The main window stays hidden until this window is left.
    if (main_window)
        main_window->hide();
    if (!window->isVisible())
        window->show();
    window->raise();
    window->activateWindow();
    // An empty file only shows the window, without reading anything.
    if (!file.isEmpty())
        window->obter_info_avi(file);
    return window;
}

} // namespace corvelo
