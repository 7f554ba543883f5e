// The correction workflow's rules without a window: what reaches the subtitle from the editor,
// when it counts as modified, when a subtitle left is re-checked, when a correction applies.
#include "analysis/error_row.h"
#include "ui/correction_workflow.h"

#include <QtTest>

using namespace corvelo;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

const QStringList three_texts = {u("Bom dia, Marta."), u("Apanhei o ônibus."), u("Até amanhã.")};

// A workflow with three subtitles open; `shown` in the editor unless 0 (detached).
void open_three(CorrectionWorkflow &flow, int shown)
{
    LoadedSubtitle &s = flow.subtitle_in_place();
    s.subtitle_texts = three_texts;
    s.subtitle_count_text = QString::number(three_texts.size());
    s.subtitle_encoding_name = QStringLiteral("ansi");
    if (shown > 0)
        flow.show_subtitle(shown, three_texts.at(shown - 1));
}

Tlinhas_erro brazilian_row(int line, int pos, const QString &word, const QString &sug)
{
    return {QString::number(line), position_format(pos), u("Palavras brasileiras: "), word, sug};
}

} // namespace

class TestCorrectionWorkflow : public QObject {
    Q_OBJECT
private slots:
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
        if (number != 0)
            flow.set_shown_number(number);
        QCOMPARE(flow.typed_unsaved(text), written);
        QCOMPARE(flow.write_back(text), written);
        QCOMPARE(flow.modified(), written);
        QStringList expected = three_texts;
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
        flow.detach_editor();
        QVERIFY(!flow.store_editor_text(u("Nada.")));
        QCOMPARE(flow.subtitle().subtitle_texts.at(2), u("Até logo."));
    }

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
        e.linha = error_line;
        flow.show_error(e);
        QCOMPARE(flow.error_in_editor(), applies);
    }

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
        const Tlinhas_erro other = brazilian_row(3, 1, u("Até"), u("Até"));
        flow.rows_in_place().rows = {brazilian_row(2, 11, u("ônibus"), u("autocarro")), other};
        flow.show_error(flow.rows().rows.first());
        flow.recheck(edited, nullptr, AnalysisOptions{});
        QCOMPARE(flow.subtitle().subtitle_texts.at(1), edited);
        QVERIFY(!flow.needs_recheck(edited));
        QCOMPARE(flow.shown_number(), 2);
        QStringList found;
        for (const Tlinhas_erro &r : flow.rows().rows)
            if (r.linha.toInt() == 2)
                found << QString::number(r.posicao.toInt());
        QCOMPARE(found, positions);
        // The rows of the other subtitles stay as they were.
        QCOMPARE(flow.rows().rows.last(), other);
        // Re-checking marks nothing: only a write-back does.
        QVERIFY(!flow.modified());
    }

    void a_detached_editor_is_never_written_by_the_recheck()
    {
        CorrectionWorkflow flow;
        open_three(flow, 2);
        flow.forget_editor();
        flow.rows_in_place().rows = {brazilian_row(2, 11, u("ônibus"), u("autocarro"))};
        flow.recheck(u("Outro texto."), nullptr, AnalysisOptions{});
        QCOMPARE(flow.subtitle().subtitle_texts, three_texts);
        QCOMPARE(flow.rows().rows.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCorrectionWorkflow)
#include "test_correction_workflow.moc"
