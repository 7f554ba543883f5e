/*
 * Points an ErrorRows at the subtitle's texts, the ignored words and the ignored errors, then
 * rebuilds the error database and loads the subtitle's ignored errors before a run.
 */
#include "analysis/examine.h"

namespace corvelo {

void wire_error_rows(ErrorRows &rows, const LoadedSubtitle &subtitle, const QStringList &ignored_words,
                     const IgnoredErrors &ignored)
{
    rows.subtitle_texts = &subtitle.subtitle_texts;
    rows.ignored_words = &ignored_words;
    rows.is_ignored_error = [&ignored](const QString &linha, const QString &posicao, const QString &palavra) {
        return ignored.is_ignored_error(linha, posicao, palavra);
    };
}

bool prepare_examine(LoadedSubtitle &subtitle, ErrorDatabase &db, ErrorRows &rows, IgnoredErrors &ignored,
                     const QStringList &ignored_words, const DatabaseCategoryBoxes &boxes, QString *error)
{
    wire_error_rows(rows, subtitle, ignored_words, ignored);
    // An empty subtitle is passed as null; the rebuild writes into rows.error_log.
    const bool ok = rebuild_error_database(db, subtitle.empty() ? nullptr : &subtitle, boxes, rows.error_log, 0, error);
    // Runs even when the rebuild failed; the lambda wired above reads this same object by
    // reference, so it sees the loaded list.
    ignored.load_ignored_errors(subtitle.subtitle_file_path);
    return ok;
}

} // namespace corvelo
