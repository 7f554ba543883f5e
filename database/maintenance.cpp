/*
 * Two upkeep tools that work on an ErrorDatabase and use db.lists when set, else
 * BuiltinLists::instance(). The daily count offers a fixed set of built-in lists with presence
 * false, so offered_entry_count grows while, with load_all_entries off, nothing is stored. It
 * writes the count once per day into a file named by the date, clearing the database before and
 * after. The spelling-agreement listing loads one list with load_all_entries set and numbers each
 * entry, noting every error met again.
 */
#include "database/maintenance.h"
#include "foundation/fixed_text.h"

#include "database/builtin_lists.h"
#include "database/error_database.h"
#include "database/ignored_texts.h"
#include "database/maintenance_texts.h"
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/text_routines.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace corvelo {

namespace mt = maintenance_texts;

QString daily_entry_count_file(const QString &folder, const QDateTime &now)
{
    // The date is part of the name, so each day has its own file and its existence alone marks
    // that day's count as done.
    return QDir(folder).filePath(to_qstring(mt::daily_count_prefix)
                                 + now.toString(to_qstring(mt::daily_count_date_pattern))
                                 + to_qstring(texts::word_file_extension));
}

// Offers every built-in list that the count covers to db, in the count's order (no subtitle
// is open: the count is of the offers, not of the entries kept).
static void offer_counted_builtin_lists(ErrorDatabase &db)
{
    using L = ListId;
    // The common errors and the missing accents with the lists the rebuild offers with them.
    static const ListId order[] = {
        L::seed_brazilian_words,     L::seed_syntax_conversion,   L::seed_sentence_construction,
        L::seed_gerunds,             L::seed_maybe_brazilian,     L::seed_confusions,
        L::seed_common_errors_large, L::seed_common_errors_b,     L::seed_common_errors,
        L::seed_common_errors_single, L::seed_missing_accents_c,  L::seed_missing_accents,
        L::seed_missing_accents_a,   L::seed_missing_accents_b,   L::seed_other_language,
        L::seed_third_person_usage,
    };
    const BuiltinLists &lists = db.lists ? *db.lists : BuiltinLists::instance();
    for (ListId id : order)
        for (const ListOffer &o : lists.list(id).offers)
            db.offer_entry(o.erro, o.msg, o.sugestao, false);
}

DailyCount log_daily_db_entry_count(ErrorDatabase &db, const QString &folder, const QDateTime &now,
                                    QString *error)
{
    const QString file = daily_entry_count_file(folder, now);
    if (QFileInfo::exists(file))
        return DailyCount::AlreadyThere;
    // Clearing first sets offered_entry_count to zero, so the count holds only these offers.
    db.limpar_db();
    offer_counted_builtin_lists(db);
    const QString line = to_qstring(mt::daily_count_label) + QString::number(db.offered_entry_count);
    // Cleared again before writing, so even a failed write leaves the table empty for the next
    // rebuild.
    db.limpar_db();
    if (!write_file_replacing(file, encode_ansi(line + crlf()), error))
        return DailyCount::WriteFailed;
    return DailyCount::Written;
}

AgreementListing list_spelling_agreement_entries(ErrorDatabase &db)
{
    // Only the table and its size are cleared; offered_entry_count keeps its value.
    db.error_database.clear();
    db.error_database_count = 0;
    // With this flag adicionar_na_db keeps an entry without a subtitle test; in advanced mode
    // outside dictionary mode exact repeats are still dropped.
    db.load_all_entries = true;
    const BuiltinLists &lists = db.lists ? *db.lists : BuiltinLists::instance();
    for (const ListOffer &o : lists.list(ListId::seed_spelling_agreement).offers)
        db.adicionar_na_db(o.erro, o.msg, o.sugestao);

    AgreementListing out;
    QSet<QString> met;
    const QString fixed = to_qstring(mt::listing_entry_text);
    for (qsizetype i = 0; i < db.error_database.size(); ++i) {
        const TlstLegendas &e = db.error_database.at(i);
        out.suggestions << e.sugestao;
        out.listing += QString::number(i + 1) + crlf() + fixed + crlf() + e.erro + crlf();
        // Errors a, b, a, a give repeated_errors ["a", "a"]: the first sighting goes into met and
        // each later one is listed.
        if (met.contains(e.erro))
            out.repeated_errors << e.erro;
        else
            met.insert(e.erro);
    }
    return out;
}

} // namespace corvelo
