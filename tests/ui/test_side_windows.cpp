// The main window's side windows. The About box: "Acerca" hides the main window while the box
// is open and shows it again after each way out. The video-information window: opened by a
// dropped or named video file and by the hidden "Video Info", filled from the AVI file's
// headers, copied in seven lines, left by "&Voltar" or its close box.
#include "main_window_fixture.h"
#include "main_window_test_access.h"
#include "tests/core/avi_fixtures.h"
#include "tools/acerca.h"
#include "tools/credits.h"
#include "tools/video_info.h"

#include <QClipboard>
#include <QGroupBox>

// w, inside(w), quiet, open_window, close_window and video_info_window come from MainWindowTest.
class TestSideWindows : public MainWindowTest {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns an empty path if the AVI cannot be written, so the failure shows up at the caller's
    // checks.
    QString write_avi(const QString &name, const avi_fixture::Spec &spec = {})
    {
        const QString path = dir.filePath(name);
        return avi_fixture::write_file(path, avi_fixture::make_avi(spec)) ? path : QString();
    }

    // Sends a drag-enter and then a drop carrying one local file URL straight to the target, as a
    // real drag would. sendEvent delivers both synchronously, so the stack-held mime data outlives
    // them.
    void drop_on(QWidget *target, const QString &file)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

private slots:
    void init() { open_window(); }
    void cleanup()
    {
        // An information window still open is deleted here, so the next test starts without one.
        if (Tfrm_VideoInfo *v = video_info_window())
            delete v;
        close_window();
    }

    void acerca_hides_the_main_window_while_the_box_is_open_data()
    {
        // 0 clicks btnFechar, 1 presses Escape, 2 calls close() as the close box would.
        QTest::addColumn<int>("way");
        QTest::newRow("Voltar") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void acerca_hides_the_main_window_while_the_box_is_open()
    {
        QFETCH(int, way);
        bool seen = false;
        // The box runs its own modal loop inside the click below, so this timer fires while the
        // box is open.
        QTimer::singleShot(200, w.get(), [&] {
            auto *box = qobject_cast<TfrmAcerca *>(QApplication::activeModalWidget());
            // A failing QVERIFY here only leaves the lambda; seen then stays false and the check
            // after the click fails.
            QVERIFY(box);
            seen = true;
            QVERIFY(!w->isVisible());
            QVERIFY(box->isVisible());
            QVERIFY(box->ScrollingCredits1->Timer()->isActive());
            QVERIFY2(box->music.playing(), qPrintable(box->music.error()));
            QCOMPARE(box->Label8->text(), u("Versão: ") + QString::fromUtf8(version_text));
            if (way == 0)
                QTest::mouseClick(box->btnFechar, Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        // If the chosen way out does not close the box, it is ended after 5 s, so the click
        // returns and the test fails instead of hanging.
        QTimer::singleShot(5000, w.get(), [] { // a way out that failed
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                box->done(99);
        });
        // Blocks until the box is closed.
        QTest::mouseClick(inside(w).btnAcerca, Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(w->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(w->findChildren<TfrmAcerca *>().isEmpty()); // freed when it ends
    }

    void a_fresh_window_copies_seven_empty_values()
    {
        QTest::mouseClick(inside(w).btnVideoinfo, Qt::LeftButton); // hidden, clicked from code
        Tfrm_VideoInfo *v = video_info_window();
        QVERIFY(v);
        QVERIFY(v->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(v->windowTitle(), u("Vídeo Info"));
        QCOMPARE(v->gbAvi_Info->title(), u("Informações Avi"));
        QCOMPARE(v->btnInformacoes->text(), u("Obter informações"));
        QCOMPARE(v->btnCopiarClipboard->text(), u("&Copiar para clipboard"));
        QCOMPARE(v->btnVoltar->text(), u("&Voltar"));
        // The clipboard is cleared first, so stale text cannot pass the comparison.
        QGuiApplication::clipboard()->clear();
        v->btnCopiarClipboard->click();
        // Seven labelled lines, each with an empty value and each ending in CRLF.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 u("Vídeo codec: \r\nVídeo bitrate: \r\nAudio codec: \r\nAudio bitrate: \r\n"
                   "Resolução: \r\nDuração: \r\nFrames: \r\n"));
    }

    void a_dropped_video_opens_the_window_twice()
    {
        avi_fixture::Spec spec;
        // With audio, the audio lines are filled too.
        spec.audio = true;
        const QString file = write_avi(u("filme.avi"), spec);
        // The second round shows the window can be opened again after the first one is freed.
        for (int round = 0; round < 2; ++round) {
            drop_on(w.get(), file);
            // The window may open after the drop returns, so the check is retried until it
            // appears.
            QTRY_VERIFY(video_info_window() && video_info_window()->isVisible());
            Tfrm_VideoInfo *v = video_info_window();
            QVERIFY(!w->isVisible());
            QCOMPARE(v->lblNomeFicheiro->text(), u("filme.avi"));
            QCOMPARE(v->lblvideocodec->text(), u("XVID"));
            QCOMPARE(v->lblresolucao->text(), u("320 x 240"));
            // The values come from the fixture's headers; 50 frames at 25 fps gives 50 / 25 = 2 s,
            // shown as 00:00:02.
            QCOMPARE(v->clipboard_text(),
                     u("Vídeo codec: XVID\r\nVídeo bitrate: 200 kbps\r\n"
                       "Audio codec: MP3 (0x0055), 48000 Hz, 2 canais\r\nAudio bitrate: 128 kbps\r\n"
                       "Resolução: 320 x 240\r\nDuração: 00:00:02\r\nFrames: 50 (25 fps)\r\n"));
            QPointer<Tfrm_VideoInfo> gone = v;
            QTest::mouseClick(v->btnVoltar, Qt::LeftButton);
            QVERIFY(w->isVisible());
            // The window stops being reported as soon as Voltar is clicked, while the object
            // itself may be freed later.
            QVERIFY(!video_info_window());
            QTRY_VERIFY(!gone); // freed
        }
        // A good file raises no message.
        QVERIFY(quiet.messages.isEmpty());
    }

    void a_video_named_at_start_keeps_the_main_window_hidden()
    {
        // The command line is read before the start-up shows the main window.
        w->hide();
        // The flag is false until a video is opened with true while the main window is hidden.
        QVERIFY(!w->stays_hidden_at_start());
        w->open_file_by_extension(write_avi(u("inicio.avi")), true);
        QVERIFY(w->stays_hidden_at_start());
        QVERIFY(video_info_window() && video_info_window()->isVisible());
        QTest::mouseClick(video_info_window()->btnVoltar, Qt::LeftButton);
        QVERIFY(w->isVisible());
    }

    void closing_the_window_is_leaving_it()
    {
        // An uppercase extension is also taken as AVI.
        w->open_file_by_extension(write_avi(u("x.AVI")), true);
        Tfrm_VideoInfo *v = video_info_window();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->lblframes->text(), u("50 (25 fps)"));
        QPointer<Tfrm_VideoInfo> gone = v;
        // Closing the window has the same effect as Voltar.
        v->close();
        QVERIFY(w->isVisible());
        QTRY_VERIFY(!gone);
    }

    void drops_on_the_window_and_the_chooser()
    {
        QTest::mouseClick(inside(w).btnVideoinfo, Qt::LeftButton);
        Tfrm_VideoInfo *v = video_info_window();
        // An extension in small letters counts as AVI; another extension is left alone.
        drop_on(v, write_avi(u("pequeno.avi")));
        QCOMPARE(v->lblNomeFicheiro->text(), u("pequeno.avi"));
        drop_on(v, write_avi(u("outro.mkv")));
        QCOMPARE(v->lblNomeFicheiro->text(), u("pequeno.avi"));
        // "Obter informações" reads what the dialog gives; a cancelled dialog changes nothing.
        const QString chosen = write_avi(u("escolhido.avi"));
        // The file dialog is replaced, so no real dialog opens; chosen is captured by reference
        // and lives until the test ends.
        v->choose_video_file = [&](QWidget *) { return chosen; };
        v->btnInformacoes->click();
        QCOMPARE(v->lblNomeFicheiro->text(), u("escolhido.avi"));
        // An empty string stands for a cancelled dialog.
        v->choose_video_file = [](QWidget *) { return QString(); };
        v->btnInformacoes->click();
        QCOMPARE(v->lblNomeFicheiro->text(), u("escolhido.avi"));
        // The codec still comes from escolhido.avi.
        QCOMPARE(v->lblvideocodec->text(), u("XVID"));
    }

    void files_that_cannot_be_read_say_so()
    {
        QTest::mouseClick(inside(w).btnVideoinfo, Qt::LeftButton);
        Tfrm_VideoInfo *v = video_info_window();
        // A good file fills the labels first, so their clearing after a failure can be seen.
        v->obter_info_avi(write_avi(u("bom.avi")));
        QVERIFY(!v->lblvideocodec->text().isEmpty());

        const QString text = dir.filePath(u("legenda.avi"));
        // Subtitle text saved under an .avi name.
        QVERIFY(avi_fixture::write_file(text, "1\r\n00:00:01,000 --> 00:00:02,000\r\nOlá\r\n"));
        v->obter_info_avi(text);
        QCOMPARE(quiet.messages.size(), 1);
        // Each failed read adds exactly one message that names the file and gives the reason.
        QCOMPARE(quiet.messages.last(), u("Não foi possível ler o ficheiro \"legenda.avi\": não é um vídeo AVI"));
        // The file name is shown even when reading fails, while every value is cleared.
        QCOMPARE(v->lblNomeFicheiro->text(), u("legenda.avi"));
        QCOMPARE(v->clipboard_text(), u("Vídeo codec: \r\nVídeo bitrate: \r\nAudio codec: \r\nAudio bitrate: \r\n"
                                        "Resolução: \r\nDuração: \r\nFrames: \r\n"));

        const QString cut = dir.filePath(u("cortado.avi"));
        // The first 100 bytes of a valid AVI stand for a cut-off file.
        QVERIFY(avi_fixture::write_file(cut, avi_fixture::make_avi({}).left(100)));
        v->obter_info_avi(cut);
        QCOMPARE(quiet.messages.size(), 2);
        QVERIFY2(quiet.messages.last().contains(u("danificado")), qPrintable(quiet.messages.last()));
        // The labels are cleared after a damaged file too.
        QVERIFY(v->lblvideocodec->text().isEmpty());
    }
};

// QTEST_MAIN creates a full application object, which the widgets need.
QTEST_MAIN(TestSideWindows)
#include "test_side_windows.moc"
