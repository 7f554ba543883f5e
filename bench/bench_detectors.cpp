// Every detector and the post-pass (deep check on) over a subtitle of about 250 KB, then over
// one twice as long: the time must grow with the length, not faster.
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
    const QString enc = QStringLiteral("utf-8");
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
    const QString enc = QStringLiteral("utf-8");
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

} // namespace

int main()
{
    const QStringList small = make_subtitle(3000);
    const QStringList large = make_subtitle(6000);
    qint64 bytes = 0;
    for (const QString &t : small)
        bytes += t.toUtf8().size() + 40; // number, times and blank line of a cue
    int rows_small = 0, rows_large = 0;
    run_all(small, &rows_small); // word lists and tables loaded once
    double best_small = 1e9, best_large = 1e9;
    for (int k = 0; k < 5; ++k) {
        best_small = std::min(best_small, run_all(small, &rows_small));
        best_large = std::min(best_large, run_all(large, &rows_large));
    }
    std::printf("detectors and post-pass, 3000 cues (~%lld KB): %.1f ms, %d rows\n",
                static_cast<long long>(bytes / 1024), best_small, rows_small);
    std::printf("detectors and post-pass, 6000 cues: %.1f ms, %d rows (x%.2f)\n", best_large,
                rows_large, best_large / best_small);
    print_each(small);
    return 0;
}
