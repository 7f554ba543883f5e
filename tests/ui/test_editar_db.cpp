// The database editor and the add-word frame on their own and from the main window.
#include "database/error_database.h"
#include "database/external_database.h"
#include "database/word_file.h"
#include "foundation/file_routines.h"
#include "foundation/ui_services.h"
#include "ui/add_palavra.h"
#include "ui/editar_db.h"
#include "ui/frame_opcoes.h"
#include "ui/input_box.h"
#include "ui/principal.h"
#include "main_window_test_access.h"
#include "widgets/program_flags.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace corvelo;

namespace {

// Collects the text of each row of a list widget in row order, so a whole list can be checked with
// one QCOMPARE; an empty list gives an empty QStringList.
QStringList texts_of(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads the database file back through read_word_file, passing null for its three other outputs,
// so the tests can compare the lines with what external_record_lines builds.
QStringList file_lines(const QString &path)
{
    QStringList lines;
    read_word_file(path, &lines, nullptr, nullptr, nullptr);
    return lines;
}

} // namespace

// Every slot works on a fresh ErrorDatabase in a temporary program folder, with messages caught by
// QuietUiServices and input boxes answered from answers, so buttons can be clicked without any
// dialog waiting for a person.
class TestEditarDb : public QObject {
    Q_OBJECT
private:
    // The folder lives as long as the test object, so all tests share one program folder and one
    // database file, which init rewrites before each test.
    QTemporaryDir folder;
    // The tests read the texts shown from messages and set next_answer to choose the reply to the
    // next question.
    QuietUiServices quiet;
    QStringList answers; // what the input boxes answer, in order
    ErrorDatabase db;

    // QVERIFY in a void helper only returns from the helper: the failure is recorded, but the
    // calling slot carries on after a failed write.
    void write_db(const QStringList &lines) { QVERIFY(write_word_file(db.external_database_file, lines, WordFileEncoding::Ansi, nullptr)); }

private slots:
    void initTestCase()
    {
        // Runs once, before any database is built, so every ErrorDatabase made later sees the
        // temporary folder.
        set_program_folder_override(folder.path());
        quiet.echo_to_stderr = false;
        input_box() = [this](QWidget *, const QString &, const QString &, const QString &) {
            // Each answer is taken from the front and used once; when answers is empty the box
            // returns an empty QString, which the tests use as a cancelled box.
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
    }
    void init()
    {
        reset_flags();
        set_ui(&quiet);
        quiet.messages.clear();
        quiet.next_answer = UiServices::Answer::No;
        answers.clear();
        // Replacing db undoes any change a previous test made, such as the path that
        // failed_save_is_told points into a missing folder.
        db = ErrorDatabase();
        db.set_program_folder(folder.path());
        db.fill_message_list();
        // Two records for "legal" with different suggestions, the first with a message lacking the
        // colon, and one record for "ônibus"; the tests expect the editor to merge the two "legal"
        // records into one row.
        write_db(external_record_lines("legal", "Palavras brasileiras", "fixe") +
                 external_record_lines("legal", "Palavras brasileiras:", "porreiro") +
                 external_record_lines("ônibus", "Palavras brasileiras:", "autocarro"));
    }
    // Detaches quiet after each test; init attaches it again.
    void cleanup() { set_ui(nullptr); }

    void shows_merged_rows_and_edits_suggestions()
    {
        TfrmEditarDB f(db);
        QCOMPARE(f.windowTitle(), QStringLiteral("Editar base de dados externa"));
        QVERIFY(f.findChild<QListWidget *>("lstErros"));
        QVERIFY(f.SpeedButton4->isHidden() && f.SpeedButton5->isHidden());
        // Three records give two rows, one per word, in the order "legal", "ônibus".
        QCOMPARE(texts_of(f.lstErros), (QStringList{"legal", "ônibus"}));
        QCOMPARE(f.lstErros->currentRow(), 0);
        QCOMPARE(texts_of(f.lstsugestao), (QStringList{"fixe", "porreiro"}));
        // The merged row shows the message that ends with the colon, although the first "legal"
        // record had it without one.
        QVERIFY(f.lblMensagem->text().endsWith(QStringLiteral("Palavras brasileiras:")));

        // Changing with no suggestion selected only tells the user.
        f.cmdalterar_sugestao->click();
        // With no suggestion selected, the click only shows the first entry of message_list, once.
        QCOMPARE(quiet.messages, QStringList{db.message_list.first()});

        answers << QStringLiteral("bacano");
        f.cmbad_sugestao->click();
        QCOMPARE(texts_of(f.lstsugestao), (QStringList{"bacano", "fixe", "porreiro"}));
        QCOMPARE(f.lstsugestao->currentItem()->text(), QStringLiteral("bacano"));
        // The stored suggestions are sorted and joined with ", ": the added "bacano" is put before
        // "fixe" and "porreiro".
        QCOMPARE(f.model.suggestions.at(0), QStringLiteral("bacano, fixe, porreiro"));

        answers << QStringLiteral("giro");
        // The change applies to the selected item, which is "bacano" because the add selected it;
        // "giro" takes its place and the stored string is sorted again, giving "fixe, giro,
        // porreiro".
        f.cmdalterar_sugestao->click();
        QCOMPARE(f.model.suggestions.at(0), QStringLiteral("fixe, giro, porreiro"));
        // An empty answer changes nothing.
        f.cmbad_sugestao->click();
        // answers is empty here, so the input box returns an empty QString and the add does
        // nothing.
        QCOMPARE(f.model.suggestions.at(0), QStringLiteral("fixe, giro, porreiro"));

        f.Edit1->setText(QStringLiteral("ônibus"));
        // A search with Edit1 and Button1 selects the matching row, loads its suggestions and
        // fills Label14.
        f.Button1->click();
        QCOMPARE(f.lstErros->currentRow(), 1);
        QCOMPARE(texts_of(f.lstsugestao), QStringList{"autocarro"});
        QVERIFY(!f.Label14->text().isEmpty());
        const QString found = f.Label14->text();
        f.Edit1->setText(QStringLiteral("Ônibus"));
        f.Button1->click();
        // The capitalised "Ônibus" must not give the same Label14 text as "ônibus", so case
        // matters to the search.
        QVERIFY(f.Label14->text() != found);

        QVERIFY(f.save_database());
        // The save writes one record per row: the two "legal" records become one, with the merged
        // suggestions and the message ending with the colon.
        QCOMPARE(file_lines(db.external_database_file),
                 external_record_lines("legal", "Palavras brasileiras:", "fixe, giro, porreiro") +
                     external_record_lines("ônibus", "Palavras brasileiras:", "autocarro"));
        f.SpeedButton3->click();
        QVERIFY(!db.load_all_entries);
    }

    // Deleting the only suggestion of "ônibus" asks one question; with the answer No the whole
    // word goes, and the editor is left with no row selected, an empty suggestion list and an
    // empty message.
    void last_suggestion_deleted_asks_and_no_deletes_the_word()
    {
        TfrmEditarDB f(db);
        f.lstErros->setCurrentRow(1);
        // lstErrosClick is called after setCurrentRow so that the suggestions of row 1 are loaded,
        // as a click would load them, before one is selected.
        f.lstErrosClick();
        f.lstsugestao->setCurrentRow(0);
        f.SpeedButton14->click();
        QCOMPARE(quiet.messages.size(), 1); // the question
        QCOMPARE(texts_of(f.lstErros), QStringList{"legal"});
        QCOMPARE(f.model.suggestions, QStringList{"fixe, porreiro"});
        QCOMPARE(f.lstsugestao->count(), 0);
        QVERIFY(f.lblMensagem->text().isEmpty());
        QCOMPARE(f.lstErros->selectedItems().size(), 0);
        // Nothing selected: deleting a word does nothing.
        f.SpeedButton8->click();
        // The row count stays at 1, because no word was selected.
        QCOMPARE(f.model.row_count(), 1);
    }

    // With Yes and an answer queued, the word is kept and the answer replaces its only suggestion:
    // index 1 becomes "autocarro público".
    void yes_with_a_new_suggestion_keeps_the_word()
    {
        TfrmEditarDB f(db);
        f.lstErros->setCurrentRow(1);
        f.lstErrosClick();
        f.lstsugestao->setCurrentRow(0);
        quiet.next_answer = UiServices::Answer::Yes;
        answers << QStringLiteral("autocarro público");
        f.SpeedButton14->click();
        QCOMPARE(f.model.errors, (QStringList{"legal", "ônibus"}));
        QCOMPARE(f.model.suggestions.at(1), QStringLiteral("autocarro público"));
    }

    // A row is deleted and the editor closed with SpeedButton3 without save_database; the file
    // must read line for line as before.
    void closing_without_saving_leaves_the_file()
    {
        const QStringList before = file_lines(db.external_database_file);
        {
            // The inner block destroys the editor before the file is read again, so anything done
            // on destruction is covered too.
            TfrmEditarDB f(db);
            f.SpeedButton8->click();
            QCOMPARE(f.model.row_count(), 1);
            f.SpeedButton3->click();
        }
        QCOMPARE(file_lines(db.external_database_file), before);
    }

    void failed_save_is_told()
    {
        TfrmEditarDB f(db);
        // The path changes only after the editor has loaded its rows; only the save meets the
        // missing folder, returns false and shows one message.
        db.external_database_file = folder.filePath(QStringLiteral("missing/db.txt"));
        QVERIFY(!f.save_database());
        QCOMPARE(quiet.messages.size(), 1);
    }

    void hidden_export_writes_the_rows_and_their_information()
    {
        // export_database asks for a path through choose_export_file and then for an answer from
        // an input box. It writes the model's lines to the path with ".exportada" added, and three
        // lines to the path with ".info" added, the second line ending with that answer. Two
        // messages are shown.
        TfrmEditarDB f(db);
        const QString chosen = folder.filePath(QStringLiteral("exportada"));
        // Replacing choose_export_file keeps the file dialog out of the test; the path it returns
        // has no extension, and each written file adds its own.
        f.choose_export_file = [&](QWidget *) { return chosen; };
        answers << QStringLiteral("Ana");
        f.export_database();
        QCOMPARE(quiet.messages.size(), 2);
        QCOMPARE(file_lines(chosen + QStringLiteral(".exportada")), f.model.file_lines());
        const QStringList info = file_lines(chosen + QStringLiteral(".info"));
        QCOMPARE(info.size(), 3);
        QVERIFY(info.at(1).endsWith(QStringLiteral("Ana")));
        // Cancelled: nothing more is asked or written.
        f.choose_export_file = [](QWidget *) { return QString(); };
        // An empty path cancels the export, yet messages still grows from 2 to 3.
        f.export_database();
        QCOMPARE(quiet.messages.size(), 3);
    }

    void add_word_frame_stores_lowercase_and_refuses()
    {
        // Every entry of the file is loaded into db before the frame is built.
        db.load_all_entries = true;
        load_external_database(db);
        bool ask = true;
        TFrame1 f(db, QStringLiteral("Bacana"));
        // ask_add_more points at a local bool; with true, the frame asks after a successful add
        // whether more is to be added.
        f.ask_add_more = &ask;
        QCOMPARE(f.txtpalavra_erro->text(), QStringLiteral("Bacana"));
        // The combo holds 10 items and starts on the placeholder; index 0 is a real message and is
        // used below.
        QCOMPARE(f.cbomensagem_de_erro->count(), 10);
        QCOMPARE(f.cbomensagem_de_erro->currentText(), QStringLiteral("Selecione mensagem"));
        f.txtpalavra_sugestao->setText(QStringLiteral("PORREIRO"));
        f.cmdadicionar_db_externa->click();
        // With the placeholder still selected, the add is refused with one message, but both
        // fields are already lowercased: "Bacana" becomes "bacana" and "PORREIRO" becomes
        // "porreiro".
        QCOMPARE(quiet.messages, QStringList{"Seleccione mensagem"});
        QCOMPARE(f.txtpalavra_erro->text(), QStringLiteral("bacana"));
        QCOMPARE(f.txtpalavra_sugestao->text(), QStringLiteral("porreiro"));

        f.cbomensagem_de_erro->setCurrentIndex(0);
        f.txtpalavra_erro->setText(QStringLiteral("Fixe"));
        f.txtpalavra_sugestao->setText(QStringLiteral("legal"));
        f.cmdadicionar_db_externa->click();
        QCOMPARE(quiet.messages.last(), QStringLiteral("A palavra já se encontra na base de dados."));
        f.txtpalavra_erro->setText(QStringLiteral("né?"));
        f.cmdadicionar_db_externa->click();
        QCOMPARE(quiet.messages.last(), QStringLiteral("Palavra com erro."));
        const QStringList unchanged = file_lines(db.external_database_file);
        // Neither refusal wrote anything: the file keeps the 9 lines init wrote.
        QCOMPARE(unchanged.size(), 9);
        // While an analysis reads the database nothing is added.
        f.database_busy = [] { return true; };
        f.txtpalavra_erro->setText(QStringLiteral("bacana"));
        f.cmdadicionar_db_externa->click();
        QCOMPARE(file_lines(db.external_database_file), unchanged);
        QVERIFY(f.Label4->isHidden());
        f.database_busy = nullptr;

        // Yes: the fields are emptied for the next entry.
        quiet.next_answer = UiServices::Answer::Yes;
        // Yes to the question shows Label4, empties the word field and appends the record,
        // lowercased to "de repente", with the message at index 0 and an empty suggestion.
        f.txtpalavra_erro->setText(QStringLiteral("DE REPENTE"));
        f.txtpalavra_sugestao->setText(QString());
        f.cmdadicionar_db_externa->click();
        QCOMPARE(quiet.messages.last(), QStringLiteral("Pretende adicionar mais dados?"));
        QVERIFY(!f.Label4->isHidden());
        QVERIFY(f.txtpalavra_erro->text().isEmpty());
        QCOMPARE(file_lines(db.external_database_file),
                 unchanged + external_record_lines("de repente", "Palavras brasileiras:", ""));

        // An own message, then No: the replay is asked for and the frame closes.
        answers << QStringLiteral("Expressão brasileira");
        // Button9 takes a message from the input box and makes it the combo's current text.
        f.Button9->click();
        QCOMPARE(f.cbomensagem_de_erro->currentText(), QStringLiteral("Expressão brasileira"));
        // The spies are made before the click so that they count the signals sent after the answer
        // No.
        QSignalSpy closed(&f, &TFrame1::close_requested);
        QSignalSpy replay(&f, &TFrame1::reexamine_requested);
        quiet.next_answer = UiServices::Answer::No;
        f.txtpalavra_erro->setText(QStringLiteral("cara"));
        f.cmdadicionar_db_externa->click();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(replay.size(), 1);
        QVERIFY(db.reexamine_added_only);
        // After No, the frame sends one close request and one re-examine request, sets
        // reexamine_added_only, and appends the word, the message and the empty suggestion joined
        // by "->" to session_added_entries.
        QCOMPARE(db.session_added_entries.last(), QStringLiteral("cara->Expressão brasileira->"));
    }

    // A file left with a blank line at its end: the frame's entry is read again, and the
    // editor's save keeps every record.
    void trailing_blank_line_appended_by_the_frame_and_saved_by_the_editor()
    {
        {
            // The raw bytes skip write_word_file: CRLF endings and an empty last line.
            QFile f(db.external_database_file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[erro]=trem\r\n[mensagem]=Palavras brasileiras:\r\n[sugest\xE3o]=comboio\r\n\r\n");
        }
        db.load_all_entries = true;
        load_external_database(db);
        // With false no question follows the add, so messages stays empty when the add succeeds.
        bool ask = false;
        TFrame1 frame(db, QStringLiteral("Geladeira"));
        frame.ask_add_more = &ask;
        frame.cbomensagem_de_erro->setCurrentIndex(0);
        frame.txtpalavra_sugestao->setText(QStringLiteral("Frigorífico"));
        frame.cmdadicionar_db_externa->click();
        QVERIFY2(quiet.messages.isEmpty(), qPrintable(quiet.messages.join(u'\n')));
        {
            TfrmEditarDB editor(db);
            // "geladeira" comes first although it was added after "trem", and "Frigorífico" is
            // stored lowercased.
            QCOMPARE(texts_of(editor.lstErros), (QStringList{"geladeira", "trem"}));
            QVERIFY(editor.save_database());
        }
        QCOMPARE(file_lines(db.external_database_file),
                 external_record_lines("geladeira", "Palavras brasileiras:", "frigorífico")
                     + external_record_lines("trem", "Palavras brasileiras:", "comboio"));

        // A line that ends the reading: the frame and the editor refuse, the file stays.
        QStringList broken = file_lines(db.external_database_file);
        // A line with no key is put at index 3, between the two records.
        broken.insert(3, QStringLiteral("nota solta"));
        write_db(broken);
        frame.txtpalavra_erro->setText(QStringLiteral("ônibus"));
        frame.cmdadicionar_db_externa->click();
        QCOMPARE(quiet.messages.size(), 1);
        // The frame refuses the add with one message containing "nunca seria lida" and leaves the
        // file as it was.
        QVERIFY(quiet.messages.last().contains(QStringLiteral("nunca seria lida")));
        TfrmEditarDB editor(db);
        // Building the editor already shows a message, and save_database then refuses, so the file
        // stays line for line as written.
        QCOMPARE(quiet.messages.size(), 2); // told on opening
        QVERIFY(!editor.save_database());
        QCOMPARE(file_lines(db.external_database_file), broken);
    }

    void opened_from_the_options_frame()
    {
        TfrmPrincipal w;
        w.FormCreate();
        // set_ui is called again after FormCreate, so the clicks below report to quiet.
        set_ui(&quiet);
        // The window's database points at the program folder's file.
        QCOMPARE(QFileInfo(inside(w).error_database.external_database_file).absolutePath(),
                 QFileInfo(db.external_database_file).absolutePath());
        w.show();
        // An entry placed here must be gone once the editor closes.
        inside(w).error_database.session_added_entries << QStringLiteral("x->y->z");
        w.btnOpcoesClick();
        QVERIFY(inside(w).options_frame);
        bool seen = false;
        // The editor is modal, so the click on btnAbreDb blocks. This zero timer fires inside the
        // modal loop and checks three things: the window is hidden, load_all_entries is set and
        // the rows are loaded. It then closes the editor with SpeedButton3.
        QTimer::singleShot(0, [&] {
            auto *editor = qobject_cast<TfrmEditarDB *>(QApplication::activeModalWidget());
            if (editor) {
                seen = !w.isVisible() && inside(w).error_database.load_all_entries &&
                       editor->model.errors == QStringList{"legal", "ônibus"};
                editor->SpeedButton3->click();
            }
        });
        inside(w).options_frame->btnAbreDb->click();
        QVERIFY(seen);
        QVERIFY(w.isVisible());
        // When the editor returns, load_all_entries is cleared again and the session entries are
        // emptied.
        QVERIFY(!inside(w).error_database.load_all_entries);
        QVERIFY(inside(w).error_database.session_added_entries.isEmpty());
        QVERIFY(!w.findChild<TfrmEditarDB *>());
    }

    void add_word_frame_from_the_window()
    {
        TfrmPrincipal w;
        w.FormCreate();
        set_ui(&quiet);
        w.resize(620, 564);
        // There are two spaces before "bacana", so positions 6 to 15 select "  bacana " with
        // spaces on both sides, and obter_palavra_txt returns "bacana" with them stripped.
        inside(w).TntRichEdit1->setPlainText(QStringLiteral("Isso é  bacana demais"));
        QTextCursor c = inside(w).TntRichEdit1->textCursor();
        c.setPosition(6);
        c.setPosition(15, QTextCursor::KeepAnchor);
        inside(w).TntRichEdit1->setTextCursor(c);
        QCOMPARE(w.obter_palavra_txt(), QStringLiteral("bacana"));
        w.open_add_word_frame(w.obter_palavra_txt());
        auto *frame = qobject_cast<TFrame1 *>(inside(w).add_word_frame.data());
        QVERIFY(frame);
        QVERIFY(inside(w).ask_add_more);
        QCOMPARE(frame->txtpalavra_erro->text(), QStringLiteral("bacana"));
        // In a window of 620 by 564, the frame's top is at y 20.
        QCOMPARE(frame->y(), 20);
        frame->cmdvoltar_bde->click();
        // Clicking cmdvoltar_bde does not delete the frame at once; QTRY_VERIFY runs the event
        // loop until add_word_frame reads null.
        QVERIFY(inside(w).add_word_frame); // destroyed only after its handler
        QTRY_VERIFY(!inside(w).add_word_frame);

        // The editor's pop-up item opens it too.
        auto *item = inside(w).popup_editor->findChild<QAction *>(QStringLiteral("Adicionarnadb1"));
        QVERIFY(item);
        // The item "Adicionarnadb1" sits just before Copiar3 in the menu's actions, and triggering
        // it opens a new TFrame1.
        QCOMPARE(inside(w).popup_editor->actions().indexOf(item), inside(w).popup_editor->actions().indexOf(inside(w).Copiar3) - 1);
        item->trigger();
        QVERIFY(qobject_cast<TFrame1 *>(inside(w).add_word_frame.data()));
    }
};

QTEST_MAIN(TestEditarDb)
#include "test_editar_db.moc"
