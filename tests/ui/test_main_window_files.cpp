// The main window's files: opening, refused files, saving, drops and the open dialog.

#include "main_window_fixture.h"

// Each case runs against a window that init opens and cleanup closes; the files are written into a
// QTemporaryDir that is deleted when the case returns.
class TestMainWindowFiles : public MainWindowTest {
    Q_OBJECT

    // The six texts with "Outra legenda" first.
    static QString write_other_srt(const QString &path)
    {
        // A copy, so the shared six_texts stays as it is for the other cases.
        QStringList other = six_texts;
        other[0] = u("Outra legenda");
        return write_srt(path, other);
    }

private slots:
    void init() { open_window(); }
    void cleanup() { close_window(); }
    void cleanupTestCase() { QFile::remove(settings_file_path()); }

    void opening_a_file_fills_the_subtitle_list()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("exemplo.srt")), six_texts);
        w->open_file_by_extension(file, true);
        QTreeWidget *list = w->lvEditorLegendas;
        QCOMPARE(list->topLevelItemCount(), 6);
        QCOMPARE(w->workflow().subtitle().subtitle_texts.size(), 6);
        QCOMPARE(list->headerItem()->text(0), u("Nr"));
        QCOMPARE(list->headerItem()->text(3), u("Mensagem"));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(list->topLevelItem(i)->text(0), QString::number(i + 1));
            // The columns are number, start time, end time and text, taken one-to-one from the
            // loaded subtitle.
            QCOMPARE(list->topLevelItem(i)->text(1), w->workflow().subtitle().subtitle_start_times.at(i));
            QCOMPARE(list->topLevelItem(i)->text(2), w->workflow().subtitle().subtitle_end_times.at(i));
            QCOMPARE(list->topLevelItem(i)->text(3), w->workflow().subtitle().subtitle_texts.at(i));
        }
        // The second cue's two lines are shown joined by '|'.
        QCOMPARE(list->topLevelItem(1)->text(3), u("Olá|mundo cruel"));
        QVERIFY(w->cmdExaminar->isEnabled());
        QVERIFY(w->windowTitle().endsWith(u("exemplo.srt")));
        QCOMPARE(w->lblTotalLinhas2->text(), u("6"));
        QCOMPARE(w->lblformato2->text(), u("srt"));
        QVERIFY(w->GroupBox11->isVisible());
        // Row 0 shown in the editor.
        QCOMPARE(w->selected_subtitle_row(), 0);
        QCOMPARE(w->editor->text(), u("Bom dia, Marta."));
        // Columns fitted: "Mensagem" at least as wide as its widest text.
        const int text_width = list->fontMetrics().horizontalAdvance(u("Olá|mundo cruel"));
        QVERIFY(list->columnWidth(3) >= text_width);
    }

    void a_refused_file_keeps_the_window()
    {
        QTemporaryDir dir;
        w->open_file_by_extension(write_srt(dir.filePath(u("exemplo.srt")), six_texts), true);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        const QString title = w->windowTitle();
        QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        // Only the refused open reports into this local collector; it is unhooked right after,
        // before it goes out of scope.
        set_ui(&quiet);
        // Three cues are too few: said, and the open subtitle stays.
        w->open_file_by_extension(write_srt(dir.filePath(u("curta.srt")), six_texts.mid(0, 3)), true);
        set_ui(nullptr);
        QCOMPARE(quiet.messages.size(), 1);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        // The loaded texts and path stay those of the first file.
        QCOMPARE(w->workflow().subtitle().subtitle_texts, six_texts);
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, dir.filePath(u("exemplo.srt")));
        QCOMPARE(w->windowTitle(), title);
        QVERIFY(w->cmdExaminar->isEnabled());
    }

    void a_refused_file_is_never_saved_over()
    {
        QTemporaryDir dir;
        const QString first = write_srt(dir.filePath(u("exemplo.srt")), six_texts);
        w->settings.backup_enabled = false;
        w->open_file_by_extension(first, true);
        w->options.choose_profile(profile_rapida);
        // The run goes over an unmodified file, so afterwards there is still nothing to save.
        examine_and_wait();
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        QVERIFY(!w->btnGuardar->isEnabled()); // nothing to save yet
        // Bytes that are no subtitle at all.
        QByteArray junk(4000, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919 + 13) % 251);
        QFile f(dir.filePath(u("lixo.srt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(junk);
        f.close();
        QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        // The refused open returns false and reports once.
        QVERIFY(!w->open_chosen_subtitle(f.fileName()));
        set_ui(nullptr);
        QCOMPARE(quiet.messages.size(), 1);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        // "Guardar" writes the open subtitle to its own file; the refused file keeps its bytes.
        QVERIFY(w->btnGuardarClick());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), junk);
        QFile saved(first);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(saved.readAll()).contains(u("Bom dia, Marta.")));
    }

    void saving_after_a_deletion_writes_one_subtitle_less()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("gravar.srt")), six_texts);
        w->settings.backup_enabled = false;
        w->open_file_by_extension(file, true);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        // Row 2 is the third cue.
        w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(2));
        w->delete_selected_subtitles();
        QVERIFY(w->workflow().modified());
        // An edit in the editor (the subtitle that took the deleted one's place is shown) is
        // written with the save.
        QCOMPARE(w->workflow().shown_number(), 3);
        w->editor->set_text(u("Bom dia, Rita.\r\nTudo bem?"));
        QVERIFY(w->btnGuardarClick());
        QVERIFY(!w->workflow().modified());
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_saved_caption));
        // The editor's CRLF becomes '|' in the stored text and in the list.
        QCOMPARE(w->workflow().subtitle().subtitle_texts.at(2), u("Bom dia, Rita.|Tudo bem?"));
        QCOMPARE(w->lvEditorLegendas->topLevelItem(2)->text(3), u("Bom dia, Rita.|Tudo bem?"));

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(f.readAll());
        // The cues are renumbered on save: the edited cue is written as 3, and numbering stops at
        // 5.
        QVERIFY(saved.contains(u("3\r\n00:00:07,000 --> 00:00:08,500\r\nBom dia, Rita.\r\nTudo bem?\r\n")));
        QVERIFY(saved.contains(u("Bom dia, Marta.")));
        // The third cue's text is gone with the deletion, and the fourth's was replaced by the
        // edit.
        QVERIFY(!saved.contains(u("Terceira legenda")));
        QVERIFY(!saved.contains(u("Quarta legenda")));
        QVERIFY(saved.contains(u("\r\n5\r\n")));
        QVERIFY(!saved.contains(u("\r\n6\r\n")));
        // Read back: five subtitles.
        w->open_file_by_extension(file, true);
        QCOMPARE(w->workflow().subtitle().subtitle_texts.size(), 5);
    }

    void a_failed_save_keeps_the_edits_marked()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("gravar.srt")), six_texts);
        w->settings.backup_enabled = false;
        w->open_file_by_extension(file, true);
        w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(2));
        w->delete_selected_subtitles();
        // The folder goes away: the write cannot be made.
        LoadedSubtitle changed = w->workflow().subtitle();
        // A path under folders that do not exist, so the save cannot create the file.
        changed.subtitle_file_path = dir.filePath(u("sem/pasta/gravar.srt"));
        w->workflow().open(std::move(changed), w->workflow().archive_source());
        QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        // A failed save returns false and keeps the "to save" caption.
        QVERIFY(!w->btnGuardarClick());
        set_ui(nullptr);
        QVERIFY(w->workflow().modified());
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_to_save_caption));
    }

    void drop_opens_the_subtitle_and_is_refused_while_running()
    {
        QTemporaryDir dir;
        const QString first = write_srt(dir.filePath(u("a.srt")), six_texts);
        const QString second = write_other_srt(dir.filePath(u("b.srt")));
        // The missing path comes first: the first file that exists, a.srt, is the one opened, and
        // the rest of the list is ignored.
        w->handle_dropped_files({dir.filePath(u("nao_existe.srt")), first, second});
        QCOMPARE(w->workflow().subtitle().subtitle_texts.value(0), u("Bom dia, Marta."));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);

        // Only the button's state is set, with no worker, which is enough for drops to be refused.
        w->set_examine_button_running();
        w->handle_dropped_files({second});
        QCOMPARE(w->workflow().subtitle().subtitle_texts.value(0), u("Bom dia, Marta."));
        QCOMPARE(w->status_panel0->text(), u(texts::status_drop_refused_running));
        // Back in the idle state, the same drop opens the file.
        w->set_examine_button_idle();
        w->handle_dropped_files({second});
        QCOMPARE(w->workflow().subtitle().subtitle_texts.value(0), u("Outra legenda"));
    }

    void a_drop_event_on_the_window_opens_the_file()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("largada.srt")), six_texts);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        // The drag must be accepted on enter before the drop is delivered.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        // Polled, since the file may be opened after the drop event returns.
        QTRY_COMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QVERIFY(w->windowTitle().endsWith(u("largada.srt")));
    }

    void drop_of_a_zip_opens_its_subtitle()
    {
        QTemporaryDir dir;
        write_srt(dir.filePath(u("dentro.srt")), six_texts);
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        // Uses the external zip command, which must be on the PATH.
        zip.start(u("zip"), {u("-q"), u("arquivo.zip"), u("dentro.srt")});
        QVERIFY(zip.waitForFinished(20000));
        QCOMPARE(zip.exitCode(), 0);
        // The plain file is removed, so the subtitle can only come from the archive.
        QFile::remove(dir.filePath(u("dentro.srt")));
        w->handle_dropped_files({dir.filePath(u("arquivo.zip"))});
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QCOMPARE(w->workflow().subtitle().subtitle_texts.value(1), u("Olá|mundo cruel"));
        QVERIFY(w->cmdExaminar->isEnabled());
        // The title takes the name of the entry, not of the archive.
        QVERIFY(w->windowTitle().endsWith(u("dentro.srt")));
    }

    // With the settings of a fresh installation, another file opened over an edit typed in
    // the editor: "Sim" saves it first, "Não" gives it up, "Cancelar" keeps the window as it was.
    void opening_over_unsaved_edits_asks_first_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        // Three ways times three answers make nine rows, named like "dialog Sim".
        const QList<QPair<const char *, UiServices::Answer>> answers = {
            {"Sim", UiServices::Answer::Yes}, {"Não", UiServices::Answer::No},
            {"Cancelar", UiServices::Answer::Cancel}};
        for (const char *way : {"dialog", "drop", "zip"})
            for (const auto &a : answers)
                QTest::newRow(qPrintable(u(way) + u(" ") + u(a.first))) << u(way) << int(a.second);
    }
    void opening_over_unsaved_edits_asks_first()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString first = write_srt(dir.filePath(u("a.srt")), six_texts);
        QFile f(first);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray first_bytes = f.readAll();
        f.close();
        QString second = write_other_srt(dir.filePath(u("b.srt")));
        if (way == u("zip")) {
            QProcess zip;
            zip.setWorkingDirectory(dir.path());
            // -m moves b.srt into the archive, so only b.zip is left.
            zip.start(u("zip"), {u("-q"), u("-m"), u("b.zip"), u("b.srt")});
            QVERIFY(zip.waitForFinished(20000));
            QCOMPARE(zip.exitCode(), 0);
            second = dir.filePath(u("b.zip"));
        }
        QVERIFY(w->settings.ask_to_save_on_close);
        w->settings.backup_enabled = false;
        QVERIFY(w->open_chosen_subtitle(first));
        // Real key events, so the edit goes through the editor's own change tracking.
        w->TntRichEdit1->setFocus();
        QTest::keyClick(w->TntRichEdit1, Qt::Key_End);
        QTest::keyClicks(w->TntRichEdit1, u(" Adeus!"));
        QCOMPARE(w->editor->text(), u("Bom dia, Marta. Adeus!"));
        const QString title = w->windowTitle();

        quiet.next_answer = UiServices::Answer(answer);
        if (way == u("dialog")) {
            // The file dialog is modal: the zero timer fires inside its loop, selects the second
            // file and queues accept so the dialog closes once the loop resumes.
            QTimer::singleShot(0, [second] {
                if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                    d->selectFile(second);
                    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
                }
            });
            QTest::mouseClick(w->btnSeleccionar, Qt::LeftButton);
        } else {
            w->handle_dropped_files({second});
        }
        QCOMPARE(quiet.messages.size(), 1);
        QVERIFY(quiet.messages.first().endsWith(u("Guardar as alterações?")));

        QFile saved(first);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray now = saved.readAll();
        // Cancel leaves everything as it was: file bytes, path, title, editor text and the
        // modified mark.
        if (answer == int(UiServices::Answer::Cancel)) {
            QCOMPARE(now, first_bytes);
            QCOMPARE(w->workflow().subtitle().subtitle_file_path, first);
            QCOMPARE(w->windowTitle(), title);
            QVERIFY(w->workflow().modified());
            QCOMPARE(w->editor->text(), u("Bom dia, Marta. Adeus!"));
            QCOMPARE(w->btnGuardar->text(), u(texts::guardar_to_save_caption));
            return;
        }
        QCOMPARE(w->workflow().subtitle().subtitle_texts.value(0), u("Outra legenda"));
        QVERIFY(!w->workflow().modified());
        if (answer == int(UiServices::Answer::No)) {
            QCOMPARE(now, first_bytes);
        } else {
            // The saved file is the opened one with the typed words, in the encoding it had.
            QByteArray expected = first_bytes;
            expected.replace("Bom dia, Marta.\r\n", "Bom dia, Marta. Adeus!\r\n");
            QCOMPARE(now, QByteArray("\xEF\xBB\xBF") + as_written(expected));
        }
    }

    // With the box unticked, both ways go on without a question.
    void an_unticked_box_opens_and_closes_without_asking()
    {
        QTemporaryDir dir;
        const QString first = write_srt(dir.filePath(u("a.srt")), six_texts);
        const QString second = write_other_srt(dir.filePath(u("b.srt")));
        w->settings.ask_to_save_on_close = false;
        QVERIFY(w->open_chosen_subtitle(first));
        // Box unticked: the edit is dropped over without a question, and the close below asks
        // nothing either.
        w->editor->set_text(u("Mudada"));
        w->handle_dropped_files({second});
        QCOMPARE(w->workflow().subtitle().subtitle_texts.value(0), u("Outra legenda"));
        w->editor->set_text(u("Mudada"));
        QVERIFY(w->FormCloseQuery());
        QVERIFY(quiet.messages.isEmpty());
    }

    void open_dialog_choice_of_another_extension_changes_nothing()
    {
        QTemporaryDir dir;
        const QString srt = write_srt(dir.filePath(u("exemplo.srt")), six_texts);
        QVERIFY(w->open_chosen_subtitle(srt));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        // Same content under another extension: ignored, nothing changes.
        const QString txt = write_srt(dir.filePath(u("notas.txt")), six_texts.mid(0, 5));
        // A .txt choice returns false without a message box.
        QVERIFY(!w->open_chosen_subtitle(txt));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, srt);

        const QString ass = write_srt(dir.filePath(u("filme.ASS")), six_texts.mid(0, 5));
        // A .ASS choice is refused with the refused-extension text.
        BoxCloser closer;
        closer.arm();
        QVERIFY(!w->open_chosen_subtitle(ass));
        QCOMPARE(closer.text, u(texts::refused_extension_text));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, srt);

        const QString upper = write_srt(dir.filePath(u("outro.SRT")), six_texts.mid(0, 5));
        // Extensions are matched regardless of case, so .SRT opens.
        QVERIFY(w->open_chosen_subtitle(upper));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 5);
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, upper);
    }

    // A zip or rar typed into the open dialog opens as a dropped one does, or says why not.
    void an_archive_named_in_the_open_dialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("zip with a subtitle") << u("com.zip") << true;
        QTest::newRow("zip without one") << u("sem.zip") << false;
        QTest::newRow("damaged rar") << u("estragado.RAR") << false;
    }
    void an_archive_named_in_the_open_dialog()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        write_srt(dir.filePath(u("dentro.srt")), six_texts);
        // An empty file, so sem.zip holds no subtitle.
        QFile(dir.filePath(u("notas.txt"))).open(QIODevice::WriteOnly);
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        zip.start(u("zip"), {u("-q"), u("com.zip"), u("dentro.srt")});
        QVERIFY(zip.waitForFinished(20000));
        // The QProcess is reused once the first run has finished.
        zip.start(u("zip"), {u("-q"), u("sem.zip"), u("notas.txt")});
        QVERIFY(zip.waitForFinished(20000));
        QFile rar(dir.filePath(u("estragado.RAR")));
        QVERIFY(rar.open(QIODevice::WriteOnly));
        // A file with a .RAR name whose bytes are no valid archive.
        rar.write("Rar!\x1a\x07\x00 isto nao e um arquivo");
        rar.close();
        const QString first = write_srt(dir.filePath(u("antes.srt")), six_texts.mid(0, 5));
        QVERIFY(w->open_chosen_subtitle(first));
        // open_chosen_subtitle's result says whether the archive opened.
        QCOMPARE(w->open_chosen_subtitle(dir.filePath(name)), opens);
        if (opens) {
            QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
            QVERIFY(w->windowTitle().endsWith(u("dentro.srt")));
            QVERIFY(quiet.messages.isEmpty());
        } else {
            // A refused archive reports once and keeps the five-cue file loaded.
            QCOMPARE(quiet.messages.size(), 1);
            QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 5);
            QCOMPARE(w->workflow().subtitle().subtitle_file_path, first);
        }
    }

    // "Guardar" is enabled only with something to save: not after an open or "Examinar" of an
    // unmodified file, as soon as text is typed, and no more once saved.
    void guardar_only_with_something_to_save()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("gravar.srt")), six_texts);
        w->settings.backup_enabled = false;
        QVERIFY(w->open_chosen_subtitle(file));
        QVERIFY(!w->btnGuardar->isEnabled());
        w->options.choose_profile(profile_rapida);
        examine_and_wait();
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        QVERIFY(!w->btnGuardar->isEnabled());
        w->TntRichEdit1->setFocus();
        QTest::keyClick(w->TntRichEdit1, Qt::Key_End);
        QVERIFY(!w->btnGuardar->isEnabled()); // a move of the cursor changes nothing
        QTest::keyClicks(w->TntRichEdit1, u("!"));
        QVERIFY(w->btnGuardar->isEnabled());
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_to_save_caption));
        QTest::keyClick(w->TntRichEdit1, Qt::Key_Backspace);
        QVERIFY(!w->btnGuardar->isEnabled()); // typed away again: the file holds that text
        QTest::keyClicks(w->TntRichEdit1, u("!"));
        // A real click on the enabled button saves; "Guardar" is disabled again and shows the
        // saved caption.
        QTest::mouseClick(w->btnGuardar, Qt::LeftButton);
        QVERIFY(!w->workflow().modified());
        QVERIFY(!w->btnGuardar->isEnabled());
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_saved_caption));
        // The "!" was typed at the end of the first cue's text.
        QVERIFY(file_text(file).contains(u("Bom dia, Marta.!\r\n")));
    }

    void open_dialog_speaks_portuguese()
    {
        QStringList labels;
        // Runs inside the dialog's modal loop, reads the five labels, then rejects the dialog.
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                for (auto l : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                               QFileDialog::Accept, QFileDialog::Reject})
                    labels << d->labelText(l);
                d->reject();
            }
        });
        w->open_subtitle_dialog();
        QCOMPARE(labels, (QStringList{u(texts::open_dialog_look_in), u(texts::open_dialog_file_name),
                                      u(texts::open_dialog_file_type), u(texts::open_dialog_accept),
                                      u(texts::open_dialog_reject)}));
        // The rejected dialog opens nothing.
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 0);
    }
};

QTEST_MAIN(TestMainWindowFiles)
#include "test_main_window_files.moc"
