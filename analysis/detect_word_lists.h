#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The built-in word lists of the detectors and of the post-pass (data/words/<name>.txt),
// read once and kept for the whole program run. Safe to call from any thread.

namespace corvelo {

struct DetectorWordLists {
    QStringList whitelist_acentosA;      // may carry "à" (exact): "à", "às" and 12 more
    QStringList whitelist_acentos;       // 21 loanwords and names with the other accents
    QStringList builtin_word_whitelist;  // 167 words with inner capitals
    QStringList ao_marker_whitelist;     // "ao" and 5 more
    QStringList deep_marker_9_whitelist; // 53 words with "oe"
    QStringList clitic_pronouns;         // "me", "te", "se" and 3 more
    QStringList no_inversion_words;      // "o", "a" and 5 more
    QStringList builtin_word_list;       // 969 verb forms that take an enclitic pronoun
    QStringList excluded_se_forms;       // 27 forms "word-se" never suggested

    // Exact membership sets of the lists above that are looked up per word.
    // Generated from the pt_PT dictionary: the forms of the verbs in -oer and -oar with "oe".
    QStringList oe_verb_forms;

    QSet<QString> builtin_word_set;
    QSet<QString> excluded_se_set;
    // The post-pass whitelists, looked up by exact word.
    QSet<QString> accent_marker_set;  // whitelist_acentos, for "ü" and "ö"
    QSet<QString> ao_marker_set;      // ao_marker_whitelist
    QSet<QString> oe_marker_set;      // deep_marker_9_whitelist and oe_verb_forms
    // Words around a letter alone that make it a symbol ("o bit x", "i igual a 1").
    QSet<QString> letter_symbol_before;
    QSet<QString> letter_symbol_after;
    // Words before an object pronoun that keep it before its verb ("não te vejo"), and the
    // subject pronouns after which "se" is the pronoun, not the conjunction ("ele se lembra").
    QSet<QString> proclisis_words;
    QSet<QString> subject_pronouns;
};

const DetectorWordLists &detector_word_lists();

// The capitals exceptions, also loaded by dictionary mode.
const QStringList &fill_builtin_word_whitelist();
// The two accent whitelists, also loaded by dictionary mode.
const QStringList &whitelist_acentosA();
const QStringList &whitelist_acentos();

// True when the lower-cased form is not one of the excluded "word-se" forms.
bool se_form_not_excluded(const QString &form);

// True when the word, lower-cased, is one of the known words (data/words/known_words.txt, the
// base of the generated OCR lists): the test of an OCR reading before it is suggested. The
// words are compiled in with the built-in lists and looked up in place.
bool is_known_word(const QString &word);

} // namespace corvelo
