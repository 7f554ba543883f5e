// Leaving the subtitle shown keeps what was done to it: every way of leaving writes the editor
// back, marks the subtitle modified and re-checks it, so that "Guardar" writes every
// correction. Deleting subtitles keeps the error rows on their subtitles. A detached editor
// writes nothing.

#include "main_window_fixture.h"

#include <QAction>
#include <QListWidget>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Brazilian words of the built-in list in the first subtitles; subtitle 1 holds two.
const QStringList leaving_texts = {
    u("Apanhei o ônibus e vi o açougue."), u("Sexta legenda sem nada."),
    u("O goleiro defendeu tudo."),          u("Gosto muito de esporte."),
    u("Sou usuário desde ontem."),          u("Última legenda sem nada."),
};

} // namespace

// dir is a member, so it lives as long as the test object and is shared by every test. Each test
// therefore uses its own file names.
class TestLeavingSubtitle : public MainWindowTest {
    Q_OBJECT

    QTemporaryDir dir;

    // Opens the texts as a file, examines them with "Rápida" and shows the first error.
    QString open_and_examine(const QStringList &texts, const QString &name = u("sair.srt"))
    {
        // Backups are switched off before opening, and the file is then examined with the "Rápida"
        // profile.
        const QString file = write_srt(dir.filePath(name), texts);
        w->settings.backup_enabled = false;
        w->open_file_by_extension(file, true);
        w->options.choose_profile(profile_rapida);
        examine_and_wait();
        // QTRY_VERIFY_WITH_TIMEOUT expands to a bare return on failure. Wrapping it in a void
        // lambda lets it be used in this QString-returning function.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000); }();
        return file;
    }
    int row_of(const QString &word) const
    {
        // Returns the first row whose column 3 equals the word, or -1 when no row does.
        for (int i = 0; i < w->lvErros->topLevelItemCount(); ++i)
            if (w->lvErros->topLevelItem(i)->text(3) == word)
                return i;
        return -1;
    }
    // Chooses the suggestion and presses "Corrige" on the error shown.
    bool correct_with(const QString &suggestion)
    {
        const QList<QListWidgetItem *> found = w->lstsugestoes->findItems(suggestion, Qt::MatchExactly);
        // Returns false, without clicking, when the suggestion is absent or Corrige is disabled.
        if (found.isEmpty() || !w->btnCorrigir->isEnabled())
            return false;
        w->lstsugestoes->setCurrentItem(found.first());
        QTest::mouseClick(w->btnCorrigir, Qt::LeftButton);
        return true;
    }
    void double_click_error_row(int row)
    {
        // Scrolls first, so the row's rectangle lies inside the viewport where the clicks land.
        QTreeWidgetItem *item = w->lvErros->topLevelItem(row);
        w->lvErros->scrollToItem(item);
        const QPoint at = w->lvErros->visualItemRect(item).center();
        QTest::mouseClick(w->lvErros->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->lvErros->viewport(), Qt::LeftButton, {}, at);
    }
    void click_subtitle_row(int row)
    {
        QTreeWidgetItem *item = w->lvEditorLegendas->topLevelItem(row);
        w->lvEditorLegendas->scrollToItem(item);
        QTest::mouseClick(w->lvEditorLegendas->viewport(), Qt::LeftButton, {},
                          w->lvEditorLegendas->visualItemRect(item).center());
    }
    void wheel_down_over_editor()
    {
        QWidget *vp = w->TntRichEdit1->viewport();
        // An angle delta of (0, -120) is one wheel notch downward. The test expects it to move the
        // shown subtitle from 1 to 2.
        QWheelEvent ev(QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &ev);
    }

private slots:
    void init() { open_window(); }
    void cleanup() { close_window(); }
    // Removes the settings file the window writes, so later runs do not start from it.
    void cleanupTestCase() { QFile::remove(settings_file_path()); }

    void every_way_of_leaving_keeps_the_correction_data()
    {
        QTest::addColumn<QString>("way");
        // Eight ways of leaving subtitle 1 after a correction. Each way runs as its own row.
        for (const char *way : {"double click on another error", "key in the error list",
                                "click in the subtitle list", "Examinar again", "delete a subtitle",
                                "wheel over the editor", "Próximo erro", "Erro anterior"})
            QTest::newRow(way) << u(way);
    }
    void every_way_of_leaving_keeps_the_correction()
    {
        QFETCH(QString, way);
        const QString file = open_and_examine(leaving_texts);
        // The first error shown is ônibus in subtitle 1. It is corrected to autocarro before
        // leaving, and the editor holds the new text.
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("ônibus"));
        QVERIFY(correct_with(u("autocarro")));
        QCOMPARE(w->editor->stored_text(), u("Apanhei o autocarro e vi o açougue."));

        if (way == u("double click on another error")) {
            // goleiro sits in subtitle 3, so double-clicking its row shows subtitle 3.
            double_click_error_row(row_of(u("goleiro")));
            QCOMPARE(w->workflow().shown_number(), 3);
        } else if (way == u("key in the error list")) {
            w->lvErros->setFocus();
            w->lvErros->setCurrentItem(w->lvErros->topLevelItem(row_of(u("goleiro"))));
            // Down from the goleiro row goes to the next row, which is esporte.
            QTest::keyClick(w->lvErros, Qt::Key_Down);
            QCOMPARE(w->workflow().shown_error().palavra_erro, u("esporte"));
        } else if (way == u("click in the subtitle list")) {
            click_subtitle_row(3);
            QCOMPARE(w->workflow().shown_number(), 4);
        } else if (way == u("Examinar again")) {
            examine_and_wait();
            QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
            // After re-examining, no row still reports ônibus. This means the corrected text, not
            // the old one, was examined.
            QVERIFY(row_of(u("ônibus")) < 0);
        } else if (way == u("delete a subtitle")) {
            w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(5));
            w->Apagarselecionadas1->trigger();
            // Row 5 is the sixth subtitle, so deleting it leaves five.
            QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 5);
        } else if (way == u("wheel over the editor")) {
            wheel_down_over_editor();
            QCOMPARE(w->workflow().shown_number(), 2);
        } else if (way == u("Próximo erro")) {
            QTest::mouseClick(w->cmbErro_proximo, Qt::LeftButton);
        } else {
            QTest::mouseClick(w->cmbErro_anterior, Qt::LeftButton);
        }

        // The correction is in the lists, the subtitle marked, and the rows of subtitle 1
        // found again in its new text.
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(0), u("Apanhei o autocarro e vi o açougue."));
        QCOMPARE(w->lvEditorLegendas->topLevelItem(0)->text(3), w->workflow().subtitle().subtitle_texts.at(0));
        QVERIFY(w->workflow().modified());
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_to_save_caption));
        // The açougue row must point into the new text. It was at 1-based position 25 in "Apanhei
        // o ônibus e vi o açougue.". The six-letter ônibus became the nine-letter autocarro, so it
        // now lies at 28.
        const int menu_row = row_of(u("açougue"));
        QVERIFY(menu_row >= 0);
        const int pos = w->lvErros->topLevelItem(menu_row)->text(1).toInt();
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(0).mid(pos - 1, 7), u("açougue"));

        // Saving clears the modified flag and writes the corrected text in place of ônibus.
        QTest::mouseClick(w->btnGuardar, Qt::LeftButton);
        QVERIFY(!w->workflow().modified());
        const QString saved = file_text(file);
        QVERIFY2(saved.contains(u("Apanhei o autocarro e vi o açougue.")), qPrintable(saved));
        QVERIFY(!saved.contains(u("ônibus")));
    }

    void corrections_in_one_sitting_all_reach_the_file()
    {
        // Four corrections, each left a different way, one save.
        const QString file = open_and_examine(leaving_texts);
        // Each correction is left a different way before the next: an error-row double click, a
        // subtitle-row click, then Próximo erro.
        QVERIFY(correct_with(u("autocarro")));
        double_click_error_row(row_of(u("açougue")));
        QVERIFY(correct_with(u("talho")));
        click_subtitle_row(2);
        double_click_error_row(row_of(u("goleiro")));
        QVERIFY(correct_with(u("guarda-redes")));
        QTest::mouseClick(w->cmbErro_proximo, Qt::LeftButton);
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("esporte"));
        QVERIFY(correct_with(u("desporto")));
        // Deleting the sixth subtitle after the corrections must not drop any of them. The saved
        // file lacks only "Última legenda".
        w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(5));
        w->Apagarselecionadas1->trigger();
        QTest::mouseClick(w->btnGuardar, Qt::LeftButton);
        const QString saved = file_text(file);
        for (const char *text : {"Apanhei o autocarro e vi o talho.", "O guarda-redes defendeu tudo.",
                                 "Gosto muito de desporto.", "Sou usuário desde ontem."})
            QVERIFY2(saved.contains(u(text)), text);
        QVERIFY(!saved.contains(u("Última legenda")));
    }

    void deletion_keeps_later_rows_on_their_subtitles()
    {
        // Errors after the deleted subtitle are shown, corrected and saved in the right place.
        QStringList texts = leaving_texts;
        // Subtitle 2 is given an error of its own, so deleting it removes one error row.
        texts[1] = u("O meu carro ficou no ônibus.");
        const QString file = open_and_examine(texts);
        const int rows_before = w->lvErros->topLevelItemCount();
        w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(1));
        w->Apagarselecionadas1->trigger();
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 5);
        QCOMPARE(w->lblTotalLinhas2->text(), u("5"));
        // The row of the deleted subtitle went; the later rows name their subtitles anew.
        QCOMPARE(w->lvErros->topLevelItemCount(), rows_before - 1);
        // Rows after the deleted subtitle are renumbered: goleiro moves from 3 to 2, and usuário
        // from 5 to 4.
        QCOMPARE(w->lvErros->topLevelItem(row_of(u("goleiro")))->text(0).toInt(), 2);
        QCOMPARE(w->lvErros->topLevelItem(row_of(u("usuário")))->text(0).toInt(), 4);
        // Each list row must match the workflow's row, and its position must find its word in that
        // subtitle's text.
        for (int i = 0; i < w->lvErros->topLevelItemCount(); ++i) {
            const Tlinhas_erro &r = w->workflow().rows().rows.at(i);
            QCOMPARE(w->lvErros->topLevelItem(i)->text(0), r.linha);
            const QString text = w->workflow().subtitle().subtitle_texts.at(r.linha.toInt() - 1);
            QCOMPARE(text.mid(r.posicao.toInt() - 1, r.palavra_erro.size()), r.palavra_erro);
        }

        double_click_error_row(row_of(u("usuário")));
        QCOMPARE(w->workflow().shown_number(), 4);
        // The renumbered row still selects the right word in the editor.
        QCOMPARE(w->editor->selected_text(), u("usuário"));
        QVERIFY(correct_with(u("utilizador")));
        double_click_error_row(row_of(u("goleiro")));
        QCOMPARE(w->editor->selected_text(), u("goleiro"));
        QVERIFY(correct_with(u("guarda-redes")));
        QTest::mouseClick(w->btnGuardar, Qt::LeftButton);

        const QString saved = file_text(file);
        QVERIFY(!saved.contains(u("O meu carro")));
        // The saved entry 2 is the former third subtitle with its correction. The expected block
        // pins its number, timing and text together.
        QVERIFY(saved.contains(u("2\r\n00:00:05,000 --> 00:00:06,500\r\nO guarda-redes defendeu tudo.\r\n")));
        QVERIFY(saved.contains(u("Sou utilizador desde ontem.")));
        // esporte was never corrected here, so it stays as it was.
        QVERIFY(saved.contains(u("Gosto muito de esporte.")));
    }

    void a_detached_editor_writes_nothing_back()
    {
        // A row past the subtitle list shows nothing; "Guardar" leaves subtitle 1 as it was.
        const QString file = write_srt(dir.filePath(u("solta.srt")), six_texts);
        w->settings.backup_enabled = false;
        w->open_file_by_extension(file, true);
        // The row names subtitle 9 in a six-subtitle file, so showing it leaves the editor
        // detached and empty.
        list_rows({row(u("9"), u("00001"), u("Palavras brasileiras:"), u("Bom"), u("Boa"))});
        select_error(0);
        w->ListaErros();
        QVERIFY(!w->workflow().editor_attached());
        QCOMPARE(w->editor->text(), QString());
        w->para_guardar_mgs();
        // Saving still succeeds with the editor detached, and subtitle 1 and the file both keep
        // "Bom dia, Marta.".
        QVERIFY(w->btnGuardarClick());
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(0), u("Bom dia, Marta."));
        QVERIFY(file_text(file).contains(u("Bom dia, Marta.")));
        // Nor do the moves.
        QTest::mouseClick(w->cmbErro_proximo, Qt::LeftButton);
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(0), u("Bom dia, Marta."));
    }

    void opening_through_the_dialog_shows_subtitle_one()
    {
        // The editor of a new file holds its first subtitle, and saving at once writes it
        // unchanged (never the empty editor into a subtitle of the earlier file's number).
        const QString first = write_srt(dir.filePath(u("primeira.srt")), six_texts);
        w->settings.backup_enabled = false;
        QVERIFY(w->open_chosen_subtitle(first));
        // Subtitle 5 of the first file is shown before the second file is opened.
        click_subtitle_row(4);
        QCOMPARE(w->workflow().shown_number(), 5);
        QStringList other = six_texts;
        other[4] = u("Outra quinta");
        const QString second = write_srt(dir.filePath(u("segunda.srt")), other);
        // Opening another file resets the view to subtitle 1 with the list scrolled to the top.
        // Saving at once keeps the new file's fifth subtitle, "Outra quinta".
        QVERIFY(w->open_chosen_subtitle(second));
        QCOMPARE(w->workflow().shown_number(), 1);
        QCOMPARE(w->editor->stored_text(), u("Bom dia, Marta."));
        QCOMPARE(w->lvEditorLegendas->verticalScrollBar()->value(), 0);
        QVERIFY(w->btnGuardarClick());
        QVERIFY(file_text(second).contains(u("Outra quinta")));
    }
};

QTEST_MAIN(TestLeavingSubtitle)
#include "test_leaving_subtitle.moc"
