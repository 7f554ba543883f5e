// The correction workflow's rules without a window: what reaches the subtitle from the editor,
// when it counts as modified, when a subtitle left is re-checked, when a correction applies,
// what deleting subtitles renumbers, where a save goes and what it gives, ignoring, and the
// remembered corrections.
#include "analysis/error_row.h"
#include "foundation/file_routines.h"
#include "ui/correction_workflow.h"

#include <QtTest>

using namespace corvelo;

namespace {

// Builds each QString from a UTF-8 literal, so accented texts such as "ônibus" or "Até" compare
// equal to the texts the workflow stores.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Subtitle n is at index n - 1. In subtitle 2, "Apanhei " and "o " take ten characters, so
// "ônibus" starts at position 11 when counted from 1, as the error rows below give it.
const QStringList three_texts = {u("Bom dia, Marta."), u("Apanhei o ônibus."), u("Até amanhã.")};

// A workflow with three subtitles open (read from `path`, or from `archive`); `shown` in the
// editor unless 0 (detached).
void open_three(CorrectionWorkflow &flow, int shown, const QString &path = QString(),
                const QString &archive = QString())
{
    // Fills every per-subtitle list with one entry for each text, so captions, times and texts
    // stay the same length, as the deletion test checks afterwards.
    LoadedSubtitle s;
    for (int i = 0; i < three_texts.size(); ++i) {
        s.row_captions << QString::number(i + 1);
        // For i = 0 this gives "00:00:00,000" to "00:00:01,500", and for i = 2 it gives
        // "00:00:04,000" to "00:00:05,500". The single digit holds only because there are three
        // subtitles.
        s.subtitle_start_times << QStringLiteral("00:00:0%1,000").arg(i * 2);
        s.subtitle_end_times << QStringLiteral("00:00:0%1,500").arg(i * 2 + 1);
    }
    s.subtitle_texts = three_texts;
    // The count text starts equal to the number of texts, and deleting subtitles has to keep it
    // equal.
    s.subtitle_count_text = QString::number(three_texts.size());
    s.subtitle_encoding = TextEncoding::Ansi;
    s.subtitle_extension = QStringLiteral("srt");
    s.subtitle_file_path = path;
    flow.open(std::move(s), archive);
    // The editor is given the stored text itself, so a shown subtitle starts with nothing unsaved.
    // With 0 no subtitle is shown and the editor stays detached.
    if (shown > 0)
        flow.show_subtitle(shown, three_texts.at(shown - 1));
}

// Builds an error row from its subtitle number, position, message, word and suggestion. The tests
// later read the position back with toInt, so they depend only on the number and not on how
// position_format writes it.
Tlinhas_erro brazilian_row(int line, int pos, const QString &word, const QString &sug)
{
    return {QString::number(line), position_format(pos), u("Palavras brasileiras: "), word, sug};
}

} // namespace

class TestCorrectionWorkflow : public QObject {
    Q_OBJECT
private slots:
    // A fresh workflow shows subtitle 1 but has no attached editor, so nothing can be written. Its
    // rows view points at the workflow's own subtitle texts, not at a separate list.
    void a_new_workflow_holds_nothing_to_write_back()
    {
        CorrectionWorkflow flow;
        QVERIFY(!flow.editor_attached());
        QVERIFY(!flow.modified());
        QCOMPARE(flow.shown_number(), 1);
        QVERIFY(!flow.write_back(u("texto")));
        QVERIFY(!flow.typed_unsaved(u("texto")));
        QVERIFY(flow.rows().subtitle_texts == &flow.subtitle().subtitle_texts);
    }

    // Numbers -1 and 4 lie outside the three subtitles, so both refuse the write. "|" is the
    // stored form of a line break, and a two-line text is written like any other edit.
    void write_back_data()
    {
        QTest::addColumn<int>("shown");    // 0: detached
        QTest::addColumn<int>("number");   // the shown number set afterwards (0: left)
        QTest::addColumn<QString>("text"); // the editor's text, stored form
        QTest::addColumn<bool>("written");
        QTest::newRow("an edit") << 2 << 0 << u("Apanhei o autocarro.") << true;
        QTest::newRow("two lines") << 2 << 0 << u("Apanhei|o autocarro.") << true;
        QTest::newRow("the same text") << 2 << 0 << three_texts.at(1) << false;
        QTest::newRow("detached editor") << 0 << 0 << u("Apanhei o autocarro.") << false;
        QTest::newRow("number before the list") << 2 << -1 << u("Outro.") << false;
        QTest::newRow("number past the list") << 2 << 4 << u("Outro.") << false;
    }
    void write_back()
    {
        QFETCH(int, shown);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(bool, written);
        CorrectionWorkflow flow;
        open_three(flow, shown);
        // Moves the shown number after the editor was attached, without giving the editor new
        // text. This checks that an out-of-range number blocks the write.
        if (number != 0)
            flow.set_shown_number(number);
        // typed_unsaved is asked before the write and must agree with the write's result. It
        // serves as a dry run of write_back.
        QCOMPARE(flow.typed_unsaved(text), written);
        QCOMPARE(flow.write_back(text), written);
        // The modified state comes only from an actual write. Writing an unchanged text leaves it
        // clear.
        QCOMPARE(flow.modified(), written);
        QStringList expected = three_texts;
        // Every written row shows subtitle 2, so only index 1 changes.
        if (written)
            expected[1] = text;
        QCOMPARE(flow.subtitle().subtitle_texts, expected);
        // Once written, the editor holds nothing the subtitle lacks.
        QVERIFY(!flow.typed_unsaved(text));
        QVERIFY(!flow.write_back(text));
    }

    void storing_before_a_save_keeps_the_modified_state_data()
    {
        QTest::addColumn<bool>("modified_before");
        QTest::newRow("unmodified") << false;
        QTest::newRow("modified") << true;
    }
    // store_editor_text copies the editor's text into the subtitle without changing the modified
    // state, which must stay as it was before the save. Only mark_saved clears it.
    void storing_before_a_save_keeps_the_modified_state()
    {
        QFETCH(bool, modified_before);
        CorrectionWorkflow flow;
        open_three(flow, 3);
        if (modified_before)
            flow.mark_modified();
        QVERIFY(flow.store_editor_text(u("Até logo.")));
        QCOMPARE(flow.subtitle().subtitle_texts.at(2), u("Até logo."));
        QCOMPARE(flow.modified(), modified_before);
        flow.mark_saved();
        QVERIFY(!flow.modified());
        // Once the editor is detached, storing is refused and the text stored earlier stays.
        flow.detach_editor();
        QVERIFY(!flow.store_editor_text(u("Nada.")));
        QCOMPARE(flow.subtitle().subtitle_texts.at(2), u("Até logo."));
    }

    // The error's subtitle is compared as a number, so "0002" matches subtitle 2. An empty line
    // number never matches, and neither does a detached editor or a different shown subtitle.
    void a_correction_applies_only_to_the_subtitle_of_the_error_data()
    {
        QTest::addColumn<int>("shown"); // 0: detached
        QTest::addColumn<QString>("error_line");
        QTest::addColumn<bool>("applies");
        QTest::newRow("its subtitle") << 2 << u("2") << true;
        QTest::newRow("a padded number") << 2 << u("0002") << true;
        QTest::newRow("another subtitle chosen in the list") << 3 << u("2") << false;
        QTest::newRow("detached editor") << 0 << u("2") << false;
        QTest::newRow("no error shown") << 2 << QString() << false;
    }
    void a_correction_applies_only_to_the_subtitle_of_the_error()
    {
        QFETCH(int, shown);
        QFETCH(QString, error_line);
        QFETCH(bool, applies);
        CorrectionWorkflow flow;
        open_three(flow, shown);
        Tlinhas_erro e = brazilian_row(2, 11, u("ônibus"), u("autocarro"));
        // Replaces only the subtitle number of the row, so the other cases keep the same word and
        // position.
        e.linha = error_line;
        flow.show_error(e);
        QCOMPARE(flow.error_in_editor(), applies);
    }

    // The edited text is compared with the text the rows were found in. Emptying the subtitle
    // counts as a change.
    void a_subtitle_left_is_rechecked_when_its_text_changed_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<bool>("needs");
        QTest::newRow("unchanged") << three_texts.at(1) << false;
        QTest::newRow("edited") << u("Apanhei o autocarro.") << true;
        QTest::newRow("emptied") << QString() << true;
    }
    void a_subtitle_left_is_rechecked_when_its_text_changed()
    {
        QFETCH(QString, edited);
        QFETCH(bool, needs);
        CorrectionWorkflow flow;
        open_three(flow, 2);
        QCOMPARE(flow.needs_recheck(edited), needs);
        // Written back, the text still differs from the one the rows were found in.
        flow.write_back(edited);
        QCOMPARE(flow.needs_recheck(edited), needs);
        // Re-checked, or taken as checked by a new analysis: nothing more to re-check.
        CorrectionWorkflow other;
        open_three(other, 2);
        other.take_as_checked(edited);
        QVERIFY(!other.needs_recheck(edited));
    }

    // Putting "Ontem " (six characters) ahead of the word moves it from 11 to 17. Correcting the
    // word leaves no row for subtitle 2, and an unchanged text keeps position 11.
    void the_recheck_follows_the_edit_of_the_shown_subtitle_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QStringList>("positions"); // of the rows of subtitle 2 afterwards
        QTest::newRow("word corrected") << u("Apanhei o autocarro.") << QStringList{};
        QTest::newRow("text inserted before") << u("Ontem apanhei o ônibus.") << QStringList{u("17")};
        QTest::newRow("unchanged") << three_texts.at(1) << QStringList{u("11")};
    }
    void the_recheck_follows_the_edit_of_the_shown_subtitle()
    {
        QFETCH(QString, edited);
        QFETCH(QStringList, positions);
        CorrectionWorkflow flow;
        open_three(flow, 2);
        // This row is for subtitle 3, and the recheck must return it unchanged and still last in
        // the list.
        const Tlinhas_erro other = brazilian_row(3, 1, u("Até"), u("Até"));
        flow.list_rows({brazilian_row(2, 11, u("ônibus"), u("autocarro")), other});
        flow.show_error(flow.rows().rows.first());
        // The recheck stores the edited text, treats it as checked and rebuilds the rows of
        // subtitle 2 only. It keeps subtitle 2 shown and does not set the modified state.
        flow.recheck(edited, nullptr, AnalysisOptions{});
        QCOMPARE(flow.subtitle().subtitle_texts.at(1), edited);
        QVERIFY(!flow.needs_recheck(edited));
        QCOMPARE(flow.shown_number(), 2);
        QStringList found;
        // Positions are gathered as plain integers, so the comparison does not depend on how
        // position_format writes them.
        for (const Tlinhas_erro &r : flow.rows().rows)
            if (r.linha.toInt() == 2)
                found << QString::number(r.posicao.toInt());
        QCOMPARE(found, positions);
        // The rows of the other subtitles stay as they were.
        QCOMPARE(flow.rows().rows.last(), other);
        // Re-checking marks nothing: only a write-back does.
        QVERIFY(!flow.modified());
    }

    // After forget_editor the recheck neither stores the text nor touches the rows.
    void a_detached_editor_is_never_written_by_the_recheck()
    {
        CorrectionWorkflow flow;
        open_three(flow, 2);
        flow.forget_editor();
        flow.list_rows({brazilian_row(2, 11, u("ônibus"), u("autocarro"))});
        flow.recheck(u("Outro texto."), nullptr, AnalysisOptions{});
        QCOMPARE(flow.subtitle().subtitle_texts, three_texts);
        QCOMPARE(flow.rows().rows.size(), 1);
    }

    // Chosen rows are indices from 0, highest first, while deleted numbers are subtitle numbers
    // counted from 1. Choosing all three deletes only 3 and 2, because one subtitle always
    // remains. The shown error on subtitle 3 then goes, leaving an empty line number.
    void deleting_subtitles_renumbers_what_is_left_data()
    {
        QTest::addColumn<QList<int>>("chosen");   // rows, highest first
        QTest::addColumn<QList<int>>("deleted");  // numbers, as before
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("row_lines"); // the error rows' subtitles after
        QTest::addColumn<QString>("shown_line");    // the error shown (on subtitle 3) after
        QTest::newRow("none") << QList<int>{} << QList<int>{} << three_texts
                              << QStringList{u("1"), u("2"), u("3")} << u("3");
        QTest::newRow("the middle one") << QList<int>{1} << QList<int>{2}
                                        << QStringList{three_texts.at(0), three_texts.at(2)}
                                        << QStringList{u("1"), u("2")} << u("2");
        QTest::newRow("the first two") << QList<int>{1, 0} << QList<int>{2, 1}
                                       << QStringList{three_texts.at(2)} << QStringList{u("1")}
                                       << u("1");
        QTest::newRow("all: the first is kept") << QList<int>{2, 1, 0} << QList<int>{3, 2}
                                                << QStringList{three_texts.at(0)}
                                                << QStringList{u("1")} << QString();
    }
    void deleting_subtitles_renumbers_what_is_left()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, deleted);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, row_lines);
        QFETCH(QString, shown_line);
        CorrectionWorkflow flow;
        open_three(flow, 2);
        // One row per subtitle. Deleting subtitle 2 drops its row and renumbers the row of
        // subtitle 3 to 2.
        flow.list_rows({brazilian_row(1, 1, u("Bom"), u("Bom")), brazilian_row(2, 11, u("ônibus"), u("autocarro")),
                        brazilian_row(3, 1, u("Até"), u("Até"))});
        // The shown error belongs to subtitle 3, so its line number must follow the same
        // renumbering as the list.
        flow.show_error(flow.rows().rows.last());
        QCOMPARE(flow.delete_subtitles(chosen), deleted);
        QCOMPARE(flow.subtitle().subtitle_texts, texts);
        // The times shrink together with the texts, keeping every per-subtitle list the same
        // length.
        QCOMPARE(flow.subtitle().subtitle_start_times.size(), texts.size());
        QCOMPARE(flow.subtitle().subtitle_count_text, QString::number(texts.size()));
        QStringList captions;
        for (int i = 1; i <= texts.size(); ++i)
            captions << QString::number(i);
        QCOMPARE(flow.subtitle().row_captions, captions);
        QStringList lines;
        for (const Tlinhas_erro &r : flow.rows().rows)
            lines << r.linha;
        QCOMPARE(lines, row_lines);
        QCOMPARE(flow.shown_error().linha, shown_line);
        // Deleting marks nothing by itself: the window marks the deletion.
        QVERIFY(!flow.modified());
    }

    // With an empty target, a plain file saves to its own path, while a subtitle from an archive
    // cancels. A target in the temporary folder gives InTemporaryFolder, and a name typed without
    // an extension gets ".srt".
    void a_save_goes_where_the_subtitle_can_stay_data()
    {
        QTest::addColumn<bool>("from_archive");
        QTest::addColumn<bool>("name_taken");  // a file of the subtitle's name beside the archive
        QTest::addColumn<QString>("target");   // "<beside>", "<temporary>" or a name in the folder
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("saved_name"); // the file written, in the folder
        QTest::newRow("a plain file") << false << false << QString() << int(CorrectionWorkflow::SaveKind::Saved)
                                      << u("filme.srt");
        QTest::newRow("a plain file in a missing folder")
            << false << false << u("<missing>") << int(CorrectionWorkflow::SaveKind::Failed) << QString();
        QTest::newRow("beside the archive") << true << false << u("<beside>")
                                            << int(CorrectionWorkflow::SaveKind::Saved) << u("filme.srt");
        QTest::newRow("no place chosen") << true << false << QString()
                                         << int(CorrectionWorkflow::SaveKind::Cancelled) << QString();
        QTest::newRow("into the temporary folder") << true << false << u("<temporary>")
                                                   << int(CorrectionWorkflow::SaveKind::InTemporaryFolder) << QString();
        QTest::newRow("a name without extension") << true << true << u("copia")
                                                  << int(CorrectionWorkflow::SaveKind::Saved) << u("copia.srt");
    }
    void a_save_goes_where_the_subtitle_can_stay()
    {
        QFETCH(bool, from_archive);
        QFETCH(bool, name_taken);
        QFETCH(QString, target);
        QFETCH(int, kind);
        QFETCH(QString, saved_name);
        QTemporaryDir dir;
        // Only the archive's path is used, to find the folder beside it. No archive file is
        // created.
        const QString archive = from_archive ? dir.filePath(u("pacote.zip")) : QString();
        // A subtitle from an archive lives in the temporary folder, while a plain one sits in the
        // test folder.
        QString path = from_archive ? temp_folder() + u("/filme.srt") : dir.filePath(u("filme.srt"));
        // The folder "sem/pasta" does not exist. With an empty target the save goes to the
        // subtitle's own path and fails.
        if (target == u("<missing>")) {
            path = dir.filePath(u("sem/pasta/filme.srt"));
            target.clear();
        }
        // An empty "filme.srt" beside the archive takes the name, so the offered place becomes
        // "filme (2).srt" and the user is asked.
        if (name_taken) {
            QFile taken(dir.filePath(u("filme.srt")));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        CorrectionWorkflow flow;
        open_three(flow, 2, path, archive);
        // The write gives the save some content and sets the modified state, which only a
        // successful save clears.
        QVERIFY(flow.write_back(u("Apanhei o autocarro.")));
        // Only a subtitle opened from an archive has to move out of the temporary folder.
        QCOMPARE(flow.must_move(), from_archive);
        if (from_archive) {
            // Beside the archive when that name is free; otherwise the user chooses from a
            // free name there.
            const CorrectionWorkflow::SavePlace place = flow.save_place();
            QCOMPARE(place.ask, name_taken);
            QCOMPARE(place.path, dir.filePath(name_taken ? u("filme (2).srt") : u("filme.srt")));
        }
        // Turns the placeholder targets into real paths. "<beside>" takes the offered place, so
        // that save succeeds whether or not the name was free.
        if (target == u("<beside>"))
            target = flow.save_place().path;
        else if (target == u("<temporary>"))
            target = temp_folder() + u("/copia.srt");
        else if (!target.isEmpty())
            target = dir.filePath(target);

        const CorrectionWorkflow::SaveResult result = flow.save(target, BackupOptions{});
        QCOMPARE(int(result.kind), kind);
        const bool saved = result.kind == CorrectionWorkflow::SaveKind::Saved;
        // Cancelled, Failed and InTemporaryFolder all leave the subtitle modified, and only Saved
        // clears it.
        QCOMPARE(flow.modified(), !saved);
        if (saved) {
            // After a save the subtitle's path is the file just written, including the ".srt"
            // added to "copia".
            QCOMPARE(flow.subtitle().subtitle_file_path, dir.filePath(saved_name));
            QFile written(dir.filePath(saved_name));
            QVERIFY(written.open(QIODevice::ReadOnly));
            QVERIFY(written.readAll().contains("Apanhei o autocarro."));
            // Moved out of the temporary folder, it stays where it went.
            QCOMPARE(result.moved, from_archive);
            // After the move the archive is forgotten, so a later save no longer needs a new
            // place.
            QVERIFY(flow.archive_source().isEmpty());
            QVERIFY(!flow.must_move());
        } else {
            // A save that did not succeed keeps both the subtitle's path and its archive.
            QCOMPARE(flow.subtitle().subtitle_file_path, path);
            QCOMPARE(flow.archive_source(), archive);
        }
    }

    void ignoring_a_word_removes_every_row_of_it()
    {
        CorrectionWorkflow flow;
        open_three(flow, 2);
        flow.list_rows({brazilian_row(1, 1, u("ônibus"), u("autocarro")), brazilian_row(2, 1, u("Até"), u("Até")),
                        brazilian_row(2, 11, u("ônibus"), u("autocarro"))});
        // The removed rows come back as indices, highest first. Rows 0 and 2 hold "ônibus" even
        // though they are in different subtitles.
        QCOMPARE(flow.ignore_word(u("ônibus")), (QList<int>{2, 0}));
        QCOMPARE(flow.rows().rows.size(), 1);
        QCOMPARE(flow.rows().rows.first().palavra_erro, u("Até"));
        QVERIFY(flow.ignored_words().contains(u("ônibus")));
        // A row that does not exist is neither stored nor removed.
        QVERIFY(!flow.ignore_error(5, nullptr));
        QCOMPARE(flow.rows().rows.size(), 1);
    }

    // Lookup ignores case, so "voce" finds the corrections of both "Voce" and "VOCE" in the order
    // they were remembered. "você" differs by its accent and finds none. The words themselves are
    // kept as written, in insertion order.
    void remembered_corrections_apply_to_the_word_in_any_case()
    {
        CorrectionWorkflow flow;
        flow.remember_auto_correction(u("Voce"), u("Você"));
        flow.remember_auto_correction(u("onibus"), u("autocarro"));
        flow.remember_auto_correction(u("VOCE"), u("VOCÊ"));
        QCOMPARE(flow.auto_corrections_for(u("voce")), (QStringList{u("Você"), u("VOCÊ")}));
        QVERIFY(flow.auto_corrections_for(u("você")).isEmpty());
        QCOMPARE(flow.auto_correction_words(), (QStringList{u("Voce"), u("onibus"), u("VOCE")}));
    }
};

// Runs the tests without a window, since the workflow needs no widget.
QTEST_GUILESS_MAIN(TestCorrectionWorkflow)
#include "test_correction_workflow.moc"
