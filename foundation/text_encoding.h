#pragma once

#include <QString>

namespace corvelo {

// The encoding a subtitle was read in, and is written back in. None: nothing was read (an
// empty subtitle); a save treats it as UTF-8, the punctuation scan as not UTF-8.
enum class TextEncoding { None = 0, Ansi = 1, Utf8 = 2 };

// The name the window shows for it ("" for None).
QString encoding_name(TextEncoding encoding);

} // namespace corvelo
