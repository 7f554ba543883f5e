// One sitting at the whole window, as a user works: open through "Seleccionar", "Examinar",
// corrections left by every way of moving (the buttons, the error list by mouse and by key,
// the subtitle list, the wheel, "Examinar" again), a hand edit, "Ignorar", a deleted subtitle,
// "Guardar"; then the file opened again. The saved file differs from the original in exactly
// the corrected words (and the deleted subtitle). Last, another file opened over an unsaved
// correction, the question answered each way. With CORVELO_SESSION_SHOTS naming a folder,
// the window is pictured there at each step and the saved files are copied there at the end.

#include "main_window_fixture.h"
#include "foundation/fixed_text.h"
#include "main_window_test_access.h"
#include "foundation/file_routines.h"
#include "subtitles/subtitle_texts.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QWheelEvent>

namespace {

const QStringList session_texts = {
    u("Bom dia. Apanhei o ônibus cedo."),
    u("Vi que a torcida comemorou|e pedi uma sopa."),
    u("O goleiro fala de esporte."),
    u("Sou usuário novo."),
    u("Vou de bonde para casa."),
    u("Esta legenda vai ser apagada."),
    u("A aeromoça sorriu."),
    u("Comprei um caminhão novo."),
    u("Lavei a xícara."),
    u("Fim da sessão."),
};

// What the user changes: the word in the file, and what it becomes ("a torcida comemorou"
// is corrected as a phrase, article and verb agreeing with the European noun).
const QList<QPair<QString, QString>> corrected_words = {
    {u("ônibus"), u("autocarro")}, {u("a"), u("os")}, {u("torcida"), u("adeptos")}, {u("comemorou"), u("festejaram")},   {u("usuário"), u("utilizador")},
    {u("esporte"), u("desporto")}, {u("goleiro"), u("guarda-redes")}, {u("bonde"), u("eléctrico")},
    {u("caminhão"), u("camião")},  {u("xícara"), u("chávena")},
};
const int deleted_cue = 6;

QStringList words_of(const QString &text)
{
    return text.split(QRegularExpression(u("[\\s|.,]+")), Qt::SkipEmptyParts);
}

// The text with every word made "w": what stays is the spacing, punctuation and line breaks.
QString skeleton_of(QString text)
{
    return text.replace(QRegularExpression(u("[^\\s|.,]+")), u("w"));
}

// The cues of a SubRip file: (time line, text with "|" between lines).
QList<QPair<QString, QString>> cues_of(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString all = QString::fromUtf8(f.readAll());
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    QList<QPair<QString, QString>> cues;
    for (const QString &block : all.split(u("\r\n\r\n"), Qt::SkipEmptyParts)) {
        QStringList lines = block.split(u("\r\n"), Qt::SkipEmptyParts);
        if (lines.size() < 3)
            continue;
        const QString time = lines.at(1);
        cues << qMakePair(time, lines.mid(2).join(u'|'));
    }
    return cues;
}

} // namespace

class TestWindowSession : public MainWindowTest {
    Q_OBJECT

    QTemporaryDir dir;
    QTemporaryDir data;
    int shot = 0;

    void picture(const char *step)
    {
        const QString folder = qEnvironmentVariable("CORVELO_SESSION_SHOTS");
        if (folder.isEmpty())
            return;
        QApplication::processEvents();
        w->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(++shot, 2, 10, QLatin1Char('0')).arg(u(step))));
    }
    // The saved file beside the pictures, for a check byte by byte against another build.
    void keep_saved(const QString &path)
    {
        const QString folder = qEnvironmentVariable("CORVELO_SESSION_SHOTS");
        if (!folder.isEmpty())
            QFile::copy(path, QDir(folder).filePath(QFileInfo(path).fileName()));
    }
    int row_of(const QString &word) const
    {
        for (int i = 0; i < inside(w).lvErros->topLevelItemCount(); ++i)
            if (inside(w).lvErros->topLevelItem(i)->text(3) == word)
                return i;
        return -1;
    }
    QPoint centre_of(QTreeWidget *list, int row)
    {
        QTreeWidgetItem *item = list->topLevelItem(row);
        list->scrollToItem(item);
        return list->visualItemRect(item).center();
    }
    void choose_suggestion(const QString &s)
    {
        const QList<QListWidgetItem *> found = inside(w).lstsugestoes->findItems(s, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(s));
        inside(w).lstsugestoes->scrollToItem(found.first());
        QTest::mouseClick(inside(w).lstsugestoes->viewport(), Qt::LeftButton, {},
                          inside(w).lstsugestoes->visualItemRect(found.first()).center());
    }
    void correct_by_button(const QString &s)
    {
        choose_suggestion(s);
        QVERIFY(inside(w).btnCorrigir->isEnabled());
        QTest::mouseClick(inside(w).btnCorrigir, Qt::LeftButton);
    }
    void correct_by_double_click(const QString &s)
    {
        const QList<QListWidgetItem *> found = inside(w).lstsugestoes->findItems(s, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(s));
        const QPoint at = inside(w).lstsugestoes->visualItemRect(found.first()).center();
        QTest::mouseClick(inside(w).lstsugestoes->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(inside(w).lstsugestoes->viewport(), Qt::LeftButton, {}, at);
    }
    void wheel(int delta)
    {
        QWidget *vp = inside(w).TntRichEdit1->viewport();
        QWheelEvent ev(QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &ev);
    }
    void examine()
    {
        examine_and_wait();
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
    }
    // "Seleccionar", then the file chosen in the open dialog.
    void open_through_the_dialog(const QString &file)
    {
        QTimer::singleShot(0, [file] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                if (auto *name = d->findChild<QLineEdit *>(u("fileNameEdit")))
                    name->setText(file);
                d->selectFile(file);
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            }
        });
        QTest::mouseClick(inside(w).btnSeleccionar, Qt::LeftButton);
    }

private slots:
    void init()
    {
        set_program_folder_override(data.path());
        open_window();
    }
    void cleanup()
    {
        close_window();
        set_program_folder_override(QString());
    }

    void a_whole_sitting_changes_exactly_the_corrected_words()
    {
        const QString file = write_srt(dir.filePath(u("sessao.srt")), session_texts);
        const QList<QPair<QString, QString>> original = cues_of(file);
        QFile original_file(file);
        QVERIFY(original_file.open(QIODevice::ReadOnly));
        const QByteArray original_bytes = original_file.readAll();
        original_file.close();
        QCOMPARE(original.size(), session_texts.size());
        inside(w).settings.backup_enabled = true;
        picture("inicio");

        open_through_the_dialog(file);
        QTRY_COMPARE(inside(w).lvEditorLegendas->topLevelItemCount(), 10);
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, file);
        examine();
        picture("examinado");

        // The first error, corrected with "Corrige"; "Próximo erro" leaves it.
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("ônibus"));
        correct_by_button(u("autocarro"));
        QTest::mouseClick(inside(w).cmbErro_proximo, Qt::LeftButton);
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("a torcida comemorou"));
        // A double click on the suggestion corrects (the option to move on is off).
        correct_by_double_click(u("os adeptos festejaram"));
        QCOMPARE(w->workflow().shown_number(), 2);
        picture("adeptos");

        // A double click in the error list leaves it for subtitle 4.
        const QPoint at = centre_of(inside(w).lvErros, row_of(u("usuário")));
        QTest::mouseClick(inside(w).lvErros->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(inside(w).lvErros->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("usuário"));
        correct_by_button(u("utilizador"));
        // "Erro anterior" goes back to subtitle 3.
        QTest::mouseClick(inside(w).cmbErro_anterior, Qt::LeftButton);
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("esporte"));
        correct_by_button(u("desporto"));
        // The keyboard in the error list: up from the row after it to "goleiro".
        QTest::mouseClick(inside(w).lvErros->viewport(), Qt::LeftButton, {}, centre_of(inside(w).lvErros, row_of(u("goleiro")) + 1));
        inside(w).lvErros->setFocus();
        QTest::keyClick(inside(w).lvErros, Qt::Key_Up);
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("goleiro"));
        QCOMPARE(inside(w).editor->selected_text(), u("goleiro"));
        correct_by_button(u("guarda-redes"));
        picture("guarda-redes");

        // The subtitle list, then a hand edit, then the wheel.
        QTest::mouseClick(inside(w).lvEditorLegendas->viewport(), Qt::LeftButton, {}, centre_of(inside(w).lvEditorLegendas, 4));
        QCOMPARE(w->workflow().shown_number(), 5);
        inside(w).editor->set_selection(7, 5);
        QCOMPARE(inside(w).editor->selected_text(), u("bonde"));
        // Typed key by key (the accented letter as the keyboard gives it, by its text).
        for (const QChar c : u("eléctrico"))
            QTest::sendKeyEvent(QTest::Click, inside(w).TntRichEdit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
        picture("a-mao");
        wheel(-120);
        QCOMPARE(w->workflow().shown_number(), 6);
        wheel(120);
        QCOMPARE(w->workflow().shown_number(), 5);
        QCOMPARE(inside(w).editor->stored_text(), u("Vou de eléctrico para casa."));

        // Subtitle 6 deleted from the list's pop-up.
        QTest::mouseClick(inside(w).lvEditorLegendas->viewport(), Qt::LeftButton, {}, centre_of(inside(w).lvEditorLegendas, 5));
        inside(w).Apagarselecionadas1->trigger();
        QCOMPARE(inside(w).lvEditorLegendas->topLevelItemCount(), 9);
        QCOMPARE(inside(w).lblTotalLinhas2->text(), u("9"));
        picture("apagada");

        // "Ignorar" on the error shown, then a correction of the next one.
        const QPoint ign = centre_of(inside(w).lvErros, row_of(u("aeromoça")));
        QTest::mouseClick(inside(w).lvErros->viewport(), Qt::LeftButton, {}, ign);
        QTest::mouseDClick(inside(w).lvErros->viewport(), Qt::LeftButton, {}, ign);
        QCOMPARE(w->workflow().shown_number(), 6);
        QTest::mouseClick(inside(w).btnIgnorar, Qt::LeftButton);
        QVERIFY(row_of(u("aeromoça")) < 0);
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("caminhão"));
        QCOMPARE(w->workflow().shown_number(), 7);
        correct_by_button(u("camião"));

        // "Examinar" again: the ignored error stays away, the last word is corrected.
        examine();
        QVERIFY(row_of(u("aeromoça")) < 0);
        QCOMPARE(w->workflow().shown_error().palavra_erro, u("xícara"));
        correct_by_double_click(u("chávena"));
        picture("antes-de-guardar");

        QTest::mouseClick(inside(w).btnGuardar, Qt::LeftButton);
        QVERIFY(!w->workflow().modified());
        QVERIFY(inside(w).status_panel0->text().contains(QDir::toNativeSeparators(file)));
        // The backup is the file as it was opened.
        QFile backup(file + to_qstring(subtitle_texts::backup_suffix));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), original_bytes);
        picture("guardado");

        // Opened again: the cues are the original ones less the deleted one, and within them
        // only the corrected words changed.
        open_through_the_dialog(file);
        QTRY_COMPARE(inside(w).lvEditorLegendas->topLevelItemCount(), 9);
        QVERIFY(!w->workflow().modified());
        picture("reaberto");
        const QList<QPair<QString, QString>> saved = cues_of(file);
        QCOMPARE(saved.size(), original.size() - 1);
        QList<QPair<QString, QString>> changes;
        for (int i = 0, j = 0; i < original.size(); ++i) {
            if (i + 1 == deleted_cue)
                continue;
            const auto &before = original.at(i);
            const auto &after = saved.at(j++);
            QCOMPARE(after.first, before.first);
            QCOMPARE(w->workflow().subtitle().subtitle_texts.at(j - 1), after.second);
            const QStringList a = words_of(before.second), b = words_of(after.second);
            QCOMPARE(a.size(), b.size());
            for (int k = 0; k < a.size(); ++k)
                if (a.at(k) != b.at(k))
                    changes << qMakePair(a.at(k), b.at(k));
            QCOMPARE(skeleton_of(after.second), skeleton_of(before.second));
        }
        QCOMPARE(changes.size(), corrected_words.size());
        for (const auto &c : corrected_words)
            QVERIFY2(changes.contains(c), qPrintable(c.first));
        QVERIFY(w->workflow().subtitle().subtitle_texts.contains(u("A aeromoça sorriu.")));

        // Another file opened over an unsaved correction, with the settings of a fresh
        // installation: the question comes each time, and each answer does what it says.
        QVERIFY(inside(w).settings.ask_to_save_on_close);
        QFile saved_file(file);
        QVERIFY(saved_file.open(QIODevice::ReadOnly));
        const QByteArray saved_bytes = saved_file.readAll();
        saved_file.close();
        const QString other = write_srt(dir.filePath(u("outra.srt")), six_texts);
        QFile other_file(other);
        QVERIFY(other_file.open(QIODevice::ReadOnly));
        const QByteArray other_bytes = other_file.readAll();
        other_file.close();
        auto type_over = [&](int cue, int start, int length, const QString &text) {
            QTest::mouseClick(inside(w).lvEditorLegendas->viewport(), Qt::LeftButton, {}, centre_of(inside(w).lvEditorLegendas, cue - 1));
            QCOMPARE(w->workflow().shown_number(), cue);
            inside(w).editor->set_selection(start, length);
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, inside(w).TntRichEdit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        auto bytes_of = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // The last subtitle, "Fim da sessão.", becomes "Final da sessão.".
        type_over(9, 0, 3, u("Final"));
        QVERIFY(inside(w).btnGuardar->isEnabled());
        picture("por-guardar");

        // "Cancelar": the window and both files as they were.
        quiet.messages.clear();
        quiet.next_answer = UiServices::Answer::Cancel;
        open_through_the_dialog(other);
        QApplication::processEvents(); // the dialog's chooser, armed for nothing
        QCOMPARE(quiet.messages.size(), 1);
        QVERIFY(quiet.messages.first().endsWith(u("Guardar as alterações?")));
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, file);
        QCOMPARE(inside(w).editor->stored_text(), u("Final da sessão."));
        QVERIFY(w->workflow().modified());
        QCOMPARE(bytes_of(file), saved_bytes);

        // "Não": the correction given up, the other file opened.
        quiet.next_answer = UiServices::Answer::No;
        open_through_the_dialog(other);
        QTRY_COMPARE(w->workflow().subtitle().subtitle_file_path, other);
        QVERIFY(!w->workflow().modified());
        QCOMPARE(bytes_of(file), saved_bytes);
        picture("outra");

        // "Sim" on a drop: the other file is saved with its correction, then the first opened.
        type_over(1, 0, 3, u("Olá"));
        quiet.messages.clear();
        quiet.next_answer = UiServices::Answer::Yes;
        w->handle_dropped_files({file});
        QCOMPARE(quiet.messages.size(), 1);
        QCOMPARE(w->workflow().subtitle().subtitle_file_path, file);
        QCOMPARE(inside(w).lvEditorLegendas->topLevelItemCount(), 9);
        QByteArray expected = other_bytes;
        expected.replace("Bom dia, Marta.", "Olá dia, Marta.");
        QCOMPARE(bytes_of(other), QByteArray("\xEF\xBB\xBF") + as_written(expected));
        QCOMPARE(bytes_of(other + to_qstring(subtitle_texts::backup_suffix)), other_bytes);
        QCOMPARE(bytes_of(file), saved_bytes);
        picture("fim");
        keep_saved(file);
        keep_saved(other);
    }
};

QTEST_MAIN(TestWindowSession)
#include "test_window_session.moc"
