#include "analysis/detect_context.h"

namespace corvelo {

ContextTest detector_context_test(const QString &encoding_name)
{
    // The context-phrase tables arrive with the database's context test; until then no
    // phrase allows a finding.
    Q_UNUSED(encoding_name);
    return [](const QString &, const QString &, int) { return false; };
}

} // namespace corvelo
