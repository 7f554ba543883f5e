#pragma once

// The dictionary spelling check: in dictionary mode the run calls it once per subtitle in
// place of the database search and the detectors. Every word that no acceptance rule takes
// (listed pairs and triples, words already reported, numbers, the dictionaries, units after
// a number, a few fixed words and abbreviations, the allowed-context phrases) is reported
// once per analysis, with the dictionary message and no suggestion. A token that holds marks
// or a number joined to a word is judged by the words in it (dictionary_words.h).

#include "analysis/error_rows.h"
#include "database/dictionaries.h"
#include "database/multiword_exceptions.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace corvelo {

// What the check reads and writes during one analysis. The window fills the buckets and the
// tables on the main thread (carrega_dic) before the worker starts; the worker alone touches
// known_words and the cache until the run ends.
struct DictionaryRun {
    DictionaryBuckets buckets;
    MultiwordExceptions multiword;
    // The words already reported in this analysis, in their lowercase_with_accents form.
    QSet<QString> known_words;
    // (word as it stands in the search text, search text, its 1-based position there); empty:
    // the built-in context phrases.
    std::function<bool(const QString &, const QString &, int)> word_has_allowed_context;

    // word_in_dictionaries, is_verb_with_pronoun, is_prefixed_compound, is_compound_of_words
    // or "d'" elided before a word ("d'água"), remembered per word for the rest of the run.
    bool word_in_dictionaries(const QString &word);
    // Everything emptied (the after-run clean-up).
    void clear();

private:
    QHash<QString, bool> looked_up_;
};

// carrega_dic without the window: the buckets of the subtitle's analysis (with the words of
// the listed built-in lists that occur in it), the pair and triple tables of
// `multiword_folder`, the run's words emptied. The result lists the files left out.
DictionaryLoadResult load_dictionary_run(DictionaryRun &run, const LoadedSubtitle &subtitle,
                                         const DictionaryFolders &folders, bool brazilian,
                                         bool advanced, const QString &multiword_folder);

// One of the buckets of the word's first letter (accent taken off) and length holds it,
// ignoring case: name keys first for a capital or a letter outside a to z, plain keys first
// for a small a to z.
bool word_in_dictionaries(const DictionaryBuckets &buckets, const QString &word);

// The check of one subtitle: search_text is search_form_cased (" " + text + " ", punctuation
// blanked), raw_text the stored text (same positions).
void check_line_against_dictionary(DictionaryRun &run, ErrorRows &rows, const QString &nr_linha,
                                   const QString &search_text, const QString &raw_text);

} // namespace corvelo
