#pragma once

#include "foundation/text_encoding.h"

#include <QString>
#include <functional>

namespace corvelo {

// The context-phrase test the detectors ask before they report a letter standing alone or a
// wrong accent: (word as found, line, 1-based position of the word in the line) -> the
// phrases around it make it correct.
using ContextTest = std::function<bool(const QString &word, const QString &line, int position)>;

// The built-in test for a subtitle read in this encoding.
ContextTest detector_context_test(TextEncoding encoding);

} // namespace corvelo
