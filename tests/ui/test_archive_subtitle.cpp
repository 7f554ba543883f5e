// A subtitle taken from a zip archive: saved beside the archive (never into the temporary
// folder, which goes when the program ends), never over a file that is there already; and an
// archive that is refused leaves the open subtitle, its rows and its edits as they were.

#include "main_window_fixture.h"
#include "foundation/file_routines.h"

#include <QListWidget>

namespace {

// Packs the files of `folder` named in `names` into `archive` with the zip program.
bool make_zip(const QString &folder, const QString &archive, const QStringList &names,
              const QStringList &extra = {})
{
    // Runs in folder so the archive holds the bare names, with no folder path inside.
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.start(u("zip"), QStringList{u("-q")} + extra + QStringList{archive} + names);
    // Succeeds only when zip finished within 20 s, exited normally and returned 0.
    return zip.waitForFinished(20000) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

// Five texts so the file opens; the first holds "ônibus", the word open_and_correct replaces.
const QStringList archive_texts = {u("Vou apanhar o ônibus."), u("Segunda legenda"),
                                   u("Terceira legenda"), u("Quarta legenda"), u("Quinta legenda")};

// Answers the entry chooser as the user who closes it without choosing.
class ChooserCancelled : public QuietUiServices {
public:
    // An index of -1 tells the caller that no entry was chosen.
    int choose_archive_entry(const QStringList &, const QStringList &) override { return -1; }
};

} // namespace

// dir belongs to the test object and lasts across all test functions and data rows, so files left
// by one run are still there in the next.
class TestArchiveSubtitle : public MainWindowTest {
    Q_OBJECT

    QTemporaryDir dir;

    // A zip holding `entry` with the archive texts, beside nothing else.
    QString zip_with_entry(const QString &zip_name, const QString &entry)
    {
        // A staging folder per archive name, so two archives never share their entry files.
        const QString inner = dir.filePath(u("dentro_") + zip_name);
        QDir().mkpath(inner);
        write_srt(QDir(inner).filePath(entry), archive_texts);
        const QString zip = dir.filePath(zip_name);
        if (!make_zip(inner, zip, {entry}))
            return QString();
        // The staging folder goes once the zip exists, so the archive's folder holds no copy of
        // the entry that a later save could find.
        QDir(inner).removeRecursively();
        return zip;
    }
    // Opens the archive, examines it and corrects "ônibus".
    void open_and_correct(const QString &zip)
    {
        // Backups are turned off so that no extra file appears beside the archive.
        w->settings.backup_enabled = false;
        w->handle_dropped_files({zip});
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 5);
        w->options.choose_profile(profile_rapida);
        examine_and_wait();
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("ônibus"));
        // Picks the suggestion "autocarro" in the list before the correct button is clicked.
        w->lstsugestoes->setCurrentItem(w->lstsugestoes->findItems(u("autocarro"), Qt::MatchExactly).value(0));
        QTest::mouseClick(w->btnCorrigir, Qt::LeftButton);
        QVERIFY(w->workflow().modified());
    }

private slots:
    void init() { open_window(); }
    void cleanup() { close_window(); }
    // Removes the settings file the windows wrote, once all the tests have run.
    void cleanupTestCase() { QFile::remove(settings_file_path()); }

    void child_saves_an_archive_subtitle()
    {
        // Run by saved_beside_the_archive_survives_the_program in a program of its own.
        const QString zip = qEnvironmentVariable("CORVELO_TEST_ARCHIVE");
        if (zip.isEmpty())
            QSKIP("run by another test in a process of its own");
        open_and_correct(zip);
        const QString copy = w->workflow().subtitle().subtitle_file_path;
        // Before saving, the open subtitle is the copy extracted into the program's temporary
        // folder.
        QVERIFY(copy.startsWith(temp_folder()));
        QVERIFY(w->btnGuardarClick());
        // These two lines are the only way the parent learns both paths; the flush puts them in
        // the pipe before the child ends.
        printf("temporario=%s\n", qPrintable(temp_folder()));
        printf("guardada=%s\n", qPrintable(w->workflow().subtitle().subtitle_file_path));
        fflush(stdout);
    }

    void saved_beside_the_archive_survives_the_program()
    {
        const QString zip = zip_with_entry(u("filme.zip"), u("filme.srt"));
        QVERIFY(!zip.isEmpty());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u("CORVELO_TEST_ARCHIVE"), zip);
        env.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
        child.setProcessEnvironment(env);
        // Runs this same test program with only the child test function named, so its temporary
        // folder is removed when that process exits.
        child.start(QCoreApplication::applicationFilePath(), {u("child_saves_an_archive_subtitle")});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        QVERIFY2(child.exitCode() == 0, qPrintable(out + QString::fromLocal8Bit(child.readAllStandardError())));
        QString temp, saved;
        for (const QString &line : out.split(u'\n')) {
            // "temporario=" is 11 characters, so mid(11) leaves the path alone.
            if (line.startsWith(u("temporario=")))
                temp = line.mid(11).trimmed();
            // "guardada=" is 9 characters long.
            if (line.startsWith(u("guardada=")))
                saved = line.mid(9).trimmed();
        }
        QVERIFY(!temp.isEmpty());
        // The program has ended: its temporary folder went, the saved subtitle stayed beside
        // the archive under the entry's name, with the correction.
        QVERIFY(!QFileInfo::exists(temp));
        QCOMPARE(saved, dir.filePath(u("filme.srt")));
        const QString text = file_text(saved);
        QVERIFY2(text.contains(u("Vou apanhar o autocarro.")), qPrintable(text));
        // Five cues, one per archive text, each with one "-->" timing line.
        QCOMPARE(text.count(u("-->")), 5);
    }

    void save_tells_where_and_later_saves_go_there_too()
    {
        const QString zip = zip_with_entry(u("serie.zip"), u("episodio.srt"));
        open_and_correct(zip);
        int asked = 0;
        // Counts dialog openings; a count of 0 after saving shows the save went beside the archive
        // without asking.
        w->choose_save_path = [&](const QString &) {
            ++asked;
            return QString();
        };
        QVERIFY(w->btnGuardarClick());
        const QString beside = dir.filePath(u("episodio.srt"));
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, beside);
        QVERIFY(w->status_panel0->text().contains(QDir::toNativeSeparators(beside)));
        QVERIFY(file_text(beside).contains(u("autocarro")));
        QCOMPARE(asked, 0);
        // The next save writes the same file, without asking.
        w->editor->set_stored_text(u("Vou apanhar o autocarro das oito."));
        QVERIFY(w->btnGuardarClick());
        QCOMPARE(asked, 0);
        QVERIFY(file_text(beside).contains(u("autocarro das oito")));
    }

    void an_existing_file_beside_the_archive_is_never_replaced_unasked()
    {
        const QString zip = zip_with_entry(u("outra.zip"), u("cena.srt"));
        const QString beside = dir.filePath(u("cena.srt"));
        QFile f(beside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a file of the user\n");
        f.close();
        open_and_correct(zip);

        // Cancelled: nothing written, the edits still to save.
        QString proposed;
        w->choose_save_path = [&](const QString &p) {
            proposed = p;
            return QString();
        };
        QVERIFY(!w->btnGuardarClick());
        // cena.srt already exists beside the archive, so the proposal is the next free name, "cena
        // (2).srt".
        QCOMPARE(proposed, dir.filePath(u("cena (2).srt")));
        QVERIFY(w->workflow().modified());
        QCOMPARE(w->status_panel0->text(), u(texts::status_save_cancelled));
        // After the cancel the subtitle still points into the temporary folder, so the next save
        // asks again.
        QVERIFY(w->workflow().subtitle().subtitle_file_path.startsWith(temp_folder()));

        // Into the temporary folder: refused.
        w->choose_save_path = [&](const QString &) { return temp_folder() + u("cena.srt"); };
        QVERIFY(!w->btnGuardarClick());
        QCOMPARE(w->status_panel0->text(), u(texts::status_save_in_temporary_refused));

        // The free name proposed.
        w->choose_save_path = [&](const QString &p) { return p; };
        QVERIFY(w->btnGuardarClick());
        // The user's file keeps its own bytes.
        QCOMPARE(file_text(beside), u("a file of the user\n"));
        QVERIFY(file_text(dir.filePath(u("cena (2).srt"))).contains(u("autocarro")));
        QVERIFY(w->windowTitle().endsWith(u("cena (2).srt")));
        QVERIFY(!w->workflow().modified());
    }

    void the_save_dialog_speaks_portuguese()
    {
        // Re-opens the same subtitle with a path inside the temporary folder and the same archive
        // source, so the save path for an archive copy is asked for.
        LoadedSubtitle changed = w->workflow().subtitle();
        changed.subtitle_file_path = temp_folder() + u("copia.srt");
        w->workflow().open(std::move(changed), w->workflow().archive_source());
        QStringList labels;
        // Fires once the dialog's own event loop runs; it reads the four labels, then rejects the
        // dialog so the call below returns.
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                for (auto l : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::Accept,
                               QFileDialog::Reject})
                    labels << d->labelText(l);
                d->reject();
            }
        });
        // A rejected dialog gives an empty path.
        const QString chosen = w->save_path_for_archive_copy();
        QVERIFY(chosen.isEmpty());
        QCOMPARE(labels, (QStringList{u(texts::open_dialog_look_in), u(texts::open_dialog_file_name),
                                      u(texts::save_dialog_accept), u(texts::open_dialog_reject)}));
    }

    // One row for each way an archive is refused; every row opens and corrects a first archive
    // before dropping the refused one.
    void a_refused_archive_keeps_the_window_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"chooser cancelled", "no subtitle inside", "damaged",
                                 "password-protected", "too large"})
            QTest::newRow(kind) << u(kind);
    }
    void a_refused_archive_keeps_the_window()
    {
        QFETCH(QString, kind);
        const QString zip = zip_with_entry(u("primeiro.zip"), u("primeiro.srt"));
        open_and_correct(zip);
        // An edit still in the editor, too.
        w->editor->set_stored_text(u("Vou apanhar o autocarro já."));

        const QString inner = dir.filePath(u("recusado"));
        QDir().mkpath(inner);
        const QString refused = dir.filePath(u("recusado.zip"));
        // dir persists between rows, so a zip left by an earlier row is removed first; zip would
        // otherwise add to it.
        QFile::remove(refused);
        if (kind == u("chooser cancelled")) {
            // Two subtitle entries make the entry chooser appear, and ChooserCancelled answers it
            // with -1.
            write_srt(QDir(inner).filePath(u("a.srt")), six_texts);
            write_srt(QDir(inner).filePath(u("b.srt")), six_texts);
            QVERIFY(make_zip(inner, refused, {u("a.srt"), u("b.srt")}));
        } else if (kind == u("no subtitle inside")) {
            QFile t(QDir(inner).filePath(u("leia.txt")));
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("nada\n");
            t.close();
            QVERIFY(make_zip(inner, refused, {u("leia.txt")}));
        } else if (kind == u("damaged")) {
            QFile t(refused);
            QVERIFY(t.open(QIODevice::WriteOnly));
            // A zip signature followed by 300 filler bytes, with no readable entry after it.
            t.write(QByteArray("PK\x03\x04", 4) + QByteArray(300, 'x'));
            t.close();
        } else if (kind == u("password-protected")) {
            write_srt(QDir(inner).filePath(u("a.srt")), six_texts);
            // The extra arguments pass a password to zip, so the entry is stored encrypted.
            QVERIFY(make_zip(inner, refused, {u("a.srt")}, {u("-P"), u("segredo")}));
        } else {
            QStringList many;
            // 6000 long cues, enough to make the row's archive too large to be accepted.
            for (int i = 0; i < 6000; ++i)
                many << QStringLiteral("Legenda comprida número %1, com texto de enchimento").arg(i);
            write_srt(QDir(inner).filePath(u("grande.srt")), many);
            QVERIFY(make_zip(inner, refused, {u("grande.srt")}));
        }

        // The edit in the editor is taken into the subtitle before the drop's open.
        QStringList texts_before = w->workflow().subtitle().subtitle_texts;
        // Row 0 is the one the editor shows, so its text is expected to carry the editor's edit.
        texts_before[0] = u("Vou apanhar o autocarro já.");
        const QString path_before = w->workflow().subtitle().subtitle_file_path;
        const int rows_before = w->lvErros->topLevelItemCount();
        const QString title_before = w->windowTitle();
        ChooserCancelled answers;
        answers.echo_to_stderr = false;
        // "Não" to the question about the unsaved edits: the open goes on, and is refused.
        answers.next_answer = UiServices::Answer::No;
        set_ui(&answers);
        w->handle_dropped_files({refused});
        // The quiet services are put back before the checks, so a failing check leaves no test
        // services in use.
        set_ui(&quiet);
        // Two messages: the question about saving, then the refusal of the archive.
        QCOMPARE(answers.messages.size(), 2);
        QVERIFY(answers.messages.first().endsWith(u("Guardar as alterações?")));

        QCOMPARE(w->workflow().subtitle().subtitle_texts, texts_before);
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, path_before);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 5);
        QCOMPARE(w->lvErros->topLevelItemCount(), rows_before);
        QCOMPARE(w->windowTitle(), title_before);
        QVERIFY(w->workflow().modified());
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_to_save_caption));
        QCOMPARE(w->editor->stored_text(), u("Vou apanhar o autocarro já."));
        QVERIFY(w->cmdExaminar->isEnabled());
        // Nothing was lost: the save writes the edit beside the first archive.
        QVERIFY(w->btnGuardarClick());
        QVERIFY(file_text(dir.filePath(u("primeiro.srt"))).contains(u("Vou apanhar o autocarro já.")));
        QDir(inner).removeRecursively();
        // The saved file is removed so the next row's save finds its name free rather than
        // proposing another.
        QFile::remove(dir.filePath(u("primeiro.srt")));
    }
};

QTEST_MAIN(TestArchiveSubtitle)
#include "test_archive_subtitle.moc"
