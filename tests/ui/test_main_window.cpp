// The main window: "Examinar" and a stop, the examine button's states and glyphs, captions and
// hints, the layouts and the frames in the examine panel's place, the profile and the panels.

#include "main_window_fixture.h"

// Each case runs against a window that init opens and cleanup closes. w, quiet and helpers such as
// load, list_rows, row and examine_and_wait come from MainWindowTest.
class TestMainWindow : public MainWindowTest {
    Q_OBJECT

private slots:
    void init() { open_window(); }
    void cleanup() { close_window(); }
    // The settings file the cases write is removed once, after the last case.
    void cleanupTestCase() { QFile::remove(settings_file_path()); }

    void examine_lists_the_errors_of_a_fixture()
    {
        w->open_file_by_extension(u(CORVELO_FIXTURES "/window/janela_exame.srt"), true);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        // A fixed profile, so the rows found do not depend on whatever profile the settings hold.
        w->options.choose_profile(profile_rapida);
        const AnalysisResult result = examine_and_wait();
        QCOMPARE(int(result.end), int(RunEnd::Finished));
        // Back in the idle state.
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_idle_caption));
        // examine_tag 0 is the idle state; set_examine_button_running sets the button's "Tag"
        // property to 1.
        QCOMPARE(w->examine_tag, 0);
        // The worker ends just after its clean-up call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        QVERIFY(w->btnSeleccionar->isEnabled());
        QVERIFY(w->lvErros->isVisible());
        QVERIFY(!w->nothing_detected_panel->isVisible());

        QTreeWidget *list = w->lvErros;
        QCOMPARE(list->topLevelItemCount(), 4);
        // The visible list and the workflow's rows hold the same number of entries.
        QCOMPARE(list->topLevelItemCount(), int(w->workflow().rows().rows.size()));
        QTreeWidgetItem *first = list->topLevelItem(0);
        QCOMPARE(first->text(0), u("2"));
        // Column 1 holds the error's text offset formatted by position_format; 19 matches
        // error_text_offset() below.
        QCOMPARE(first->text(1), position_format(19));
        QCOMPARE(first->text(2), u("Palavras brasileiras: "));
        QCOMPARE(first->text(3), u("ônibus"));
        // "ônibus" is also the Brazilian plural: both European numbers are offered.
        QCOMPARE(first->text(4), u("autocarro, autocarros"));
        // "A geladeira" with its article: the European noun is masculine ("o frigorífico"), so
        // the words after it may not agree and the row has no suggestion to apply blindly.
        QCOMPARE(list->topLevelItem(1)->text(3), u("a geladeira"));
        QCOMPARE(list->topLevelItem(1)->text(4), QString());
        QCOMPARE(list->topLevelItem(2)->text(3), u("geladeira"));
        QCOMPARE(list->topLevelItem(3)->text(3), u("açougue"));
        // The verdict with the count and the time.
        QVERIFY(w->lblresultado->text().startsWith(u("Resultado: ")));
        QCOMPARE(w->lblresultado->text(), result.final_caption());
        // The first error is shown: on the second line of subtitle 2.
        QCOMPARE(w->selected_error_row(), 0);
        QCOMPARE(w->workflow().shown_number(), 2);
        QCOMPARE(w->editor->text(), u("Vamos de carro.\r\nO ônibus atrasou."));
        // error_text_offset counts the CRLF as two characters: 15 for "Vamos de carro.", 2 for the
        // break and 2 for "O " put "ônibus" at 19. The editor counts its line break as one
        // character, which gives 18.
        QCOMPARE(w->editor->selection_start(), 18);
        QCOMPARE(w->editor->selected_text(), u("ônibus"));
        QCOMPARE(w->editor->colour_at(18), QColor(Qt::red));
        QVERIFY(w->editor->bold_at(18));
        QCOMPARE(w->error_text_offset(), 19);
    }

    void a_stop_ends_the_run_midway()
    {
        QTemporaryDir dir;
        QStringList texts;
        // 3000 two-line cues ('|' joins the lines, as the list shows them), each holding a word
        // the profile flags. The run is long enough to stop midway, and a full run yields one row
        // per cue.
        for (int i = 0; i < 3000; ++i)
            texts << u("O ônibus %1.|A pé.").arg(i + 1);
        w->open_file_by_extension(write_srt(dir.filePath(u("longa.srt")), texts), true);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 3000);
        w->options.choose_profile(profile_rapida);

        bool ended = false;
        AnalysisResult result;
        // The callback receives the result when the run ends. It replaces examine_and_wait here so
        // the test can act while the run is still going.
        w->analysis_ended = [&](const AnalysisResult &r) {
            ended = true;
            result = r;
        };
        // The caption changes within the click itself, before the worker has done anything.
        QTest::mouseClick(w->cmdExaminar, Qt::LeftButton);
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_running_caption));
        QVERIFY(!w->btnSeleccionar->isEnabled());
        // The window keeps serving events and the progress bar advances while it runs.
        QTRY_VERIFY_WITH_TIMEOUT(w->pbGeral->value() >= 20, 30000);
        QVERIFY(!ended);
        QCOMPARE(w->pbGeral->maximum(), 3000);
        // A second click on the running button asks the worker to stop. The button turns idle and
        // the bar resets at once, before the worker has acknowledged.
        QTest::mouseClick(w->cmdExaminar, Qt::LeftButton);
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_idle_caption));
        QCOMPARE(w->pbGeral->value(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        QCOMPARE(int(result.end), int(RunEnd::Stopped));
        QVERIFY(result.stopped_at > 0);
        QVERIFY(result.stopped_at < 3000);
        // The stop request is cleared by the time the run ends, so the next run is not stopped as
        // soon as it starts.
        QVERIFY(!flags().stop_analysis_requested.load());
        // The worker ends just after its clean-up call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        // No verdict, no list: the rows found so far stay in the hidden list.
        QVERIFY(w->lblresultado->text().isEmpty());
        QVERIFY(!w->lvErros->isVisible());
        QVERIFY(w->lvErros->topLevelItemCount() > 0);
        QVERIFY(w->lvErros->topLevelItemCount() < 3000);
        QVERIFY(w->btnSeleccionar->isEnabled());
        // Both lists accept repaints again once the stopped run has ended.
        QVERIFY(w->lvEditorLegendas->updatesEnabled());
        QVERIFY(w->lvErros->updatesEnabled());
        // A new run can start and finishes.
        w->analysis_ended = nullptr;
        const AnalysisResult again = examine_and_wait();
        QCOMPARE(int(again.end), int(RunEnd::Finished));
        // A full run over the 3000 cues lists one row per cue.
        QCOMPARE(w->lvErros->topLevelItemCount(), 3000);
    }

    void close_and_deletion_wait_while_a_run_reads_the_lists()
    {
        QTemporaryDir dir;
        QStringList texts;
        for (int i = 0; i < 2000; ++i)
            texts << u("Legenda %1 com ônibus.").arg(i + 1);
        w->open_file_by_extension(write_srt(dir.filePath(u("longa.srt")), texts), true);
        w->options.choose_profile(profile_rapida);
        bool ended = false;
        w->analysis_ended = [&](const AnalysisResult &) { ended = true; };
        QTest::mouseClick(w->cmdExaminar, Qt::LeftButton);
        // close() is refused while the run reads the lists.
        QVERIFY(!w->close());
        w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(5));
        // The deletion is refused as well: the count stays at 2000.
        w->delete_selected_subtitles();
        QCOMPARE(w->workflow().subtitle().subtitle_texts.size(), 2000);
        // Stopped: the button is idle at once, but the worker still counts until it ends.
        w->stop_analysis();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        // The worker ends just after its clean-up call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        // Once the worker has ended, the same deletion goes through and removes the selected cue.
        w->delete_selected_subtitles();
        QCOMPARE(w->workflow().subtitle().subtitle_texts.size(), 1999);
        w->analysis_ended = nullptr;
    }

    void examine_with_nothing_loaded_leaves_nothing_to_save()
    {
        // With nothing loaded, "Guardar" starts disabled; an "Examinar" run still ends and leaves
        // it disabled.
        QVERIFY(!w->btnGuardar->isEnabled());
        bool ended = false;
        w->analysis_ended = [&](const AnalysisResult &) { ended = true; };
        w->cmdExaminarClick();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
        w->analysis_ended = nullptr;
        QVERIFY(!w->btnGuardar->isEnabled());
    }

    void a_new_open_leaves_autocorrigir_disabled()
    {
        QTemporaryDir dir;
        w->open_file_by_extension(write_srt(dir.filePath(u("a.srt")), six_texts), true);
        // A hand-made row fills the errors list without a run, which is enough to enable the
        // autocorrect combo.
        list_rows({row(u("1"), u("00001"), u("Erro:"), u("Bom"), u("Boa"))});
        w->mostrar_lista_erros();
        QVERIFY(w->cmbautocorrigir->isEnabled());
        w->open_file_by_extension(write_srt(dir.filePath(u("b.srt")), six_texts), true);
        // Opening another file disables both the autocorrect combo and the next-error button
        // again.
        QVERIFY(!w->cmbautocorrigir->isEnabled());
        QVERIFY(!w->cmbErro_proximo->isEnabled());
    }

    void examine_button_states()
    {
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_idle_caption));
        QVERIFY(!w->cmdExaminar->icon().isNull());
        w->set_examine_button_running();
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_running_caption));
        // The running state is also kept as the button's "Tag" property, value 1.
        QCOMPARE(w->cmdExaminar->property("Tag").toInt(), 1);
        QVERIFY(!w->cmdExaminar->icon().isNull());
        // The mouse rests on the button: the status bar shows its hint, and follows its state.
        QStatusTipEvent hover(w->cmdExaminar->statusTip());
        QApplication::sendEvent(w->cmdExaminar, &hover);
        QCOMPARE(w->status_panel0->text(), u(texts::examine_running_hint));
        // The window cannot close while the button is in the running state.
        QVERIFY(!w->FormCloseQuery());
        // A non-zero value, so the reset to 0 on stop can be seen.
        w->pbGeral->setValue(40);
        w->cmdExaminarClick(); // pressing while running stops
        // No worker runs here, so the stop request is only raised and nothing clears it.
        QVERIFY(flags().stop_analysis_requested.load());
        QCOMPARE(w->pbGeral->value(), 0);
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_idle_caption));
        QCOMPARE(w->examine_tag, 0);
        QVERIFY(w->btnSeleccionar->isEnabled());
        QCOMPARE(w->status_panel0->text(), u(texts::examine_idle_hint));
        w->set_examine_button_running();
        QCOMPARE(w->status_panel0->text(), u(texts::examine_running_hint));
    }

    void glyphs_from_a_resource_file_beside_the_program()
    {
        // Built in when there is no file beside the program.
        const QString library = QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                + u(".glifos");
        // With no library beside the program, glyphs come from the built-in resources at 32x32.
        QFile::remove(library);
        QCOMPARE(w->load_bitmap_from_resource_library(u("examinar.png")).size(), QSize(32, 32));
        // A name found nowhere gives a null image.
        QVERIFY(w->load_bitmap_from_resource_library(u("nao_existe.png")).isNull());

        // rcc is taken from Qt's libexec path; without it the rest of the case is skipped.
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + u("/rcc");
        if (!QFileInfo(rcc).isExecutable())
            QSKIP("no rcc to build a resource file");
        QTemporaryDir dir;
        // 7x5 so the glyph from the file cannot be mistaken for the 32x32 built-in one.
        QImage small(7, 5, QImage::Format_ARGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(dir.filePath(u("examinar.png"))));
        QFile qrc(dir.filePath(u("glifos.qrc")));
        QVERIFY(qrc.open(QIODevice::WriteOnly));
        qrc.write("<RCC><qresource prefix=\"/\"><file>examinar.png</file></qresource></RCC>\n");
        qrc.close();
        QProcess p;
        p.setWorkingDirectory(dir.path());
        // --binary builds a resource file that can be loaded at run time, written straight to the
        // library path.
        p.start(rcc, {u("--binary"), u("glifos.qrc"), u("-o"), library});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(w->load_bitmap_from_resource_library(u("examinar.png")).size(), QSize(7, 5));
        // A glyph the file lacks comes from the built-in ones.
        QCOMPARE(w->load_bitmap_from_resource_library(u("parar.png")).size(), QSize(32, 32));
        // Removed so later cases and later runs fall back to the built-in glyphs.
        QFile::remove(library);
    }

    void caption_and_status_text()
    {
        QCOMPARE(w->windowTitle(), u("Corvelo 1.0 Beta 44 - Revisor de legendas"));
        QVERIFY(!w->cmdExaminar->isEnabled());
        // The title text takes only the file name from the path.
        w->form_title(u("/pasta/filme.srt"));
        QCOMPARE(w->application_title_text, u("Corvelo - filme.srt"));
        // An empty path leaves the previous title text in place.
        w->form_title(QString());
        QCOMPARE(w->application_title_text, u("Corvelo - filme.srt"));
    }

    void hints_reach_the_status_bar()
    {
        QVERIFY(w->hints_installed());
        QStatusTipEvent with_hint(u("Uma dica"));
        QApplication::sendEvent(w.get(), &with_hint);
        QCOMPARE(w->status_panel0->text(), u("Uma dica"));
        // An empty tip brings back the default status text instead of leaving the panel blank.
        QStatusTipEvent without{QString()};
        QApplication::sendEvent(w.get(), &without);
        QVERIFY(w->status_panel0->text().contains(u("1.0 Beta 44")));
        // Not installed: the status bar keeps its text.
        w->settings.hints_in_status_bar = false;
        // esconder_opcoes is where the hint setting takes effect; with it off, status tips no
        // longer reach the panel.
        w->esconder_opcoes();
        QApplication::sendEvent(w.get(), &with_hint);
        QVERIFY(w->status_panel0->text() != u("Uma dica"));
    }

    void options_pressed_twice_returns_to_the_compact_layout()
    {
        // Details mode shows the detection group in place of the editor.
        w->chkDetalhes->setChecked(true);
        QVERIFY(w->gbDeteccao->isVisible());
        QVERIFY(!w->gpEditor->isVisible());
        // The first press builds the options frame and shows it in the examine panel's place; both
        // the window's and the frame's ready flags are set.
        w->btnOpcoesClick();
        QVERIFY(w->options_frame);
        QVERIFY(w->options_frame->isVisible());
        QVERIFY(!w->gbExamina->isVisible());
        QVERIFY(!w->gpEditor->isVisible());
        QVERIFY(w->options_frame_ready);
        QVERIFY(w->options_frame->options_frame_ready);
        QCOMPARE(w->options_frame->objectName(), u("TFrame2"));
        // The second press hides the frame and goes back to the compact layout, even though
        // details mode was on before.
        w->btnOpcoesClick();
        QVERIFY(!w->options_frame->isVisible());
        QVERIFY(w->gbExamina->isVisible());
        QVERIFY(w->gpEditor->isVisible());
        QVERIFY(!w->gbDeteccao->isVisible());
        QVERIFY(!w->gbErros->isVisible());
        QVERIFY(w->btnOpcoes->isEnabled());
        // fechar_frame returns true when it destroyed an open frame and false when none was open.
        QVERIFY(w->fechar_frame());
        QVERIFY(!w->options_frame);
        QVERIFY(!w->fechar_frame());
    }

    // The frame takes the examine panel's place: the window keeps its size, and so does the
    // button that closes the frame again.
    void options_frame_keeps_the_window_size_data()
    {
        QTest::addColumn<bool>("detalhes");
        QTest::newRow("compact") << false;
        QTest::newRow("detalhes") << true;
    }

    void options_frame_keeps_the_window_size()
    {
        QFETCH(bool, detalhes);
        load(make_subtitle(20, {u("Oi, cara, tudo bem? Cadê você?"),
                                u("Estou no ponto de ônibus, esperando.")}));
        QList<Tlinhas_erro> rows;
        // Twenty rows, so the errors list holds content in both layouts.
        for (int i = 1; i <= 20; ++i)
            rows << row(QString::number(i), u("00003"), u("Palavras brasileiras: "),
                        u("ponto de ônibus"), u("paragem de autocarro"));
        list_rows(rows);
        w->chkDetalhes->setChecked(detalhes);
        // Events are processed so the layout settles before the size is taken.
        QCoreApplication::processEvents();
        const QSize size = w->size();
        QCOMPARE(size, QSize(620, 564));
        const QRect button = w->btnOpcoes->geometry();
        // Four presses open, close, open, close: odd presses show the frame.
        for (int press = 1; press <= 4; ++press) {
            w->btnOpcoesClick();
            QCoreApplication::processEvents();
            QCOMPARE(w->size(), size);
            QCOMPARE(w->btnOpcoes->geometry(), button);
            QCOMPARE(w->options_frame->isVisible(), press % 2 == 1);
            if (press % 2 == 1) {
                // In the panel's place: left of the side buttons, inside the window.
                const QRect place(w->options_frame->parentWidget()->mapTo(w->centralWidget(), QPoint()),
                                  w->options_frame->parentWidget()->size());
                QVERIFY(w->centralWidget()->rect().contains(place));
                QVERIFY(place.right()
                        < w->btnOpcoes->mapTo(w->centralWidget(), QPoint()).x());
            }
        }
    }

    void auto_corrections_list_and_back()
    {
        // The auto-corrections frame hides the side buttons and shows only "Voltar".
        w->show_auto_corrections_list();
        QVERIFY(w->auto_corrections_frame);
        QVERIFY(w->auto_corrections_frame->isVisible());
        QVERIFY(!w->gbExamina->isVisible());
        QVERIFY(!w->btnOpcoes->isVisible());
        QVERIFY(!w->btnAcerca->isVisible());
        QVERIFY(w->btnVoltar->isVisible());
        // "Voltar" destroys the frame, leaving the pointer null, and restores the side buttons and
        // the compact layout.
        w->btnVoltarClick();
        QVERIFY(!w->auto_corrections_frame);
        QVERIFY(w->btnOpcoes->isVisible());
        QVERIFY(w->btnAcerca->isVisible());
        QVERIFY(!w->btnVoltar->isVisible());
        QVERIFY(w->gbExamina->isVisible());
        QVERIFY(w->gpEditor->isVisible());
    }

    void examine_brings_back_the_compact_layout()
    {
        w->chkDetalhes->setChecked(true);
        QVERIFY(w->gbErros->isVisible());
        LoadedSubtitle changed = w->workflow().subtitle();
        // The report is set through workflow().open, as a file with other errors would bring it
        // in.
        changed.other_errors_report = QStringList{u("bloco 3")};
        w->workflow().open(std::move(changed), w->workflow().archive_source());
        w->lblOutrosErros->show();
        // "Examinar" turns details off, clears the report and its label, and shows the
        // nothing-detected panel.
        w->cmdExaminarClick();
        QVERIFY(!w->chkDetalhes->isChecked());
        QVERIFY(!w->gbErros->isVisible());
        QVERIFY(w->gpEditor->isVisible());
        QVERIFY(w->workflow().subtitle().other_errors_report.isEmpty());
        QVERIFY(!w->lblOutrosErros->isVisible());
        QVERIFY(w->nothing_detected_panel->isVisible());
    }

    void option_boxes_follow_the_model()
    {
        int writes = 0;
        // Writes are counted through the model's write_settings hook instead of touching the file.
        w->options.write_settings = [&] { ++writes; };
        // The window holds 25 option boxes, found by object name through option_box.
        QCOMPARE(w->option_boxes.size(), 25);
        QCheckBox *calao = w->option_box(u("chkCalao"));
        QCheckBox *ocr = w->option_box(u("chkErrosOCR"));
        QVERIFY(calao && ocr);
        // "chkProfundo" is not shown in this layout.
        QVERIFY(!w->option_box(u("chkProfundo"))->isVisibleTo(w.get()));
        // A click by the user switches to "Personalizada" and writes the settings.
        w->chkDetalhes->setChecked(true);
        // x = 6 lands on the box's indicator, vertically centred, as a user's click would.
        QTest::mouseClick(ocr, Qt::LeftButton, {}, QPoint(6, ocr->height() / 2));
        QVERIFY(ocr->isChecked());
        QVERIFY(w->options.box(OptionBox::chkErrosOCR));
        QCOMPARE(w->cboPerfil->currentIndex(), int(profile_personalizada));
        QCOMPARE(writes, 1);
        // A profile chosen in the combo sets the boxes without counting as a click.
        calao->click();
        writes = 0;
        // The change handler is called explicitly after the index is set.
        w->cboPerfil->setCurrentIndex(profile_rapida);
        w->cboPerfilChange();
        // Choosing a profile writes once, not once per box it changes.
        QCOMPARE(writes, 1);
        QCOMPARE(w->cboPerfil->currentIndex(), int(profile_rapida));
        QVERIFY(!ocr->isChecked());
        QVERIFY(w->option_box(u("chkPalavrasBrasileiras"))->isChecked());
        QVERIFY(calao->isChecked());
        // "Personalizada" unticks the boxes and shows the option groups.
        w->chkDetalhes->setChecked(false);
        w->cboPerfil->setCurrentIndex(profile_personalizada);
        w->cboPerfilChange();
        QVERIFY(!w->option_box(u("chkPalavrasBrasileiras"))->isChecked());
        QVERIFY(w->chkDetalhes->isChecked());
        QVERIFY(w->gbDeteccao->isVisible());
    }

    void profile_help_is_shown()
    {
        // The closer records the text and buttons of the next message box before closing it.
        BoxCloser closer;
        closer.arm();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(closer.text, u(texts::profile_help_title));
        QCOMPARE(closer.buttons, QStringList{u(texts::help_close_caption)});
    }

    void other_errors_label_shows_the_report()
    {
        LoadedSubtitle changed = w->workflow().subtitle();
        // The message shows the line trimmed of its leading spaces; the empty entry is dropped.
        changed.other_errors_report = QStringList{u("  Bloco 3: falta a linha em branco."), u("")};
        w->workflow().open(std::move(changed), w->workflow().archive_source());
        w->lblOutrosErrosClick();
        QCOMPARE(quiet.messages, QStringList{u("Bloco 3: falta a linha em branco.")});
    }

    void nothing_detected_panel_follows_the_list()
    {
        load(make_subtitle(6));
        // One row, so both navigation buttons have something to move to.
        list_rows({row(u("3"), u("0005"), u("Erro:"), u("a"), u("b"))});
        w->esconder_lista_erros();
        QVERIFY(!w->lvErros->isVisible());
        QVERIFY(w->nothing_detected_panel->isVisible());
        w->mostrar_lista_erros();
        QVERIFY(!w->nothing_detected_panel->isVisible());
        QVERIFY(w->cmbErro_proximo->isEnabled());
        QVERIFY(w->cmbErro_anterior->isEnabled());
    }

    void web_search_address_encodes_the_selection()
    {
        // Percent-encoded as UTF-8: "ç" is %C3%A7, "ã" is %C3%A3, the space is %20 and "€" is
        // %E2%82%AC.
        const QUrl url = TfrmPrincipal::web_search_url(u("ação €"));
        QVERIFY(url.isValid());
        QVERIFY(url.toString(QUrl::FullyEncoded).contains(u("a%C3%A7%C3%A3o%20%E2%82%AC")));
        // A character the ANSI code page cannot hold becomes "?".
        QVERIFY(TfrmPrincipal::web_search_url(u("a\u4e2d")).toString(QUrl::FullyEncoded).contains(u("a%3F")));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
