#pragma once

// The converter window, TfrmConverter: the subtitle open in the main window converted between
// SubRip and MicroDVD timing at the frame rate of its list, and the result saved where the
// user chooses. The conversions themselves are subtitles/timing_converter.h; this window
// picks the source, shows the progress and writes the file. Messages go through the UI
// services; the save dialog through choose_save_path.

#include "foundation/ui_services.h"
#include "subtitles/loaded_subtitle.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace corvelo {

class TfrmConverter : public QWidget {
    Q_OBJECT
public:
    // `ui_services` tells the window's messages (not owned; null: message boxes over this
    // window).
    explicit TfrmConverter(QWidget *parent = nullptr, UiServices *ui_services = nullptr);
    ~TfrmConverter() override;

    // The subtitle to convert: the main window's open one (null or empty: none).
    std::function<const LoadedSubtitle *()> source;
    // The save dialog: the path chosen for `proposed`, "" when cancelled. Unset: a
    // Portuguese file dialog.
    std::function<QString(const QString &proposed)> choose_save_path;
    // The archive the source subtitle was taken from ("" or unset: a plain file). Its folder
    // is proposed for a source that lives in the temporary folder.
    std::function<QString()> source_archive;
    // Told when the window has closed (the main window shows itself again).
    std::function<void()> closed;

    // The frame rate written in CBoFramesSec.
    double frame_s() const;

    // Handlers.
    void cmdConvertToSRTClick();
    void cmdConvertToMicroDVDClick();
    void CBoFramesSecChange();
    // "Guardar" (Button4): the last conversion written through the save dialog; true when written.
    bool save_last_conversion();
    void cmdGetFramerateClick();
    void cmdRefreshTypeClick() {}

    // The last conversion ("" extension: none yet, or dropped by a change of rate).
    const QStringList &converted_lines() const { return converted_lines_; }
    QString converted_extension() const { return converted_extension_; }

    QGroupBox *GroupBox1 = nullptr; // "Converter legendas"
    QLabel *Label1 = nullptr;       // "Converter para:"
    QPushButton *cmdConvertToSRT = nullptr;
    QPushButton *cmdConvertToMicroDVD = nullptr;
    QGroupBox *GroupBox2 = nullptr; // "Frames por segundo"
    QComboBox *CBoFramesSec = nullptr;
    QPushButton *cmdGetFramerate = nullptr;
    QGroupBox *GroupBox3 = nullptr; // "Guardar legendas"
    QPushButton *Button4 = nullptr; // "Guardar"
    QCheckBox *chkestilos = nullptr;
    QCheckBox *CheckBox16 = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QPushButton *cmdRefreshType = nullptr;
    QLabel *lblEstado = nullptr; // the window's status line

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    UiServices &services() const;
    // The open subtitle's lines in its own format, and whether it is MicroDVD; false with a
    // status text when there is none to convert from `want_microdvd_source`.
    bool source_lines(bool want_microdvd_source, QStringList *lines, QString *why) const;
    void convert(bool to_srt);
    void show_progress(int position, int maximum);

    UiServices *ui_services_ = nullptr;
    std::unique_ptr<UiServices> own_services_;
    QStringList converted_lines_;
    QString converted_extension_;
    QString source_path_;
    TextEncoding source_encoding_ = TextEncoding::None;
};

} // namespace corvelo
