#include "analysis/analysis_run.h"

namespace corvelo {

// The exception word list and the context phrases belong to the error database; until they are
// wired in here, neither test drops a match.
MatchExceptions default_match_exceptions()
{
    return {};
}

} // namespace corvelo
