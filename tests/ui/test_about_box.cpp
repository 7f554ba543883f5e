// The About box: the credits' markup, drawing, scrolling and restart; iniciar with its badge;
// the close routine by every way out, run twice; dragging; the link and "Copiar".
#include "foundation/file_routines.h"
#include "foundation/version.h"
#include "tools/acerca.h"
#include "tools/credits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace corvelo;

namespace {

// Pixels of the image within rows [top, bottom) that are near `colour`.
int pixels_like(const QImage &image, int top, int bottom, const QColor &colour)
{
    // Counts pixels whose red, green and blue each differ from `colour` by less than 40, so
    // antialiased edges still count; for red (255,0,0) a pixel (230,20,10) counts, (200,0,0) does
    // not, since 55 is past the limit.
    int n = 0;
    // The rows are clamped to the image, so a band that reaches past the top or bottom edge only
    // counts the part that exists.
    for (int y = qMax(0, top); y < qMin(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

// A 24 px bold face makes each "WWWW" line light far more than the 20 pixels the colour test asks
// of every line.
QFont big_font()
{
    QFont f;
    f.setPixelSize(24);
    f.setBold(true);
    return f;
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a raw credit line and what parse_credit_line must make of it: "&&" is a
    // literal "&", an unknown code drops both "&" and its letter, a trailing "&" vanishes, letters
    // work in either case, and a colour needs three numbers from 0 to 255 ended by ";" or by the
    // end of the line.
    void markup_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style"); // b, i, u as set
        QTest::addColumn<QString>("colour"); // #rrggbb or empty
        QTest::newRow("plain") << "Corvelo" << "Corvelo" << "" << "";
        QTest::newRow("doubled &") << "Rato && Gato" << "Rato & Gato" << "" << "";
        QTest::newRow("& then a code letter") << "&&b" << "&b" << "" << "";
        // "&x" and "&-" are both unknown codes, so each takes away just its own character and
        // "abc" is left.
        QTest::newRow("unknown code") << "a&xb&-c" << "abc" << "" << "";
        QTest::newRow("trailing &") << "fim&" << "fim" << "" << "";
        QTest::newRow("lone &") << "&" << "" << "" << "";
        QTest::newRow("bold") << "&bNegrito" << "Negrito" << "b" << "";
        // The capital codes set the same three flags as the small ones, wherever they stand in the
        // line.
        QTest::newRow("capitals anywhere") << "X&U&I&B" << "X" << "biu" << "";
        QTest::newRow("italic underline") << "&iA&uB" << "AB" << "iu" << "";
        QTest::newRow("red") << "&c255,0,0;Vermelho" << "Vermelho" << "" << "#ff0000";
        QTest::newRow("blue, capital C") << "Azul&C0,0,255;" << "Azul" << "" << "#0000ff";
        QTest::newRow("colour to the end") << "&c0,128,0" << "" << "" << "#008000";
        QTest::newRow("colour with blanks") << "&c 1, 2 ,3;x" << "x" << "" << "#010203";
        // A colour code that fails (too few numbers, a number over 255, or letters) is still
        // removed from the text up to its ";", but the line keeps no colour.
        QTest::newRow("two numbers") << "&c1,2;x" << "x" << "" << "";
        QTest::newRow("out of range") << "&c256,0,0;x" << "x" << "" << "";
        QTest::newRow("not numbers") << "&cred;x" << "x" << "" << "";
        QTest::newRow("last colour wins") << "&c255,0,0;&c0,0,255;x" << "x" << "" << "#0000ff";
        QTest::newRow("dotted I is no code") << u"&\u0130x"_qs << "x" << "" << "";
    }
    // Each letter in `style` stands for one flag, and a valid colour is compared by its "#rrggbb"
    // name, an invalid one as the empty string.
    void markup()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(QString, style);
        QFETCH(QString, colour);
        const CreditLine c = parse_credit_line(line);
        QCOMPARE(c.text, text);
        QCOMPARE(c.bold, style.contains(u'b'));
        QCOMPARE(c.italic, style.contains(u'i'));
        QCOMPARE(c.underline, style.contains(u'u'));
        QCOMPARE(c.colour.isValid() ? c.colour.name() : QString(), colour);
    }

    // The numbers other tests build on: a still widget draws its first line at YPos 4, the scroll
    // position TPos starts at 0, and the interval of 50 ms is already set on the timer, which
    // stays stopped until Animate is turned on.
    void defaults()
    {
        TScrollingCredits credits;
        QCOMPARE(credits.size(), QSize(305, 201));
        QCOMPARE(credits.CreditsFontColor(), QColor(Qt::white));
        QCOMPARE(credits.BackgroundColor(), QColor(Qt::black));
        QCOMPARE(credits.BorderColor(), QColor(Qt::white));
        QVERIFY(!credits.Animate());
        QCOMPARE(credits.Interval(), 50u);
        QCOMPARE(credits.Timer()->interval(), 50);
        QVERIFY(!credits.Timer()->isActive());
        QCOMPARE(credits.YPos, 4);
        QCOMPARE(credits.TPos, 0);
        QVERIFY(credits.Visible());
        QVERIFY(credits.ShowBorder());
    }

    // The lines are painted as bands of LineHeight rows starting at YPos, so every band must hold
    // only its own colour; the border is off, so the frame cannot count as white.
    void colour_codes_paint_their_colours()
    {
        TScrollingCredits credits;
        credits.resize(240, 100);
        credits.SetCreditsFont(big_font(), Qt::white);
        credits.SetShowBorder(false);
        credits.SetCredits({QStringLiteral("&c255,0,0;WWWW"), QStringLiteral("&c0,0,255;WWWW"),
                            QStringLiteral("WWWW")});
        credits.Paint();
        const QImage &img = credits.Bitmap();
        const int lh = credits.LineHeight();
        const int top = credits.YPos;
        const QColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255);
        QVERIFY(pixels_like(img, top, top + lh, red) > 20);
        QCOMPARE(pixels_like(img, top, top + lh, blue), 0);
        QVERIFY(pixels_like(img, top + lh, top + 2 * lh, blue) > 20);
        QCOMPARE(pixels_like(img, top + lh, top + 2 * lh, red), 0);
        QVERIFY(pixels_like(img, top + 2 * lh, top + 3 * lh, white) > 20);
        // Above the first line there is only the background.
        QCOMPARE(pixels_like(img, 0, top, white) + pixels_like(img, 0, top, red), 0);
        // The lines are centred.
        int left = img.width(), right = 0;
        for (int y = top; y < top + lh; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).red() > 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        QVERIFY2(qAbs((img.width() - 1 - right) - left) <= 3, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    }

    // Every line, wide or narrow, plain or bold, in the box's own font, has its lit pixels
    // centred on the image within 1 px, and lines are as high as the image's metrics say.
    void each_line_is_centred_on_the_image()
    {
        // The size is that of the credits inside the About box, so centring is checked at the
        // width the box really uses.
        TScrollingCredits credits;
        credits.resize(553, 137);
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(12);
        credits.SetCreditsFont(font, Qt::white);
        credits.SetShowBorder(false);
        const QStringList lines = {QStringLiteral("HIH"), QStringLiteral("HHHHHHHHHHHHHHHHHHHH"),
                                   QStringLiteral("&bHOOOH"), QStringLiteral("IHHHHHHI")};
        credits.SetCredits(lines);
        credits.Paint();
        const QImage &img = credits.Bitmap();
        const int lh = credits.LineHeight();
        // The line height comes from the font measured on the image itself, so the image's
        // resolution, not the screen's, decides it.
        QCOMPARE(lh, QFontMetrics(font, &img).height());
        for (int i = 0; i < lines.size(); ++i) {
            const int top = credits.YPos + i * lh;
            // right starts at -1 so that a line which painted nothing fails the right >= left
            // check.
            int left = img.width(), right = -1;
            for (int y = top; y < top + lh; ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y).lightness() > 128) {
                        left = qMin(left, x);
                        right = qMax(right, x);
                    }
            QVERIFY2(right >= left, qPrintable(lines[i]));
            // The midpoint of the lit span minus the image's centre: with width 553 the centre is
            // 276, and a span from 200 to 352 gives 276 and an offset of 0.
            const double off = (left + right) / 2.0 - (img.width() - 1) / 2.0;
            QVERIFY2(qAbs(off) <= 1.0, qPrintable(QStringLiteral("%1: %2 .. %3").arg(lines[i]).arg(left).arg(right)));
        }
    }

    // With the border on, the corner pixels take the border colour and the middle takes the
    // background; once a background picture is set and the border is off, the picture's colour
    // reaches the corners.
    void border_and_background()
    {
        TScrollingCredits credits;
        credits.resize(50, 40);
        credits.SetBorderColor(QColor(0, 255, 0));
        credits.SetBackgroundColor(QColor(10, 20, 30));
        credits.Paint();
        QCOMPARE(credits.Bitmap().pixelColor(0, 0), QColor(0, 255, 0));
        QCOMPARE(credits.Bitmap().pixelColor(49, 39), QColor(0, 255, 0));
        QCOMPARE(credits.Bitmap().pixelColor(25, 20), QColor(10, 20, 30));
        QPixmap picture(4, 4);
        picture.fill(QColor(200, 100, 0));
        credits.SetBackgroundImage(picture);
        credits.SetShowBorder(false);
        credits.Paint();
        QCOMPARE(credits.Bitmap().pixelColor(0, 0), QColor(200, 100, 0));
        QCOMPARE(credits.Bitmap().pixelColor(49, 39), QColor(200, 100, 0));
    }

    // Painting without animation must never report a line as shown, however often it runs.
    void standing_still_raises_no_event()
    {
        TScrollingCredits credits;
        int shown = 0;
        credits.OnShowCredit = [&](TScrollingCredits *, const QString &) { ++shown; };
        credits.SetCredits({QStringLiteral("a"), QStringLiteral("b")});
        credits.Paint();
        credits.Paint();
        QCOMPARE(shown, 0);
    }

    // Turning on animation places TPos one line below the bottom edge, so no line is visible and
    // none is reported yet.
    void scrolling_shows_each_line_once_and_restarts()
    {
        TScrollingCredits credits;
        credits.resize(120, 50);
        QStringList lines;
        for (int i = 0; i < 22; ++i)
            lines << QStringLiteral("Linha %1").arg(i);
        credits.SetCredits(lines);
        QStringList shown;
        int after_last = 0;
        credits.OnShowCredit = [&](TScrollingCredits *sender, const QString &text) {
            QCOMPARE(sender, &credits);
            shown << text;
        };
        credits.AfterLastCredit = [&](TScrollingCredits *) { ++after_last; };
        credits.SetAnimate(true);
        const int lh = credits.LineHeight();
        QCOMPARE(credits.TPos, lh + 50); // one line below the bottom edge
        QVERIFY(credits.Timer()->isActive());
        QVERIFY(shown.isEmpty()); // nothing visible yet
        // With the timer stopped, only the TimerFired calls below move the text, one pixel each,
        // which makes the tick count exact.
        credits.Timer()->stop();      // the test ticks by hand

        int ticks = 0;
        while (after_last == 0 && ticks < 10000) {
            credits.TimerFired();
            ++ticks;
        }
        QCOMPARE(after_last, 1);
        QCOMPARE(shown, lines);
        // One pixel a tick from lh + 50 to below -22 * lh, then the restart at the bottom edge.
        QCOMPARE(ticks, (lh + 50) + 22 * lh + 2);
        // After a restart TPos is the height, not height plus a line as when animation was first
        // turned on.
        QCOMPARE(credits.TPos, 50); // restarted at the bottom edge
        QCOMPARE(credits.LastShownIndex, -1);

        // The second round shows every line once more.
        shown.clear();
        // The loop runs until AfterLastCredit fires a second time, which closes the second round.
        while (after_last == 1)
            credits.TimerFired();
        QCOMPARE(shown, lines);
    }

    // Sets TPos right at the point where the last line leaves, to show that the restart waits for
    // one more pixel.
    void restart_happens_once_below_all_lines()
    {
        TScrollingCredits credits;
        credits.resize(100, 60);
        QStringList lines;
        for (int i = 0; i < 22; ++i)
            lines << QStringLiteral("x");
        credits.SetCredits(lines);
        int after_last = 0;
        credits.AfterLastCredit = [&](TScrollingCredits *) { ++after_last; };
        credits.SetAnimate(true);
        credits.Timer()->stop();
        const int lh = credits.LineHeight();
        credits.TPos = -22 * lh;
        credits.TimerFired();
        QCOMPARE(after_last, 0);
        QCOMPARE(credits.TPos, -22 * lh - 1);
        credits.TimerFired();
        QCOMPARE(after_last, 1);
        QCOMPARE(credits.TPos, 60);
        QCOMPARE(credits.LastShownIndex, -1); // the first line waits below the edge again
    }

    // Uses the real timer: QTRY_VERIFY keeps the event loop running until the text has moved more
    // than 2 px up.
    void the_timer_scrolls()
    {
        TScrollingCredits credits;
        credits.SetCredits({QStringLiteral("a")});
        credits.show();
        credits.SetAnimate(true);
        const int start = credits.TPos;
        QTRY_VERIFY(credits.TPos < start - 2);
        // Hiding stops the timer and puts TPos back at the height, while Animate stays on, so
        // showing again starts the timer without turning animation back on.
        credits.SetVisible(false);
        QVERIFY(!credits.Timer()->isActive());
        QCOMPARE(credits.TPos, credits.height()); // the scroll starts over
        credits.SetVisible(true);
        QVERIFY(credits.Timer()->isActive());
        credits.SetAnimate(false);
        QVERIFY(!credits.Timer()->isActive());
    }

    // Fixes the box's layout as built: the credits start at y 104, just below the 105 px header
    // band, and are 553 px wide.
    void the_box_has_its_controls()
    {
        TfrmAcerca box;
        QCOMPARE(box.windowTitle(), QStringLiteral("Acerca"));
        QCOMPARE(box.size(), QSize(549, 297));
        QCOMPARE(box.ScrollingCredits1->geometry(), QRect(0, 104, 553, 137));
        QVERIFY(!box.ScrollingCredits1->Animate());
        QVERIFY(!box.ScrollingCredits1->ShowBorder());
        QCOMPARE(box.ScrollingCredits1->Interval(), 50u);
        QCOMPARE(box.Shape3->size(), QSize(549, 105));
        QCOMPARE(box.Panel1->height(), 57);
        QCOMPARE(box.Label5->size(), QSize(3, 13));
        QCOMPARE(box.Label7->text(), QStringLiteral("Corvelo"));
        QCOMPARE(box.Label11->text(), QStringLiteral("Programa gratuito"));
        QCOMPARE(box.Label1->text(), QStringLiteral("Site:"));
        QCOMPARE(box.btnFechar->text(), QStringLiteral("&Voltar"));
        QCOMPARE(box.Copiar1->text(), QStringLiteral("Copiar"));
        QCOMPARE(box.Label13->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(box.Label13->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // The credits: the product and its version, the libraries with their licences.
        const QStringList credits = box.ScrollingCredits1->Credits();
        QVERIFY(credits.size() > 10);
        const QString all = credits.join(u'\n');
        QVERIFY(all.contains(QString::fromUtf8(version_text)));
        // Every library the credits list must appear somewhere in the joined text; a missing name
        // is printed with the failure.
        for (const char *library : {"Qt 6", "OpenSSL", "libzip", "libarchive", "libcurl", "SDL2", "libopenmpt", "libmpg123"})
            QVERIFY2(all.contains(QLatin1String(library)), library);
        // The version placeholder must have been replaced in the credits text.
        QVERIFY(!all.contains(QStringLiteral("{versão}")));
    }

    // The badge follows the version text: the current version shows the beta picture, an "Alfa"
    // version the alfa one, and a version with neither shows no badge.
    void iniciar_fills_the_box_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("badge"); // resource, or empty for none
        QTest::newRow("beta") << QString::fromUtf8(version_text) << ":/tools/resources/about_badge_beta.png";
        QTest::newRow("alfa") << "2.0 Alfa 3" << ":/tools/resources/about_badge_alfa.png";
        QTest::newRow("neither") << "2.0" << "";
    }
    void iniciar_fills_the_box()
    {
        QFETCH(QString, version);
        QFETCH(QString, badge);
        TfrmAcerca box;
        box.iniciar(version);
        QCOMPARE(box.Label8->text(), QStringLiteral("Versão: ") + version);
        QCOMPARE(box.Label13->text(), QStringLiteral("corvelo.pt"));
        // The build date is shown as day/month/year - hours:minutes:seconds, with two digits for
        // each part except the four of the year.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d$"))
                    .match(box.lblDataCompilacao->text()).hasMatch());
        QCOMPARE(box.lblDataCompilacao->alignment() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(box.Image1->pixmap().size(), box.Image1->size());
        QVERIFY(!box.Image1->pixmap().isNull());
        if (badge.isEmpty()) {
            QVERIFY(box.Image2->isHidden());
        } else {
            QVERIFY(!box.Image2->isHidden());
            // Both sides are converted to ARGB32 so the pixels are compared, not the formats the
            // pixmap and the resource happen to load in.
            QCOMPARE(box.Image2->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                     QImage(badge).convertToFormat(QImage::Format_ARGB32));
        }
        // iniciar starts the music; the failure message carries the player's error text.
        QVERIFY2(box.music.playing(), qPrintable(box.music.error())); // SDL's dummy audio driver
        // Stops the music before the box is destroyed.
        box.close_routine();
    }

    // music_stops counts the real stops of the music, so a second close routine that finds nothing
    // to stop leaves it at 1.
    void voltar_runs_the_close_routine_twice_and_stops_once()
    {
        TfrmAcerca box;
        box.ScrollingCredits1->SetAnimate(true);
        box.iniciar();
        box.show();
        QVERIFY(box.music.playing());
        QVERIFY(box.ScrollingCredits1->Timer()->isActive());
        box.btnFechar->click();
        QVERIFY(!box.isVisible());
        QVERIFY(!box.music.playing());
        QVERIFY(!box.ScrollingCredits1->Animate());
        QVERIFY(!box.ScrollingCredits1->Timer()->isActive());
        QCOMPARE(box.music_stops, 1);
        box.close_routine(); // a further run finds nothing
        QCOMPARE(box.music_stops, 1);
    }

    // Each number picks a way out of exec(): 0 clicks "Voltar", 1 presses Escape, 2 calls close().
    void every_way_out_of_the_modal_box_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Voltar") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void every_way_out_of_the_modal_box()
    {
        QFETCH(int, way);
        TfrmAcerca box;
        box.ScrollingCredits1->SetAnimate(true);
        box.iniciar();
        // The way out fires after 100 ms, once exec() is running its own event loop.
        QTimer::singleShot(100, &box, [&box, way] {
            if (way == 0)
                QTest::mouseClick(box.btnFechar, Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.close();
        });
        // If the chosen way failed to end exec(), this ends it with 99 after 5 s, so the test
        // fails instead of hanging.
        QTimer::singleShot(5000, &box, [&box] { box.done(99); }); // a way that failed
        const int result = box.exec();
        QVERIFY(result != 99);
        QCOMPARE(box.music_stops, 1);
        QVERIFY(!box.music.playing());
        QVERIFY(!box.ScrollingCredits1->Timer()->isActive());
    }

    // A drag moves the box by the mouse's offset: a press on the face at (400,60) moved by (30,20)
    // takes the box from (100,100) to (130,120), and a drag on Label5 by (-50,10) then takes it to
    // (80,130).
    void dragging_by_the_face_and_by_label5()
    {
        TfrmAcerca box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.move(100, 100);
        QTRY_COMPARE(box.pos(), QPoint(100, 100));
        // A free part of the header band.
        const QPoint face(400, 60);
        QTest::mousePress(&box, Qt::LeftButton, {}, face);
        QTest::mouseMove(&box, face + QPoint(30, 20));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, face + QPoint(30, 20));
        QTRY_COMPARE(box.pos(), QPoint(130, 120));
        // Label5.
        QTest::mousePress(box.Label5, Qt::LeftButton, {}, QPoint(1, 5));
        QTest::mouseMove(box.Label5, QPoint(1 - 50, 5 + 10));
        QTest::mouseRelease(box.Label5, Qt::LeftButton, {}, QPoint(1 - 50, 5 + 10));
        QTRY_COMPARE(box.pos(), QPoint(80, 130));
        // A press on the credits does not move the box.
        QTest::mousePress(box.ScrollingCredits1, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(box.ScrollingCredits1, QPoint(60, 60));
        QTest::mouseRelease(box.ScrollingCredits1, Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(box.pos(), QPoint(80, 130));
        box.close_routine();
    }

    void the_link_underlines_opens_and_copies()
    {
        TfrmAcerca box;
        box.iniciar();
        // Stops the music iniciar started, so this test exercises only the link and the copy.
        box.close_routine();
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(!box.Label13->font().underline());
        // Entering the label underlines the link; the event carries the local, window and global
        // positions of the pointer.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), box.Label13->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(box.Label13, &enter);
        QVERIFY(box.Label13->font().underline());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box.Label13, &leave);
        QVERIFY(!box.Label13->font().underline());

        QStringList opened;
        // The opener is replaced so the click records its target instead of opening anything;
        // returning true reports that it opened.
        set_desktop_opener([&](const QString &target) {
            opened << target;
            return true;
        });
        const QPoint before = box.pos();
        QTest::mouseClick(box.Label13, Qt::LeftButton, {}, QPoint(3, 3));
        // The opener is restored before any check, so a failing check cannot leave it writing into
        // this test's local list.
        set_desktop_opener(nullptr);
        QCOMPARE(opened, QStringList{QStringLiteral("https://corvelo.pt/")});
        QCOMPARE(box.pos(), before); // a click on the link is no drag

        // The clipboard is cleared first, so the compared text can only have come from "Copiar".
        QGuiApplication::clipboard()->clear();
        box.Copiar1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("corvelo.pt"));
        QCOMPARE(box.Label13->contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(box.PopupMenu1->actions().contains(box.Copiar1));
    }
};

// Builds the application the widgets need and runs each private slot, with its _data rows, as a
// test.
QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
