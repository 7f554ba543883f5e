// The analysis run on small subtitles built here: the database search with its forms and
// exception tests, the counted words and the verdict, the detectors' order and texts, stop,
// faults, dictionary and replay modes, and the quiet report.
#include "analysis/analysis_run.h"
#include "analysis/analysis_texts.h"
#include "database/context_phrases.h"
#include "database/database_texts.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/scan_text.h"

#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace corvelo;

namespace {

// As verdict_from_counted_words shows, entries with br_msg count toward verdict_count_b and those
// with other_msg toward verdict_count_a; br_msg is reported as "Palavras brasileiras: ".
const QString br_msg = to_qstring(texts::brazilian_words_message);
const QString other_msg = to_qstring(texts::other_language_message);

// One time pair and caption per text; the count text is the number of texts, and it also sets how
// wide line numbers are padded (12 texts give two digits).
LoadedSubtitle make_subtitle(const QStringList &texts_)
{
    LoadedSubtitle s;
    s.subtitle_texts = texts_;
    for (int i = 0; i < texts_.size(); ++i) {
        s.subtitle_start_times << QStringLiteral("00:00:01,000");
        s.subtitle_end_times << QStringLiteral("00:00:02,000");
        s.row_captions << QString::number(i + 1);
    }
    s.subtitle_count_text = QString::number(texts_.size());
    s.subtitle_encoding = TextEncoding::Ansi;
    return s;
}

// Keeps error_database_count equal to the number of entries.
ErrorDatabase make_database(const QVector<TlstLegendas> &entries)
{
    ErrorDatabase db;
    db.error_database = entries;
    db.error_database_count = int(entries.size());
    return db;
}

// The job holds the addresses of the subtitle, database, rows, stop flag and table, so a Run must
// stay where it is built; the atomic member already keeps it from being copied or moved.
struct Run {
    LoadedSubtitle subtitle;
    ErrorDatabase database;
    ErrorRows rows;
    AnalysisJob job;
    std::atomic<bool> stop{false};
    DetectorTable table; // empty: no detector unless a test puts one in

    Run(const QStringList &texts_, const QVector<TlstLegendas> &entries)
        : subtitle(make_subtitle(texts_)), database(make_database(entries))
    {
        rows.subtitle_texts = &subtitle.subtitle_texts;
        job.subtitle = &subtitle;
        job.database = &database;
        job.rows = &rows;
        job.stop = &stop;
        job.detectors = &table;
        // No exception callbacks to begin with; tests that need them set them on job.exceptions.
        job.exceptions = {};
    }
    // Each call reruns the same job on the same rows object; outside replay mode a run starts from
    // no rows (see replay_mode_keeps_the_rows).
    AnalysisResult go(const AnalysisHooks &hooks = {}) { return run_analysis(job, hooks); }
    QStringList row_texts() const
    {
        QStringList out;
        // Fields in the order line, place, message, word, suggestion.
        for (const Tlinhas_erro &r : rows.rows)
            out << QStringList{r.linha, r.posicao, r.mensagem_erro, r.palavra_erro, r.sugestao}.join(u'|');
        return out;
    }
};

QString pos(int p) { return position_format(p); }

} // namespace

class TestAnalysisRun : public QObject {
    Q_OBJECT
private slots:

    // "voce" twice in one subtitle: two rows, one counted word, message with its blank.
    void word_found_twice_is_counted_once()
    {
        // The lower form finds "voce" at places 1 and 12. Both become rows, but they are one
        // distinct word, so verdict_count_b is 1 while match_count counts both.
        Run r({QStringLiteral("Voce sabe, voce sabe."), QStringLiteral("Sim.")},
              {{QStringLiteral("você"), br_msg, QStringLiteral("voce")}});
        const AnalysisResult res = r.go();
        QCOMPARE(res.end, RunEnd::Finished);
        QCOMPARE(r.row_texts(),
                 (QStringList{"1|" + pos(1) + "|Palavras brasileiras: |voce|você",
                              "1|" + pos(12) + "|Palavras brasileiras: |voce|você"}));
        QCOMPARE(res.verdict_count_b, 1);
        QCOMPARE(res.match_count, 2);
        QCOMPARE(res.verdict.text, to_qstring(texts::verdict_prefix)
                                       + to_qstring(texts::verdict_some_brazilian));
    }

    void verdict_from_counted_words_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("a");
        QTest::addColumn<bool>("one_dropped");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("red");
        // Each row gives the counts, the expected verdict and whether it is red: 8 against 7 reads
        // as Brazilian in red, 8 against 8 only as some Brazilian, and 0 against 8 as the
        // other-language verdict in red.
        QTest::newRow("b8 a7") << 8 << 7 << false << texts::verdict_brazilian << true;
        QTest::newRow("b8 a8") << 8 << 8 << false << texts::verdict_some_brazilian << false;
        QTest::newRow("b0 a8") << 0 << 8 << false << texts::verdict_other_language << true;
        QTest::newRow("one dropped match") << 0 << 0 << true << texts::verdict_no_brazilian << false;
        QTest::newRow("none") << 0 << 0 << false << texts::verdict_nothing_found << false;
    }
    // Distinct words in separate subtitles, each written twice: only distinct words count.
    void verdict_from_counted_words()
    {
        QFETCH(int, b);
        QFETCH(int, a);
        QFETCH(bool, one_dropped);
        QFETCH(QString, verdict);
        QFETCH(bool, red);
        QVector<TlstLegendas> entries;
        QStringList subs;
        for (int i = 0; i < b; ++i) {
            // Words "bra", "brb" and so on stay distinct, and each is written twice in its own
            // subtitle, so counting matches rather than words would double the count.
            const QString w = QStringLiteral("br%1").arg(QChar(u'a' + i));
            entries << TlstLegendas{QStringLiteral("pt"), br_msg, w};
            subs << w + u' ' + w;
        }
        for (int i = 0; i < a; ++i) {
            const QString w = QStringLiteral("es%1").arg(QChar(u'a' + i));
            entries << TlstLegendas{QString(), other_msg, w};
            subs << w;
        }
        if (one_dropped) {
            // The place already reads as the suggestion with a sentence capital.
            entries << TlstLegendas{QStringLiteral("facto"), QStringLiteral("Erro:"), QStringLiteral("facto")};
            subs << QStringLiteral("Facto.");
        }
        // A subtitle with no match in every run.
        subs << QStringLiteral("nada");
        Run r(subs, entries);
        const AnalysisResult res = r.go();
        QCOMPARE(res.verdict_count_b, b);
        QCOMPARE(res.verdict_count_a, a);
        QCOMPARE(res.verdict.text, to_qstring(texts::verdict_prefix) + verdict);
        QCOMPARE(res.verdict.colour == VerdictColour::Red, red);
        // The dropped match still counts in match_count but lists no row.
        if (one_dropped) {
            QCOMPARE(res.match_count, 1);
            QVERIFY(r.rows.rows.isEmpty());
        }
    }

    // Dropped by the context test: no row, not counted, but M grows and the quiet report
    // holds it. Dropped by an earlier test: no row, but counted.
    void dropped_matches_count_as_the_tests_say()
    {
        Run r({QStringLiteral("o trem chegou"), QStringLiteral("TREM"), QStringLiteral("Trem")},
              {{QStringLiteral("comboio"), br_msg, QStringLiteral("trem")}});
        r.job.quiet_mode = true;
        int context_calls = 0;
        // Only the first subtitle's match, at place 3, is in an allowed context.
        r.job.exceptions.word_has_allowed_context = [&](const QString &matched, const QString &line, int p) {
            ++context_calls;
            return line == QLatin1String("o trem chegou") && matched == QLatin1String("trem") && p == 3;
        };
        // The builtin exception drops the "TREM" of subtitle 2 before the context test is asked,
        // which is why that test is called twice, not three times.
        r.job.exceptions.is_builtin_exception_word = [](const QString &m) { return m == QLatin1String("TREM"); };
        const AnalysisResult res = r.go();
        // Three matches in all: one dropped by context, one by the builtin exception, and one
        // listed from subtitle 3.
        QCOMPARE(res.match_count, 3);
        QCOMPARE(context_calls, 2); // not asked for the match an earlier test dropped
        QCOMPARE(r.row_texts(), QStringList{"3|" + pos(1) + "|Palavras brasileiras: |trem|comboio"});
        QCOMPARE(res.verdict_count_b, 1); // counted through the builtin-exception drop / the row
        QCOMPARE(res.quiet_match_lines.size(), 3);
        QCOMPARE(res.quiet_match_lines.at(0),
                 quiet_match_line("1", pos(3), "Palavras brasileiras: ", "trem", "comboio"));
        // A quiet line ends with the suggestion marker and then the suggestion.
        QVERIFY(res.quiet_match_lines.at(0).endsWith(QString::fromUtf16(log_suggestion_marker) + "comboio"));
    }

    // A message without a colon is reported with one blank at every match, not one more blank
    // at each further match in the same subtitle.
    void message_rule_is_the_same_at_every_match()
    {
        // Three matches in the first subtitle and one in the second give four rows, each with one
        // blank added to "Erro".
        Run r({QStringLiteral("a a a"), QStringLiteral("a")}, {{QStringLiteral("b"), QStringLiteral("Erro"), QStringLiteral("a")}});
        r.go();
        QCOMPARE(r.rows.rows.size(), 4);
        for (const Tlinhas_erro &row : r.rows.rows)
            QCOMPARE(row.mensagem_erro, QStringLiteral("Erro "));
    }

    // The run's own exception tests are those of the error database: a key word after one of
    // its allowed phrases is no error, and is not counted.
    void default_exceptions_use_the_context_phrases()
    {
        const ContextTables &tables = ContextTables::instance();
        QVERIFY(!tables.before().isEmpty());
        // Takes the first phrase of the first entry in the 'before' table, whatever the table
        // holds, and puts the key word one blank after it.
        const ContextTables::Entry &e = tables.before().first();
        QVERIFY(!e.phrases.isEmpty());
        const QString line = e.phrases.first() + u' ' + e.key;
        // In 1-based places the key starts at the phrase length plus 2: a 3-letter phrase puts it
        // at 5.
        QVERIFY(word_has_allowed_context(e.key, line, int(e.phrases.first().size()) + 2));
        Run r({line, e.key}, {{QStringLiteral("x"), br_msg, e.key}});
        r.job.exceptions = default_match_exceptions();
        const AnalysisResult res = r.go();
        // Both subtitles match, but only the second, which lacks the phrase, lists a row.
        QCOMPARE(res.match_count, 2);
        QCOMPARE(r.rows.rows.size(), 1);
        QCOMPARE(r.rows.rows[0].linha, QStringLiteral("2"));
    }

    void only_the_context_drop_keeps_the_word_uncounted()
    {
        Run r({QStringLiteral("o trem chegou")}, {{QStringLiteral("comboio"), br_msg, QStringLiteral("trem")}});
        // The context test says yes to everything, so the one match is dropped and, unlike the
        // builtin-exception drop, leaves verdict_count_b at 0.
        r.job.exceptions.word_has_allowed_context = [](const QString &, const QString &, int) { return true; };
        const AnalysisResult res = r.go();
        QCOMPARE(res.match_count, 1);
        QCOMPARE(res.verdict_count_b, 0);
        QVERIFY(r.rows.rows.isEmpty());
        QCOMPARE(res.verdict.text, to_qstring(texts::verdict_prefix) + to_qstring(texts::verdict_no_brazilian));
    }

    void tags_and_forms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<bool>("curly");
        QTest::addColumn<bool>("angle");
        QTest::addColumn<QStringList>("positions");
        // The tag is nine characters, so once it is blanked "voce" starts at 10; when it is kept,
        // the "}" before "voce" stops the blank-bounded match.
        QTest::newRow("curly tag blanked") << "{\\c&HFF&}voce sabe" << "voce" << true << false << QStringList{pos(10)};
        QTest::newRow("curly tag kept") << "{\\c&HFF&}voce sabe" << "voce" << false << false << QStringList{};
        // The italic token is blanked even with curly tags kept: its five characters put "voce" at
        // 6.
        QTest::newRow("italic token") << "{\\i1}voce{\\i0} sabe" << "voce" << false << false << QStringList{pos(6)};
        // "Ok " and the 16-character opening tag put "voce" at 20.
        QTest::newRow("angle tag blanked") << "Ok <font color=red>voce</font>" << "voce" << false << true << QStringList{pos(20)};
        // An entry with a capital matches only in the cased form, so text in small letters gives
        // nothing.
        QTest::newRow("capital entry, capital text") << "Vi o Trem." << "Trem" << false << false << QStringList{pos(6)};
        QTest::newRow("capital entry, small text") << "vi o trem." << "Trem" << false << false << QStringList{};
        // '|' reads as a blank in the forms, so the phrase spans the line break.
        QTest::newRow("line break inside a phrase") << "de|facto" << "de facto" << false << false << QStringList{pos(1)};
        // The punctuation form keeps the "..." after the word, so "sim..." matches.
        QTest::newRow("punctuation form") << "Sim... ok" << "sim..." << false << false << QStringList{pos(1)};
        // With the apostrophe blanked in the lower form, "agua" stands alone at 3.
        QTest::newRow("apostrophe blanked in the lower form") << "d'agua" << "agua" << false << false << QStringList{pos(3)};
    }
    void tags_and_forms()
    {
        QFETCH(QString, text);
        QFETCH(QString, erro);
        QFETCH(bool, curly);
        QFETCH(bool, angle);
        QFETCH(QStringList, positions);
        // A message with a colon; only the places of the listed rows are compared.
        Run r({text}, {{QStringLiteral("x"), QStringLiteral("Erro:"), erro}});
        r.job.options.ignore_curly_tags = curly;
        r.job.options.ignore_angle_tags = angle;
        r.go();
        QStringList got;
        for (const Tlinhas_erro &row : r.rows.rows)
            got << row.posicao;
        QCOMPARE(got, positions);
    }

    // Each search form is " " + the blanked text + " ": the cased one as blanked, the lower one
    // in locale_lower_keep_length's small letters (apostrophes blanked in database mode), the
    // punctuation one blanked with the sentence punctuation kept, in small letters.
    void search_forms_are_the_blanked_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Olá, Mundo! Está TUDO bem?");
        QTest::newRow("apostrophes and stops") << QStringLiteral("D'Água: sim... 'ok'|Não; (já) [x] «y» ¡z! a/b");
        QTest::newRow("markup token") << QStringLiteral("<i>Vê</i> {\\i1}ISTO{\\i0} <b>");
        QTest::newRow("beyond Latin-1") << QStringLiteral("\u2018Ω\u2019 ΣΑΣ \u201cÇÃO\u201d İ \U0001D400x");
        QTest::newRow("controls and tabs") << QStringLiteral("a\tB\u00A0C\u00ADd\u00FF\u0178");
        QTest::newRow("empty") << QString();
    }
    void search_forms_are_the_blanked_text()
    {
        QFETCH(QString, text);
        // Every encoding and both modes, since the lower form blanks apostrophes only in database
        // mode.
        for (TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::None}) {
            for (bool database_mode : {false, true}) {
                const SearchForms f = build_search_forms(text, encoding, database_mode);
                const QString plain = blank_punctuation_for_scan(text, false, encoding);
                QString lower = locale_lower_keep_length(plain);
                if (database_mode)
                    lower.replace(u'\'', u' ');
                QCOMPARE(f.cased, u' ' + plain + u' ');
                QCOMPARE(f.lower, u' ' + lower + u' ');
                QCOMPARE(f.punct, u' ' + locale_lower_keep_length(blank_punctuation_for_scan(text, true, encoding)) + u' ');
            }
        }
    }

    // Small letters one unit for one unit: capitals of every script, the rest as it is ("İ",
    // whose small letter takes two units, stays).
    void small_letters_keep_the_length()
    {
        QCOMPARE(locale_lower_keep_length(QStringLiteral("ÁRVORE Ça ΣΑΣ İ")), QStringLiteral("árvore ça σασ İ"));
        const QString small = QStringLiteral("já está");
        QCOMPARE(locale_lower_keep_length(small), small);
        // The surrogate pair is left as it is, while the plain capital after it becomes small.
        const QString surrogates = QStringLiteral("\U0001D400A");
        QCOMPARE(locale_lower_keep_length(surrogates), QStringLiteral("\U0001D400a"));
        QCOMPARE(locale_lower_keep_length(QString()), QString());
    }

    // The matched text is read where the stored text has the word; "|" reads as a blank, so a
    // place that already reads as the suggestion is dropped (here by the row model).
    void matched_text_reads_line_break_as_blank()
    {
        // With '|' read as a blank, the matched text is "De facto". It differs from the suggestion
        // only by its capital, so it is dropped, while match_count still counts it.
        Run r({QStringLiteral("De|facto")}, {{QStringLiteral("de facto"), QStringLiteral("Erro:"), QStringLiteral("de facto")}});
        const AnalysisResult res = r.go();
        QCOMPARE(res.match_count, 1);
        QVERIFY(r.rows.rows.isEmpty()); // only its first letter differs
    }

    void line_numbers_are_padded()
    {
        QStringList subs;
        for (int i = 0; i < 12; ++i)
            subs << QStringLiteral("nada");
        // Subtitle 11 of 12: the count text "12" has two digits, so the line reads "11" with
        // nothing to pad.
        subs[10] = QStringLiteral("voce");
        Run r(subs, {{QStringLiteral("tu"), br_msg, QStringLiteral("voce")}});
        r.go();
        QCOMPARE(r.rows.rows.size(), 1);
        QCOMPARE(r.rows.rows[0].linha, QStringLiteral("11"));
        Run r2({QStringLiteral("voce"), "a", "b", "c", "d"}, {{QStringLiteral("tu"), br_msg, QStringLiteral("voce")}});
        r2.subtitle.subtitle_count_text = QStringLiteral("1234");
        r2.go();
        QCOMPARE(r2.rows.rows[0].linha, QStringLiteral("0001"));
    }

    // A stop set while subtitle 10 is searched: rows of 1 to 10 stay, no verdict, no
    // post-pass, no sorting, no report.
    void stop_at_subtitle_ten()
    {
        QStringList subs;
        // Two matches per subtitle, so a stop after subtitle 10 leaves 20 rows.
        for (int i = 1; i <= 20; ++i)
            subs << QStringLiteral("voce %1 voce").arg(i);
        Run r(subs, {{QStringLiteral("tu"), br_msg, QStringLiteral("voce")}});
        bool post_pass = false, sorted = false, finished = false;
        r.table.detect_other_errors = [&](PostPassContext &) { post_pass = true; };
        QTemporaryDir dir;
        r.job.quiet_mode = true;
        r.job.quiet_report_file = dir.filePath("r.txt");
        AnalysisHooks hooks;
        // The hook sets the stop while subtitle 10 is on; the run ends before subtitle 11, which
        // it reports as stopped_at.
        hooks.progress = [&](int j) { if (j == 10) r.stop = true; };
        hooks.sort_and_merge = [&] { sorted = true; };
        hooks.finished = [&](const AnalysisResult &) { finished = true; };
        const AnalysisResult res = r.go(hooks);
        QCOMPARE(res.end, RunEnd::Stopped);
        QCOMPARE(res.stopped_at, 11);
        QCOMPARE(r.rows.rows.size(), 20);
        QCOMPARE(r.rows.rows.last().linha, QStringLiteral("10"));
        QVERIFY(res.verdict.text.isEmpty());
        // The post-pass, the sort hook and the finished hook are all skipped on a stop, and even
        // quiet mode writes no file.
        QVERIFY(!post_pass && !sorted && !finished);
        QVERIFY(!QFile::exists(r.job.quiet_report_file));
    }

    // The detectors run in their fixed order, each when its box is ticked, with its text.
    void detectors_in_order_with_their_texts()
    {
        // Tags, a sentence stop, a colon and a line break, so the three texts handed to the steps
        // differ.
        const QString stored = QStringLiteral("Olá {\\i1}Sr. A:|b<i>x</i>");
        Run r({stored}, {});
        r.job.options.ignore_curly_tags = true;
        r.job.options.ignore_angle_tags = true;
        QStringList calls;
        // Every step logs its index, the line number and the text it was given.
        for (std::size_t s = 0; s < detector_step::Count; ++s)
            r.table.steps[s] = [&calls, s](DetectorContext &ctx, const QString &linha) {
                calls << QStringLiteral("%1:%2:%3").arg(s).arg(ctx.nr_linha, linha);
            };
        AnalysisOptions &o = r.job.options;
        o.chkEspacosDesnecessarios = o.chkErrosOCR = o.chkTraduAuto = o.chkLineDetect = true;
        o.chkRemoverEspacosEntreNr = o.chkNrMisturadosLetras = o.chkAcentosErrados = true;
        o.chkSubstituirPeliculas = o.cbErrosPercent = true;
        r.go();
        // With both tag kinds ignored, {\i1} becomes five blanks, <i> three and </i> four, so the
        // length stays that of the stored text.
        const QString t = QStringLiteral("Olá      Sr. A:|b   x    ");
        // As t, with '.' and ':' also blanked, while case and '|' stay.
        const QString n = QStringLiteral("Olá      Sr  A |b   x    ");
        // Steps 0 to 2 get the stored text, 3 to 6 the tag-blanked one, and 7 to 9 the one with
        // punctuation blanked too.
        QCOMPARE(calls, (QStringList{"0:1:" + stored, "1:1:" + stored, "2:1:" + stored, "3:1:" + t,
                                     "4:1:" + t, "5:1:" + t, "6:1:" + t, "7:1:" + n, "8:1:" + n,
                                     "9:1:" + n}));
        // Only the ticked ones: chkErrosOCR drives two steps.
        calls.clear();
        o = AnalysisOptions();
        o.chkErrosOCR = true;
        r.go();
        QCOMPARE(calls.size(), 2);
        // chkErrosOCR drives steps 1 and 4, in that order.
        QVERIFY(calls[0].startsWith("1:") && calls[1].startsWith("4:"));
    }

    // A fault in a detector ends the run: no verdict, no post-pass, no report.
    void fault_ends_the_run()
    {
        Run r({QStringLiteral("voce"), QStringLiteral("voce")}, {{QStringLiteral("tu"), br_msg, QStringLiteral("voce")}});
        r.job.options.chkLineDetect = true;
        int seen = 0;
        // The first call lists one row; the second throws.
        r.table.steps[detector_step::MaisDeDuasLinhas] = [&](DetectorContext &ctx, const QString &) {
            if (++seen == 2)
                throw std::runtime_error("detector fault");
            ctx.rows.add_error_row(ctx.nr_linha, position_format(0), "Mais de 2 linhas", "", "");
        };
        bool post_pass = false;
        r.table.detect_other_errors = [&](PostPassContext &) { post_pass = true; };
        QTemporaryDir dir;
        r.job.quiet_mode = true;
        r.job.quiet_report_file = dir.filePath("r.txt");
        const AnalysisResult res = r.go();
        QCOMPARE(res.end, RunEnd::Failed);
        QCOMPARE(res.failure, QStringLiteral("detector fault"));
        QVERIFY(res.verdict.text.isEmpty());
        QVERIFY(!post_pass);
        QVERIFY(!QFile::exists(r.job.quiet_report_file));
        // Subtitle 1 gives a database row and a detector row. Subtitle 2's database row is listed
        // before its detector throws, which makes 3.
        QCOMPARE(r.rows.rows.size(), 3); // the rows found so far stay
    }

    void post_pass_runs_between_verdict_and_sort()
    {
        Run r({QStringLiteral("b voce"), QStringLiteral("a")}, {{QStringLiteral("tu"), br_msg, QStringLiteral("voce")}});
        QStringList order;
        r.job.post_pass_options.chkOutrosErros = true;
        r.table.detect_other_errors = [&](PostPassContext &ctx) {
            QVERIFY(ctx.options.chkOutrosErros);
            order << "post";
            ctx.rows.add_error_row("1", position_format(1), "Outros:", "b", "");
        };
        AnalysisHooks hooks;
        hooks.verdict_ready = [&](const Verdict &) { order << "verdict"; };
        hooks.finished = [&](const AnalysisResult &res) {
            order << "finished";
            // row_count at the end holds the database row and the post-pass row.
            QCOMPARE(res.row_count, 2);
        };
        r.go(hooks);
        QCOMPARE(order, (QStringList{"post", "verdict", "finished"}));
        // sorted by line and position: the post-pass row comes first
        QCOMPARE(r.rows.rows[0].palavra_erro, QStringLiteral("b"));
        // The error log is left in sorted order too.
        QVERIFY(std::is_sorted(r.rows.error_log.begin(), r.rows.error_log.end()));
    }

    void dictionary_mode_replaces_search_and_detectors()
    {
        Run r({QStringLiteral("Voce, sabe")}, {{QStringLiteral("tu"), br_msg, QStringLiteral("voce")}});
        r.job.options.chkDicionario = true;
        r.job.options.chkLineDetect = true;
        r.job.dictionary_verdict_text = QStringLiteral("Carregadas 10 palavras");
        bool detector = false;
        QStringList dict;
        r.table.steps[detector_step::MaisDeDuasLinhas] = [&](DetectorContext &, const QString &) { detector = true; };
        // In dictionary mode each line goes to this step with its cased form and its stored text.
        // The comma becomes a blank and the form keeps its outer blanks, as " Voce  sabe " shows.
        r.table.check_line_against_dictionary = [&](DetectorContext &ctx, const QString &cased, const QString &stored) {
            dict << ctx.nr_linha + u'|' + cased + u'|' + stored;
        };
        const AnalysisResult res = r.go();
        QVERIFY(!detector);
        QVERIFY(r.rows.rows.isEmpty());
        QCOMPARE(dict, QStringList{"1| Voce  sabe |Voce, sabe"});
        QCOMPARE(res.verdict.text, QStringLiteral("Carregadas 10 palavras"));
        // The verdict is the dictionary text in blue, and no database match is counted.
        QCOMPARE(res.verdict.colour, VerdictColour::Blue);
        QCOMPARE(res.match_count, 0);
    }

    void replay_mode_keeps_the_rows()
    {
        Run r({QStringLiteral("voce")}, {{QStringLiteral("tu"), br_msg, QStringLiteral("voce")}});
        // A row at the same place and with the same word as the one the run will find.
        r.rows.add_error_row("1", position_format(1), "Outro: ", "voce", "vós");
        r.job.replay_mode = true;
        r.go();
        QCOMPARE(r.rows.rows.size(), 1); // merged into the old row of the same place and word
        // The merge appends the new suggestion after the old one, with ", " between them.
        QCOMPARE(r.rows.rows[0].sugestao, QStringLiteral("vós, tu"));
        r.job.replay_mode = false;
        // Outside replay mode the old rows go, leaving only the new row.
        r.go();
        QCOMPARE(r.rows.rows.size(), 1);
        QCOMPARE(r.rows.rows[0].sugestao, QStringLiteral("tu"));
    }

    // A report that cannot be written is a failed quiet run, not a success.
    void unwritable_report_fails_the_quiet_run()
    {
        QTemporaryDir dir;
        // The folders in the path do not exist and are not made, so the report cannot be opened.
        const QString path = dir.filePath(QStringLiteral("sem/pasta/relatorio.txt"));
        Run r({QStringLiteral("voce")}, {{QStringLiteral("tu"), br_msg, QStringLiteral("voce")}});
        bool finished = false;
        AnalysisHooks hooks;
        hooks.finished = [&](const AnalysisResult &) { finished = true; };
        r.job.quiet_mode = true;
        r.job.quiet_report_file = path;
        const AnalysisResult res = r.go(hooks);
        QCOMPARE(res.end, RunEnd::Failed);
        QVERIFY(!res.failure.isEmpty());
        QVERIFY(!finished);
        // run_quiet_analysis with the same path fails in the same way.
        QCOMPARE(run_quiet_analysis(r.job, path).end, RunEnd::Failed);
        QVERIFY(!QFile::exists(path));
    }

    // The report: every match in the order found (subtitle, entry, position), dropped ones
    // included, then the final caption; ANSI with CR LF; replaced by each run.
    void quiet_report_file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(to_qstring(texts::quiet_report_file_name));
        QFile old(path);
        // An old report, to show that the run replaces it rather than appending.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("linha antiga\r\n");
        old.close();
        // Within a subtitle, entry order sets report order: both "b" matches (places 1 and 5) come
        // before "a" at 3.
        Run r({QStringLiteral("b a b"), QStringLiteral("Facto")},
              {{QString(), br_msg, QStringLiteral("b")}, {QStringLiteral("você"), QStringLiteral("Erro"), QStringLiteral("a")},
               {QStringLiteral("facto"), QStringLiteral("Acordo: "), QStringLiteral("facto")}});
        const AnalysisResult res = run_quiet_analysis(r.job, path);
        QCOMPARE(res.end, RunEnd::Finished);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(!bytes.contains("antiga"));
        // The report is decoded as windows-1252.
        QStringDecoder dec("windows-1252");
        const QString text = dec(bytes);
        QVERIFY(text.endsWith("\r\n"));
        QStringList lines = text.split("\r\n");
        // The text ends with CR LF, so the split leaves an empty last item.
        lines.removeLast();
        // Four matches, the dropped "Facto" included, then the caption.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], quiet_match_line("1", pos(1), "Palavras brasileiras: ", "b", ""));
        QCOMPARE(lines[1], quiet_match_line("1", pos(5), "Palavras brasileiras: ", "b", ""));
        QCOMPARE(lines[2], quiet_match_line("1", pos(3), "Erro ", "a", "você"));
        QCOMPARE(lines[3], quiet_match_line("2", pos(1), "Acordo: ", "facto", "facto")); // dropped
        QCOMPARE(lines[4], res.final_caption());
        QVERIFY(lines[4].startsWith(to_qstring(texts::verdict_prefix) + to_qstring(texts::verdict_some_brazilian)));
        // The caption counts the three listed rows, not the four matches.
        QVERIFY(lines[4].contains(to_qstring(texts::error_count_caption) + "3 "));
        // An empty suggestion leaves the marker out of the line.
        QVERIFY(!lines[0].contains(QString::fromUtf16(log_suggestion_marker)));
    }
};

QTEST_GUILESS_MAIN(TestAnalysisRun)
#include "test_analysis_run.moc"
