/*
 * Drives the converter window through the main window: a subtitle is written to disk and opened,
 * the hidden converter button shows the converter in the main window's place, a convert button
 * fills its converted lines, and save_last_conversion writes them. The test replaces the save
 * dialog with choose_save_path, so each case can record the proposed path and return its own
 * target; an empty target means cancel. Saved files are compared byte for byte, with times and
 * frames worked out at the chosen rate. A conversion is dropped when the rate changes and must be
 * made again before a save, and an archive subtitle may only be saved outside the temporary
 * folder.
 */
#include "main_window_fixture.h"

#include "foundation/file_routines.h"
#include "tools/frm_converter.h"

using namespace Qt::StringLiterals;

namespace {

// An empty array stands for a file that could not be opened, as when nothing was written.
QByteArray bytes_of(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Put before the MicroDVD outputs only; the SubRip output in ANSI begins directly with its first
// cue.
const QByteArray utf8_mark = "\xEF\xBB\xBF";

// Three more cues, so that the file opens (the reader wants five), and what they become.
const QByteArray srt_rest = "3\r\n00:02:00,000 --> 00:02:00,400\r\nResto\r\n\r\n"
                            "4\r\n00:02:01,000 --> 00:02:01,400\r\nResto\r\n\r\n"
                            "5\r\n00:02:02,000 --> 00:02:02,400\r\nResto\r\n";
// At 25 frames a second: 2:00,000 is 120 s × 25 = 3000 frames and 2:00,400 is 3010; each later cue
// adds 25 frames.
const QByteArray srt_rest_as_microdvd = "{3000}{3010}Resto\r\n{3025}{3035}Resto\r\n{3050}{3060}Resto\r\n";
const QByteArray microdvd_rest = "{1000}{1100}Resto\r\n{2000}{2100}Resto\r\n{3000}{3100}Resto\r\n";
// At 23,976 frames a second.
const QByteArray microdvd_rest_as_srt = "\r\n\r\n3\r\n00:00:41,708 --> 00:00:45,879\r\nResto\r\n\r\n"
                                        "4\r\n00:01:23,417 --> 00:01:27,588\r\nResto\r\n\r\n"
                                        "5\r\n00:02:05,125 --> 00:02:09,296\r\nResto\r\n";

} // namespace

class TestConverterWindow : public MainWindowTest {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    // The converter window of the main window, opened by its hidden button.
    TfrmConverter *open_converter()
    {
        w->btnConverter->click();
        // converter_window is the main window's pointer to the converter; the second click returns
        // the same window while it is still open.
        return w->converter_window.data();
    }

    void open_file(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // The messages the quiet services gathered are shown if the open fails.
        QVERIFY2(w->open_file_by_extension(file, true).opened(), qPrintable(quiet.messages.join(u"/"_s)));
    }

private slots:
    void init() { open_window(); }
    void cleanup()
    {
        // A converter left open by a test is deleted before the main window closes.
        if (w && w->converter_window)
            delete w->converter_window.data();
        close_window();
    }

    void opens_in_place_of_the_main_window_and_gives_it_back()
    {
        TfrmConverter *c = open_converter();
        QVERIFY(c);
        QVERIFY(QTest::qWaitForWindowExposed(c));
        QVERIFY(!w->isVisible());
        QCOMPARE(c->windowTitle(), u"Converter Legendas"_s);
        QStringList items;
        for (int i = 0; i < c->CBoFramesSec->count(); ++i)
            items << c->CBoFramesSec->itemText(i);
        // The rates are listed with a comma as the decimal separator.
        QCOMPARE(items, QStringList({"15", "20", "23,976", "23,978", "24", "25", "29,97", "30"}));
        QCOMPARE(c->CBoFramesSec->currentText(), u"25"_s);
        QCOMPARE(c->cmdGetFramerate->toolTip(), u"Obter numero de frames do ficheiro de vídeo"_s);
        QVERIFY(c->ProgressBar2->isHidden());
        QVERIFY(c->cmdRefreshType->isHidden());
        // A second click shows the same window.
        QCOMPARE(open_converter(), c);

        QVERIFY(c->close());
        QVERIFY(w->isVisible());
        // The pointer is cleared once the closed window is gone, which may happen only after
        // events run, hence QTRY.
        QTRY_VERIFY(!w->converter_window);
    }

    void subrip_to_microdvd_saved_byte_for_byte()
    {
        open_file(path("filme.srt"),
                  "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>Olá</i>\r\nmundo\r\n\r\n"
                  "2\r\n00:01:00,000 --> 00:01:01,040\r\nAção\r\n\r\n" + srt_rest);
        TfrmConverter *c = open_converter();
        c->cmdConvertToMicroDVD->click();
        QCOMPARE(c->converted_extension(), u"sub"_s);
        // Five cues: the two written here and the three in srt_rest.
        QCOMPARE(c->lblEstado->text(), u"5 legendas convertidas para MicroDVD a 25 frames por segundo."_s);
        QString proposed;
        c->choose_save_path = [&](const QString &p) {
            proposed = p;
            return path("saida.sub");
        };
        QVERIFY(c->save_last_conversion());
        // The proposal keeps the subtitle's folder and name with the .sub extension.
        QCOMPARE(proposed, path("filme.sub"));
        // 62.5 frames round to the even 62.
        QCOMPARE(bytes_of(path("saida.sub")),
                 utf8_mark + "{25}{62}{y:i}Olá|mundo\r\n{1500}{1526}Ação\r\n" + srt_rest_as_microdvd);

        // Without styles and accents.
        c->chkestilos->setChecked(true);
        // No new click on the convert button: the next save follows the two boxes.
        c->CheckBox16->setChecked(true);
        QVERIFY(c->save_last_conversion());
        QCOMPARE(bytes_of(path("saida.sub")),
                 utf8_mark + "{25}{62}Ola|mundo\r\n{1500}{1526}Acao\r\n" + srt_rest_as_microdvd);
        QVERIFY(quiet.messages.isEmpty());
    }

    void microdvd_to_subrip_in_ansi()
    {
        open_file(path("filme.sub"), "{0}{24}Bom dia|Marta\r\n{240}{264}{y:i}Adeus\r\n" + microdvd_rest);
        TfrmConverter *c = open_converter();
        c->CBoFramesSec->setCurrentText(u"23,976"_s);
        // "23,976" is read as 23.976 despite the comma.
        QCOMPARE(c->frame_s(), 23.976);
        c->cmdConvertToSRT->click();
        c->choose_save_path = [&](const QString &) { return path("saida.srt"); };
        QVERIFY(c->save_last_conversion());
        // Frame 24 / 23.976 is 1,001 s and frame 240 is 10,010 s; italics in braces become <i>
        // tags.
        QCOMPARE(bytes_of(path("saida.srt")),
                 QByteArray("1\r\n00:00:00,000 --> 00:00:01,001\r\nBom dia\r\nMarta\r\n\r\n"
                            "2\r\n00:00:10,010 --> 00:00:11,011\r\n<i>Adeus</i>")
                     + microdvd_rest_as_srt);
    }

    void wrong_direction_rate_change_and_cancel_write_nothing()
    {
        open_file(path("outro.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nOlá\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nOlá\r\n\r\n" + srt_rest);
        TfrmConverter *c = open_converter();
        c->choose_save_path = [&](const QString &) { return path("nunca.srt"); };
        // Already SubRip.
        c->cmdConvertToSRT->click();
        QCOMPARE(c->lblEstado->text(), u"A legenda aberta já está em SubRip (.srt)."_s);
        QVERIFY(!c->save_last_conversion());
        // Nothing was converted, so the save is refused with a message rather than written.
        QCOMPARE(quiet.messages, QStringList{u"Converta primeiro a legenda para SubRip ou MicroDVD."_s});

        // A conversion made at 25 is dropped when the rate changes.
        c->cmdConvertToMicroDVD->click();
        QVERIFY(!c->converted_lines().isEmpty());
        c->CBoFramesSec->setCurrentText(u"30"_s);
        // Changing the rate empties the converted lines, so a later save cannot write lines timed
        // at 25.
        QVERIFY(c->converted_lines().isEmpty());
        QCOMPARE(c->lblEstado->text(), u"O número de frames mudou: converta outra vez a legenda antes de a guardar."_s);

        // Cancelling the save dialog writes nothing.
        c->cmdConvertToMicroDVD->click();
        c->choose_save_path = [](const QString &) { return QString(); };
        QVERIFY(!c->save_last_conversion());
        // An empty path from choose_save_path counts as a cancel.
        QCOMPARE(c->lblEstado->text(), u"Nada foi guardado."_s);
        QVERIFY(!QFile::exists(path("nunca.srt")));
        QVERIFY(!QFile::exists(path("outro.sub")));

        // "..." reads no video: the rate stays.
        c->cmdGetFramerate->click();
        QCOMPARE(c->CBoFramesSec->currentText(), u"30"_s);
        // The rate box keeps 30 and the status line tells that no video was read.
        QVERIFY(c->lblEstado->text().startsWith(u"Ainda não é possível"_s));
    }

    void no_subtitle_open()
    {
        TfrmConverter *c = open_converter();
        c->cmdConvertToMicroDVD->click();
        QCOMPARE(c->lblEstado->text(), u"Não há nenhuma legenda aberta para converter."_s);
        QVERIFY(c->converted_extension().isEmpty());
    }

    // A subtitle taken from a zip lives in the temporary folder, which goes at exit: the
    // folder of the zip is proposed, and a path back inside the temporary folder is refused.
    void an_archive_subtitle_is_never_saved_into_the_temporary_folder()
    {
        QFile f(path("dentro.srt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1\r\n00:00:01,000 --> 00:00:02,000\r\nOlá\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nOlá\r\n\r\n" + srt_rest);
        f.close();
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        // -m moves the file into the zip, so the folder holds only the archive.
        zip.start(u"zip"_s, {u"-q"_s, u"-m"_s, u"arquivo.zip"_s, u"dentro.srt"_s});
        QVERIFY(zip.waitForFinished(20000));
        QCOMPARE(zip.exitCode(), 0);
        QVERIFY(w->open_file_by_extension(path("arquivo.zip"), true).opened());
        const QString extracted = w->workflow().subtitle().subtitle_file_path;
        // The extracted copy lies in the program's private temporary folder.
        QVERIFY(lies_in_private_temp_folder(extracted));
        TfrmConverter *c = open_converter();
        c->cmdConvertToMicroDVD->click();
        QStringList proposed;
        // Into the temporary folder, by its own name and by a roundabout one: refused.
        const QString temp = QFileInfo(extracted).absolutePath();
        // The second target leaves the temporary folder and comes back through ".." with a doubled
        // slash, so the refusal does not depend on how the path is spelled.
        for (const QString &target : {temp + u"/dentro.sub"_s, temp + u"/../"_s + QFileInfo(temp).fileName() + u"//x.sub"_s}) {
            c->choose_save_path = [&](const QString &p) {
                proposed << p;
                return target;
            };
            QVERIFY(!c->save_last_conversion());
            QCOMPARE(c->lblEstado->text(), u"Nada foi guardado: essa pasta é temporária e é apagada quando o programa fecha."_s);
            QVERIFY(!QFile::exists(target));
        }
        // The first proposal is the zip's folder, with the entry's name and .sub.
        QCOMPARE(proposed.value(0), path("dentro.sub"));
        // Beside the archive: written.
        c->choose_save_path = [&](const QString &p) { return p; };
        QVERIFY(c->save_last_conversion());
        // At 25 frames a second the cue from 1 s to 2 s becomes frames 25 and 50.
        QVERIFY(bytes_of(path("dentro.sub")).startsWith(utf8_mark + "{25}{50}Olá\r\n"));
    }

    void unwritable_target_is_told()
    {
        open_file(path("filme.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nOlá\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nOlá\r\n\r\n" + srt_rest);
        TfrmConverter *c = open_converter();
        c->cmdConvertToMicroDVD->click();
        // A folder that does not exist under /proc cannot be written, so the save fails and the
        // user is told once.
        c->choose_save_path = [](const QString &) { return u"/proc/nao-existe/x.sub"_s; };
        QVERIFY(!c->save_last_conversion());
        QCOMPARE(quiet.messages.size(), 1);
        QVERIFY(quiet.messages.first().startsWith(u"Não foi possível guardar a legenda em /proc/nao-existe/x.sub"_s));
    }
};

QTEST_MAIN(TestConverterWindow)
#include "test_converter_window.moc"
