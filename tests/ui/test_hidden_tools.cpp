/*
 * Tests the window's hidden developer controls and the developer_tools helpers, each test working
 * in a fresh temporary folder. init makes that folder both the program folder and the error
 * database's folder, and cleanup clears the override again. Tests build their inputs with
 * write_bytes and srt_of, drive the window through its buttons or methods, and then check widget
 * texts, files written in the folder and the messages collected by quiet. start_advanced rebuilds
 * the window from a written settings file, so the advanced-mode start path can be seen. The merge
 * and accent tests rely on fixed file names inside the program folder.
 */
#include "main_window_fixture.h"

#include "../core/archive_fixtures.h"
#include "database/external_database.h"
#include "database/maintenance.h"
#include "foundation/file_routines.h"
#include "ui/developer_tools.h"

#include "foundation/text_routines.h"

#include <QHeaderView>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Writes the bytes as given, with no encoding step. A failed open makes QVERIFY record the failure
// and return from this helper only, so the calling test keeps running.
void write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A SubRip file of the texts, filled up to the five subtitles a file needs.
QByteArray srt_of(QStringList texts)
{
    // Pads to five entries, and the number is taken before each append. For example {"O ônibus
    // chegou."} gains "Mais 2" through "Mais 5".
    while (texts.size() < 5)
        texts << QStringLiteral("Mais %1").arg(texts.size() + 1);
    QByteArray out;
    // Entry i runs from second i to second i and a half, written as one digit after "0". For
    // example i = 2 gives 00:00:02,000 --> 00:00:02,500. Lines end in CRLF and a blank line ends
    // each entry.
    for (int i = 0; i < texts.size(); ++i)
        out += QByteArray::number(i + 1) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
               + QByteArray::number(i) + ",500\r\n" + texts.at(i).toUtf8() + "\r\n\r\n";
    return out;
}

} // namespace

// Each test has its own QTemporaryDir in dir, and in_folder names a file inside it.
class TestHiddenTools : public MainWindowTest {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    QString in_folder(const QString &name) const { return dir->filePath(name); }

private slots:
    // The folder override is set before open_window, so the window opens with the temporary folder
    // in place. The error database takes the same folder with a trailing slash added.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        set_program_folder_override(dir->path());
        open_window();
        w->error_database.set_program_folder(dir->path() + u"/"_s);
    }
    // Undoes init in reverse order, so the next test's init starts with no override left over.
    void cleanup()
    {
        close_window();
        set_program_folder_override(QString());
    }

    void hidden_controls_are_created_hidden()
    {
        // All seven controls must start hidden and carry an object name. The name is also the
        // failure text, which shows which control failed.
        for (QWidget *c : std::initializer_list<QWidget *>{w->GroupBox5, w->Button2, w->Button3,
                                                          w->Button5, w->Button6, w->Button7,
                                                          w->btnConverter}) {
            QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
            QVERIFY(!c->objectName().isEmpty());
        }
        QCOMPARE(w->Button5->text(), u"Tradução"_s);
        QCOMPARE(w->SpeedButton20->text(), u"V&erificar"_s);
        QCOMPARE(w->CheckBox1->text(), u"DB externa apenas"_s);
        QCOMPARE(w->Label9->parentWidget(), w->GroupBox5);
    }

    // A window started on a settings file of the advanced mode.
    void start_advanced()
    {
        // The window from init is closed and the flags reset before the settings file is written.
        // The new TfrmPrincipal's FormCreate then starts from that file alone, and the
        // Avancado=sim line is expected to turn advanced_mode on.
        close_window();
        reset_flags();
        write_bytes(settings_file_path(), "[Corvelo by Tolmeira]\r\nAvancado=sim\r\n");
        w = std::make_unique<TfrmPrincipal>();
        set_ui(&quiet);
        w->FormCreate();
        QVERIFY(flags().advanced_mode);
    }

    void advanced_start_writes_the_day_count_once()
    {
        // The day-count file's name is built from the temporary folder and the current time. It
        // must not exist before the first advanced start.
        const QString file = daily_entry_count_file(dir->path(), QDateTime::currentDateTime());
        QVERIFY(!QFile::exists(file));
        start_advanced();
        const QString first = file_text(file);
        QVERIFY2(first.startsWith(u"Entradas oferecidas "_s), qPrintable(first));
        QVERIFY(first.endsWith(u"\r\n"_s));
        QCOMPARE(w->error_database.error_database_count, 0);
        // A second start the same day keeps the file.
        write_bytes(file, "fica");
        start_advanced();
        QCOMPARE(file_text(file), u"fica"_s);
        QVERIFY(quiet.messages.isEmpty());
    }

    void verify_word_data()
    {
        // Each word is checked against both sources, with CheckBox1 choosing which one:
        // "frigorífico" is only in the in-memory table and "autocarro" only in the external file.
        QTest::addColumn<bool>("external_only");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("result");
        QTest::newRow("table: in it") << false << "frigorífico" << "Palavra encontrada.";
        QTest::newRow("table: not in it") << false << "autocarro" << "A palavra não está na base de dados.";
        QTest::newRow("external: in it") << true << "autocarro" << "Palavra encontrada.";
        QTest::newRow("external: not in it") << true << "frigorífico" << "A palavra não está na base de dados.";
    }
    void verify_word()
    {
        QFETCH(bool, external_only);
        QFETCH(QString, word);
        QFETCH(QString, result);
        // The table as the last analysis left it, and an external database of other words.
        w->error_database.error_database = {TlstLegendas{u"frigorífico"_s, u"Palavras brasileiras:"_s, u"geladeira"_s}};
        w->error_database.error_database_count = 1;
        save_text_ansi(w->error_database.external_database_file,
                       external_record_lines(u"ônibus"_s, u"Palavras brasileiras:"_s, u"autocarro"_s).join(crlf()) + crlf());
        const QString file = in_folder(u"onibus.srt"_s);
        write_bytes(file, srt_of({u"O ônibus chegou."_s}));
        QVERIFY(w->open_file_by_extension(file, true).opened());
        w->CheckBox1->setChecked(external_only);
        w->Edit10->setText(word);
        // The answer appears in Label9 only. The empty quiet.messages shows that no message box
        // was raised.
        w->SpeedButton20->click();
        QCOMPARE(w->Label9->text(), result);
        QVERIFY(quiet.messages.isEmpty());
    }

    void verify_without_a_word()
    {
        // A preset Label9 text proves that an empty Edit10 stops the check before Label9 is
        // written. Only the message appears.
        w->Label9->setText(u"antes"_s);
        w->SpeedButton20->click();
        QCOMPARE(quiet.messages, QStringList{u"Tem de escrever palavra."_s});
        QCOMPARE(w->Label9->text(), u"antes"_s);
    }

    void column_fitting_buttons()
    {
        const QString long_error = u"geladeira de um texto bem comprido"_s;
        // The single row's column 3 holds a long text. Column 0 holds only "1", so its header text
        // is what sets its width.
        list_rows({row("1", "3", "Palavras brasileiras:", long_error, "frigorífico")});
        // (The last column stretches over the list's spare width.)
        w->Button2->click();
        const QFontMetrics m(w->lvErros->font());
        // Button2 sizes a column to the text's pixel advance in the list's font plus 20. Column 3
        // follows its cell text and column 0 its header.
        QCOMPARE(w->lvErros->columnWidth(3), m.horizontalAdvance(long_error) + 20);
        QCOMPARE(w->lvErros->columnWidth(0), m.horizontalAdvance(w->lvErros->headerItem()->text(0)) + 20);
        w->Button3->click();
        // Button3 brings column 3 back to the header's size hint, which is narrower than the long
        // text.
        QCOMPARE(w->lvErros->columnWidth(3), w->lvErros->header()->sectionSizeHint(3));
        QVERIFY(w->lvErros->columnWidth(3) < m.horizontalAdvance(long_error));
    }

    void error_log_in_a_message()
    {
        w->workflow().analysis_workspace().rows.error_log = {u"primeira"_s, u"segunda"_s};
        // Button6 joins the error log entries with CRLF into a single message.
        w->Button6->click();
        QCOMPARE(quiet.messages, QStringList{u"primeira\r\nsegunda"_s});
    }

    void dropped_archive_opened_again()
    {
        // No dropped archive yet: only the status bar tells.
        w->Button7->click();
        QCOMPARE(w->workflow().subtitle().count(), 0);
        const QString rar = in_folder(u"legendas.rar"_s);
        write_bytes(rar, fixtures::rar4_bytes({{"dentro.srt", srt_of({u"Primeira"_s, u"Segunda"_s})}}));
        w->handle_dropped_files({rar});
        // A dropped archive is remembered in deferred_drop_file, and its first subtitle file is
        // loaded at once. The five expected texts are srt_of's two plus its padding.
        QCOMPARE(w->deferred_drop_file, rar);
        const QStringList inside = {u"Primeira"_s, u"Segunda"_s, u"Mais 3"_s, u"Mais 4"_s, u"Mais 5"_s};
        QCOMPARE(w->workflow().subtitle().subtitle_texts, inside);
        // Replacing the loaded subtitle means Button7 must reopen the archive to bring back these
        // texts and the archive source.
        load(make_subtitle(1));
        w->Button7->click();
        QCOMPARE(w->workflow().subtitle().subtitle_texts, inside);
        QCOMPARE(w->workflow().archive_source(), rar);
    }

    void merge_tool_merges_the_translations()
    {
        // F0 the original; F1 to F6 the translations, F4 one subtitle more.
        write_bytes(in_folder(u"traducao_0.srt"_s), srt_of({u"um"_s, u"dois"_s}));
        // traducao_1..6 are written from these lists. The fourth (traducao_4) has six entries
        // instead of five, so it is left out of the merge. For entry 1, the remaining values Olá,
        // Olá, Oi, Olá and Viva merge to "Olá ## Oi ## Viva ## ". For entry 2, Adeus and Tchau
        // merge to "Adeus ## Tchau". With three distinct texts the result ends in the separator;
        // with two it does not.
        const QList<QStringList> versions = {{u"Olá"_s, u"Adeus"_s}, {u"Olá"_s, u"Tchau"_s},
                                             {u"Oi"_s, u"Adeus"_s},  {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s},
                                             {u"Olá"_s, u"Tchau"_s}, {u"Viva"_s, u"Adeus"_s}};
        for (int i = 0; i < versions.size(); ++i)
            write_bytes(in_folder(u"traducao_%1.srt"_s.arg(i + 1)), srt_of(versions.at(i)));
        // The merge toggles lvErros's visibility, and nothing_detected_panel ends up matching it.
        const bool list_shown = w->lvErros->isVisible();
        QVERIFY(w->merge_translation_files());
        QCOMPARE(w->lvErros->isVisible(), !list_shown);
        QCOMPARE(w->nothing_detected_panel->isVisible(), w->lvErros->isVisible());
        // U+FEFF is stripped, so the comparison holds whether or not the file starts with a byte
        // order mark.
        QCOMPARE(file_text(in_folder(u"traducao_juntas.txt"_s)).remove(QChar(0xFEFF)),
                 u"Olá ## Oi ## Viva ## \r\nAdeus ## Tchau\r\nMais 3\r\nMais 4\r\nMais 5\r\n"_s);
        // The short file was told and written beside the merge.
        QCOMPARE(quiet.messages.size(), 2);
        // The first message names the file with the different entry count, and the last message is
        // the report.
        QVERIFY(quiet.messages.first().startsWith(in_folder(u"traducao_4.srt"_s)));
        QVERIFY(QFile::exists(in_folder(u"traducao_diferente.txt"_s)));
        // The report: the first file's count and every file whose count differs.
        const QStringList report = quiet.messages.last().split(u'\n');
        // The report gives traducao_4.srt 23 lines against the first file's 19, which is four more
        // for its one extra entry.
        QCOMPARE(report.first(), u"Linhas do primeiro ficheiro: 19"_s);
        QCOMPARE(report.at(1), u"Linhas: 23 em "_s + in_folder(u"traducao_4.srt"_s));
        QVERIFY(report.last().startsWith(u"Legendas juntas guardadas em "_s));
        // The program goes on.
        QVERIFY(w->isVisible());
    }

    void merge_tool_stops_on_a_missing_file()
    {
        write_bytes(in_folder(u"traducao_0.srt"_s), srt_of({u"um"_s}));
        load(make_subtitle(2));
        // traducao_1.srt is absent, so the tool returns false with a single message. The subtitle
        // loaded just before stays at two entries.
        QVERIFY(!w->merge_translation_files());
        QCOMPARE(quiet.messages, QStringList{u"O ficheiro %1 não existe."_s.arg(in_folder(u"traducao_1.srt"_s))});
        QCOMPARE(w->workflow().subtitle().count(), 2);
    }

    void accented_words_of_the_subtitle()
    {
        load(make_subtitle(3, {u"Não sei, é a ação|da Ação."_s, u"Está ótimo, à vontade."_s, u"Nada"_s}));
        // Without the word file the routine stops with a message.
        QCOMPARE(w->palavrasAcentuacao(), QStringList());
        QCOMPARE(quiet.messages.size(), 1);
        save_text_ansi(in_folder(u"palavras_acentuadas.pal"_s), u"não\r\nótimo\r\n"_s);
        // Words already in the file (não, ótimo) are left out. ação appears once even though the
        // text also holds "Ação".
        QCOMPARE(w->palavrasAcentuacao(), QStringList({u"ação"_s, u"está"_s}));
    }

    void count_and_read_lines_of_a_file()
    {
        const QString f = in_folder(u"linhas.txt"_s);
        write_bytes(f, "\r\n  primeira \r\nsegunda\r\n\r\n\r\n");
        // A missing file counts as -1, which is distinct from an empty count.
        QCOMPARE(developer_tools::count_file_lines(f), 2);
        QCOMPARE(developer_tools::count_file_lines(in_folder(u"nada.txt"_s)), -1);
        QString line = u"antes"_s;
        // Index 1 yields "primeira" with its surrounding spaces trimmed.
        QVERIFY(developer_tools::read_file_line(f, 1, &line));
        QCOMPARE(line, u"primeira"_s);
        QVERIFY(!developer_tools::read_file_line(f, 9, &line));
        QVERIFY(!developer_tools::read_file_line(in_folder(u"nada.txt"_s), 0, &line));
        // Both failed reads (an index past the end, and a missing file) leave the out-parameter as
        // it was.
        QCOMPARE(line, u"primeira"_s);
    }

    void merge_of_texts()
    {
        QStringList merged;
        // Each call merges a list position by position into merged. A text already present at a
        // position is not added again, so "a" arrives only once before "d" joins it.
        QVERIFY(developer_tools::merge_subtitle_texts(merged, {u"a"_s, u"b"_s}, u" ## "_s));
        QVERIFY(developer_tools::merge_subtitle_texts(merged, {u"a"_s, u"c"_s}, u" ## "_s));
        QVERIFY(developer_tools::merge_subtitle_texts(merged, {u"d"_s, u"c"_s}, u" ## "_s));
        QVERIFY(developer_tools::merge_subtitle_texts(merged, {u"d"_s, u"e"_s}, u" ## "_s));
        QCOMPARE(merged, QStringList({u"a ## d"_s, u"b ## c ## e ## "_s}));
        // A list of another length is refused, and merged keeps its two entries.
        QVERIFY(!developer_tools::merge_subtitle_texts(merged, {u"x"_s}, u" ## "_s));
        QCOMPARE(merged.size(), 2);
    }
};

// QTEST_MAIN supplies main. The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestHiddenTools)
#include "test_hidden_tools.moc"
