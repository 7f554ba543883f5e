#include "analysis/detect_context.h"

#include "database/context_phrases.h"

namespace corvelo {

ContextTest detector_context_test(TextEncoding encoding)
{
    // The phrase tables read the line as it is; the encoding plays no part in them.
    Q_UNUSED(encoding);
    return [](const QString &word, const QString &line, int position) {
        return word_has_allowed_context(word, line, position);
    };
}

} // namespace corvelo
