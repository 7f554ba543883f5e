#pragma once

#include "foundation/aho_corasick.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

namespace corvelo {

struct LoadedSubtitle;

// The built-in lists, in the order of the category table, then the OCR pairs.
enum class ListId {
    seed_syntax_conversion,
    seed_sentence_construction,
    seed_brazilian_words,
    seed_gerunds,
    seed_maybe_brazilian,
    seed_ocr_errors,
    seed_ocr_errors_b,
    seed_ocr_small,
    seed_confusions,
    seed_common_errors_large,
    seed_common_errors_b,
    seed_common_errors,
    seed_common_errors_single,
    seed_slang,
    seed_third_person_usage,
    seed_other_language,
    seed_missing_accents_c,
    seed_missing_accents,
    seed_missing_accents_a,
    seed_missing_accents_b,
    seed_auto_translation,
    seed_advanced_extras,
    seed_spelling_agreement,
    seed_spelling_agreement_extra,
    seed_spelling_agreement_small,
    seed_ocr_pairs,
};
inline constexpr int list_count = int(ListId::seed_ocr_pairs) + 1;

// The file name (without ".tsv") of a list.
const char *list_name(ListId id);

// One line of a list: an offer to the error database (for seed_ocr_pairs: an error word and
// its correction in `erro` and `sugestao`).
struct ListOffer {
    QString erro;           // empty for a "(vazio)" line
    QString msg;            // the category text
    QString sugestao;
    bool advanced_only = false;
    int pattern = -1;       // index of the lower-cased error in patterns(); -1 if empty
};

struct BuiltinList {
    ListId id{};
    bool found = false;     // the file existed
    QString category_key;   // the first category of the file
    QString category_text;  // its text
    QVector<ListOffer> offers;
    QStringList problems;   // malformed lines: "name.tsv:line: what"
};

// A built-in word list, ":/data/words/<name>.txt": one word or phrase a line, "#" comments
// and blank lines left out. Empty when there is no such list.
QStringList builtin_word_file(const QString &name);
// The lines of a word list's text, without comments and blank lines.
QStringList parse_word_list(const QString &text);

// Every built-in list, parsed once. The rebuild only tests and appends.
class BuiltinLists {
public:
    // The compiled-in lists (":/data/lists/<name>.tsv"), parsed at the first call.
    static const BuiltinLists &instance();
    // Only seed_brazilian_words of the compiled-in lists, the others empty: what a quiet run
    // needs, without parsing the rest.
    static const BuiltinLists &brazilian_words_only();
    // Lists read from a folder of <name>.tsv files (a missing file is an empty list). With
    // `only`, that list alone is read.
    static BuiltinLists load_from_folder(const QString &folder, const ListId *only = nullptr);

    const BuiltinList &list(ListId id) const { return lists_[int(id)]; }
    // Every problem of every list.
    QStringList problems() const;
    // The category text of a key of database_texts.h (empty when the key is unknown).
    static QString category_text(const QString &key);

    // The lower-cased error texts of the offers (ListOffer::pattern indexes them).
    const QStringList &patterns() const { return patterns_; }
    // For every pattern: does the subtitle hold it (" " + e + " " in the word index, or e
    // anywhere in the lower-case text)? One pass over each text.
    std::vector<char> presence(const LoadedSubtitle &subtitle) const;

    // Parses one list's text (exposed for the tests).
    static BuiltinList parse(ListId id, const QString &text);

private:
    void index_patterns();

    QVector<BuiltinList> lists_;
    QStringList patterns_;
    AhoCorasick automaton_;
};

// Presence of lower-cased error texts in a subtitle, as the database's test defines it,
// computed with one automaton pass over each subtitle text.
std::vector<char> subtitle_presence(const AhoCorasick &automaton, const QStringList &patterns,
                                    const LoadedSubtitle &subtitle);

// The same test for one lower-cased error text, with plain searches.
bool subtitle_holds(const QString &lowercased_error, const LoadedSubtitle &subtitle);

} // namespace corvelo
