#pragma once

// The detectors that the analysis run calls for every subtitle, after its database search,
// in a fixed order, and the post-pass it calls once at the end of a run.
//
// How a detector plugs in:
//  1. Write it as a free function with the DetectorFn signature below, in analysis/detect_*.cpp
//     (any name and any internal helpers you like; it may also keep a signature of its own
//     and be wrapped in a lambda here).
//  2. Put it into its slot in builtin_detectors() (analysis/detect_table.cpp), e.g.
//         t.steps[detector_step::EspacosEmBranco] = detectar_espacos_em_branco;
//     An empty slot is skipped by the run, so the run builds and works before every detector
//     exists.
//
// The run decides whether a step runs (its box in the options snapshot, column "Box" below)
// and which text it gets (column "linha"); the detector only looks at the text and reports
// through ctx.rows.add_error_row(ctx.nr_linha, position_format(p), message, word, suggestion).
//
//   step                        box (AnalysisOptions)       linha given
//   EspacosEmBranco             chkEspacosDesnecessarios    stored text, tags not blanked
//   PontosFinais                chkErrosOCR                 stored text, tags not blanked
//   TraducaoAutomatica          chkTraduAuto                stored text, tags not blanked
//   MaisDeDuasLinhas            chkLineDetect               T (tags blanked as the options say)
//   ErrosOCR                    chkErrosOCR                 T
//   EspacosEntreNumeros         chkRemoverEspacosEntreNr    T
//   NumerosMisturados           chkNrMisturadosLetras       T
//   AcentosErrados              chkAcentosErrados           T, every "." and ":" made " "
//   Apostrofes                  chkSubstituirPeliculas      T, every "." and ":" made " "
//   Percentagens                cbErrosPercent              T, every "." and ":" made " "
//
// Every text has the stored text's positions (tag blanking keeps them), "|" between lines.
// ctx carries all three texts as well, for detectors that need another view.
//
// Threads: the steps run on the analysis worker, and on a long subtitle on several worker
// threads at once, each over its own range of subtitles with its own ctx.rows (the run joins
// the ranges' rows in subtitle order and forwards each listed row to the window itself); the
// post-pass runs on the main thread, its "Outros Erros" likewise in ranges. A detector must not
// keep state between calls other than in its own locals, may only read what it shares with
// other calls (ctx, the lists, the dictionaries), and learns of other subtitles only from
// ctx.subtitle and the run's index (ErrorRows::index_of_texts); an exception thrown by a
// detector ends the run without a verdict, as any fault of the run does.

#include "analysis/analysis_options.h"
#include "analysis/error_rows.h"
#include "database/error_database.h"
#include "subtitles/loaded_subtitle.h"

#include <QString>
#include <array>
#include <cstddef>
#include <functional>

namespace corvelo {

struct DictionaryRun;

// The fixed order of the per-subtitle detectors: indexes into DetectorTable::steps.
namespace detector_step {
enum : std::size_t {
    EspacosEmBranco = 0,  // detectar_espacos_em_branco
    PontosFinais,         // detectar_pontos_finais
    TraducaoAutomatica,   // detect_auto_translation_artifacts
    MaisDeDuasLinhas,     // conta_nr_linhas_legenda (its Boolean answer is not used by the run)
    ErrosOCR,             // detectar_OCR_erros
    EspacosEntreNumeros,  // remover_espacos_entre_numeros
    NumerosMisturados,    // procurar_numeros_misturados_com_letras
    AcentosErrados,       // procurar_acentos
    Apostrofes,           // corrigir_apostrofes (its text result is not used by the run)
    Percentagens,         // detectar_percentagens
    Count
};
} // namespace detector_step

// What a per-subtitle detector is given besides its text.
struct DetectorContext {
    ErrorRows &rows;                 // add_error_row, error_already_listed, error_log
    const AnalysisOptions &options;  // the run's snapshot (read-only)
    const LoadedSubtitle &subtitle;  // subtitle_texts, subtitle_encoding, ...
    const ErrorDatabase &database;   // OCR pairs (lookup_ocr_correction), message list
    int subtitle_number = 0;         // 1-based
    QString nr_linha;                // subtitle number padded as the rows write it
    QString stored_text;             // the text as stored, tags not blanked
    QString tags_blanked;            // T: tag spans blanked per ignore_curly/angle_tags
    QString tags_blanked_no_stops;   // T with every "." and ":" replaced by " "
    DictionaryRun *dictionary = nullptr; // dictionary mode: the loaded dictionaries (job.dictionary)
};

// One detector: reports the findings of `linha` (the text of its step, table above).
using DetectorFn = std::function<void(DetectorContext &ctx, const QString &linha)>;

// What the "Outros Erros" post-pass is given. It runs once per finished run, on the main
// thread, over every subtitle, and decides from `options` (read when it runs) what it does.
struct PostPassContext {
    ErrorRows &rows;
    const LoadedSubtitle &subtitle;
    const ErrorDatabase &database;
    PostPassOptions options;
    int threads = 0; // worker threads: 0 chooses from the machine and the subtitle's length
};
using PostPassFn = std::function<void(PostPassContext &ctx)>;

// Dictionary mode replaces the database search and every step by this check, once per
// subtitle: (ctx, search_form_cased, stored text). ctx.nr_linha is set as for the steps.
using DictionaryCheckFn =
    std::function<void(DetectorContext &ctx, const QString &search_form_cased,
                       const QString &stored_text)>;

struct DetectorTable {
    std::array<DetectorFn, detector_step::Count> steps;
    PostPassFn detect_other_errors;            // empty: no post-pass
    DictionaryCheckFn check_line_against_dictionary; // empty: dictionary mode finds nothing
};

// The built-in table (analysis/detect_table.cpp), built once; slots not yet filled are empty.
const DetectorTable &builtin_detectors();

} // namespace corvelo
