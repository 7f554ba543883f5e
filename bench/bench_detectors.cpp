// Every detector and the post-pass (deep check on) over a generated subtitle of 3000 cues
// (about 250 KB with its numbers and times), then of 6000, and over real text of 250 and
// 500 KB (bench/run.sh makes it): the time must grow with the length, not faster (goal: at
// most 2.2x for twice the subtitle). The goal figure is the first pass in a fresh process (the
// word lists and tables loaded by it, as in a user's first "Examinar"), a subtitle and twice
// its size taken in turn, the ratio pair by pair; the warm medians and each detector's time
// stand beside it.
#include "bench_common.h"

#include "analysis/detect_accents.h"
#include "analysis/detect_layout.h"
#include "analysis/detect_ocr.h"
#include "analysis/error_rows.h"
#include "analysis/subtitle_index.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <functional>

using namespace corvelo;

namespace {

// Lines of an ordinary subtitle, with a fault here and there.
const char16_t *const sample_lines[] = {
    u"- Onde estiveste ontem à noite?|- Fui ao cinema com a Rita.",
    u"Não sei se ele vem  amanhã.",
    u"São 1 000 euros, mais 23% de IVA.",
    u"Tenh0 de ir, o comboio parte às 10h30.",
    u"<i>Ele està em casa, à espera.</i>",
    u"Disse ''adeus'' e foi-se embora .",
    u"O McDonald's fica ao lado do café.",
    u"Ele me disse que era extraordinário.",
    u"Quanto custa?. Não faço ideia.",
    u"A água do poço é boa para beber.",
};

QStringList make_subtitle(int cues)
{
    QStringList texts;
    texts.reserve(cues);
    const int n = int(std::size(sample_lines));
    for (int i = 0; i < cues; ++i)
        texts.append(QString::fromUtf16(sample_lines[i % n]));
    return texts;
}

// Every detector over every subtitle, then the post-pass, with the index of the subtitle that
// an analysis run makes for them (worked out as they ask).
double run_all(const QStringList &texts, int *row_count)
{
    ErrorRows rows;
    rows.subtitle_texts = &texts;
    const QString count = QString::number(texts.size());
    const TextEncoding enc = TextEncoding::Utf8;
    QElapsedTimer timer;
    timer.start();
    const SubtitleIndex index(texts);
    rows.subtitle_index = &index;
    for (int i = 0; i < texts.size(); ++i) {
        const QString nr = line_number_text(i + 1, count);
        const QString &t = texts.at(i);
        QString no_stops = t;
        no_stops.replace(u'.', u' ').replace(u':', u' ');
        detectar_espacos_em_branco(rows, t, nr);
        detectar_pontos_finais(rows, t, nr);
        detect_auto_translation_artifacts(rows, t, nr);
        conta_nr_linhas_legenda(rows, t, nr);
        OcrDetectorEnv env{rows, {}, enc, {}};
        detectar_OCR_erros(env, t, nr);
        remover_espacos_entre_numeros(rows, t, nr);
        procurar_numeros_misturados_com_letras(rows, t, nr, enc, false);
        procurar_acentos(rows, no_stops, nr, enc, false);
        corrigir_apostrofes(rows, no_stops, nr);
        detectar_percentagens(rows, no_stops, nr);
    }
    PostPassOptions options;
    options.chkOutrosErros = true;
    options.deep_check = true;
    detect_other_errors(rows, PostPassInput{texts, count, enc}, options);
    rows.tratar_lista_erros();
    *row_count = int(rows.rows.size());
    return double(timer.nsecsElapsed()) / 1e6;
}

// The time of one detector alone over the whole subtitle.
template <typename F>
double time_one(const QStringList &texts, F detector)
{
    ErrorRows rows;
    rows.subtitle_texts = &texts;
    const QString count = QString::number(texts.size());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < texts.size(); ++i)
        detector(rows, texts.at(i), line_number_text(i + 1, count));
    return double(timer.nsecsElapsed()) / 1e6;
}

void print_each(const QStringList &texts)
{
    const TextEncoding enc = TextEncoding::Utf8;
    struct Item {
        const char *name;
        std::function<void(ErrorRows &, const QString &, const QString &)> f;
    };
    const Item items[] = {
        {"detectar_espacos_em_branco", detectar_espacos_em_branco},
        {"detectar_pontos_finais", detectar_pontos_finais},
        {"detect_auto_translation_artifacts", detect_auto_translation_artifacts},
        {"conta_nr_linhas_legenda", [](ErrorRows &r, const QString &t, const QString &n) { conta_nr_linhas_legenda(r, t, n); }},
        {"detectar_OCR_erros", [&](ErrorRows &r, const QString &t, const QString &n) { OcrDetectorEnv env{r, {}, enc, {}}; detectar_OCR_erros(env, t, n); }},
        {"remover_espacos_entre_numeros", remover_espacos_entre_numeros},
        {"procurar_numeros_misturados_com_letras", [&](ErrorRows &r, const QString &t, const QString &n) { procurar_numeros_misturados_com_letras(r, t, n, enc, false); }},
        {"procurar_acentos", [&](ErrorRows &r, const QString &t, const QString &n) { procurar_acentos(r, t, n, enc, false); }},
        {"corrigir_apostrofes", [](ErrorRows &r, const QString &t, const QString &n) { corrigir_apostrofes(r, t, n); }},
        {"detectar_percentagens", detectar_percentagens},
    };
    for (const Item &item : items)
        std::printf("  %-40s %6.1f ms\n", item.name, time_one(texts, item.f));
}

// A subtitle of the benchmark: "generated" and its number of cues, or "real text" and its size
// in KB.
QStringList subtitle_of(const QString &kind, int size)
{
    if (kind == u"generated")
        return make_subtitle(size);
    return bench::open_bytes(bench::read_file(bench::real_text_subtitle(size))).subtitle_texts;
}

// The child: the first pass over its subtitle in this fresh process.
int child(const QString &kind, int size)
{
    const QStringList texts = subtitle_of(kind, size);
    int rows = 0;
    bench::figure("detectors_ms", run_all(texts, &rows));
    bench::figure("rows", rows);
    return 0;
}

bench::Command child_command(const QString &kind, int size)
{
    return bench::self_command({QStringLiteral("detectors"), kind, QString::number(size)});
}

// "3000 cues (~225 KB)": the subtitle's size with the number, times and blank line of a cue.
QString label_of(const QStringList &texts)
{
    qint64 bytes = 0;
    for (const QString &t : texts)
        bytes += t.toUtf8().size() + 40;
    return QStringLiteral("%1 cues (~%2 KB)").arg(texts.size()).arg(bytes / 1024);
}

// The first pass in a fresh process, twice the subtitle paired with the subtitle; then the
// warm passes of each in this process.
void report(const QString &kind, int small_size, int large_size)
{
    const QStringList small = subtitle_of(kind, small_size), large = subtitle_of(kind, large_size);
    const QString small_label = label_of(small), large_label = label_of(large);
    const bench::PairedStats first = bench::paired_processes(
        child_command(kind, large_size), child_command(kind, small_size), bench::reported("detectors_ms"));
    bench::paired_rows("detectors",
                       QStringLiteral("detectors and post-pass, first pass in a fresh process, %1 %2").arg(kind, large_label),
                       QStringLiteral("detectors and post-pass, first pass in a fresh process, %1 %2").arg(kind, small_label),
                       QStringLiteral("growth for twice the subtitle, first pass, %1, paired").arg(kind), first, 2.2);

    int rows_small = 0, rows_large = 0;
    run_all(small, &rows_small);
    const bench::PairedStats warm = bench::paired([&] { return run_all(large, &rows_large); },
                                                  [&] { return run_all(small, &rows_small); });
    std::printf("detectors and post-pass, %s %s: first %.1f ms, warm %.1f ms, %d rows; %s: first %.1f ms, warm "
                "%.1f ms, %d rows\n",
                qPrintable(kind), qPrintable(small_label), first.b.median, warm.b.median, rows_small,
                qPrintable(large_label), first.a.median, warm.a.median, rows_large);
    bench::paired_rows("detectors", QStringLiteral("warm: detectors and post-pass, %1 %2").arg(kind, large_label),
                       QStringLiteral("warm: detectors and post-pass, %1 %2").arg(kind, small_label),
                       QStringLiteral("warm: growth for twice the subtitle, %1, paired").arg(kind), warm, 0);
}

} // namespace

int main(int argc, char **argv)
{
    if (const QStringList args = bench::child_args(argc, argv); args.size() == 3)
        return child(args[1], args[2].toInt());

    report(QStringLiteral("generated"), 3000, 6000);
    std::printf("each detector alone (warm), generated 3000 cues:\n");
    print_each(make_subtitle(3000));
    if (bench::real_text_subtitle(250).isEmpty() || bench::real_text_subtitle(500).isEmpty()) {
        std::printf("no real-text subtitles (bench/run.sh makes them): generated subtitles only\n");
        return 0;
    }
    report(QStringLiteral("real text"), 250, 500);
    return 0;
}
