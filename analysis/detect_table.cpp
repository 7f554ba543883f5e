// The built-in detector table: one line per detector, in its step's slot (see detectors.h).
#include "analysis/detectors.h"

#include "analysis/detect_accents.h"
#include "analysis/dictionary_check.h"
#include "analysis/detect_layout.h"
#include "analysis/detect_ocr.h"

namespace corvelo {

namespace {

// The error log holds rows of this subtitle before those of others only in replay mode.
bool full_log_search(const DetectorContext &ctx)
{
    // This flag is handed as the last argument to the numbers and accents detectors.
    return ctx.database.reexamine_added_only;
}

// The OCR pairs of the database for the capitals detector.
OcrCorrection ocr_pairs(const ErrorDatabase &database)
{
    // The lambda holds a reference to the database, not a copy. The returned function is only
    // usable while that database lives; here it is used only inside one ErrosOCR call.
    return [&database](const QString &word) { return database.lookup_ocr_correction(word); };
}

// Only the slots assigned below are filled. Any other step keeps an empty DetectorFn, which the
// run skips.
DetectorTable make_builtin_detectors()
{
    using namespace detector_step;
    DetectorTable t;
    t.steps[EspacosEmBranco] = [](DetectorContext &ctx, const QString &linha) {
        detectar_espacos_em_branco(ctx.rows, linha, ctx.nr_linha);
    };
    t.steps[PontosFinais] = [](DetectorContext &ctx, const QString &linha) {
        detectar_pontos_finais(ctx.rows, linha, ctx.nr_linha);
    };
    t.steps[TraducaoAutomatica] = [](DetectorContext &ctx, const QString &linha) {
        detect_auto_translation_artifacts(ctx.rows, linha, ctx.nr_linha);
    };
    t.steps[MaisDeDuasLinhas] = [](DetectorContext &ctx, const QString &linha) {
        conta_nr_linhas_legenda(ctx.rows, linha, ctx.nr_linha);
    };
    t.steps[ErrosOCR] = [](DetectorContext &ctx, const QString &linha) {
        // allowed_context is left empty, so the OCR detectors fall back to detector_context_test
        // for the open subtitle's encoding.
        OcrDetectorEnv env{ctx.rows, ocr_pairs(ctx.database), ctx.subtitle.subtitle_encoding, {}};
        detectar_OCR_erros(env, linha, ctx.nr_linha);
    };
    t.steps[EspacosEntreNumeros] = [](DetectorContext &ctx, const QString &linha) {
        remover_espacos_entre_numeros(ctx.rows, linha, ctx.nr_linha);
    };
    t.steps[NumerosMisturados] = [](DetectorContext &ctx, const QString &linha) {
        // Gets the subtitle's encoding and the replay-mode flag as well as its text.
        procurar_numeros_misturados_com_letras(ctx.rows, linha, ctx.nr_linha,
                                               ctx.subtitle.subtitle_encoding,
                                               full_log_search(ctx));
    };
    t.steps[AcentosErrados] = [](DetectorContext &ctx, const QString &linha) {
        procurar_acentos(ctx.rows, linha, ctx.nr_linha, ctx.subtitle.subtitle_encoding,
                         full_log_search(ctx));
    };
    t.steps[Apostrofes] = [](DetectorContext &ctx, const QString &linha) {
        corrigir_apostrofes(ctx.rows, linha, ctx.nr_linha);
    };
    t.steps[Percentagens] = [](DetectorContext &ctx, const QString &linha) {
        detectar_percentagens(ctx.rows, linha, ctx.nr_linha);
    };
    t.detect_other_errors = [](PostPassContext &ctx) {
        // The post-pass reads every subtitle text, the count text, the encoding and the thread
        // count. A thread count of 0 lets it choose from the machine and the subtitle's length.
        const PostPassInput input{ctx.subtitle.subtitle_texts, ctx.subtitle.subtitle_count_text,
                                  ctx.subtitle.subtitle_encoding, ctx.threads};
        detect_other_errors(ctx.rows, input, ctx.options);
    };
    t.check_line_against_dictionary = [](DetectorContext &ctx, const QString &search_form_cased,
                                         const QString &stored_text) {
        // ctx.dictionary is null outside dictionary mode, so this check then adds no rows.
        if (ctx.dictionary)
            check_line_against_dictionary(*ctx.dictionary, ctx.rows, ctx.nr_linha, search_form_cased,
                                          stored_text);
    };
    return t;
}

} // namespace

const DetectorTable &builtin_detectors()
{
    // Built on the first call as a function-local static. Every later caller gets the same table,
    // which lives until the program ends.
    static const DetectorTable table = make_builtin_detectors();
    return table;
}

} // namespace corvelo
