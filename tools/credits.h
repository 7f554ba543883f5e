#pragma once
// TScrollingCredits: a control that draws lines of credits over a band and, when animated,
// scrolls them upwards one pixel a timer tick, starting again from the bottom edge once the
// last line has left the top.
//
// Each line may carry codes, each an "&" and the character after it, that apply to the whole
// line wherever they stand: "&&" a literal "&", "&b" bold (the line's style becomes bold
// alone), "&i" italic and "&u" underline added, "&c" then R,G,B and ";" the text colour (the
// ";" is consumed; a code that is not three numbers 0 to 255 leaves the colour as it was).
// Letters of codes may be capitals. Any other code, and a lone "&" at the end, is dropped.
//
// Drawing goes to an off-screen image of the control's size, which is then copied to the
// control. OnShowCredit is raised once for each line the first time it shows in the band while
// scrolling; AfterLastCredit when the last line has scrolled out, just before the restart.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace corvelo {

// One credit line with its markup read.
struct CreditLine {
    QString text;
    QColor colour;      // invalid: the credits font's colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

CreditLine parse_credit_line(const QString &line);

class TScrollingCredits : public QWidget {
    Q_OBJECT
public:
    using TCreditEvent = std::function<void(TScrollingCredits *sender, const QString &CreditText)>;
    using TNotifyEvent = std::function<void(TScrollingCredits *sender)>;

    explicit TScrollingCredits(QWidget *parent = nullptr);
    ~TScrollingCredits() override;

    // ---- Properties -----------------------------------------------------------------------
    const QStringList &Credits() const { return FCredits; }
    void SetCredits(const QStringList &lines);
    // The credits font and its colour (the defaults of each line).
    const QFont &CreditsFont() const { return FFont; }
    const QColor &CreditsFontColor() const { return FFontColor; }
    void SetCreditsFont(const QFont &font, const QColor &colour);
    const QColor &BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(const QColor &c);
    const QColor &BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &c);
    bool Animate() const { return FAnimate; }
    void SetAnimate(bool v);
    quint32 Interval() const { return FInterval; }
    void SetInterval(quint32 ms);
    // The control's own visibility switch (the widget itself stays shown).
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    const QPixmap &BackgroundImage() const { return FBackgroundImage; }
    void SetBackgroundImage(const QPixmap &picture);
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool v);

    TCreditEvent OnShowCredit;
    TNotifyEvent AfterLastCredit;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // ---- Operations -----------------------------------------------------------------------
    // One timer tick: the next position, then a paint.
    void TimerFired();
    // The scroll starts over from the bottom edge.
    void RestartScroll();
    // The first line one line below the bottom edge.
    void Reset();
    // Draws the credits into the off-screen image (raising OnShowCredit) and shows it.
    void Paint();

    // Top of the first line: when standing still, and while scrolling.
    int YPos = 4;
    int TPos = 0;
    // Index of the last line for which OnShowCredit was raised.
    int LastShownIndex = -1;
    // The off-screen image as last drawn.
    const QImage &Bitmap() const { return FBitmap; }
    QTimer *Timer() const { return FTimer; }
    // The height of one line: the height of "A" in the credits font.
    int LineHeight() const;

protected:
    virtual void DoShowCredit(const QString &text);
    virtual void DoAfterLastCredit();

    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void render();

    QStringList FCredits;
    QFont FFont;
    QColor FFontColor;
    QColor FBackgroundColor;
    QPixmap FBackgroundImage;
    QColor FBorderColor;
    bool FAnimate = false;
    quint32 FInterval = 50;
    QTimer *FTimer = nullptr;
    QImage FBitmap;
    bool FVisible = true;
    bool FShowBorder = true;
    bool fresh_ = false; // FBitmap holds the present state
};

} // namespace corvelo
