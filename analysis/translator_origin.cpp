/*
 * Tells where a subtitle file comes from by loading each signature list in turn into the error
 * database and searching for its entries in the whole file text. The first list with any hit gives
 * the answer. analisa_tradutores_db turns any exception into the empty answer, and origin_display
 * maps the answer to the panel's text and colour.
 */
#include "analysis/translator_origin.h"
#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"

#include "analysis/analysis_texts.h"
#include "database/builtin_lists.h"
#include "foundation/file_routines.h"

#include <QFile>

namespace corvelo {

namespace {

QStringList read_signature_resource(const char *name)
{
    return builtin_word_file(QString::fromLatin1(name));
}

} // namespace

QStringList parse_signature_list(const QString &text)
{
    return parse_word_list(text);
}

const TranslatorSignatures &builtin_translator_signatures()
{
    // A function-local static, so the three resource files are read once, on the first call.
    static const TranslatorSignatures lists{read_signature_resource(texts::signature_list_br),
                                            read_signature_resource(texts::signature_list_pt),
                                            read_signature_resource(texts::signature_list_other)};
    return lists;
}

namespace {

QString check_origin(const QString &legenda, ErrorDatabase &database,
                     const TranslatorSignatures &signatures)
{
    // Set before loading, so every signature is kept as an entry.
    database.load_all_entries = true;
    QString text;
    try {
        text = file_looks_utf8(legenda) ? load_text_file_utf8(legenda) : load_text_file(legenda);
    } catch (...) {
        // An empty text contains no non-empty signature, so the loop still loads each list and
        // ends with no answer.
        text.clear(); // unreadable: no signature can hit, the lists are still loaded
    }
    text = lowercase_a_to_z(text);
    text.replace(QChar(0x00A0), u' ');

    const struct {
        const QStringList *list;
        const char *category;
        const char *answer;
    } order[] = {
        {&signatures.br, texts::signature_category_br, texts::origin_answer_br},
        {&signatures.pt, texts::signature_category_pt, texts::origin_answer_pt},
        {&signatures.other, texts::signature_category_other, texts::third_origin_answer},
    };
    QString answer;
    for (const auto &o : order) {
        // Emptied at the top of each pass, even right after a hit. So a hit in the first or second
        // list leaves the table empty, while a hit in the third list, or no hit at all, leaves the
        // third list loaded.
        database.limpar_db();
        if (!answer.isEmpty())
            break;
        const QString category = QString::fromUtf8(o.category);
        for (const QString &signature : *o.list)
            database.add_lowercased_entry(signature, category);
        for (const TlstLegendas &e : database.error_database) {
            // Empty entries are skipped because every text contains the empty string.
            if (!e.erro.isEmpty() && text.contains(e.erro)) {
                answer = QString::fromUtf8(o.answer);
                break;
            }
        }
    }
    return answer;
}

} // namespace

QString analisa_tradutores_db(const QString &legenda, ErrorDatabase &database,
                              const TranslatorSignatures &signatures)
{
    try {
        return check_origin(legenda, database, signatures);
    } catch (...) {
        return QString();
    }
}

OriginDisplay origin_display(const QString &answer)
{
    // Black text, and no change to the verdict colour.
    if (answer.isEmpty())
        return {to_qstring(texts::origin_none_text), 0x000000, false};
    if (answer == to_qstring(texts::origin_answer_br))
        return {to_qstring(texts::origin_caption) + to_qstring(texts::origin_br_text),
                0xFF0000, true};
    if (answer == to_qstring(texts::origin_answer_pt))
        return {to_qstring(texts::origin_caption) + to_qstring(texts::origin_pt_text),
                0x0000FF, true};
    // Any other non-empty answer falls here; 0x8B0000 is a dark red.
    return {to_qstring(texts::origin_third_text), 0x8B0000, true};
}

OriginDisplay show_translator_origin(const QString &file, ErrorDatabase &database)
{
    return origin_display(analisa_tradutores_db(file, database));
}

} // namespace corvelo
