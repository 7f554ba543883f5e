// The analysis run shared out to worker threads: on the test subtitles and on long ones made
// from them, every thread count gives the rows, the error log, the counts, the quiet lines and
// the hook calls of the one-thread run; a stop and a fault end it where one thread ends it.
#include "analysis/analysis_run.h"
#include "analysis/cue_ranges.h"
#include "database/rebuild.h"
#include "subtitles/subtitle_open.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <stdexcept>

using namespace corvelo;

namespace {

QStringList fixture_subtitles()
{
    QStringList out;
    QDirIterator it(QStringLiteral(CORVELO_FIXTURES), {QStringLiteral("*.srt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

LoadedSubtitle open_fixture(const QString &path)
{
    LoadedSubtitle s;
    const OpenOutcome opened = AbrirFicheiroLegenda(path, true, s);
    if (opened.kind != OpenOutcome::Kind::Opened)
        qFatal("cannot open %s", qPrintable(path));
    return s;
}

// Every text of every test subtitle, `times` over, as one subtitle.
LoadedSubtitle long_subtitle(int times)
{
    QStringList texts;
    for (const QString &path : fixture_subtitles())
        texts << open_fixture(path).subtitle_texts;
    LoadedSubtitle s;
    for (int k = 0; k < times; ++k)
        s.subtitle_texts << texts;
    for (qsizetype i = 0; i < s.subtitle_texts.size(); ++i) {
        s.subtitle_start_times << QStringLiteral("00:00:01,000");
        s.subtitle_end_times << QStringLiteral("00:00:02,000");
        s.row_captions << QString::number(i + 1);
    }
    s.subtitle_count_text = QString::number(s.subtitle_texts.size());
    s.subtitle_encoding = TextEncoding::Utf8;
    return s;
}

// One run with every box, the database rebuilt for the subtitle with every category.
struct Outcome {
    AnalysisResult result;
    QStringList rows, log, hooks;
};

struct Examined {
    LoadedSubtitle subtitle;
    QTemporaryDir folder;
    ErrorDatabase database;

    explicit Examined(LoadedSubtitle s) : subtitle(std::move(s))
    {
        database.mode.advanced = true;
        database.set_program_folder(folder.path());
        QStringList log;
        rebuild_error_database(database, &subtitle, DatabaseCategoryBoxes::all_ticked(), log);
    }

    // stop_at > 0: the progress hook asks for a stop at that subtitle.
    Outcome run(int threads, int stop_at = 0)
    {
        Outcome out;
        ErrorRows rows;
        rows.subtitle_texts = &subtitle.subtitle_texts;
        rows.row_listed = [&](const Tlinhas_erro &r) { out.hooks << QStringLiteral("row ") + r.linha + r.posicao; };
        std::atomic<bool> stop{false};
        AnalysisJob job;
        job.subtitle = &subtitle;
        job.database = &database;
        job.rows = &rows;
        job.stop = &stop;
        job.threads = threads;
        job.quiet_mode = true;
        job.options = AnalysisOptions::every_box();
        job.post_pass_options = {true, false, true};
        AnalysisHooks hooks;
        hooks.progress = [&](int j) {
            out.hooks << QStringLiteral("at %1").arg(j);
            if (j == stop_at)
                stop = true;
        };
        out.result = run_analysis(job, hooks);
        for (const Tlinhas_erro &r : rows.rows)
            out.rows << QStringList{r.linha, r.posicao, r.mensagem_erro, r.palavra_erro, r.sugestao}.join(u'|');
        out.log = rows.error_log;
        return out;
    }
};

void compare(const Outcome &got, const Outcome &want)
{
    QCOMPARE(got.result.end, want.result.end);
    QCOMPARE(got.result.stopped_at, want.result.stopped_at);
    QCOMPARE(got.result.verdict.text, want.result.verdict.text);
    QCOMPARE(got.result.verdict_count_a, want.result.verdict_count_a);
    QCOMPARE(got.result.verdict_count_b, want.result.verdict_count_b);
    QCOMPARE(got.result.match_count, want.result.match_count);
    QCOMPARE(got.result.quiet_match_lines, want.result.quiet_match_lines);
    QCOMPARE(got.rows, want.rows);
    QCOMPARE(got.log, want.log);
    QCOMPARE(got.hooks, want.hooks);
}

} // namespace

class TestAnalysisRanges : public QObject {
    Q_OBJECT
private slots:
    void threads_give_the_one_thread_run_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("times");
        for (const QString &path : fixture_subtitles())
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path << 1;
        // Long enough for the run to choose its threads itself.
        QTest::newRow("every test subtitle, 3 times") << QString() << 3;
    }
    void threads_give_the_one_thread_run()
    {
        QFETCH(QString, path);
        QFETCH(int, times);
        Examined e(path.isEmpty() ? long_subtitle(times) : open_fixture(path));
        const Outcome one = e.run(1);
        QCOMPARE(one.result.end, RunEnd::Finished);
        for (int threads : {0, 2, 3, 8}) {
            const Outcome many = e.run(threads);
            compare(many, one);
        }
    }

    // A stop asked for at a subtitle ends the run before the next one whatever the threads.
    void stop_ends_where_one_thread_ends()
    {
        Examined e(long_subtitle(1));
        const int stop_at = int(e.subtitle.subtitle_texts.size()) / 2;
        const Outcome one = e.run(1, stop_at);
        QCOMPARE(one.result.end, RunEnd::Stopped);
        QCOMPARE(one.result.stopped_at, stop_at + 1);
        for (int threads : {2, 8})
            compare(e.run(threads, stop_at), one);
    }

    // A detector's fault ends the run with the rows found up to it, as on one thread.
    void fault_keeps_the_rows_found_before_it()
    {
        QStringList texts;
        for (int i = 1; i <= 300; ++i)
            texts << QStringLiteral("linha %1  com espaços").arg(i);
        LoadedSubtitle s;
        s.subtitle_texts = texts;
        s.subtitle_count_text = QString::number(texts.size());
        ErrorDatabase db;
        DetectorTable table;
        table.steps[detector_step::EspacosEmBranco] = [](DetectorContext &ctx, const QString &) {
            ctx.rows.add_error_row(ctx.nr_linha, position_format(1), QStringLiteral("antes"), QString(), QString());
            if (ctx.subtitle_number == 200)
                throw std::runtime_error("detector fault");
            ctx.rows.add_error_row(ctx.nr_linha, position_format(2), QStringLiteral("depois"), QString(), QString());
        };
        auto run = [&](int threads) {
            ErrorRows rows;
            rows.subtitle_texts = &s.subtitle_texts;
            AnalysisJob job;
            job.subtitle = &s;
            job.database = &db;
            job.rows = &rows;
            job.detectors = &table;
            job.options.chkEspacosDesnecessarios = true;
            job.threads = threads;
            const AnalysisResult r = run_analysis(job);
            [&] {
                QCOMPARE(r.end, RunEnd::Failed);
                QCOMPARE(r.failure, QStringLiteral("detector fault"));
            }();
            return rows.rows;
        };
        const QVector<Tlinhas_erro> one = run(1);
        QCOMPARE(one.size(), 2 * 199 + 1);
        for (int threads : {2, 8})
            QCOMPARE(run(threads), one);
    }

    // Ranges cover every subtitle once and are joined in order, however the workers finish.
    void ranges_are_joined_in_order()
    {
        for (int count : {1, 7, 64, 1000}) {
            for (int size : {1, 3, 64}) {
                std::vector<int> examined(size_t(count), 0);
                std::atomic<bool> misplaced{false};
                QVector<int> joined;
                for_cue_ranges(
                    count, size, 4,
                    [&](int index, int first, int end) {
                        if (first != index * size || end > count)
                            misplaced = true;
                        for (int i = first; i < end; ++i)
                            ++examined[size_t(i)];
                    },
                    [&](int index) {
                        joined << index;
                        return true;
                    });
                QVERIFY(!misplaced);
                QVERIFY(std::all_of(examined.begin(), examined.end(), [](int n) { return n == 1; }));
                QCOMPARE(joined.size(), (count + size - 1) / size);
                for (int i = 0; i < joined.size(); ++i)
                    QCOMPARE(joined[i], i);
            }
        }
        // A join that says no ends it: no later range is joined.
        QVector<int> joined;
        for_cue_ranges(
            100, 10, 3, [](int, int, int) {},
            [&](int index) {
                joined << index;
                return index < 4;
            });
        QCOMPARE(joined, (QVector<int>{0, 1, 2, 3, 4}));
    }
};

QTEST_GUILESS_MAIN(TestAnalysisRanges)
#include "test_analysis_ranges.moc"
