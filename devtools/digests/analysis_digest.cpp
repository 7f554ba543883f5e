// Digests of analysis runs, to hold the outputs of two builds side by side: for each subtitle
// file named, the run with every box (as bench_analysis makes it, the quiet lines kept) on 0,
// 1, 3 and 8 threads, then the quiet run as quiet mode makes it ("Rápida", the report
// written; its last line, which holds the time, left out). One line each: the counts and a
// digest of the rows, the error log, the quiet lines, the counts and the verdict.
// Built against a build's core library by analysis_digest.sh.
#include "analysis/analysis_run.h"
#include "analysis/examine.h"
#include "analysis/profiles.h"
#include "database/rebuild.h"
#include "foundation/ui_services.h"
#include "subtitles/subtitle_open.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvelo;

static LoadedSubtitle open_file(const QString &path)
{
    LoadedSubtitle sub;
    OpenContext ctx;
    ctx.show_messages = false;
    ctx.advanced_mode = true;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const OpenOutcome out = open_subtitle_bytes(f.readAll(), QStringLiteral("srt"), sub, ctx);
    if (!out.opened()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    return sub;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QuietUiServices quiet;
    quiet.echo_to_stderr = false;
    set_ui(&quiet);
    for (int a = 1; a < argc; ++a) {
        const QString path = QString::fromLocal8Bit(argv[a]);
        LoadedSubtitle sub = open_file(path);
        QTemporaryDir dir;
        ErrorDatabase db;
        db.mode.advanced = true;
        db.set_program_folder(dir.path());
        QStringList log;
        rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log);
        for (int threads : {0, 1, 3, 8}) {
            const AnalysisOptions o = AnalysisOptions::every_box();
            ErrorRows rows;
            rows.subtitle_texts = &sub.subtitle_texts;
            QStringList progress;
            AnalysisJob job;
            job.subtitle = &sub;
            job.database = &db;
            job.rows = &rows;
            job.options = o;
            job.post_pass_options = {true, false, true};
            job.quiet_mode = true;
            job.threads = threads;
            const AnalysisResult r = run_analysis(job);
            QCryptographicHash h(QCryptographicHash::Sha256);
            const auto add = [&](const QString &s) { h.addData(s.toUtf8()); h.addData(QByteArrayView("\n", 1)); };
            add(QString::number(int(r.end)));
            add(r.verdict.text);
            add(QString::number(int(r.verdict.colour)));
            add(QStringLiteral("%1 %2 %3 %4").arg(r.verdict_count_a).arg(r.verdict_count_b).arg(r.match_count).arg(r.row_count));
            for (const Tlinhas_erro &e : rows.rows)
                add(QStringList{e.linha, e.posicao, e.mensagem_erro, e.palavra_erro, e.sugestao}.join(u'\t'));
            add(QStringLiteral("--log"));
            for (const QString &l : rows.error_log)
                add(l);
            add(QStringLiteral("--quiet"));
            for (const QString &l : r.quiet_match_lines)
                add(l);
            std::printf("%s\tevery box\tthreads %d\trows %lld log %lld quiet %lld a %d b %d m %d\t%s\n",
                        qPrintable(QFileInfo(path).fileName()), threads, qlonglong(rows.rows.size()),
                        qlonglong(rows.error_log.size()), qlonglong(r.quiet_match_lines.size()), r.verdict_count_a,
                        r.verdict_count_b, r.match_count, h.result().toHex().left(16).constData());
        }
        {
            // The quiet run as quiet mode makes it.
            OptionsModel options;
            options.set_ready(true);
            options.set_profile_index(profile_rapida);
            options.perfil();
            LoadedSubtitle qsub = open_file(path);
            ErrorDatabase qdb;
            qdb.mode = ProgramMode{true, false, true};
            qdb.set_program_folder(dir.path());
            ErrorRows rows;
            IgnoredErrors ignored;
            QStringList ignored_words;
            prepare_examine(qsub, qdb, rows, ignored, ignored_words, options.category_boxes());
            AnalysisJob job;
            job.subtitle = &qsub;
            job.database = &qdb;
            job.rows = &rows;
            job.options = options.snapshot(true, true);
            job.post_pass_options = options.post_pass_options();
            job.quiet_mode = true;
            const QString report = dir.filePath(QStringLiteral("report.txt"));
            const AnalysisResult r = run_quiet_analysis(job, report);
            QFile f(report);
            f.open(QIODevice::ReadOnly);
            QByteArray bytes = f.readAll();
            // The last line holds the elapsed time.
            const qsizetype crlf = bytes.size() > 2 ? bytes.lastIndexOf("\r\n", bytes.size() - 3) : -1;
            const qsizetype cut = crlf < 0 ? 0 : crlf + 2;
            const QByteArray last = bytes.mid(cut);
            bytes.truncate(cut);
            QCryptographicHash h(QCryptographicHash::Sha256);
            h.addData(bytes);
            h.addData(r.verdict.text.toUtf8());
            std::printf("%s\tquiet\trows %d lines %lld\t%s\t%s\n", qPrintable(QFileInfo(path).fileName()),
                        r.row_count, qlonglong(r.quiet_match_lines.size()), last.left(last.indexOf(':') + 1).constData(),
                        h.result().toHex().left(16).constData());
        }
    }
    return 0;
}
