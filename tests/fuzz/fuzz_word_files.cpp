// The word files of the program folder from raw bytes: decoding by byte-order mark, the lines,
// the encodings written back, the built-in list format, and the ignored-words file appended
// to and read again.
#include "database/builtin_lists.h"
#include "database/ignored_errors.h"
#include "database/word_file.h"
#include "foundation/file_routines.h"
#include "fuzz_common.h"

#include <cstdint>

using namespace corvelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    WordFileEncoding encoding;
    const QString text = decode_word_file(bytes, &encoding);
    const QStringList lines = split_word_file_lines(text);
    for (const QString &l : lines)
        fuzz::check(!l.contains(u'\r') && !l.contains(u'\n'));
    // Written in its own encoding, a text without damaged characters reads back the same.
    // (A second byte-order mark after the first is dropped on reading, as editors leave them.)
    if (encoding == WordFileEncoding::Ansi || (!text.contains(QChar(0xFFFD)) && !text.startsWith(QChar(0xFEFF)))) {
        WordFileEncoding again;
        fuzz::check(decode_word_file(encode_word_file(text, encoding), &again) == text);
        fuzz::check(again == encoding || text.isEmpty());
    }
    if (!lines.isEmpty())
        fuzz::check(split_word_file_lines(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")) == lines);
    parse_word_list(text);

    // The ignored-words file, on every few inputs: an appended word is the last one read back.
    if (size % 4 != 0)
        return 0;
    static const bool ready = [] {
        set_program_folder_override(fuzz::folder().path());
        return true;
    }();
    (void)ready;
    const qsizetype cut = size ? qsizetype(data[0]) % (bytes.size() + 1) : 0;
    fuzz::write_input(QFileInfo(ignored_words_file_path()).fileName(), bytes.mid(cut));
    QString word = QString::fromUtf8(bytes.left(cut));
    word.remove(u'\r');
    word.remove(u'\n');
    QStringList before;
    load_ignored_words_file(before, true);
    if (!word.isEmpty() && append_ignored_word(word)) {
        QStringList after;
        load_ignored_words_file(after, true);
        fuzz::check(!after.isEmpty() && after.last() == word);
        fuzz::check(after.size() >= before.size());
    }
    return 0;
}
