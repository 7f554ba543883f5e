// The automatic-correction file from raw bytes, and the context-phrase test on the text it
// holds: every line gives one pair, and the test holds at any position.
#include "database/context_phrases.h"
#include "foundation/fixed_text.h"
#include "fuzz_common.h"
#include "subtitles/subtitle_texts.h"

#include <cstdint>

using namespace corvelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzz::write_input(QStringLiteral("correccoes.txt"), bytes);
    QStringList words, fixes;
    fuzz::check(load_auto_correction_memory(path, words, fixes));
    fuzz::check(words.size() == fixes.size());
    const QString separator = to_qstring(subtitle_texts::time_separator);
    for (qsizetype i = 0; i < words.size(); ++i) {
        fuzz::check(!words[i].contains(separator));
        if (!words[i].isEmpty())
            fuzz::check(!fixes[i].isNull());
    }

    // The context test on the decoded text, a word of it and positions around it.
    const QString line = QString::fromUtf8(bytes).left(200);
    const QString word = words.isEmpty() ? line.left(4) : words.first().left(20);
    for (int position : {-1, 0, 1, int(line.size() / 2), int(line.size()), int(line.size()) + 5}) {
        const bool once = word_has_allowed_context(word, line, position);
        fuzz::check(once == word_has_allowed_context(word, line, position));
        words_before_position(line, position, 1 + position % 4);
        words_after_position(line, position, 1 + (position & 3));
    }
    strip_trailing_marks(line);
    fuzz::check(count_char_plus_one(line, u' ') == line.count(u' ') + 1);
    return 0;
}
