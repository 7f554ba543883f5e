#pragma once

#include "analysis/analysis_options.h"
#include "analysis/detect_context.h"
#include "analysis/error_rows.h"

#include <QString>
#include <QStringList>

// The wrong-accent detector and the "Outros Erros" post-pass.

namespace corvelo {

// Every word of one subtitle with a grave accent or a diaeresis ("à", "è", "ì", "ò", "ù",
// "ä", "ö", "ë") that no whitelist or context allows, with the word re-accented as
// suggestion. linha: the subtitle text with tags blanked and "." and ":" made blanks.
// allowed_context: empty for detector_context_test(encoding).
void procurar_acentos(ErrorRows &rows, const QString &linha, const QString &nr_linha,
                      TextEncoding encoding, bool full_log_search = true,
                      const ContextTest &allowed_context = {});

// What the post-pass reads: every subtitle text and the width of their numbers.
struct PostPassInput {
    const QStringList &subtitle_texts;
    QString subtitle_count_text;
    TextEncoding encoding = TextEncoding::None;
    int threads = 0; // worker threads: 0 chooses from the machine and the number of texts
};

// The post-pass, once at the end of a run, over every subtitle. The options are the boxes as
// they stand when it runs ("Tradução Auto", "Outros Erros", "Profundo").
void detect_other_errors(ErrorRows &rows, const PostPassInput &input, const PostPassOptions &options);

// The post-pass's marker list: the 7 markers, then the 11 deep ones when deep_check is set.
QStringList other_error_marker_list(bool deep_check);

} // namespace corvelo
