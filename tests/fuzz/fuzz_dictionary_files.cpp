// The dictionaries' files from raw bytes: a shipped image read as it is (a damaged one opens
// with an error or gives damaged sections, never a read outside its bytes; a sound section
// finds every word it lists), the image built from the input's lines read
// back with every word, and a user's word file read into a sorted list that finds each of
// its words.
#include "database/dictionary_image.h"
#include "database/sorted_word_list.h"
#include "fuzz_common.h"

#include <cstdint>

using namespace corvelo;

namespace {

void check_section(const DictionarySection &section)
{
    const QStringList words = section.words();
    fuzz::check(words.size() == section.size());
    for (const QString &w : words) {
        // A word that begins with a byte-order mark comes back without it.
        const QByteArray key = w.toUtf8();
        fuzz::check(section.contains(key) || section.contains(QByteArray("\xEF\xBB\xBF") + key));
    }
}

void check_image(const QByteArray &bytes)
{
    DictionaryImage image;
    QString error;
    if (!image.open(bytes, &error)) {
        fuzz::check(!error.isEmpty());
        return;
    }
    for (qsizetype i = 0; i < image.section_count(); ++i) {
        DictionarySection section;
        if (image.section(i, &section))
            check_section(section);
        else
            fuzz::check(section.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::folder();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check_image(bytes);

    // The input's lines as words of two sections, built into an image and read back.
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    const qsizetype half = lines.size() / 2;
    const QList<DictionaryImageSection> sections{{QStringLiteral("a-04"), lines.mid(0, half)},
                                                 {QStringLiteral("nome_B-06"), lines.mid(half)}};
    const QByteArray built = build_dictionary_image(sections);
    DictionaryImage image;
    QString error;
    fuzz::check(image.open(built, &error));
    QList<DictionarySection> read;
    for (qsizetype i = 0; i < image.section_count(); ++i) {
        DictionarySection section;
        fuzz::check(image.section(i, &section));
        check_section(section);
        read.append(section);
    }
    for (qsizetype s = 0; s < sections.size(); ++s) {
        for (const QString &w : sections.at(s).words) {
            const QByteArray key = folded_word_key(w.trimmed());
            if (key.isEmpty() || key.size() > 255)
                continue;
            bool found = false;
            for (const DictionarySection &section : read)
                found = found || section.contains(key);
            fuzz::check(found);
        }
    }
    check_image(built.left(qsizetype(size) % (built.size() + 1)));

    // The raw bytes as a user's word file: each word is found (one that begins with a
    // byte-order mark comes back without it), also beside lines of broken UTF-8.
    const SortedWordList list = SortedWordList::from_file_bytes(bytes);
    for (qsizetype i = 0; i < list.size() && i < 256; ++i) {
        const QString word = list.at(i);
        fuzz::check(list.contains_word(word)
                    || list.contains(QByteArray("\xEF\xBB\xBF") + folded_word_key(word)));
    }
    return 0;
}
