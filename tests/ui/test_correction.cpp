// The correction workflow of the main window: suggestions, correcting, ignoring, automatic
// corrections, moving between errors and the editor's events.

#include "foundation/file_routines.h"
#include "ui/correction_steps.h"
#include "ui/editor_adapter.h"
#include "ui/principal.h"
#include "ui/settings_file.h"
#include "main_window_test_access.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QApplication>
#include <QFile>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

using namespace corvelo;

namespace {

// Turns a UTF-8 literal into a QString, so that the accented Portuguese test strings such as
// "ônibus" and "Três" keep their characters.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Builds one subtitle per text. Captions are 1-based, and subtitle i runs from i*2 seconds to
// i*2+1.5 seconds, padded to two digits. For example, i=3 gives "00:00:06,000" to "00:00:07,500".
// The count text equals the number of texts, and the encoding is always UTF-8 with the "srt"
// extension.
LoadedSubtitle make_subtitle(const QStringList &texts, const QString &path)
{
    LoadedSubtitle s;
    for (int i = 0; i < texts.size(); ++i) {
        s.row_captions << QString::number(i + 1);
        s.subtitle_start_times << QStringLiteral("00:00:%1,000").arg(i * 2, 2, 10, QLatin1Char('0'));
        s.subtitle_end_times << QStringLiteral("00:00:%1,500").arg(i * 2 + 1, 2, 10, QLatin1Char('0'));
        s.subtitle_texts << texts.at(i);
    }
    s.subtitle_file_path = path;
    s.subtitle_extension = QStringLiteral("srt");
    s.subtitle_encoding = TextEncoding::Utf8;
    s.subtitle_count_text = QString::number(texts.size());
    return s;
}

// Builds one error-list row. The 1-based position goes through position_format, so the row holds
// the same text the window shows in its position column; selected_place later reads that column
// back with toInt.
Tlinhas_erro row(const QString &linha, int posicao, const QString &msg, const QString &word,
                 const QString &sug)
{
    return Tlinhas_erro{linha, position_format(posicao), msg, word, sug};
}

// Collects every item text of a list widget in display order, so a whole suggestion list can be
// compared in one QCOMPARE.
QStringList entries(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Five subtitles used by most tests. In the second one, 1-based, "ele" starts at 5 ("T1 u2 ,3
// space4 e5") and "vem" at 9; "Nada" starts at 1 in the fourth.
const QStringList default_texts = {u("Primeira legenda."), u("Tu, ele vem."), u("Terceira legenda"),
                                   u("Nada mais"), u("Quinta legenda")};

} // namespace

// Each test gets a fresh window and a fresh temporary program folder from init, and cleanup tears
// both down. The helpers below feed subtitles and error rows straight into the window's workflow,
// so no real analysis is needed.
class TestCorrection : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmPrincipal> w;
    // Temporary folder that serves both as the program folder and as the home of the loaded
    // subtitle; cleanup destroys the window before it, so files the window holds open are released
    // first.
    std::unique_ptr<QTemporaryDir> dir;
    // Collects the messages the window would show, so tests can count them instead of facing
    // dialogs; echo_to_stderr is turned off in init.
    QuietUiServices quiet;

    // Opens a built subtitle at "filme.srt" inside the temporary folder, then reports it as an
    // opened file. This brings the subtitle list, the counts and the editor into the state a real
    // open leaves. The outcome is filled from the workflow's copy after open, so it matches what
    // was stored.
    void load(const QStringList &texts)
    {
        w->workflow().open(make_subtitle(texts, dir->filePath(u("filme.srt"))), QString());
        OpenOutcome outcome;
        outcome.kind = OpenOutcome::Kind::Opened;
        outcome.format_text = w->workflow().subtitle().subtitle_extension;
        outcome.charset_text = encoding_name(w->workflow().subtitle().subtitle_encoding);
        outcome.count_text = w->workflow().subtitle().subtitle_count_text;
        w->show_open_outcome(outcome, true);
    }
    // The workflow must get the rows before rebuild_error_list, which builds the tree from them;
    // the list is then shown the way a finished analysis shows it.
    void list_rows(const QList<Tlinhas_erro> &rows)
    {
        w->workflow().list_rows(QVector<Tlinhas_erro>(rows.begin(), rows.end()));
        w->rebuild_error_list();
        inside(w).lvErros->show();
        w->mostrar_lista_erros();
    }
    // Selecting alone only highlights a row (see correct_removes_the_row_of_the_error_shown); the
    // call to ListaErros afterwards shows the error: the subtitle in the editor, the marked word
    // and the suggestions.
    void show_row(int i)
    {
        inside(w).lvErros->clearSelection();
        inside(w).lvErros->topLevelItem(i)->setSelected(true);
        w->ListaErros();
    }
    // Returns the line and position of the selected error row, or {-1, -1} when no row is
    // selected, because topLevelItem gives null for an index such as -1.
    QPair<int, int> selected_place() const
    {
        QTreeWidgetItem *item = inside(w).lvErros->topLevelItem(w->selected_error_row());
        if (!item)
            return {-1, -1};
        return {item->text(0).toInt(), item->text(1).toInt()};
    }

private slots:
    // Flags and the program folder are reset before the window is built, so nothing leaks from
    // earlier tests. The quiet services are installed before FormCreate so messages raised during
    // creation are caught. The window must be exposed because several tests send real mouse and
    // key events.
    void init()
    {
        reset_flags();
        dir = std::make_unique<QTemporaryDir>();
        set_program_folder_override(dir->path());
        w = std::make_unique<TfrmPrincipal>();
        quiet.messages.clear();
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        w->FormCreate();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    // Teardown runs in reverse order: the window goes first, while the services and folder it may
    // still use during destruction are in place.
    void cleanup()
    {
        w.reset();
        set_ui(nullptr);
        set_program_folder_override(QString());
        dir.reset();
    }

    // ---- After a real run ---------------------------------------------------------------------

    void correct_move_and_save_after_a_run()
    {
        // Works on a copy in the temporary folder so the save at the end never touches the
        // fixture; owner read and write are set so the save can overwrite the copy whatever
        // permissions the fixture carries.
        const QString copy = dir->filePath(u("exame.srt"));
        QVERIFY(QFile::copy(u(CORVELO_FIXTURES "/window/janela_exame.srt"), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        inside(w).settings.backup_enabled = false;
        w->open_file_by_extension(copy, true);
        inside(w).options.choose_profile(profile_rapida);
        // Waits for the analysis-ended callback, capped at 60 seconds. If the callback already ran
        // inside the click, `ended` is true and the loop is never entered.
        QEventLoop loop;
        bool ended = false;
        inside(w).analysis_ended = [&](const AnalysisResult &) {
            ended = true;
            loop.quit();
        };
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        QTest::mouseClick(inside(w).cmdExaminar, Qt::LeftButton);
        if (!ended)
            loop.exec();
        // The callback captures `loop` and `ended` by reference, so it is cleared before they go
        // out of scope.
        inside(w).analysis_ended = nullptr;
        QVERIFY(ended);
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        // The fixture yields four errors; the first is shown with its word selected and its two
        // suggestions listed.
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 4);
        QCOMPARE(inside(w).editor->selected_text(), u("ônibus"));
        QCOMPARE(entries(inside(w).lstsugestoes), (QStringList{u("autocarro"), u("autocarros")}));

        // The editor joins subtitle lines with "\r\n", while the stored subtitle uses '|', as the
        // comparison after the next move shows.
        QTest::mouseClick(inside(w).btnCorrigir, Qt::LeftButton);
        QCOMPARE(inside(w).editor->text(), u("Vamos de carro.\r\nO autocarro atrasou."));
        QTest::mouseClick(inside(w).cmbErro_proximo, Qt::LeftButton);
        // The noun with its article comes first: the European one is masculine.
        QCOMPARE(inside(w).editor->selected_text(), u("A geladeira"));
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 3);
        // Only the move writes the corrected text back; the corrected row is gone, so three rows
        // remain.
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), u("Vamos de carro.|O autocarro atrasou."));
        // Saving clears the modified state; the file is then read back to prove the correction
        // reached the disk.
        QVERIFY(w->btnGuardarClick());
        QVERIFY(!w->workflow().modified());
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(f.readAll());
        QVERIFY(saved.contains(u("O autocarro atrasou.")));
        QVERIFY(!saved.contains(u("ônibus")));
    }

    // ---- Suggestions ------------------------------------------------------------------------

    void suggestions_data()
    {
        // Each row lists subtitle texts, the error's line and 1-based position, the message, the
        // flagged word, the raw suggestion string and the suggestion list the window is expected
        // to offer. The cases cover comma splitting, an all-capitals word, a message about
        // capitals in mid-word, and a word at the start of a subtitle whose previous subtitle does
        // or does not end a sentence.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QStringList>("expected");

        const QStringList t = {u("Um."), u("Eu vi ISTO hoje, ele, e CASA."), u("Três"), u("Quatro"),
                               u("Cinco")};
        QTest::newRow("three pieces") << t << 2 << 18 << u("Erro:") << u("ele")
                                      << u("ele, ela, eles") << QStringList{u("ele"), u("ela"), u("eles")};
        QTest::newRow("comma without blank") << t << 2 << 18 << u("Erro:") << u("ele")
                                             << u("ele,ela") << QStringList{u("ele"), u("la")};
        QTest::newRow("a comma itself") << QStringList{u("Um."), u("Sim , pois"), u("c"), u("d"), u("e")}
                                        << 2 << 4 << u("Erro:") << u(" ,") << u(",")
                                        << QStringList{u(",")};
        // For an all-capitals word, every suggestion is offered in capitals: "casa, caso" becomes
        // CASA and CASO.
        QTest::newRow("capitals") << t << 2 << 26 << u("Erro:") << u("CASA") << u("casa, caso")
                                  << QStringList{u("CASA"), u("CASO")};
        // A plain error message with a capitalised word offers the suggestion in the word's case
        // first, then as written.
        QTest::newRow("neither kind") << t << 2 << 7 << u("Erro:") << u("ISTO") << u("isto")
                                      << QStringList{u("ISTO"), u("isto")};
        QTest::newRow("case kind mid sentence")
            << t << 2 << 7 << u("Maiúscula no meio da palavra") << u("ISTO") << u("isto")
            << QStringList{u("isto"), u("ISTO"), u("Isto")};
        // The previous subtitle ends with a full stop, so only the capitalised form is offered;
        // after a comma, the small form is added.
        QTest::newRow("after a full stop: no small variant")
            << QStringList{u("Acabou."), u("Isso vem."), u("c"), u("d"), u("e")} << 2 << 1 << u("Erro:")
            << u("Isso") << u("Isto") << QStringList{u("Isto")};
        QTest::newRow("after a comma: the small variant")
            << QStringList{u("Acabou,"), u("Isso vem."), u("c"), u("d"), u("e")} << 2 << 1 << u("Erro:")
            << u("Isso") << u("Isto") << QStringList{u("Isto"), u("isto")};
        QTest::newRow("case kind at the start after a sentence")
            << QStringList{u("Acabou."), u("lsto vem."), u("c"), u("d"), u("e")} << 2 << 1
            << u("Erro de OCR (l minúsculo em vez de I maiúsculo):") << u("lsto") << u("isto")
            << QStringList{u("Isto"), u("isto")};
        QTest::newRow("case kind at the start, previous line goes on")
            << QStringList{u("e então"), u("lsto vem."), u("c"), u("d"), u("e")} << 2 << 1
            << u("Erro de OCR (l minúsculo em vez de I maiúsculo):") << u("lsto") << u("isto")
            << QStringList{u("isto"), u("Isto")};
    }
    // Besides the list, a shown error makes the first suggestion current, enables correcting, and
    // puts the error message in the list's tooltip.
    void suggestions()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, line);
        QFETCH(int, posicao);
        QFETCH(QString, message);
        QFETCH(QString, word);
        QFETCH(QString, suggestion);
        QFETCH(QStringList, expected);
        load(texts);
        list_rows({row(QString::number(line), posicao, message, word, suggestion)});
        show_row(0);
        QCOMPARE(entries(inside(w).lstsugestoes), expected);
        QCOMPARE(inside(w).lstsugestoes->currentRow(), 0);
        QVERIFY(inside(w).btnCorrigir->isEnabled());
        QVERIFY(inside(w).lstsugestoes->isEnabled());
        QCOMPARE(inside(w).lstsugestoes->toolTip(), message);
    }

    // An empty suggestion string shows the notice as the only entry, disables the list and
    // Corrigir, and leaves Ignorar enabled.
    void no_suggestion_shows_the_notice()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), QString())});
        show_row(0);
        QCOMPARE(entries(inside(w).lstsugestoes), QStringList{u(texts::no_suggestion_notice)});
        QVERIFY(!inside(w).lstsugestoes->isEnabled());
        QVERIFY(!inside(w).btnCorrigir->isEnabled());
        QVERIFY(inside(w).btnIgnorar->isEnabled());
        // A click from code never writes the notice into the subtitle.
        w->btnCorrigirClick();
        QCOMPARE(inside(w).editor->stored_text(), u("Tu, ele vem."));
    }

    // ---- Correcting ------------------------------------------------------------------------

    void correct_replaces_the_word_data()
    {
        // inserted_at is the editor offset where the replacement starts. The editor counts a line
        // break as one character, so it equals posicao-1. For example, "Sim|ele vem agora" has
        // "agora" at 13 and the insert at 12. A suggestion starting with "Apagar" removes text
        // instead, as with the space in "1 000".
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("inserted_at");
        QTest::newRow("second line") << u("Olá|mundo cruel") << 11 << u("cruel") << u("bom")
                                     << u("Olá\r\nmundo bom") << 10;
        QTest::newRow("start") << u("Voce vem.") << 1 << u("Voce") << u("você") << u("Você vem.") << 0;
        QTest::newRow("end") << u("Ele vem agora") << 9 << u("agora") << u("já") << u("Ele vem já") << 8;
        QTest::newRow("end of second line") << u("Sim|ele vem agora") << 13 << u("agora") << u("já")
                                            << u("Sim\r\nele vem já") << 12;
        QTest::newRow("space between numbers") << u("São 1 000 euros") << 6 << u(" ")
                                               << u("Apagar Espaços Entre Nr") << u("São 1000 euros") << 5;
    }
    // A first row on subtitle 1 is listed before the one corrected, so after the correction that
    // earlier row becomes the selected one.
    void correct_replaces_the_word()
    {
        QFETCH(QString, text);
        QFETCH(int, posicao);
        QFETCH(QString, word);
        QFETCH(QString, suggestion);
        QFETCH(QString, expected);
        QFETCH(int, inserted_at);
        QStringList texts = default_texts;
        texts[1] = text;
        load(texts);
        list_rows({row(u("1"), 1, u("Erro:"), u("Primeira"), u("Primeiro")),
                   row(u("2"), posicao, u("Erro:"), word, suggestion)});
        show_row(1);
        QVERIFY(!w->workflow().modified());
        QTest::mouseClick(inside(w).btnCorrigir, Qt::LeftButton);
        QCOMPARE(inside(w).editor->text(), expected);
        // Inserted text is drawn blue and bold; a deletion leaves nothing to colour, so those rows
        // skip the check.
        if (!suggestion.startsWith(u("Apagar"))) {
            QCOMPARE(inside(w).editor->colour_at(inserted_at), QColor(Qt::blue));
            QVERIFY(inside(w).editor->bold_at(inserted_at));
        }
        // The row is gone, the one before it selected; the subtitle lists wait for a move.
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
        QCOMPARE(w->workflow().rows().rows.size(), 1);
        QCOMPARE(w->selected_error_row(), 0);
        // Until a move, the stored subtitle keeps the old text and only the editor holds the
        // correction; modified is already set, and Guardar changes its caption.
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), text);
        QVERIFY(w->workflow().modified());
        QCOMPARE(inside(w).btnGuardar->text(), u(texts::guardar_to_save_caption));
        QVERIFY(!inside(w).btnCorrigir->isEnabled());
        QVERIFY(!inside(w).btnIgnorar->isEnabled());
        // The next move writes the corrected text back.
        QTest::mouseClick(inside(w).cmbErro_proximo, Qt::LeftButton);
        // read_back_to_stored turns the editor's form (with "\r\n") into the stored form, which
        // both the workflow and the subtitle list column must then show.
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), EditorAdapter::read_back_to_stored(expected));
        QCOMPARE(inside(w).lvEditorLegendas->topLevelItem(1)->text(3),
                 EditorAdapter::read_back_to_stored(expected));
    }

    // Clicking subtitle 4 (list index 3) replaces the shown error, so its suggestions are cleared
    // and a forced correction leaves both the editor text and the error row untouched.
    void correct_after_choosing_another_subtitle_changes_nothing()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela"))});
        show_row(0);
        w->select_and_scroll_list_row(inside(w).lvEditorLegendas, 3);
        w->lvEditorLegendasClick();
        QCOMPARE(w->workflow().shown_number(), 4);
        // The error is no longer shown: its suggestions went with it.
        QVERIFY(!inside(w).btnCorrigir->isEnabled());
        QCOMPARE(inside(w).lstsugestoes->count(), 0);
        w->btnCorrigirClick();
        QCOMPARE(inside(w).editor->stored_text(), u("Nada mais"));
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
    }

    // Row 1 ("vem") is shown and row 2 only selected; the correction applies "foi" to the shown
    // error and removes that row, not the selected one.
    void correct_removes_the_row_of_the_error_shown()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("2"), 9, u("Erro:"), u("vem"), u("foi")),
                   row(u("4"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        show_row(1);
        // A single click in the list only selects another row.
        inside(w).lvErros->clearSelection();
        inside(w).lvErros->topLevelItem(2)->setSelected(true);
        w->btnCorrigirClick();
        QCOMPARE(inside(w).editor->stored_text(), u("Tu, ele foi."));
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 2);
        QCOMPARE(inside(w).lvErros->topLevelItem(0)->text(3), u("ele"));
        QCOMPARE(inside(w).lvErros->topLevelItem(1)->text(3), u("Nada"));
    }

    // Ignorartodos1 on the shown "vem" row removes it and selects row 0 without showing it; the
    // following correction then has no shown error, so "ele" stays listed.
    void correct_after_ignoring_the_word_removes_no_other_row()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("2"), 9, u("Erro:"), u("vem"), u("foi"))});
        show_row(1);
        inside(w).Ignorartodos1->trigger();
        QCOMPARE(w->selected_error_row(), 0);
        w->btnCorrigirClick();
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
        QCOMPARE(inside(w).lvErros->topLevelItem(0)->text(3), u("ele"));
    }

    // Unlike a correction further down the list, correcting row 0 has no earlier row to select, so
    // the selection becomes -1.
    void correcting_the_first_row_leaves_none_selected()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("2"), 9, u("Erro:"), u("vem"), u("foi"))});
        show_row(0);
        w->btnCorrigirClick();
        QCOMPARE(w->selected_error_row(), -1);
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
    }

    // A double click on a suggestion moves to the next error (subtitle 4) only when
    // correct_and_advance is on; the Corrigir button never moves on its own.
    void double_click_advances_only_with_the_option_data()
    {
        QTest::addColumn<bool>("advance");
        QTest::addColumn<bool>("double_click");
        QTest::addColumn<int>("shown_line");
        QTest::newRow("double click, option on") << true << true << 4;
        QTest::newRow("double click, option off") << false << true << 2;
        QTest::newRow("button, option on") << true << false << 2;
    }
    // The single click first makes the item current, as a user's double click would, before the
    // double click is sent.
    void double_click_advances_only_with_the_option()
    {
        QFETCH(bool, advance);
        QFETCH(bool, double_click);
        QFETCH(int, shown_line);
        inside(w).settings.correct_and_advance = advance;
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("4"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        show_row(0);
        if (double_click) {
            QListWidget *list = inside(w).lstsugestoes;
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(inside(w).btnCorrigir, Qt::LeftButton);
        }
        QCOMPARE(w->workflow().shown_number(), shown_line);
        // The double-click marker is expected to be cleared again whichever path was taken.
        QVERIFY(w->suggestion_dblclick_marker().isEmpty());
        // When the view advanced, the correction was written back to subtitle 2 on leaving it;
        // otherwise it is still only in the editor.
        if (shown_line == 4) {
            QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), u("Tu, ela vem."));
            QCOMPARE(inside(w).editor->selected_text(), u("Nada"));
        } else {
            QCOMPARE(inside(w).editor->stored_text(), u("Tu, ela vem."));
        }
    }

    // "Apagar Espaços" puts the window in correction mode 1 with no suggestion current. Correcting
    // collapses every run of blanks in the subtitle, including the one on the second line, not
    // only the run at position 3. No colour is applied, the mode returns to 0, and the list
    // empties.
    void space_removal_collapses_every_run()
    {
        QStringList texts = default_texts;
        texts[1] = u("Tu   e|ele  vem.");
        load(texts);
        list_rows({row(u("2"), 3, u("Espaços em branco"), u("   "), u("Apagar Espaços"))});
        show_row(0);
        QCOMPARE(w->correction_mode(), 1);
        QCOMPARE(inside(w).lstsugestoes->currentRow(), -1);
        w->btnCorrigirClick();
        QCOMPARE(inside(w).editor->text(), u("Tu e\r\nele vem."));
        QCOMPARE(inside(w).editor->colour_at(0), QColor(Qt::black));
        QCOMPARE(w->correction_mode(), 0);
        QCOMPARE(inside(w).lstsugestoes->count(), 0);
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 0);
    }

    // ---- Moving between errors ---------------------------------------------------------------

    void moves_data()
    {
        // Rows sit at (2,5), (2,9) and (4,1). A move past either end stays on the end row: next
        // from the last stays at (4,1), previous from the first stays at (2,5).
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("accao");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("pos");
        QTest::newRow("next in the subtitle") << 0 << 1 << 2 << 9;
        QTest::newRow("next subtitle") << 1 << 1 << 4 << 1;
        QTest::newRow("next from the last") << 2 << 1 << 4 << 1;
        QTest::newRow("previous subtitle") << 2 << -1 << 2 << 9;
        QTest::newRow("previous from the first") << 0 << -1 << 2 << 5;
    }
    // Moves never edit, so the row count stays at three and nothing needs saving.
    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, accao);
        QFETCH(int, line);
        QFETCH(int, pos);
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("2"), 9, u("Erro:"), u("vem"), u("foi")),
                   row(u("4"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        show_row(from);
        if (accao == 1)
            QTest::mouseClick(inside(w).cmbErro_proximo, Qt::LeftButton);
        else
            QTest::mouseClick(inside(w).cmbErro_anterior, Qt::LeftButton);
        QCOMPARE(selected_place(), qMakePair(line, pos));
        QCOMPARE(w->workflow().shown_number(), line);
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 3);
        // Nothing was edited: nothing to save.
        QVERIFY(!w->workflow().modified());
    }

    // Only the characters of the error word shown are red and bold, however the editor got
    // there: the marking of the previous error never spills into the next text.
    void only_the_error_word_is_marked_data()
    {
        // How the view reaches the second error: 0 shows the row directly, 1 presses Down in the
        // error list, 2 clicks the next-error button.
        QTest::addColumn<int>("how");
        QTest::newRow("row selected") << 0;
        QTest::newRow("down key") << 1;
        QTest::newRow("next error") << 2;
    }
    // "Cadê" is marked first in subtitle 1, then the view goes to "ônibus" at stored position 19
    // of subtitle 2, where "ponto" ends at 14 and '|' is 15.
    void only_the_error_word_is_marked()
    {
        QFETCH(int, how);
        QStringList texts = default_texts;
        texts[0] = u("Cadê você?");
        texts[1] = u("Estou no ponto|de ônibus, esperando.");
        load(texts);
        list_rows({row(u("1"), 1, u("Erro:"), u("Cadê"), u("Onde está")),
                   row(u("2"), 19, u("Erro:"), u("ônibus"), u("autocarro"))});
        show_row(0);
        if (how == 0) {
            show_row(1);
        } else if (how == 1) {
            inside(w).lvErros->setFocus();
            QTest::keyClick(inside(w).lvErros, Qt::Key_Down);
        } else {
            QTest::mouseClick(inside(w).cmbErro_proximo, Qt::LeftButton);
        }
        QCOMPARE(selected_place(), qMakePair(2, 19));
        QCOMPARE(inside(w).editor->text(), u("Estou no ponto\r\nde ônibus, esperando."));
        // Selection coordinates: the line break counts as one character.
        const int first = EditorAdapter::selection_start_of(19);
        const int last = first + 6;
        const int length = int(inside(w).editor->stored_text().size());
        for (int i = 0; i < length; ++i) {
            const bool marked = i >= first && i < last;
            // The '|' stands for the line break in the editor, which carries no character format
            // worth checking.
            if (inside(w).editor->stored_text().at(i) == QLatin1Char('|'))
                continue;
            QVERIFY2(inside(w).editor->bold_at(i) == marked, qPrintable(QString::number(i)));
            QVERIFY2((inside(w).editor->colour_at(i) == QColor(Qt::red)) == marked,
                     qPrintable(QString::number(i)));
        }
    }

    // The hand edit replaces the editor text before any correction. On the next move it is written
    // back and the rows of subtitle 2 are checked again: "ele" no longer exists, so its row goes,
    // and "vem" is found at its new position, 10 ("Tu, sim, " is nine characters).
    void a_hand_edit_is_written_back_and_rechecked()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("2"), 9, u("Erro:"), u("vem"), u("foi")),
                   row(u("4"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        show_row(0);
        // The user rewrites the subtitle: "ele" goes, "vem" moves.
        inside(w).editor->set_text(u("Tu, sim, vem."));
        QTest::mouseClick(inside(w).cmbErro_proximo, Qt::LeftButton);
        QVERIFY(w->workflow().modified());
        QVERIFY(inside(w).btnGuardar->isEnabled());
        QCOMPARE(inside(w).btnGuardar->text(), u(texts::guardar_to_save_caption));
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), u("Tu, sim, vem."));
        QCOMPARE(inside(w).lvEditorLegendas->topLevelItem(1)->text(3), u("Tu, sim, vem."));
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 2);
        QCOMPARE(inside(w).lvErros->topLevelItem(0)->text(1), position_format(10));
        QCOMPARE(w->workflow().rows().rows.size(), 2);
        // The next error after the place handled.
        QCOMPARE(selected_place(), qMakePair(2, 10));
    }

    // Row 1 points to subtitle 9 of five, so the editor shows nothing. The later move back must
    // not write that empty text into subtitle 2, which was shown before.
    void a_row_past_the_list_writes_nothing_back()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("9"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        show_row(0);
        show_row(1);
        QVERIFY(inside(w).editor->text().isEmpty());
        QTest::mouseClick(inside(w).cmbErro_anterior, Qt::LeftButton);
        // The subtitle shown before keeps its text.
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), u("Tu, ele vem."));
        QVERIFY(!w->workflow().modified());
    }

    // After the only row is corrected the list is empty, but a move still writes the editor's
    // correction into the subtitle, and no row can be selected.
    void a_move_with_an_empty_list_still_writes_back()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela"))});
        show_row(0);
        w->btnCorrigirClick();
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 0);
        QTest::mouseClick(inside(w).cmbErro_proximo, Qt::LeftButton);
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), u("Tu, ela vem."));
        QCOMPARE(w->selected_error_row(), -1);
        QCOMPARE(inside(w).editor->stored_text(), u("Tu, ela vem."));
    }

    // ---- Ignoring ------------------------------------------------------------------------------

    void ignore_records_the_place_and_shows_the_next()
    {
        // Ignoring stores line, formatted position and word under the subtitle's file path; a
        // fresh IgnoredErrors read from that path proves it reached the disk without any message.
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("4"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        show_row(0);
        QTest::mouseClick(inside(w).btnIgnorar, Qt::LeftButton);
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
        QCOMPARE(selected_place(), qMakePair(4, 1));
        QCOMPARE(w->workflow().shown_number(), 4);
        IgnoredErrors stored;
        stored.load_ignored_errors(w->workflow().subtitle().subtitle_file_path);
        QVERIFY(stored.is_ignored_error(u("2"), position_format(5), u("ele")));
        QVERIFY(quiet.messages.isEmpty());
    }

    // A plain file is created where a folder is needed. Pointing the program folder beneath it
    // after loading makes only the ignore's write fail: one message is shown and the row stays.
    void a_failed_ignore_is_told_and_keeps_the_row()
    {
        // The program folder is a file: the archive cannot be written.
        const QString blocker = dir->filePath(u("ficheiro"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela"))});
        show_row(0);
        set_program_folder_override(blocker + u("/sub"));
        w->btnIgnorarClick();
        QCOMPARE(quiet.messages.size(), 1);
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
    }

    // Ignoring "ok" from row 2 removes the three rows whose word is exactly "ok"; "Ok" with a
    // capital stays, so the match is case-sensitive. The word joins the workflow's ignored words.
    void ignore_this_word_removes_its_rows_only()
    {
        load({u("Um ok."), u("Ok, ok."), u("Três"), u("Quatro ok"), u("Cinco")});
        list_rows({row(u("1"), 4, u("Erro:"), u("ok"), u("está bem")),
                   row(u("2"), 1, u("Erro:"), u("Ok"), u("Está bem")),
                   row(u("2"), 5, u("Erro:"), u("ok"), u("está bem")),
                   row(u("4"), 8, u("Erro:"), u("ok"), u("está bem"))});
        show_row(2);
        inside(w).Ignorartodos1->trigger();
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
        QCOMPARE(inside(w).lvErros->topLevelItem(0)->text(3), u("Ok"));
        QCOMPARE(w->workflow().rows().rows.size(), 1);
        QVERIFY(w->workflow().ignored_words().contains(u("ok")));
        QCOMPARE(w->selected_error_row(), 0);
    }

    // Ignorar sempre appends the word to the ignored-words file in the program folder, removes the
    // row and shows the next error.
    void ignore_always_appends_the_word_and_moves_on()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("4"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        show_row(0);
        w->btnIgnorarSempreClick();
        QFile f(ignored_words_file_path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(f.readAll()).contains(u("ele")));
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
        QCOMPARE(w->workflow().shown_number(), 4);
    }

    // The window from init is destroyed first so the new one reads the settings and ignored-words
    // files written here. "Avancado=sim" turns on advanced mode, and the word appended before
    // creation must be loaded by FormCreate.
    void advanced_mode_starts_with_the_ignored_words_file()
    {
        w.reset();
        QFile settings(settings_file_path());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Corvelo by Tolmeira]\r\nAvancado=sim\r\n");
        settings.close();
        QVERIFY(append_ignored_word(u("gajo")));
        w = std::make_unique<TfrmPrincipal>();
        set_ui(&quiet);
        w->FormCreate();
        QVERIFY(flags().advanced_mode);
        QVERIFY(w->workflow().ignored_words().contains(u("gajo")));
        QVERIFY(!inside(w).btnIgnorarSempre->isHidden());
    }

    // Ocultar1 hides the Ignorar sempre button that show_advanced_controls made visible.
    void ocultar_hides_ignore_always()
    {
        w->show_advanced_controls();
        QVERIFY(!inside(w).btnIgnorarSempre->isHidden());
        inside(w).Ocultar1->trigger();
        QVERIFY(inside(w).btnIgnorarSempre->isHidden());
    }

    void ignore_always_is_enabled_with_the_other_buttons()
    {
        // In advanced mode "Ignorar sempre" follows "&Ignorar", and its pop-up opens on it.
        w->show_advanced_controls();
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("4"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        // Before any error is shown Ignorar sempre is disabled; showing one enables it together
        // with Ignorar.
        QVERIFY(!inside(w).btnIgnorarSempre->isEnabled());
        show_row(0);
        QVERIFY(inside(w).btnIgnorar->isEnabled());
        QVERIFY(inside(w).btnIgnorarSempre->isEnabled());
        bool menu_shown = false;
        // The context menu runs its own event loop, so this zero-delay timer fires while the menu
        // is open; it checks the menu holds Ocultar1 and closes it so the event call returns.
        QTimer::singleShot(0, [&] {
            if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                menu_shown = m->actions().contains(inside(w).Ocultar1);
                m->close();
            }
        });
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3),
                               inside(w).btnIgnorarSempre->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(inside(w).btnIgnorarSempre, &menu);
        QTRY_VERIFY(menu_shown);
        // Typing in the editor withdraws the error, and Ignorar sempre is disabled with the other
        // buttons.
        inside(w).TntRichEdit1->setFocus();
        QTest::keyClick(inside(w).TntRichEdit1, Qt::Key_X);
        QVERIFY(!inside(w).btnIgnorarSempre->isEnabled());
    }

    void ignore_acts_on_the_error_shown()
    {
        // After "Ignorar este erro" the selection moves to another row; "&Ignorar" then does
        // nothing, as the error shown is no longer listed. A single click on another row does
        // not change what "&Ignorar" ignores either.
        load({u("Um ok."), u("Dois tu."), u("Três vós."), u("Quatro"), u("Cinco")});
        list_rows({row(u("1"), 4, u("Erro:"), u("ok"), u("está bem")),
                   row(u("2"), 6, u("Erro:"), u("tu"), u("você")),
                   row(u("3"), 7, u("Erro:"), u("vós"), u("vocês"))});
        show_row(1);
        inside(w).Ignorartodos1->trigger();
        QCOMPARE(w->selected_error_row(), 0);
        // After Ignorartodos1 removed the "tu" row, the shown error is gone, so Ignorar stores
        // nothing for the selected "ok" row and only that one row is fewer.
        QTest::mouseClick(inside(w).btnIgnorar, Qt::LeftButton);
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 2);
        IgnoredErrors stored;
        stored.load_ignored_errors(w->workflow().subtitle().subtitle_file_path);
        QVERIFY(!stored.is_ignored_error(u("1"), position_format(4), u("ok")));

        // Row 1 is now "vós", which is shown; selecting "ok" afterwards does not redirect Ignorar,
        // so "vós" is the one stored.
        show_row(1);
        inside(w).lvErros->clearSelection();
        inside(w).lvErros->topLevelItem(0)->setSelected(true);
        QTest::mouseClick(inside(w).btnIgnorar, Qt::LeftButton);
        stored.load_ignored_errors(w->workflow().subtitle().subtitle_file_path);
        QVERIFY(stored.is_ignored_error(u("3"), position_format(7), u("vós")));
        QVERIFY(!stored.is_ignored_error(u("1"), position_format(4), u("ok")));
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 1);
        QCOMPARE(inside(w).lvErros->topLevelItem(0)->text(3), u("ok"));
    }

    // ---- Automatic corrections -----------------------------------------------------------------

    void remembered_corrections_run_on()
    {
        // The word "Voce" starts a sentence, so its suggestion "você" is offered capitalised as
        // "Você", and that is what gets remembered.
        load({u("Um."), u("Voce vem."), u("E VOCE?"), u("Quatro"), u("Cinco errado")});
        list_rows({row(u("1"), 1, u("Erro:"), u("Um"), u("Uma")),
                   row(u("2"), 1, u("Erro:"), u("Voce"), u("você")),
                   row(u("3"), 3, u("Erro:"), u("VOCE"), u("vocês, você")),
                   row(u("5"), 7, u("Erro:"), u("errado"), u("certo"))});
        show_row(1);
        // Remembered from the error shown, with the suggestion selected.
        inside(w).lstsugestoes->setCurrentRow(0);
        inside(w).Corrigesempreesteerronalegenda1->trigger();
        QCOMPARE(w->workflow().auto_correction_words(), QStringList{u("Voce")});
        QCOMPARE(w->workflow().auto_corrections_for(u("Voce")), QStringList{u("Você")});
        show_row(0);
        // Moving on from row 0 passes subtitles 2 and 3. Each remembered error is corrected on the
        // way, with the all-capitals "VOCE" getting "VOCÊ", and the view stops at the "errado" row
        // of subtitle 5. Two rows are left: "Um" and "errado".
        QTest::mouseClick(inside(w).cmbErro_proximo, Qt::LeftButton);
        // Both errors corrected one after the other; the view stops on the next one.
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), u("Você vem."));
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(2), u("E VOCÊ?"));
        QCOMPARE(w->workflow().shown_number(), 5);
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 2);
    }

    // With an empty suggestion string nothing can be current, so remembering shows one message and
    // records no word.
    void remember_without_selection_tells_the_user()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), QString())});
        show_row(0);
        w->remember_auto_correction();
        QCOMPARE(quiet.messages.size(), 1);
        QVERIFY(w->workflow().auto_correction_words().isEmpty());
    }

    // In advanced mode, the automatic run corrects rows with a single suggestion ("ele", "Nada").
    // It leaves the shown row "Um", the row offering two choices ("uma, o") and the "Possível
    // brasileirismo:" row, so three rows remain.
    void autocorrect_run()
    {
        flags().advanced_mode = true;
        load({u("Um."), u("Tu, ele vem."), u("Há um caso."), u("Nada mais"), u("Quinta legenda")});
        list_rows({row(u("1"), 1, u("Erro:"), u("Um"), u("Uma")),
                   row(u("2"), 5, u("Erro:"), u("ele"), u("ela")),
                   row(u("3"), 4, u("Erro:"), u("um"), u("uma, o")),
                   row(u("3"), 7, u("Possível brasileirismo:"), u("caso"), u("coisa")),
                   row(u("4"), 1, u("Erro:"), u("Nada"), u("Tudo"))});
        show_row(0);
        w->cmbautocorrigirClick();
        // The error shown was passed over; two suggestions and the excluded kind stay.
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(0), u("Um."));
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(1), u("Tu, ela vem."));
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(3), u("Tudo mais"));
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 3);
        QCOMPARE(inside(w).lvErros->topLevelItem(1)->text(3), u("um"));
        QCOMPARE(inside(w).lvErros->topLevelItem(2)->text(3), u("caso"));
    }

    // With one row listed, that row is corrected and the editor shows the result.
    void autocorrect_a_single_error()
    {
        flags().advanced_mode = true;
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela"))});
        show_row(0);
        w->cmbautocorrigirClick();
        QCOMPARE(inside(w).lvErros->topLevelItemCount(), 0);
        QCOMPARE(inside(w).editor->stored_text(), u("Tu, ela vem."));
    }

    // ---- The editor's events --------------------------------------------------------------------

    void typing_withdraws_the_suggestions()
    {
        load(default_texts);
        list_rows({row(u("2"), 5, u("Erro:"), u("ele"), u("ela"))});
        show_row(0);
        QTest::keyClick(inside(w).TntRichEdit1, Qt::Key_X);
        QCOMPARE(entries(inside(w).lstsugestoes), QStringList{u(texts::no_suggestion_notice)});
        QVERIFY(!inside(w).btnCorrigir->isEnabled());
        QVERIFY(!inside(w).btnIgnorar->isEnabled());
        QVERIFY(!inside(w).cmbautocorrigir->isEnabled());
        QVERIFY(inside(w).editor->text().contains(QLatin1Char('x')));
    }

    // selected is the 0-based row of the subtitle list and shown the expected 1-based subtitle. A
    // negative delta scrolls down to the next subtitle and a positive one up to the previous; at
    // either end the subtitle stays.
    void wheel_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("shown");
        QTest::newRow("down") << 1 << -120 << 3;
        QTest::newRow("up") << 1 << 120 << 1;
        QTest::newRow("down on the last row") << 4 << -120 << 5;
        QTest::newRow("up on row 0") << 0 << 120 << 1;
    }
    // The editor holds an edit and Corrigir is forced on, so the check shows the wheel always
    // disables it and writes the edit back only when it really leaves the subtitle.
    void wheel()
    {
        QFETCH(int, selected);
        QFETCH(int, delta);
        QFETCH(int, shown);
        load(default_texts);
        list_rows({row(QString::number(selected + 1), 1, u("Erro:"), u("x"), u("y"))});
        w->select_and_scroll_list_row(inside(w).lvEditorLegendas, selected);
        w->linha_ir_para(0);
        inside(w).editor->set_text(u("Mudado"));
        inside(w).btnCorrigir->setEnabled(true);
        QWidget *vp = inside(w).TntRichEdit1->viewport();
        QWheelEvent ev(QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &ev);
        QVERIFY(!inside(w).btnCorrigir->isEnabled());
        QCOMPARE(w->workflow().shown_number(), shown);
        if (shown != selected + 1) {
            // The edit reached the subtitle left, which is marked modified.
            QCOMPARE(w->workflow().subtitle().subtitle_texts.at(selected), u("Mudado"));
            QCOMPARE(inside(w).editor->stored_text(), default_texts.at(shown - 1));
        } else {
            QCOMPARE(inside(w).editor->stored_text(), u("Mudado"));
        }
        QCOMPARE(w->workflow().modified(), shown != selected + 1);
    }

    // With no row selected, scrolling down selects the editor's subtitle (index 2) instead of
    // moving, and the edit is written to it while the editor keeps it.
    void wheel_without_selected_row_selects_the_subtitle_in_the_editor()
    {
        load(default_texts);
        w->select_and_scroll_list_row(inside(w).lvEditorLegendas, 2);
        w->linha_ir_para(0);
        inside(w).lvEditorLegendas->clearSelection();
        inside(w).editor->set_text(u("Outra"));
        w->editor_wheel_down();
        QCOMPARE(w->selected_subtitle_row(), 2);
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(2), u("Outra"));
        QCOMPARE(inside(w).editor->stored_text(), u("Outra"));
    }

    // set_selection(4, 3) selects "ele" in "Tu, ele vem.". The add-word frame opens only in
    // translation mode and only while no error word is being selected.
    void mouse_selection_opens_the_add_word_frame_in_translation_mode()
    {
        load(default_texts);
        w->select_and_scroll_list_row(inside(w).lvEditorLegendas, 1);
        w->linha_ir_para(0);
        inside(w).editor->set_selection(4, 3);
        w->editor_mouse_released();
        QVERIFY(!inside(w).add_word_frame);
        inside(w).settings.translation_mode = 1;
        inside(w).selecting_error_word = true;
        w->editor_mouse_released();
        QVERIFY(!inside(w).add_word_frame);
        inside(w).selecting_error_word = false;
        w->editor_mouse_released();
        QVERIFY(inside(w).add_word_frame);
    }
};

// QTEST_MAIN provides the QApplication the widgets need; the moc include is required because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCorrection)
#include "test_correction.moc"
