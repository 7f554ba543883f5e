// Every detector and the post-pass (deep check on) over a generated subtitle of 3000 cues
// (about 250 KB with its numbers and times), then of 6000, and over real text of 250 and
// 500 KB (bench/run.sh makes it): the time must grow with the length, not faster (goal: at
// most 2.2x for twice the subtitle, the two sizes taken in turn).
#include "bench_common.h"

#include "analysis/detect_accents.h"
#include "analysis/detect_layout.h"
#include "analysis/detect_ocr.h"
#include "analysis/error_rows.h"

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

double run_all(const QStringList &texts, int *row_count)
{
    ErrorRows rows;
    rows.subtitle_texts = &texts;
    const QString count = QString::number(texts.size());
    const TextEncoding enc = TextEncoding::Utf8;
    QElapsedTimer timer;
    timer.start();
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

// The two sizes taken in turn, A B A B, in one warm process: the growth is the ratio of each
// pair (twice the subtitle against the subtitle).
void report(const QString &kind, const QString &small_label, const QString &large_label, const QStringList &small,
            const QStringList &large)
{
    int rows_small = 0, rows_large = 0;
    run_all(small, &rows_small); // word lists and tables loaded once
    const bench::PairedStats p = bench::paired([&] { return run_all(large, &rows_large); },
                                               [&] { return run_all(small, &rows_small); });
    std::printf("detectors and post-pass, %s %s: %.1f ms, %d rows; %s: %.1f ms, %d rows\n", qPrintable(kind),
                qPrintable(small_label), p.b.median, rows_small, qPrintable(large_label), p.a.median, rows_large);
    bench::paired_rows("detectors", QStringLiteral("detectors and post-pass (warm), %1 %2").arg(kind, large_label),
                       QStringLiteral("detectors and post-pass (warm), %1 %2").arg(kind, small_label),
                       QStringLiteral("growth for twice the subtitle (warm), %1, paired").arg(kind), p, 2.2);
}

} // namespace

int main()
{
    const QStringList small = make_subtitle(3000);
    const QStringList large = make_subtitle(6000);
    qint64 bytes = 0;
    for (const QString &t : small)
        bytes += t.toUtf8().size() + 40; // number, times and blank line of a cue
    report(QStringLiteral("generated"), QStringLiteral("3000 cues (~%1 KB)").arg(bytes / 1024),
           QStringLiteral("6000 cues"), small, large);
    print_each(small);
    const QString real_250 = bench::real_text_subtitle(250), real_500 = bench::real_text_subtitle(500);
    if (real_250.isEmpty() || real_500.isEmpty()) {
        std::printf("no real-text subtitles (bench/run.sh makes them): generated subtitles only\n");
        return 0;
    }
    const corvelo::LoadedSubtitle a = bench::open_bytes(bench::read_file(real_250));
    const corvelo::LoadedSubtitle b = bench::open_bytes(bench::read_file(real_500));
    report(QStringLiteral("real text"), QStringLiteral("250 KB (%1 cues)").arg(a.count()),
           QStringLiteral("500 KB (%1 cues)").arg(b.count()), a.subtitle_texts, b.subtitle_texts);
    return 0;
}
