// The multi-file sorting window on 100 subtitle files of about 30 KB with "Análise completa":
// the time per file of the whole pass next to one quiet run started alone, and how responsive
// the window stays (the longest gap between two ticks of a 1 ms timer during the pass).
//
// bench_ui_varias_legendas [PROGRAM]: PROGRAM is the corvelo executable (default: the one in
// $CORVELO_BUILD_DIR, else beside this benchmark's folder). It is copied into a private folder
// with what lies beside it, so its settings and reports stay there.

#include "bench_common.h"

#include "analysis/translator_origin.h"
#include "foundation/file_routines.h"
#include "foundation/text_routines.h"
#include "tools/varias_legendas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvelo;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// A cue with a translator signature would be filed without a quiet run: left out.
bool signed_text(const QByteArray &cue)
{
    const QString text = lowercase_a_to_z(QString::fromUtf8(cue));
    const TranslatorSignatures &s = builtin_translator_signatures();
    for (const QStringList *list : {&s.br, &s.pt, &s.other}) {
        for (const QString &signature : *list) {
            if (text.contains(lowercase_a_to_z(signature)))
                return true;
        }
    }
    return false;
}

// Cues of the bundled samples without signatures, BOM and numbers dropped, times kept.
QList<QByteArray> sample_cues()
{
    QList<QByteArray> cues;
    const QDir samples(u8(CORVELO_SOURCE_DIR "/data/samples"));
    for (const QString &name : samples.entryList({u8("*.srt")}, QDir::Files, QDir::Name)) {
        QFile f(samples.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray all = f.readAll();
        if (all.startsWith("\xEF\xBB\xBF"))
            all.remove(0, 3);
        all.replace("\r\n", "\n");
        all += "\n\n";
        QByteArray cue;
        for (const QByteArray &line : all.split('\n')) {
            if (line.trimmed().isEmpty()) {
                const qsizetype nl = cue.indexOf('\n');
                if (nl > 0 && cue.contains("-->") && !signed_text(cue))
                    cues << cue.mid(nl + 1);
                cue.clear();
            } else {
                cue += line.trimmed() + '\n';
            }
        }
    }
    return cues;
}

// A subtitle of about `bytes` from the cues, starting at cue `first` so the files differ.
QByteArray subtitle_of(const QList<QByteArray> &cues, int first, qsizetype bytes)
{
    QByteArray out;
    for (int n = 0; out.size() < bytes; ++n) {
        QByteArray cue = cues[(first + n) % cues.size()];
        cue.replace('\n', "\r\n");
        out += QByteArray::number(n + 1) + "\r\n" + cue + "\r\n";
    }
    return out;
}

QString default_program()
{
    const QByteArray dir = qgetenv("CORVELO_BUILD_DIR");
    if (!dir.isEmpty())
        return QString::fromLocal8Bit(dir) + u8("/corvelo");
    return QCoreApplication::applicationDirPath() + u8("/../corvelo");
}

// The program and the libraries or resources beside it, into a private folder.
QString private_copy(const QString &program, const QString &folder)
{
    const QFileInfo info(program);
    const QDir beside = info.absoluteDir();
    for (const QFileInfo &f : beside.entryInfoList(QDir::Files)) {
        const QString name = f.fileName();
        if (f.absoluteFilePath() == info.absoluteFilePath() || name.endsWith(u8(".so"))
            || name.contains(u8(".so.")) || name.endsWith(u8(".glifos")))
            QFile::copy(f.absoluteFilePath(), folder + u8("/") + name);
    }
    return folder + u8("/") + info.fileName();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : default_program();
    if (!QFileInfo(source).isExecutable()) {
        std::fprintf(stderr, "bench_ui_varias_legendas: no program at %s\n", qPrintable(source));
        return 1;
    }
    QTemporaryDir home, files;
    const QString program = private_copy(source, home.path());
    set_program_folder_override(home.path());

    const QList<QByteArray> cues = sample_cues();
    if (cues.isEmpty()) {
        std::fprintf(stderr, "bench_ui_varias_legendas: no sample cues\n");
        return 1;
    }
    const int count = 100;
    QStringList paths;
    qint64 total_bytes = 0;
    for (int i = 0; i < count; ++i) {
        const QString path = files.filePath(QStringLiteral("legenda%1.srt").arg(i, 3, 10, QLatin1Char('0')));
        QFile f(path);
        const QByteArray bytes = subtitle_of(cues, i * 7, 30 * 1024);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
        total_bytes += bytes.size();
        paths << path;
    }

    // One quiet run started alone, as from the shell: median of 5.
    std::vector<double> alone;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, {paths[i], u8("-q")});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "bench_ui_varias_legendas: the quiet run failed\n");
            return 1;
        }
        alone.push_back(t.nsecsElapsed() / 1e6);
    }

    TfrmVariasLegendas w;
    w.quiet_program = program;
    w.show();
    for (const QString &p : paths)
        w.list_dropped_file(p);
    w.chkAnaliseRapida->setChecked(true);

    // Responsiveness: a 1 ms timer ticks whenever the event loop is free.
    QElapsedTimer ticks;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = ticks.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });

    QEventLoop loop;
    QObject::connect(&w, &TfrmVariasLegendas::pass_finished, &loop, &QEventLoop::quit);
    QElapsedTimer pass;
    pass.start();
    ticks.start();
    tick.start(1);
    w.analyse_listed_files();
    loop.exec();
    const double pass_ms = pass.nsecsElapsed() / 1e6;
    tick.stop();

    int moved = 0;
    for (const QString &sub : {u8("br"), u8("pt"), u8("cc"), u8("br_cc"), u8("pt_cc")})
        moved += int(QDir(files.filePath(sub)).entryList(QDir::Files).size());
    std::printf("files: %d SubRip files, %lld KB in all (about %lld KB each)\n", count,
                static_cast<long long>(total_bytes / 1024), static_cast<long long>(total_bytes / 1024 / count));
    std::printf("quiet runs started by the window: %d; files filed: %d\n", w.quiet_runs_started(), moved);
    std::printf("one quiet run started alone (median of 5): %.1f ms\n", median(alone));
    std::printf("sorting pass with \"Analise completa\": %.0f ms, %.1f ms per file (%.2fx one run alone)\n", pass_ms,
                pass_ms / count, pass_ms / count / median(alone));
    std::printf("window responsiveness: longest gap between two timer ticks during the pass: %.1f ms\n",
                longest / 1e6);
    const char *bench_name = "sorting window";
    bench::result(bench_name, QStringLiteral("sorting pass, \"Analise completa\", %1 files of about %2 KB, per file")
                                  .arg(count).arg(total_bytes / 1024 / count),
                  bench::ms(pass_ms / count), QStringLiteral("1 run"), {}, bench::Goal::none);
    bench::result(bench_name, QStringLiteral("sorting pass per file / one quiet run started alone"),
                  bench::ratio_text(pass_ms / count / median(alone)), {}, {}, bench::Goal::none);
    bench::result(bench_name, QStringLiteral("longest gap between 1 ms timer ticks during the pass"),
                  bench::ms(longest / 1e6), QStringLiteral("1 run"), {}, bench::Goal::none);
    return moved == count ? 0 : 1;
}
