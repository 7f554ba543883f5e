// Opening a SubRip file of about 250 KB, word index included: the whole open path from the
// file on disk to the filled lists, on a generated subtitle and on real text (bench/run.sh
// makes it). Goal: well under 50 ms (25 ms). Then shapes that a careless reader would handle
// in quadratic time.
#include "bench_common.h"

#include "foundation/ui_services.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvelo;

namespace {

QByteArray make_subtitle(qsizetype target_bytes)
{
    static const char *const lines[] = {
        "Bom dia. Já chegaste à estação?",
        "Ainda não, o comboio atrasou-se.",
        "- Queres um café?|- Sim, obrigado.",
        "<i>Lá fora chove há três dias.</i>",
        "Não faz mal, trouxe o guarda-chuva.",
        "Então vamos a pé, são só dez minutos.",
        "Ele disse-lhe que voltava amanhã…",
        "“Nunca mais”, respondeu ela.|Acabou-se.",
    };
    QByteArray out("\xEF\xBB\xBF");
    int n = 0;
    while (out.size() < target_bytes) {
        ++n;
        const int s = n * 3;
        const QString time = QStringLiteral("%1:%2:%3,000 --> %1:%2:%3,900")
                                 .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(s % 60, 2, 10, QLatin1Char('0'));
        QString text = QString::fromUtf8(lines[n % 8]);
        text.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
        out += QByteArray::number(n) + "\r\n" + time.toUtf8() + "\r\n" + text.toUtf8() + "\r\n\r\n";
    }
    return out;
}

// Shapes that a careless reader would handle in quadratic time, each about 250 KB.
QByteArray one_long_cue(qsizetype target_bytes)
{
    QByteArray out;
    for (int i = 1; i <= 5; ++i)
        out += QByteArray::number(i) + "\r\n00:00:01,000 --> 00:00:02,000\r\nTexto\r\n\r\n";
    out += "6\r\n00:00:03,000 --> 00:00:04,000\r\n";
    while (out.size() < target_bytes)
        out += "uma linha de texto sem fim\r\n";
    return out;
}

QByteArray time_lines_only(qsizetype target_bytes)
{
    QByteArray out = "1\r\n";
    while (out.size() < target_bytes)
        out += "00:00:01,000 --> 00:00:02,000\r\n";
    return out;
}

QByteArray microdvd(qsizetype target_bytes)
{
    QByteArray out;
    for (int n = 0; out.size() < target_bytes; ++n)
        out += "{" + QByteArray::number(n * 50) + "}{" + QByteArray::number(n * 50 + 40) +
               "}Bom dia.|Já chegaste à estação?\r\n";
    return out;
}

double best_open_ms(const QString &path, int runs, bool *opened)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        LoadedSubtitle sub;
        QElapsedTimer t;
        t.start();
        *opened = open_file_by_extension(path, true, sub).opened();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main()
{
    QuietUiServices quiet;
    quiet.echo_to_stderr = false;
    set_ui(&quiet);

    QTemporaryDir dir;
    const QString path = dir.filePath("bench.srt");
    const QByteArray bytes = make_subtitle(250 * 1024);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // The open refuses more than 260000 bytes outside advanced mode; 250 KB is 256000.

    auto open_median = [&](const QString &file, const QString &label) {
        int count = 0;
        qsizetype index_size = 0;
        const bench::Stats st = bench::stats_of(bench::repeat([&] {
            LoadedSubtitle sub;
            QElapsedTimer t;
            t.start();
            const OpenOutcome out = open_file_by_extension(file, true, sub);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (!out.opened()) {
                std::fprintf(stderr, "open failed: %s\n", qPrintable(out.message));
                std::exit(1);
            }
            count = sub.count();
            index_size = sub.subtitle_word_index.size();
            return ms;
        }, 25, 61));
        std::printf("open_subtitle, %s: %lld bytes, %d subtitles, word index %lld characters: median %.2f ms\n",
                    qPrintable(label), static_cast<long long>(QFileInfo(file).size()), count,
                    static_cast<long long>(index_size), st.median);
        bench::timing("open", QStringLiteral("open with word index, %1 (%2 cues)").arg(label).arg(count), st,
                      QStringLiteral("< 25 ms"), bench::goal_if(st.median < 25));
    };
    open_median(path, QStringLiteral("generated 250 KB"));
    if (const QString real = bench::real_text_subtitle(250); !real.isEmpty())
        open_median(real, QStringLiteral("real text 250 KB"));

    const struct {
        const char *name;
        const char *file;
        QByteArray bytes;
    } shapes[] = {
        {"one cue of many lines", "long.srt", one_long_cue(250 * 1024)},
        {"time lines only", "times.srt", time_lines_only(250 * 1024)},
        {"MicroDVD", "dvd.sub", microdvd(250 * 1024)},
    };
    for (const auto &shape : shapes) {
        const QString p = dir.filePath(QString::fromLatin1(shape.file));
        if (!write_file(p, shape.bytes))
            return 1;
        bool opened = false;
        const double best = best_open_ms(p, 5, &opened);
        std::printf("open_subtitle: %s (%lld bytes, %s): best %.2f ms\n", shape.name,
                    static_cast<long long>(shape.bytes.size()), opened ? "opened" : "refused", best);
        bench::result("open", QStringLiteral("open, %1 (%2), best of 5").arg(QLatin1String(shape.name),
                                                                            QLatin1String(opened ? "opened" : "refused")),
                      bench::ms(best), QString(), QString(), bench::Goal::none);
    }
    return 0;
}
