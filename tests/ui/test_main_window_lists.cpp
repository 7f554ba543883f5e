// The main window's two lists: showing an error in the editor, the subtitle list, the remembered
// error, deleting subtitles.

#include "main_window_test_access.h"
#include "main_window_fixture.h"

#include <QHeaderView>
#include <QListWidget>
#include <QWheelEvent>

class TestMainWindowLists : public MainWindowTest {
    Q_OBJECT

    // Ten subtitles, and the error of subtitle 3 shown with its two suggestions.
    void show_an_error_in_subtitle_3()
    {
        load(make_subtitle(10));
        list_rows({row(u("03"), u("0001"), u("Palavras brasileiras:"), u("Legenda"), u("Fala, Diz"))});
        select_error(0);
        w->ListaErros();
        // The fixture row's line number "03" carries a leading zero, yet the error still opens
        // subtitle 3 and fills the suggestion list from its "Fala, Diz" column, split at the comma
        // into two entries.
        QCOMPARE(w->lstsugestoes->count(), 2);
    }

private slots:
    // Each test opens a fresh window and closes it afterwards, so no selection, loaded subtitle or
    // remembered key carries over from one test to the next.
    void init() { open_window(); }
    void cleanup() { close_window(); }
    // Runs once after the last test and deletes the settings file that the windows wrote, so later
    // test programs start without it.
    void cleanupTestCase() { QFile::remove(settings_file_path()); }

    void coordinate_forms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("sel_start");
        QTest::addColumn<int>("offset");
        // Worked case: index 10 of "Olá|mundo cruel" is the 'c' of "cruel", so the 1-based
        // position is 11. In the editor's plain text each '|' is one line-break character, so the
        // selection starts at 10. In the read-back text each '|' becomes "\r\n", which adds one
        // character per break before the word, so the offset is 11.
        QTest::newRow("second line") << u("Olá|mundo cruel") << 11 << u("cruel") << 10 << 11;
        QTest::newRow("first character") << u("Você sabe") << 1 << u("Você") << 0 << 0;
        // Two breaks come before "fim", so the selection start stays at 4 while the read-back
        // offset gains two and becomes 6.
        QTest::newRow("third line") << u("a|b|fim aqui") << 5 << u("fim") << 4 << 6;
        QTest::newRow("start of second line") << u("Olá|mundo") << 5 << u("mundo") << 4 << 5;
        // No break comes before "dois", so the selection start and the read-back offset are both
        // 3.
        QTest::newRow("end of first line") << u("um dois|três") << 4 << u("dois") << 3 << 3;
    }

    void coordinate_forms()
    {
        QFETCH(QString, stored);
        QFETCH(int, posicao);
        QFETCH(QString, word);
        QFETCH(int, sel_start);
        QFETCH(int, offset);
        // Position is 1-based in the stored text. Subtracting one gives the editor's selection
        // start, because the editor counts a line break as a single character.
        QCOMPARE(EditorAdapter::selection_start_of(posicao), sel_start);
        QCOMPARE(EditorAdapter::text_offset_of(stored, posicao), offset);
        // The same word read back in every form.
        QCOMPARE(stored.mid(posicao - 1, word.size()), word);
        QCOMPARE(EditorAdapter::stored_to_read_back(stored).mid(offset, word.size()), word);
        w->editor->set_stored_text(stored);
        // The editor's text() gives the read-back form with "\r\n" breaks, and stored_text() gives
        // back the '|' form unchanged, so each form converts back into the other.
        QCOMPARE(w->editor->text(), EditorAdapter::stored_to_read_back(stored));
        QCOMPARE(w->editor->stored_text(), stored);
        w->editor->set_selection(sel_start, int(word.size()));
        QCOMPARE(w->editor->selected_text(), word);
        // Converting the editor's read-back text back to the stored form must give the original,
        // so the conversion loses nothing in either direction.
        QCOMPARE(EditorAdapter::read_back_to_stored(w->editor->text()), stored);
    }

    void error_on_the_second_line_is_selected_and_marked()
    {
        load(make_subtitle(6, {u("Primeira"), u("Olá|mundo cruel")}));
        list_rows({row(u("1"), u("0001"), u("Palavras brasileiras: "), u("Primeira"), u("Primeiro")),
                   row(u("2"), u("0011"), u("Palavras brasileiras: "), u("cruel"), u("cruéis"))});
        QCOMPARE(w->lvErros->headerItem()->text(1), u("Posição"));
        QCOMPARE(w->lvErros->headerItem()->text(2), u("Tipo de Erro"));
        select_error(1);
        // Showing the selected error loads its subtitle into the editor, selects the word and
        // marks it, and records the shown error in the workflow.
        w->ListaErros();

        QCOMPARE(w->workflow().shown_error().linha, u("2"));
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("cruel"));
        QCOMPARE(w->workflow().shown_error().sugestao, u("cruéis"));
        QCOMPARE(w->workflow().shown_number(), 2);
        // The rich edit shows the break as "\n", while the editor adapter reads the same text back
        // with "\r\n".
        QCOMPARE(w->TntRichEdit1->toPlainText(), u("Olá\nmundo cruel"));
        QCOMPARE(w->editor->text(), u("Olá\r\nmundo cruel"));
        QCOMPARE(w->error_sel_start(), 10);
        QCOMPARE(w->error_text_offset(), 11);
        QCOMPARE(w->error_word_length(), 5);
        QCOMPARE(w->editor->selection_start(), 10);
        QCOMPARE(w->editor->selection_length(), 5);
        QCOMPARE(w->editor->selected_text(), u("cruel"));
        // Characters 10 through 14 are the five letters of "cruel" in the editor's plain-text
        // coordinates, so each of them must be red and bold.
        for (int i = 10; i < 15; ++i) {
            QCOMPARE(w->editor->colour_at(i), QColor(Qt::red));
            QVERIFY(w->editor->bold_at(i));
        }
        // The text around the word stays plain.
        QVERIFY(!w->editor->bold_at(8));
        QVERIFY(w->editor->colour_at(8) != QColor(Qt::red));
        QCOMPARE(w->selected_subtitle_row(), 1);
        QCOMPARE(w->selected_error_row(), 1);
        // The flag that marks a word selection in progress must be cleared once the error has been
        // shown, or later selection changes would be treated as part of it.
        QVERIFY(!w->selecting_error_word());
    }

    void key_release_in_the_error_list_shows_the_new_row()
    {
        load(make_subtitle(6));
        list_rows({row(u("1"), u("0001"), u("Erro:"), u("Legenda"), u("legenda")),
                   row(u("3"), u("0009"), u("Erro:"), u("3"), u("três"))});
        w->lvErros->setFocus();
        w->lvErros->setCurrentItem(w->lvErros->topLevelItem(0));
        w->ListaErros();
        QCOMPARE(w->workflow().shown_number(), 1);
        w->lvErros->setFocus();
        // The Down key moves to the next row. The key release must show that row's error without
        // another call to ListaErros.
        QTest::keyClick(w->lvErros, Qt::Key_Down);
        QCOMPARE(w->selected_error_row(), 1);
        QCOMPARE(w->workflow().shown_number(), 3);
        QCOMPARE(w->editor->selected_text(), u("3"));
    }

    void row_without_word_selects_nothing()
    {
        load(make_subtitle(6, {u("um|dois|três")}));
        // The error type "Mais de 2 linhas" concerns the whole subtitle, so its word and
        // suggestion columns are ignored. The subtitle is still shown, with no selection.
        list_rows({row(u("1"), u("0001"), u("Mais de 2 linhas"), u("ignorado"), u("também"))});
        select_error(0);
        w->ListaErros();
        QCOMPARE(w->editor->text(), u("um\r\ndois\r\ntrês"));
        QCOMPARE(w->editor->selection_length(), 0);
        QVERIFY(w->workflow().shown_error().palavra_erro.isEmpty());
        QVERIFY(w->workflow().shown_error().sugestao.isEmpty());
    }

    void row_past_a_deleted_subtitle_shows_nothing()
    {
        load(make_subtitle(6));
        list_rows({row(u("7"), u("0001"), u("Erro:"), u("Legenda"), u("legenda"))});
        select_error(0);
        w->ListaErros();
        QVERIFY(w->editor->text().isEmpty());
        QCOMPARE(w->selected_error_row(), 0);
    }

    void no_row_selected_shows_nothing()
    {
        load(make_subtitle(6));
        list_rows({row(u("2"), u("0001"), u("Erro:"), u("Legenda"), u("legenda"))});
        // With no row selected, ListaErros returns before anything is loaded and leaves the shown
        // error's line empty.
        w->lvErros->clearSelection();
        w->ListaErros();
        QVERIFY(w->editor->text().isEmpty());
        QVERIFY(w->workflow().shown_error().linha.isEmpty());
    }

    void subtitle_chosen_in_the_list_is_shown()
    {
        load(make_subtitle(6, {u("a"), u("b"), u("Três|linhas")}));
        QTreeWidget *list = w->lvEditorLegendas;
        const QRect r = list->visualItemRect(list->topLevelItem(2));
        // A click on the third row shows subtitle 3, which is numbered from 1, and turns its '|'
        // into "\r\n" in the editor.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(w->workflow().shown_number(), 3);
        QCOMPARE(w->editor->text(), u("Três\r\nlinhas"));
    }

    void restore_selected_error_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("line 5 position 7") << u("5-7") << 1;
        QTest::newRow("line 5 position 1") << u("5-1") << 2;
        QTest::newRow("line 4 position 1") << u("4-1") << 0;
        QTest::newRow("line 2 position 1") << u("2-1") << -1;
        QTest::newRow("no key remembered") << QString() << -1;
        QTest::newRow("key that is not two numbers") << u("x-y") << -1;
    }

    void restore_selected_error()
    {
        QFETCH(QString, key);
        QFETCH(int, expected);
        load(make_subtitle(6));
        list_rows({row(u("3"), u("0005"), u("Erro:"), u("a"), u("b")),
                   row(u("5"), u("0002"), u("Erro:"), u("e"), u("f")),
                   row(u("5"), u("0009"), u("Erro:"), u("g"), u("h"))});
        // Clearing the selection first makes every selection seen afterwards come from
        // restore_selected_error alone.
        w->lvErros->clearSelection();
        // The test access helper writes the private remembered key directly, so any key can be
        // tried without going through remember_selected_error.
        MainWindowTestAccess::remembered_error_key(*w) = key;
        w->restore_selected_error();
        QCOMPARE(w->selected_error_row(), expected);
    }

    void remember_selected_error_keeps_line_and_position()
    {
        load(make_subtitle(6));
        list_rows({row(u("3"), u("0005"), u("Erro:"), u("a"), u("b"))});
        MainWindowTestAccess::remembered_error_key(*w) = u("old");
        // An index of -1 leaves the earlier key untouched.
        w->remember_selected_error(-1);
        QCOMPARE(w->remembered_error_key(), u("old"));
        w->remember_selected_error(0);
        // A real row is remembered as its line and its position text joined by '-', and the
        // position keeps its leading zeros ("0005").
        QCOMPARE(w->remembered_error_key(), u("3-0005"));
    }

    // The editor and the list show the subtitle that took the deleted one's place (the new
    // last one when the last went), and no suggestion of an error left behind.
    void deletion_shows_the_subtitle_in_its_place_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("shown");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("middle") << 4 << 4;
        // Deleting the last of ten subtitles leaves nine, so the new last one, at row 8, is shown.
        QTest::newRow("last") << 9 << 8;
    }
    void deletion_shows_the_subtitle_in_its_place()
    {
        QFETCH(int, deleted);
        QFETCH(int, shown);
        show_an_error_in_subtitle_3();
        QTreeWidget *list = w->lvEditorLegendas;
        list->setCurrentItem(list->topLevelItem(deleted));
        w->Apagarselecionadas1->trigger();
        QCOMPARE(w->selected_subtitle_row(), shown);
        QCOMPARE(w->workflow().shown_number(), shown + 1);
        // The editor shows the text of the subtitle that now sits at the shown row. The
        // suggestions are emptied and the correction button is disabled, because the shown
        // subtitle no longer holds the error.
        QCOMPARE(w->editor->text(), w->workflow().subtitle().subtitle_texts.at(shown));
        QCOMPARE(w->lstsugestoes->count(), 0);
        QVERIFY(!w->btnCorrigir->isEnabled());
    }

    // Leaving the error's subtitle by the list or the wheel empties the suggestions.
    void leaving_the_error_empties_the_suggestions()
    {
        show_an_error_in_subtitle_3();
        QTreeWidget *list = w->lvEditorLegendas;
        // The list is scrolled first so that row 5 has an on-screen rectangle to click.
        list->scrollToItem(list->topLevelItem(5));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(5)).center());
        QCOMPARE(w->workflow().shown_number(), 6);
        QCOMPARE(w->lstsugestoes->count(), 0);

        // Showing the error again brings back subtitle 3 and its two suggestions, which gives the
        // wheel step a starting point.
        w->ListaErros();
        QCOMPARE(w->lstsugestoes->count(), 2);
        QWidget *vp = w->TntRichEdit1->viewport();
        // A delta of -120 is one wheel notch downward on the editor's viewport. It moves from
        // subtitle 3 to subtitle 4.
        QWheelEvent ev(QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &ev);
        QCOMPARE(w->workflow().shown_number(), 4);
        QCOMPARE(w->lstsugestoes->count(), 0);
        QVERIFY(!w->btnCorrigir->isEnabled());
    }

    void delete_a_subtitle()
    {
        load(make_subtitle(10));
        QTreeWidget *list = w->lvEditorLegendas;
        list->setCurrentItem(list->topLevelItem(2));
        // Called directly rather than through the menu action, with row 2 (subtitle "Legenda 3")
        // as the current item.
        w->delete_selected_subtitles();
        QCOMPARE(list->topLevelItemCount(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(list->topLevelItem(i)->text(0), QString::number(i + 1));
        QCOMPARE(w->workflow().subtitle().subtitle_texts.size(), 9);
        // The texts, start times and end times are removed together, so all three lists stay the
        // same length.
        QCOMPARE(w->workflow().subtitle().subtitle_start_times.size(), 9);
        QCOMPARE(w->workflow().subtitle().subtitle_end_times.size(), 9);
        QVERIFY(!w->workflow().subtitle().subtitle_texts.contains(u("Legenda 3")));
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(2), u("Legenda 4"));
        QCOMPARE(list->topLevelItem(2)->text(3), u("Legenda 4"));
        QCOMPARE(w->selected_subtitle_row(), 2);
        QCOMPARE(w->workflow().shown_number(), 3);
        QCOMPARE(w->editor->text(), u("Legenda 4"));
        QVERIFY(w->workflow().modified());
        QVERIFY(w->btnGuardar->isEnabled());
        // The deletion marks the subtitle as modified, which enables the save button and gives it
        // the to-save caption.
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_to_save_caption));
    }

    void delete_keeps_the_last_subtitle()
    {
        load(make_subtitle(1));
        w->lvEditorLegendas->topLevelItem(0)->setSelected(true);
        // Deleting the only subtitle is refused: the count stays at 1 and the subtitle is not
        // marked as modified.
        w->delete_selected_subtitles();
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 1);
        QCOMPARE(w->workflow().subtitle().subtitle_texts.size(), 1);
        QVERIFY(!w->workflow().modified());
    }

    void delete_is_refused_while_an_analysis_runs()
    {
        load(make_subtitle(6));
        w->lvEditorLegendas->topLevelItem(2)->setSelected(true);
        // With the examine button in its running state, deletion is refused and the reason is
        // shown in the first status panel.
        w->set_examine_button_running();
        w->delete_selected_subtitles();
        QCOMPARE(w->workflow().subtitle().subtitle_texts.size(), 6);
        QCOMPARE(w->status_panel0->text(), u(texts::status_delete_refused_running));
    }

    void the_suggestion_column_stays_in_view()
    {
        // At the window's first size, long messages give up width before the suggestions do.
        load(make_subtitle(6));
        const QString message = u("Construção de frase (forma brasileira, evite-a em legendas):");
        list_rows({row(u("1"), u("00001"), message, u("Legenda"), u("Mensagem, Legendagem, Letreiro")),
                   row(u("2"), u("00003"), message, u("genda"), u("agenda, lenda"))});
        QApplication::processEvents();
        // The column fit is checked at the window's starting size of 620 by 564, so the test
        // depends on that default.
        QCOMPARE(w->size(), QSize(620, 564));
        w->fit_error_list_columns();
        QTreeWidget *list = w->lvErros;
        // The right edge of the suggestion column (column 4) is its header position plus its
        // width. That edge must fit inside the viewport, so no horizontal scrolling is needed to
        // see it.
        const int right = list->header()->sectionViewportPosition(4) + list->columnWidth(4);
        QVERIFY2(right <= list->viewport()->width(), qPrintable(QString::number(right)));
        QVERIFY(list->columnWidth(4) > list->fontMetrics().horizontalAdvance(u("Mensagem, Legendagem, Letreiro")));
        QVERIFY(list->columnWidth(2) < list->fontMetrics().horizontalAdvance(message));
        // The message column is narrowed below its text width, so the full message is kept in the
        // tooltip.
        QCOMPARE(list->topLevelItem(0)->toolTip(2), message);
    }
};

QTEST_MAIN(TestMainWindowLists)
#include "test_main_window_lists.moc"
