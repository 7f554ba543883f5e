/*
 * Builds the About dialog by hand with fixed geometry: a light header panel (logo, product name,
 * version, badge, build date), a scrolling credits band, and a bottom panel with the site link and
 * the return button. iniciar fills the texts and pictures and starts the tune through the
 * AboutMusic member. Every exit path (the button, Esc, done, the close event and the destructor)
 * runs close_routine, which stops the credits animation and the music. An event filter on Label13
 * and Label5 turns the first into a hover-underlined link and the second into a drag handle.
 * Dragging uses the window system's move where it can, and otherwise follows the mouse with a
 * stored offset.
 */
#include "tools/acerca.h"

#include "database/builtin_lists.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/version.h"
#include "tools/credits.h"
#include "tools/tools_texts.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace corvelo {

namespace {

// The parent takes ownership of the new label, so callers never delete it.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// With autoFillBackground on, Qt paints the frame with its palette's Window role, which is set
// here to the given colour.
QFrame *panel(QWidget *parent, const char *name, const QRect &geometry, const QColor &colour)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geometry);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour);
    f->setPalette(pal);
    return f;
}

} // namespace

// The date and time this file was compiled, "dd/mm/aaaa - hh:mm:ss".
static QString build_date_text()
{
    // __DATE__ is "Mmm dd yyyy" (the day padded with a blank), __TIME__ "hh:mm:ss".
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const QByteArray date(__DATE__);
    // months packs twelve three-letter names end to end, so the position of the name divided by 3,
    // plus one, is the month number; "Mar" is found at index 6, and 6/3+1 gives 3.
    const int month = int(QByteArray(months).indexOf(date.left(3)) / 3 + 1);
    // Columns 4-5 hold the day, with a blank in front of single digits; " 5" trims to 5, which the
    // arg below pads to "05".
    const int day = date.mid(4, 2).trimmed().toInt();
    return QStringLiteral("%1/%2/%3 - %4")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(date.mid(7, 4)), QString::fromLatin1(__TIME__));
}

TfrmAcerca::TfrmAcerca(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAcerca"));
    setWindowTitle(to_qstring(texts::about_caption));
    // The fixed size matches the pieces below: the header spans 0-105, the credits band starts at
    // 104 and is 137 tall, and the bottom panel covers 240-297.
    setFixedSize(549, 297);

    Shape3 = panel(this, "Shape3", QRect(0, 0, 549, 105), QColor(250, 251, 253));
    Image1 = label(Shape3, "Image1", QString(), QRect(12, 8, 88, 88));
    Label7 = label(Shape3, "Label7", to_qstring(texts::about_product), QRect(114, 12, 260, 36));
    QFont big = Label7->font();
    big.setPointSize(20);
    big.setBold(true);
    Label7->setFont(big);
    Label8 = label(Shape3, "Label8", to_qstring(texts::about_version_caption), QRect(116, 50, 260, 18));
    Label11 = label(Shape3, "Label11", to_qstring(texts::about_free_program), QRect(116, 70, 260, 18));
    Image2 = label(Shape3, "Image2", QString(), QRect(425, 12, 104, 38));
    Image2->setAttribute(Qt::WA_TranslucentBackground);
    lblDataCompilacao = label(Shape3, "lblDataCompilacao", QString(), QRect(300, 80, 236, 18));
    lblDataCompilacao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A 3×13 pixel label at the header's lower-left corner; eventFilter makes it a drag handle for
    // the box.
    Label5 = label(Shape3, "Label5", QString(), QRect(2, 90, 3, 13));
    Label5->installEventFilter(this);

    ScrollingCredits1 = new TScrollingCredits(this);
    ScrollingCredits1->setObjectName(QStringLiteral("ScrollingCredits1"));
    ScrollingCredits1->setGeometry(0, 104, 553, 137);
    ScrollingCredits1->SetCreditsFont(QFont(QStringLiteral("Tahoma")), Qt::white);
    ScrollingCredits1->SetBackgroundColor(Qt::black);
    ScrollingCredits1->SetBorderColor(Qt::white);
    ScrollingCredits1->SetInterval(50);
    ScrollingCredits1->SetShowBorder(false);
    // Only the lines are set here; the credits are not animated until SetAnimate(true) is called.
    ScrollingCredits1->SetCredits(credit_lines(to_qstring(version_text)));

    // The panel takes the dialog's own window colour, so it blends with the background.
    Panel1 = panel(this, "Panel1", QRect(0, 240, 549, 57), palette().color(QPalette::Window));
    Label1 = label(Panel1, "Label1", to_qstring(texts::about_site_caption), QRect(14, 20, 30, 18));
    Label13 = label(Panel1, "Label13", QString(), QRect(48, 20, 260, 18));
    QPalette link = Label13->palette();
    link.setColor(QPalette::WindowText, Qt::blue);
    Label13->setPalette(link);
    Label13->setCursor(Qt::PointingHandCursor);
    // With CustomContextMenu, a right-click emits customContextMenuRequested, and the lambda below
    // pops PopupMenu1 at that point mapped to global coordinates.
    Label13->setContextMenuPolicy(Qt::CustomContextMenu);
    Label13->installEventFilter(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiar1 = PopupMenu1->addAction(to_qstring(texts::about_copy));
    Copiar1->setObjectName(QStringLiteral("Copiar1"));
    // Copying takes Label13's displayed text, which may differ from the address open_site_link
    // opens.
    connect(Copiar1, &QAction::triggered, this, &TfrmAcerca::copy_site_link);
    connect(Label13, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(Label13->mapToGlobal(p)); });
    btnFechar = new QPushButton(to_qstring(texts::about_back), Panel1);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setGeometry(447, 15, 88, 28);
    // As the default button, it is triggered by Enter.
    btnFechar->setDefault(true);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmAcerca::btnFecharClick);

    // At the centre of the main window.
    if (parent) {
        // QRect::center rounds down: an owner at (100,100) sized 800×600 has centre (499,399), and
        // subtracting half of 549×297, that is (274,148), places the box at (225,251).
        const QRect owner = parent->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
}

TfrmAcerca::~TfrmAcerca()
{
    // Stops the tune and credits even when the dialog is deleted without being closed;
    // close_routine is harmless when run again.
    close_routine();
}

QStringList TfrmAcerca::credit_lines(const QString &version)
{
    // Every occurrence of the about_credits_version placeholder in each line is replaced by the
    // version text.
    QStringList lines = builtin_word_file(to_qstring(texts::about_credits_list));
    for (QString &line : lines)
        line.replace(to_qstring(texts::about_credits_version), version);
    return lines;
}

void TfrmAcerca::iniciar(const QString &version_in)
{
    // An empty argument falls back to version_text.
    const QString version = version_in.isEmpty() ? to_qstring(version_text) : version_in;
    lblDataCompilacao->setText(build_date_text());
    const QPixmap logo(to_qstring(texts::about_logo_picture));
    // A picture that fails to load leaves Image1 empty at the size the constructor gave it.
    if (!logo.isNull()) {
        Image1->setPixmap(logo);
        Image1->resize(logo.size());
    }
    const QString v = version.toLower();
    // The lowercased version is tested against the first badge word, then the second; the first
    // match wins, and with no match no picture is chosen.
    const char *badge = v.contains(to_qstring(texts::about_badge_word_1))   ? texts::about_badge_picture_1
                        : v.contains(to_qstring(texts::about_badge_word_2)) ? texts::about_badge_picture_2
                                                                     : nullptr;
    const QPixmap picture = badge ? QPixmap(to_qstring(badge)) : QPixmap();
    // No badge, or a badge image that does not load, hides Image2 entirely.
    if (picture.isNull()) {
        Image2->hide();
    } else {
        Image2->setPixmap(picture);
        Image2->resize(picture.size());
        Image2->show();
    }
    // The result is ignored, so a tune that will not play does not stop the version and the link
    // from being filled in.
    start_about_music();
    Label8->setText(to_qstring(texts::about_version_prefix) + version);
    Label13->setText(to_qstring(texts::about_site_text));
}

bool TfrmAcerca::start_about_music()
{
    QFile tune(to_qstring(texts::about_tune));
    if (!tune.open(QIODevice::ReadOnly))
        return false;
    // play stops any tune already playing before starting this one.
    return music.play(tune.readAll());
}

void TfrmAcerca::close_routine()
{
    // SetAnimate(false) stops the credits timer and repaints the band.
    if (ScrollingCredits1)
        ScrollingCredits1->SetAnimate(false);
    const bool was_playing = music.playing();
    music.stop();
    // Only a stop that silenced a playing tune is counted, so the several runs one close triggers
    // (button, then closeEvent, then the destructor) add at most one.
    if (was_playing)
        ++music_stops;
}

void TfrmAcerca::btnFecharClick()
{
    close_routine();
    // close() sends a closeEvent, which runs the routine again; that second run finds the tune
    // already stopped.
    close();
}

void TfrmAcerca::done(int result)
{
    // Covers accept, reject and the end of exec, which do not go through closeEvent.
    close_routine();
    QDialog::done(result);
}

void TfrmAcerca::closeEvent(QCloseEvent *e)
{
    // The close query: the same routine, and the close is allowed.
    close_routine();
    QDialog::closeEvent(e);
}

void TfrmAcerca::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Esc goes to the close routine instead of QDialog's default handling.
        btnFecharClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmAcerca::open_site_link()
{
    shell_open(to_qstring(texts::about_site_link));
}

void TfrmAcerca::copy_site_link()
{
    QGuiApplication::clipboard()->setText(Label13->text());
}

void TfrmAcerca::start_window_drag(const QPoint &global_pos)
{
    // When the platform moves the window itself, no fallback drag state is kept.
    if (QWindow *w = windowHandle(); w && w->startSystemMove())
        return;
    dragging_ = true;
    // The offset is the grab point within the window: a press at (400,300) with the window at
    // (250,200) stores (150,100), and a move to (420,310) puts the window at (270,210).
    drag_offset_ = global_pos - pos();
}

void TfrmAcerca::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        start_window_drag(e->globalPosition().toPoint());
    QDialog::mousePressEvent(e);
}

void TfrmAcerca::mouseMoveEvent(QMouseEvent *e)
{
    // The window moves only during a fallback drag and only while the left button stays down.
    if (dragging_ && (e->buttons() & Qt::LeftButton))
        move(e->globalPosition().toPoint() - drag_offset_);
    QDialog::mouseMoveEvent(e);
}

void TfrmAcerca::mouseReleaseEvent(QMouseEvent *e)
{
    dragging_ = false;
    QDialog::mouseReleaseEvent(e);
}

bool TfrmAcerca::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Label13) {
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::Leave: {
            QFont f = Label13->font();
            // Enter underlines the link and Leave removes the underline.
            f.setUnderline(e->type() == QEvent::Enter);
            Label13->setFont(f);
            break;
        }
        case QEvent::MouseButtonPress:
            return true; // a click on the link does not drag the box
        case QEvent::MouseButtonRelease:
            // The link opens only on a left release inside the label, so pressing it and sliding
            // off cancels the click.
            if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton
                && Label13->rect().contains(static_cast<QMouseEvent *>(e)->position().toPoint())) {
                open_site_link();
                return true;
            }
            break;
        default:
            break;
        }
    } else if (watched == Label5) {
        auto *m = dynamic_cast<QMouseEvent *>(e); // null for any other kind of event
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // Only the left button starts a drag, and that press is consumed so the label does
            // nothing else with it.
            if (m->button() == Qt::LeftButton) {
                start_window_drag(m->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::MouseMove:
            // The move is handed to the dialog's own handler; it uses global positions, so the
            // label's local coordinates do not matter.
            mouseMoveEvent(m);
            return true;
        case QEvent::MouseButtonRelease:
            // Any release over Label5 ends a fallback drag.
            dragging_ = false;
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace corvelo
