#pragma once
// The video-information window, Tfrm_VideoInfo: an AVI file's name, video and audio codecs
// and bitrates, resolution, duration and frames, read from its headers (foundation/avi_info.h),
// with a button to choose a file and one to copy the values. A file dropped on it, or handed
// to it by the main window's open path, is read at once. Leaving it ("&Voltar" or the close
// box) shows the main window again and frees the window; the next opening makes a new one.

#include <QPointer>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace corvelo {

class Tfrm_VideoInfo : public QWidget {
    Q_OBJECT
public:
    // `main_window` is hidden while this window is open and shown again when it is left.
    explicit Tfrm_VideoInfo(QWidget *main_window);

    // Reads the file's headers into the labels; a file that cannot be read gives a message
    // and empty values. An empty name does nothing.
    void obter_info_avi(const QString &nome_ficheiro);
    void btnInformacoesClick();
    void btnCopiarClipboardClick();
    // The seven lines copied: each caption, a blank and its value, CR LF after each.
    QString clipboard_text() const;
    void btnVoltarClick();
    // Left and about to be freed: the next opening makes a new window.
    bool leaving() const { return leaving_; }

    // The open dialog (choose_video_file); tests put their own answer here.
    std::function<QString(QWidget *parent)> choose_video_file;

    QGroupBox *gbAvi_Info = nullptr;
    QLabel *Label3 = nullptr, *lblNomeFicheiro = nullptr;
    QLabel *Label12 = nullptr, *lblvideocodec = nullptr;
    QLabel *Label37 = nullptr, *lblvideobitrate = nullptr;
    QLabel *Label38 = nullptr, *lblaudiocodec = nullptr;
    QLabel *Label39 = nullptr, *lblautobitrate = nullptr;
    QLabel *Label6 = nullptr, *lblresolucao = nullptr;
    QLabel *Label10 = nullptr, *lblduracao = nullptr;
    QLabel *Label11 = nullptr, *lblframes = nullptr;
    QPushButton *btnInformacoes = nullptr;
    QPushButton *btnCopiarClipboard = nullptr;
    QPushButton *btnVoltar = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void clear_values();

    QPointer<QWidget> main_window_;
    bool leaving_ = false;
};

// The window's one instance (frm_VideoInfo): null until first opened and after it is left.
Tfrm_VideoInfo *video_info_window();
// Opens the window for `main_window` (made when there is none), hides the main window and,
// with a file, reads it.
Tfrm_VideoInfo *open_video_info_window(QWidget *main_window, const QString &file = QString());

} // namespace corvelo
