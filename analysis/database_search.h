#pragma once

// The database search of the analysis run: every entry of the error database, as
// " " + erro + " ", in the three search forms of a subtitle.

#include "analysis/search_forms.h"
#include "database/error_database.h"
#include "foundation/aho_corasick.h"

#include <QString>
#include <QVector>
#include <vector>

namespace corvelo {

struct DatabaseMatch {
    int entry = 0;    // index in the database
    int position = 0; // 1-based index of the pattern's leading blank in its form
    int form = 0;     // 0 lower, 1 cased, 2 punct

    bool operator==(const DatabaseMatch &) const = default;
};

// For each entry in database order, the first form that holds its pattern, and in that form
// every occurrence of the pattern (overlapping ones too) by position. One automaton pass per
// form, whatever the number of entries; the result is that of searching each pattern alone.
// When the lower form comes from the cased one (SearchForms::lower_from_cased), a pattern
// that small letters leave as it is, without an apostrophe, is met in the cased form only
// where the lower form holds it already: the cased form is searched for the other patterns
// alone. In the same way, when the punctuation form differs from the lower one only at
// sentence punctuation and apostrophes (SearchForms::punct_from_lower), only the patterns
// holding one of them are searched in it.
class DatabaseSearch {
    struct Hit {
        int pattern;
        int position;
    };

public:
    // What one search works in besides the automaton. Several threads may search with one
    // DatabaseSearch at once, each in its own scratch.
    class Scratch {
        friend class DatabaseSearch;
        std::vector<signed char> first_form; // by pattern, -1 when not met yet
        std::vector<int> touched;
        std::vector<Hit> hits[3];
    };

    explicit DatabaseSearch(const QVector<TlstLegendas> &entries);

    // Clears `out` and fills it with the subtitle's matches in (entry, position) order.
    void find(const SearchForms &forms, QVector<DatabaseMatch> &out, Scratch &scratch) const;
    // The same in the search's own scratch (one thread at a time).
    void find(const SearchForms &forms, QVector<DatabaseMatch> &out) const { find(forms, out, scratch_); }

private:
    AhoCorasick automaton_; // one pattern per entry, same index
    AhoCorasick cased_;     // the patterns that small letters change or that hold an apostrophe
    std::vector<int> cased_entries_; // the entry of each pattern of cased_
    AhoCorasick punct_;     // the patterns that hold one of , ? ! : . '
    std::vector<int> punct_entries_; // the entry of each pattern of punct_
    mutable Scratch scratch_;
};

} // namespace corvelo
