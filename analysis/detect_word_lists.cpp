/*
 * Reads each built-in word list once by name through builtin_word_file and keeps it in one
 * DetectorWordLists for the whole run. Beside the lists, it builds the sets that the detectors
 * look up word by word. detector_word_lists holds that object in a function-local static, so it is
 * built on the first call. Every accessor below returns a reference into that one shared object
 * and never reads the files again.
 */
#include "analysis/detect_word_lists.h"

#include "database/builtin_lists.h"

namespace corvelo {

namespace {

DetectorWordLists load_lists()
{
    DetectorWordLists l;
    l.whitelist_acentosA = builtin_word_file(QStringLiteral("whitelist_acentosA"));
    l.whitelist_acentos = builtin_word_file(QStringLiteral("whitelist_acentos"));
    l.builtin_word_whitelist = builtin_word_file(QStringLiteral("builtin_word_whitelist"));
    l.ao_marker_whitelist = builtin_word_file(QStringLiteral("ao_marker_whitelist"));
    l.deep_marker_9_whitelist = builtin_word_file(QStringLiteral("deep_marker_9_whitelist"));
    l.clitic_pronouns = builtin_word_file(QStringLiteral("clitic_pronouns"));
    l.no_inversion_words = builtin_word_file(QStringLiteral("no_inversion_words"));
    l.builtin_word_list = builtin_word_file(QStringLiteral("builtin_word_list"));
    l.excluded_se_forms = builtin_word_file(QStringLiteral("excluded_se_forms"));
    l.oe_verb_forms = builtin_word_file(QStringLiteral("oe_verb_forms"));
    // The sets copy the lists for exact per-word lookup. oe_marker_set joins two lists,
    // deep_marker_9_whitelist and oe_verb_forms, into one set.
    l.builtin_word_set = QSet<QString>(l.builtin_word_list.begin(), l.builtin_word_list.end());
    l.accent_marker_set = QSet<QString>(l.whitelist_acentos.begin(), l.whitelist_acentos.end());
    l.ao_marker_set = QSet<QString>(l.ao_marker_whitelist.begin(), l.ao_marker_whitelist.end());
    l.oe_marker_set = QSet<QString>(l.deep_marker_9_whitelist.begin(), l.deep_marker_9_whitelist.end())
                          .unite(QSet<QString>(l.oe_verb_forms.begin(), l.oe_verb_forms.end()));
    l.excluded_se_set = QSet<QString>(l.excluded_se_forms.begin(), l.excluded_se_forms.end());
    // These four lists are kept only as sets. No QStringList of them stays in DetectorWordLists.
    for (const QString &w : builtin_word_file(QStringLiteral("letter_symbol_before")))
        l.letter_symbol_before.insert(w);
    for (const QString &w : builtin_word_file(QStringLiteral("letter_symbol_after")))
        l.letter_symbol_after.insert(w);
    for (const QString &w : builtin_word_file(QStringLiteral("proclisis_words")))
        l.proclisis_words.insert(w);
    for (const QString &w : builtin_word_file(QStringLiteral("subject_pronouns")))
        l.subject_pronouns.insert(w);
    return l;
}

} // namespace

const DetectorWordLists &detector_word_lists()
{
    // A function-local static is initialised exactly once, even when several threads make the
    // first call at the same time; the later calls wait for it and then share it.
    static const DetectorWordLists lists = load_lists();
    return lists;
}

const QStringList &fill_builtin_word_whitelist()
{
    return detector_word_lists().builtin_word_whitelist;
}

const QStringList &whitelist_acentosA()
{
    return detector_word_lists().whitelist_acentosA;
}

const QStringList &whitelist_acentos()
{
    return detector_word_lists().whitelist_acentos;
}

bool se_form_not_excluded(const QString &form)
{
    // The form is lower-cased before the lookup, and the set compares whole strings exactly:
    // "Vê-Se" is looked up as "vê-se".
    return !detector_word_lists().excluded_se_set.contains(form.toLower());
}

bool is_known_word(const QString &word)
{
    // Both compiled-in images hold the known words; the quiet run's is the smaller one.
    return BuiltinLists::brazilian_words_only().is_known_word(word);
}

} // namespace corvelo
