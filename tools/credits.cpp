/*
 * A credits scroller: each credit line can carry inline codes (&b, &i, &u, &cR,G,B; and && for a
 * literal ampersand), and every line is parsed again on each render. The widget draws into an
 * off-screen QImage; while animating, a timer moves the top position TPos up one pixel per tick,
 * and render paints the lines that fall inside the band, centred. paintEvent copies the image and
 * renders again only when a setter has cleared fresh_ or the size has changed. Callbacks report
 * each line's first appearance in a pass, the end of the list, and clicks and double clicks.
 */
#include "tools/credits.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <climits>
#include <utility>
#include <vector>

namespace corvelo {

namespace {

bool is_code(QChar c, char16_t small)
{
    // The match ignores case: small - 'a' + 'A' is the capital, so 'b' also matches 'B'.
    return c == QChar(small) || c == QChar(char16_t(small - u'a' + u'A'));
}

// "R,G,B": three decimal numbers 0 to 255; anything else gives an invalid colour.
QColor parse_colour(QStringView spec)
{
    const QList<QStringView> parts = spec.split(u',');
    if (parts.size() != 3)
        return {};
    int rgb[3];
    for (int k = 0; k < 3; ++k) {
        bool ok = false;
        rgb[k] = parts[k].trimmed().toInt(&ok, 10);
        // A part that is not a number, or lies outside 0-255, makes the whole colour invalid.
        if (!ok || rgb[k] < 0 || rgb[k] > 255)
            return {};
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace

CreditLine parse_credit_line(const QString &line)
{
    CreditLine out;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (c != u'&') {
            out.text += c;
            continue;
        }
        if (i + 1 >= n)
            break; // a lone "&" at the end
        const QChar code = line[++i];
        if (code == u'&') {
            out.text += u'&';
        } else if (is_code(code, u'b')) {
            out.bold = true;
        } else if (is_code(code, u'i')) {
            out.italic = true;
        } else if (is_code(code, u'u')) {
            out.underline = true;
        } else if (is_code(code, u'c')) {
            // The colour runs to the next ';' or to the end of the line: "&c255,0,0;Title" gives
            // the text "Title" in red.
            qsizetype end = line.indexOf(u';', i + 1);
            if (end < 0)
                end = n;
            // An invalid colour spec still consumes its characters but leaves the colour
            // unchanged.
            const QColor colour = parse_colour(QStringView(line).mid(i + 1, end - i - 1));
            if (colour.isValid())
                out.colour = colour;
            i = end; // the ";" is consumed with the numbers
        }
        // Any other code: both characters are dropped.
    }
    return out;
}

TScrollingCredits::TScrollingCredits(QWidget *parent)
    : QWidget(parent)
{
    resize(305, 201);
    FFont = QFont(QStringLiteral("Tahoma"));
    FFontColor = Qt::white;
    FTimer = new QTimer(this);
    FTimer->setInterval(50);
    connect(FTimer, &QTimer::timeout, this, &TScrollingCredits::TimerFired);
    // The image starts at the default size; render reallocates it whenever the widget's size
    // differs.
    FBitmap = QImage(size(), QImage::Format_RGB32);
    FBackgroundColor = Qt::black;
    FBorderColor = Qt::white;
}

TScrollingCredits::~TScrollingCredits() = default;

int TScrollingCredits::LineHeight() const
{
    // Measured as drawn: with the metrics of the image the lines are painted on, which need
    // not match the screen's.
    return QFontMetrics(FFont, &FBitmap).height();
}

void TScrollingCredits::SetCredits(const QStringList &lines)
{
    FCredits = lines;
    fresh_ = false;
    Paint();
}

void TScrollingCredits::SetCreditsFont(const QFont &font, const QColor &colour)
{
    FFont = font;
    FFontColor = colour;
    fresh_ = false;
    update();
}

void TScrollingCredits::SetBackgroundColor(const QColor &c)
{
    FBackgroundColor = c;
    fresh_ = false;
    update();
}

void TScrollingCredits::SetBorderColor(const QColor &c)
{
    FBorderColor = c;
    fresh_ = false;
    update();
}

void TScrollingCredits::SetShowBorder(bool v)
{
    FShowBorder = v;
    fresh_ = false;
    update();
}

void TScrollingCredits::SetBackgroundImage(const QPixmap &picture)
{
    FBackgroundImage = picture;
    fresh_ = false;
    update();
}

void TScrollingCredits::SetInterval(quint32 ms)
{
    FInterval = ms;
    // QTimer takes an int, so intervals above INT_MAX are clamped.
    FTimer->setInterval(int(qMin<quint32>(ms, quint32(INT_MAX))));
}

void TScrollingCredits::SetAnimate(bool v)
{
    // Whatever v is, TPos is reset to one line below the bottom edge: height 137 with 14-pixel
    // lines gives 151.
    TPos = LineHeight() + height();
    FAnimate = v;
    // The timer runs only while the widget is both animated and visible.
    if (v && FVisible)
        FTimer->start();
    else
        FTimer->stop();
    Paint();
}

void TScrollingCredits::SetVisible(bool v)
{
    if (v == FVisible)
        return;
    FVisible = v;
    if (v && FAnimate)
        FTimer->start();
    else
        FTimer->stop();
    // Scrolling restarts at the bottom edge, and LastShownIndex is cleared so every line is
    // reported again.
    RestartScroll();
    fresh_ = false;
    update();
    if (parentWidget())
        parentWidget()->update();
}

void TScrollingCredits::RestartScroll()
{
    TPos = height();
    LastShownIndex = -1;
    fresh_ = false;
}

void TScrollingCredits::Reset()
{
    TPos = LineHeight() + height();
    fresh_ = false;
}

void TScrollingCredits::TimerFired()
{
    const int lh = LineHeight();
    // The pass ends once every line has scrolled above the top: 10 lines of 14 pixels end when
    // TPos drops below -140.
    if (-qint64(FCredits.size()) * lh > TPos) {
        DoAfterLastCredit();
        RestartScroll();
    } else {
        // One pixel per tick, so a 50 ms interval scrolls 20 pixels a second.
        --TPos;
    }
    Paint();
}

void TScrollingCredits::Paint()
{
    render();
    update();
}

void TScrollingCredits::render()
{
    if (!FVisible)
        return;
    if (FBitmap.size() != size())
        FBitmap = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const int lh = LineHeight();
    // Lines newly shown, told once the drawing is done (a handler may change the control).
    std::vector<std::pair<int, QString>> shown;
    {
        QPainter p(&FBitmap);
        if (!FBackgroundImage.isNull())
            p.drawPixmap(FBitmap.rect(), FBackgroundImage);
        else
            p.fillRect(FBitmap.rect(), FBackgroundColor);
        p.setBackgroundMode(Qt::TransparentMode);
        const int w = FBitmap.width(), h = FBitmap.height();
        qint64 y = FAnimate ? TPos : YPos;
        for (int i = 0; i < FCredits.size(); ++i) {
            // Without animation, drawing stops at the first line below the bottom edge.
            if (!FAnimate && y > h)
                break;
            const CreditLine line = parse_credit_line(FCredits[i]);
            QFont f = FFont;
            // Bold resets the base font's italic, underline and strike-out, and the italic and
            // underline codes are applied afterwards, so "&b&i" still gives bold italic.
            if (line.bold) {
                f.setBold(true);
                f.setItalic(false);
                f.setUnderline(false);
                f.setStrikeOut(false);
            }
            if (line.italic)
                f.setItalic(true);
            if (line.underline)
                f.setUnderline(true);
            p.setFont(f);
            const QFontMetrics fm = p.fontMetrics();
            const int x = w / 2 - fm.horizontalAdvance(line.text) / 2;
            p.setPen(line.colour.isValid() ? line.colour : FFontColor);
            if (!FAnimate) {
                p.drawText(x, int(y) + fm.ascent(), line.text);
            } else if (y + lh > 0 && y < h) { // the line shows within the band
                p.drawText(x, int(y) + fm.ascent(), line.text);
                // LastShownIndex only grows within a pass, so each line is reported once.
                if (LastShownIndex < i) {
                    LastShownIndex = i;
                    shown.emplace_back(i, line.text);
                }
            }
            y += lh;
            if (FAnimate && y > h)
                break;
        }
        if (FShowBorder) {
            p.setPen(FBorderColor);
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, w - 1, h - 1);
        }
    }
    // fresh_ is set before the handlers run, so a handler that calls a setter leaves it cleared
    // and forces a new render.
    fresh_ = true;
    for (const auto &s : shown)
        DoShowCredit(s.second);
}

void TScrollingCredits::DoShowCredit(const QString &text)
{
    if (OnShowCredit)
        OnShowCredit(this, text);
}

void TScrollingCredits::DoAfterLastCredit()
{
    if (AfterLastCredit)
        AfterLastCredit(this);
}

void TScrollingCredits::paintEvent(QPaintEvent *)
{
    if (!FVisible)
        return;
    if (!fresh_ || FBitmap.size() != size())
        render();
    QPainter(this).drawImage(0, 0, FBitmap);
}

void TScrollingCredits::mousePressEvent(QMouseEvent *e)
{
    e->accept(); // the control's own: a press here does not reach the window beneath
}

void TScrollingCredits::mouseReleaseEvent(QMouseEvent *e)
{
    // A click counts only when the left button is released inside the widget.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick)
        OnClick(this);
    QWidget::mouseReleaseEvent(e);
}

void TScrollingCredits::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (OnDblClick)
        OnDblClick(this);
    QWidget::mouseDoubleClickEvent(e);
}

} // namespace corvelo
