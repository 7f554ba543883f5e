// Packs the word files that devtools/generators/gen_dictionaries.py writes (one file a bucket
// key) into the images the program reads, one a dictionary kind (database/dictionary_image.h),
// with the words of the built-in lists that the load joins to the plain buckets.
// Word files of an earlier layout left in the output folder are removed, so that an install
// of the folder carries the images alone.
//
// usage: compile_dictionaries WORD_FILES_FOLDER OUTPUT_FOLDER
#include "database/builtin_lists.h"
#include "database/dictionaries.h"
#include "database/dictionary_image.h"
#include "database/ignored_texts.h"
#include "database/word_file.h"
#include "foundation/fixed_text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

using namespace corvelo;

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: compile_dictionaries WORD_FILES_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString out = QString::fromLocal8Bit(argv[2]) + u'/';
    const QString extension = to_qstring(texts::word_file_extension);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "compile_dictionaries: cannot make %s\n", qPrintable(out));
        return 1;
    }
    for (const QString &old : QDir(out).entryList({u'*' + extension}, QDir::Files))
        QFile::remove(out + old);

    QList<DictionaryImageSection> sections[3];
    qint64 words = 0;
    for (const QString &name : QDir(in).entryList({u'*' + extension}, QDir::Files, QDir::Name)) {
        QStringList lines;
        QString error;
        if (!read_word_file(in + name, &lines, nullptr, nullptr, &error)) {
            std::fprintf(stderr, "compile_dictionaries: %s\n", qPrintable(error));
            return 1;
        }
        const QString key = name.chopped(extension.size());
        sections[int(dictionary_key_kind(key))].append({key, lines});
        words += lines.size();
    }
    // The words of the built-in lists that the load joins to the plain buckets.
    for (DictionaryKind kind : {DictionaryKind::Plain, DictionaryKind::Brazilian})
        sections[int(kind)] << dictionary_database_sections(BuiltinLists::instance(), kind);
    qint64 bytes = 0;
    for (DictionaryKind kind : {DictionaryKind::Plain, DictionaryKind::Extended, DictionaryKind::Brazilian}) {
        const QByteArray image = build_dictionary_image(sections[int(kind)]);
        // A section the image could not take (a key too long) would be lost without a word.
        qsizetype filled = 0;
        for (const DictionaryImageSection &s : sections[int(kind)])
            filled += s.words.isEmpty() ? 0 : 1;
        DictionaryImage check;
        if (!check.open(image, nullptr) || check.section_count() != filled) {
            std::fprintf(stderr, "compile_dictionaries: a section of %s was left out\n",
                         qPrintable(dictionary_image_file_name(kind)));
            return 1;
        }
        QSaveFile f(out + dictionary_image_file_name(kind));
        if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size() || !f.commit()) {
            std::fprintf(stderr, "compile_dictionaries: cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
        bytes += image.size();
    }
    std::printf("%lld words in %lld bytes of images in %s\n", qlonglong(words), qlonglong(bytes), qPrintable(out));
    return 0;
}
