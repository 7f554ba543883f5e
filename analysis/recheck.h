#pragma once

#include "analysis/analysis_options.h"
#include "analysis/error_row.h"
#include "analysis/error_rows.h"
#include "database/error_database.h"
#include "subtitles/loaded_subtitle.h"

#include <QString>

// The re-check of one subtitle when the user leaves it. A subtitle whose text still reads as
// the one its rows were found in (ErrorRows::texts_searched) keeps its rows exactly. After an
// edit each row is found again at its own occurrence of its word (where the edit left it, else
// the nearest place the analysis would report: not ignored, not allowed by the words around
// it) or removed; the spacing rows are removed, six detectors run again on the text and the
// list is sorted and merged again. Main thread only.

namespace corvelo {

struct RecheckState {
    int current_subtitle_number = 0; // 1-based; 0 is taken as 1
    Tlinhas_erro current_error;      // left on the last row of the subtitle that was read
};

// edited_text: the editor's text in stored form ("|" between lines), stored as subtitle n
// before anything else; null leaves the stored text as it is. Whether the caller stored it
// already makes no difference. options: the boxes as they stand
// now (spacing, "Erros OCR", "Tradução Auto", "Erros na %", the two tag options). database:
// the OCR word pairs (may be null). The window refills lvErros from rows.rows afterwards;
// rows.row_listed is called for the rows that step 6 lists.
void erros_check_pos(ErrorRows &rows, LoadedSubtitle &subtitle, const ErrorDatabase *database,
                     const AnalysisOptions &options, RecheckState &state,
                     const QString *edited_text);

} // namespace corvelo
