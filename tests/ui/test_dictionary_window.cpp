// Dictionary mode in the main window: "Examinar" with "Dicionário" ticked loads the
// dictionaries and lists the words they lack; the buttons of the group add the selected word
// to the user's files, drop its rows and show the next error, refuse words no load reads,
// and the word counts from the next run; the Brazilian kind only with "br".
#include "main_window_fixture.h"
#include "../core/dictionary_fixtures.h"

#include "analysis/dictionary_check.h"
#include "database/dictionary_texts.h"
#include "foundation/file_routines.h"

#include <QListWidget>

using namespace corvelo;

using fixtures::read_file;
using fixtures::write_file;

namespace {

// The quiet services, with the status-bar texts kept too.
struct Recorder : QuietUiServices {
    QStringList statuses;
    void show_status(const QString &text) override { statuses << text; }
};

} // namespace

class TestDictionaryWindow : public MainWindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    Recorder rec;

    QStringList listed_words() const
    {
        QStringList out;
        for (int i = 0; i < w->lvErros->topLevelItemCount(); ++i)
            out << w->lvErros->topLevelItem(i)->text(3);
        return out;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        set_program_folder_override(dir->path());
        open_window();
        rec.echo_to_stderr = false;
        rec.messages.clear();
        rec.statuses.clear();
        set_ui(&rec);
        flags().advanced_mode = true;
        w->show_advanced_controls();
        w->options.set_box(OptionBox::chkDicionario, true);
        w->dictionary_folders.shipped = dir->filePath(u("dicionarios/"));
        w->dictionary_folders.user = dir->filePath(u("utilizador/"));
        // A small shipped dictionary, packed as the build packs it.
        fixtures::write_shipped_dictionaries(w->dictionary_folders.shipped,
                                             {{u("o-01"), {u("o")}},
                                              {u("g-04"), {u("gato")}},
                                              {u("c-04"), {u("come")}},
                                              {u("l-07"), {u("legenda")}},
                                              {u("br_o-06"), {u("onibus")}}});
        load(make_subtitle(6, {u("O gatu come."), u("Gatu e Xanana."), u("O onibus."),
                               u("gatu de Xanana")}));
    }
    void cleanup()
    {
        close_window();
        set_program_folder_override(QString());
        dir.reset();
    }

    void examine_lists_the_words_the_dictionaries_lack()
    {
        const AnalysisResult r = examine_and_wait();
        QCOMPARE(int(r.end), int(RunEnd::Finished));
        QVERIFY(w->gpDicionario->isVisible());
        QVERIFY(!w->lstsugestoes->isVisible());
        QCOMPARE(listed_words(), (QStringList{u("gatu"), u("e"), u("Xanana"), u("onibus"), u("de")}));
        // o, gato, come, legenda (onibus is Brazilian)
        QVERIFY(w->lblresultado->text().startsWith(u("Palavras nos dicionários: 4 | Erros: 5")));
        QCOMPARE(w->lvErros->topLevelItem(0)->text(2), u(texts::dictionary_message));
        // The dictionaries are gone after the run; the error database stays empty.
        QCOMPARE(w->dictionary_run->buckets.bucket_count(), 0);
        QCOMPARE(w->error_database.error_database_count, 0);

        // "br" brings the Brazilian kind in.
        w->cbBr->setChecked(true);
        examine_and_wait();
        QVERIFY(!listed_words().contains(u("onibus")));
    }

    // A button adds the word, drops every row of it and shows the next error; the next run
    // accepts it.
    void a_button_adds_the_word_and_drops_its_rows()
    {
        examine_and_wait();
        select_error(0); // gatu
        QTest::mouseClick(w->btnDicAdd, Qt::LeftButton);
        QCOMPARE(read_file(w->dictionary_folders.user + u("g-04.pal")), QByteArray("\xEF\xBB\xBF" "gatu\r\n"));
        QVERIFY(!listed_words().contains(u("gatu")));
        QVERIFY(!w->btnDicAdd->isEnabled());
        QTRY_VERIFY(w->btnDicAdd->isEnabled()); // tmrAdd, 500 ms
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("e"));
        QVERIFY(rec.statuses.last().contains(u("gatu")));

        // A name as written, to the name variant of the extended kind.
        const int x = int(listed_words().indexOf(u("Xanana")));
        select_error(x);
        w->btnDicAddExtNomeClick();
        QCOMPARE(read_file(w->dictionary_folders.user + u("nome_ext_X-06.pal")),
                 QByteArray("\xEF\xBB\xBF" "Xanana\r\n"));
        // Twice within 500 ms: the word once.
        select_error(0);
        const QString e = w->lvErros->topLevelItem(0)->text(3);
        QTRY_VERIFY(w->btnDicAdd->isEnabled());
        QTest::mouseClick(w->btnDicAdd, Qt::LeftButton);
        QTest::mouseClick(w->btnDicAdd, Qt::LeftButton); // disabled: nothing happens
        QCOMPARE(read_file(w->dictionary_folders.user + u("e-01.pal")), QByteArray("\xEF\xBB\xBF" "e\r\n"));
        QCOMPARE(e, u("e"));

        examine_and_wait();
        QCOMPARE(listed_words(), (QStringList{u("onibus"), u("de")}));
    }

    // A name button with a small initial, or a word that no load would read: a status
    // message, no file, the rows stay.
    void words_no_load_reads_are_refused()
    {
        examine_and_wait();
        select_error(0); // gatu
        w->btnDicAddNomeClick();
        QVERIFY(!QFileInfo::exists(w->dictionary_folders.user));
        QCOMPARE(listed_words().size(), 5);
        QVERIFY(rec.statuses.last().contains(u("maiúscula")));
    }

    // A file that cannot be written: a message, no row dropped.
    void a_failed_write_is_told()
    {
        examine_and_wait();
        write_file(dir->filePath(u("bloqueio")), "x");
        w->dictionary_folders.user = dir->filePath(u("bloqueio/"));
        select_error(0);
        rec.messages.clear();
        w->add_word_to_brazilian_dictionary();
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages.first().contains(u("gatu")));
        QCOMPARE(listed_words().size(), 5);
    }

    // A word file that cannot be read: the error box names it, and the run goes on with
    // every other file.
    void an_unreadable_word_file_is_told_and_the_run_goes_on()
    {
        QVERIFY(QDir().mkpath(w->dictionary_folders.user));
        QFile big(w->dictionary_folders.user + u("m-05.pal"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(65 * 1024 * 1024));
        big.close();
        rec.messages.clear();
        const AnalysisResult r = examine_and_wait();
        QCOMPARE(int(r.end), int(RunEnd::Finished));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages.first().contains(u("m-05.pal")));
        QCOMPARE(listed_words(), (QStringList{u("gatu"), u("e"), u("Xanana"), u("onibus"), u("de")}));
    }

    // Each error shown hands its word to the external dictionary program; without it the
    // status bar says so, once, and no box comes up.
    void a_missing_dictionary_tool_is_told_once_in_the_status_bar()
    {
        examine_and_wait();
        w->cmbErro_proximoClick();
        w->open_word_in_dictionary_tool(u("Gatu"));
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(rec.statuses.filter(u(texts::dictionary_tool_program)).size(), 1);
    }
};

QTEST_MAIN(TestDictionaryWindow)
#include "test_dictionary_window.moc"
