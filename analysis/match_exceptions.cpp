#include "analysis/analysis_run.h"

#include "database/context_phrases.h"

namespace corvelo {

MatchExceptions default_match_exceptions()
{
    MatchExceptions m;
    m.is_builtin_exception_word = [](const QString &matched) { return is_builtin_exception_word(matched); };
    m.word_has_allowed_context = [](const QString &matched, const QString &line, int position) {
        return word_has_allowed_context(matched, line, position);
    };
    return m;
}

} // namespace corvelo
