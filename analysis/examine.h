#pragma once

// What "Examinar" prepares before a run starts, shared by the window and quiet mode: the
// error database rebuilt from the ticked categories, the subtitle's ignored errors, and the
// row model wired to them.

#include "analysis/error_rows.h"
#include "database/error_database.h"
#include "database/ignored_errors.h"
#include "database/rebuild.h"
#include "subtitles/loaded_subtitle.h"

#include <QString>
#include <QStringList>

namespace corvelo {

// Wires rows to the subtitle's texts, the ignored words and the ignored errors (all must
// outlive the run).
void wire_error_rows(ErrorRows &rows, const LoadedSubtitle &subtitle, const QStringList &ignored_words,
                     const IgnoredErrors &ignored);

// rebuild_error_database then load_ignored_errors. False with *error when the rebuild could
// not read a file it needed.
bool prepare_examine(LoadedSubtitle &subtitle, ErrorDatabase &db, ErrorRows &rows, IgnoredErrors &ignored,
                     const QStringList &ignored_words, const DatabaseCategoryBoxes &boxes, QString *error = nullptr);

} // namespace corvelo
