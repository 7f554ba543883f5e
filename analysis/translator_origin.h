#pragma once

// Where a subtitle file comes from, told by translator signatures found anywhere in it.

#include "database/error_database.h"

#include <QString>
#include <QStringList>

namespace corvelo {

// The three signature lists, tried in this order.
struct TranslatorSignatures {
    QStringList br;    // answer "br"
    QStringList pt;    // answer "pt"
    QStringList other; // answer texts::third_origin_answer
};
// The built-in lists (data/words/translator_signatures_{br,pt,other}.txt), read once.
const TranslatorSignatures &builtin_translator_signatures();
// One signature a line; "#" starts a comment line; blank lines are skipped.
QStringList parse_signature_list(const QString &text);

// "br", "pt", the third answer, or "" (no signature, or the file could not be read).
// Each list in turn is loaded into `database` (emptied first, every signature kept) and its
// signatures searched in the whole file, lower-cased (A to Z only) with no-break spaces read
// as blanks; the first list with a hit decides. Leaves database.load_all_entries set and the
// table holding nothing (hit in the first or second list) or the third list.
QString analisa_tradutores_db(const QString &legenda, ErrorDatabase &database,
                              const TranslatorSignatures &signatures = builtin_translator_signatures());

// What the panel shows for an answer.
struct OriginDisplay {
    QString text;
    unsigned rgb = 0;             // text colour, 0xRRGGBB
    bool sets_verdict_colour = false; // a non-empty answer: analysis_verdict_colour takes rgb
};
OriginDisplay origin_display(const QString &answer);

// show_translator_origin without the window: the check, then what the panel shows.
OriginDisplay show_translator_origin(const QString &file, ErrorDatabase &database);

} // namespace corvelo
