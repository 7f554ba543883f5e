#include "analysis/database_search.h"

#include <algorithm>

namespace corvelo {

DatabaseSearch::DatabaseSearch(const QVector<TlstLegendas> &entries)
{
    // Pattern id = entry index; equal patterns keep their own ids in the automaton.
    QStringList patterns;
    patterns.reserve(entries.size());
    for (const TlstLegendas &e : entries)
        patterns << u' ' + e.erro + u' ';
    automaton_.build(patterns);
    first_form_.assign(size_t(patterns.size()), -1);
}

void DatabaseSearch::find(const SearchForms &forms, QVector<DatabaseMatch> &out) const
{
    out.clear();
    if (automaton_.empty())
        return;
    for (int f = 0; f < 3; ++f) {
        std::vector<Hit> &hits = hits_[f];
        hits.clear();
        automaton_.for_each_match(forms.form(f), [&](int pattern, qsizetype start) {
            if (first_form_[size_t(pattern)] < 0) {
                first_form_[size_t(pattern)] = static_cast<signed char>(f);
                touched_.push_back(pattern);
            }
            if (first_form_[size_t(pattern)] == f)
                hits.push_back({pattern, int(start) + 1});
        });
    }
    for (int f = 0; f < 3; ++f)
        for (const Hit &h : hits_[f])
            out.append({h.pattern, h.position, f});
    for (int p : touched_)
        first_form_[size_t(p)] = -1;
    touched_.clear();
    std::sort(out.begin(), out.end(), [](const DatabaseMatch &x, const DatabaseMatch &y) {
        return x.entry != y.entry ? x.entry < y.entry : x.position < y.position;
    });
}

} // namespace corvelo
