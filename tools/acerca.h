#pragma once
// The About box, TfrmAcerca: the logo, the version and its badge, the build date, the
// scrolling credits and the site link, with the tune playing while it is open. The main
// window creates it, starts the credits, calls iniciar and shows it modally
// (ui/principal_side_windows.cpp).
// Every way out ("&Voltar", Esc, the close box) runs the close routine, which stops the
// credits and the tune; run again it finds nothing left to stop.

#include "tools/about_music.h"

#include <QDialog>
#include <QPoint>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace corvelo {

class TScrollingCredits;

class TfrmAcerca : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerca(QWidget *parent = nullptr);
    ~TfrmAcerca() override;

    // Fills the box and starts the tune. Each step stands alone: one that fails leaves its
    // control as it was and the others still run.
    void iniciar(const QString &version = QString());
    // Reads the tune from the program's resources and plays it; true when it plays.
    bool start_about_music();

    // The close routine ("&Voltar"): credits stopped, tune stopped, the box closed.
    void btnFecharClick();
    // The close routine without closing; also run by every close of the box.
    void close_routine();
    void open_site_link(); // a click on the link label (Label13)
    void copy_site_link(); // "Copiar" (Copiar1) of its pop-up menu

    // The credit lines of the program (data/words), with the version filled in.
    static QStringList credit_lines(const QString &version);

    QFrame *Shape3 = nullptr;
    QLabel *Label7 = nullptr;  // the product name
    QLabel *Label8 = nullptr;  // the version
    QLabel *Label11 = nullptr; // "Programa gratuito"
    QLabel *lblDataCompilacao = nullptr;
    QLabel *Image1 = nullptr;  // the logo
    QLabel *Image2 = nullptr;  // the version badge
    TScrollingCredits *ScrollingCredits1 = nullptr;
    QLabel *Label5 = nullptr;  // a small label that also drags the box
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;  // "Site:"
    QLabel *Label13 = nullptr; // the link
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiar1 = nullptr;
    QPushButton *btnFechar = nullptr;

    AboutMusic music;
    // How many times the close routine stopped a playing tune (once per opening).
    int music_stops = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

public:
    void done(int result) override;
    // A press on a free part of the box (FormMouseDown) or on Label5 (Label5MouseDown):
    // the window system moves the box, or, where it cannot, the box follows the mouse.
    void start_window_drag(const QPoint &global_pos);

private:
    bool dragging_ = false;
    QPoint drag_offset_;
};

} // namespace corvelo
