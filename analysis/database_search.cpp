/*
 * Builds three automata from the entries: one over every padded pattern, whose pattern ids are the
 * entry indexes, and two smaller ones whose ids map back to entries through cased_entries_ and
 * punct_entries_. find makes one pass per form. For each pattern it notes the first form that
 * holds it and keeps hits from that form alone. It then clears only the marks it set and sorts the
 * matches by entry, then position.
 */
#include "analysis/database_search.h"

#include <algorithm>

namespace corvelo {

DatabaseSearch::DatabaseSearch(const QVector<TlstLegendas> &entries)
{
    // Pattern id = entry index; equal patterns keep their own ids in the automaton.
    QStringList patterns, cased, punct;
    patterns.reserve(entries.size());
    static const QString punctuation = QStringLiteral(",?!:.'");
    for (int k = 0; k < entries.size(); ++k) {
        const QString p = u' ' + entries.at(k).erro + u' ';
        patterns << p;
        // A pattern goes to cased_ when small_letter changes any of its characters or when it
        // holds an apostrophe.
        if (std::any_of(p.begin(), p.end(), [](QChar c) { return c == u'\'' || small_letter(c.unicode()) != c.unicode(); })) {
            cased << p;
            cased_entries_.push_back(k);
        }
        if (std::any_of(p.begin(), p.end(), [](QChar c) { return punctuation.contains(c); })) {
            punct << p;
            punct_entries_.push_back(k);
        }
    }
    automaton_.build(patterns);
    cased_.build(cased);
    punct_.build(punct);
}

void DatabaseSearch::find(const SearchForms &forms, QVector<DatabaseMatch> &out, Scratch &scratch) const
{
    out.clear();
    if (automaton_.empty())
        return;
    std::vector<signed char> &first_form = scratch.first_form;
    std::vector<int> &touched = scratch.touched;
    // The marks are reset to -1 only when their size differs from the pattern count; otherwise the
    // marks cleared after the last search are reused.
    if (first_form.size() != size_t(automaton_.pattern_count()))
        first_form.assign(size_t(automaton_.pattern_count()), -1);
    for (int f = 0; f < 3; ++f) {
        std::vector<Hit> &hits = scratch.hits[f];
        hits.clear();
        const auto hit = [&](int pattern, qsizetype start) {
            // The first form that meets a pattern claims it, so later forms' hits for it are
            // dropped: a pattern met in the lower form at 5 and in the cased form at 5 gives only
            // (entry, 5, 0).
            if (first_form[size_t(pattern)] < 0) {
                first_form[size_t(pattern)] = static_cast<signed char>(f);
                touched.push_back(pattern);
            }
            if (first_form[size_t(pattern)] == f)
                hits.push_back({pattern, int(start) + 1});
        };
        if (f == 1 && forms.lower_from_cased)
            cased_.for_each_match(forms.cased, [&](int p, qsizetype start) { hit(cased_entries_[size_t(p)], start); });
        else if (f == 2 && forms.punct_from_lower)
            punct_.for_each_match(forms.punct, [&](int p, qsizetype start) { hit(punct_entries_[size_t(p)], start); });
        else
            automaton_.for_each_match(forms.form(f), hit);
    }
    for (int f = 0; f < 3; ++f)
        for (const Hit &h : scratch.hits[f])
            out.append({h.pattern, h.position, f});
    // Only the patterns met are reset, so the cost follows the number of matches, not the size of
    // the database.
    for (int p : touched)
        first_form[size_t(p)] = -1;
    touched.clear();
    std::sort(out.begin(), out.end(), [](const DatabaseMatch &x, const DatabaseMatch &y) {
        return x.entry != y.entry ? x.entry < y.entry : x.position < y.position;
    });
}

} // namespace corvelo
