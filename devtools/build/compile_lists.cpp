// Compiles the built-in lists at build time: parses the text files of a lists folder
// (data/lists) and the built-in word lists that the rebuild uses in place of missing word
// files (data/words) with the known words, and writes the two images the program includes
// (every list; the Brazilian-words list alone, for a quiet run; both with the known words)
// and a stamp header that changes with them.
// A malformed line is reported here and kept out, as at run time; the tests fail on it.
//
// usage: compile_lists LISTS_FOLDER WORDS_FOLDER ALL_IMAGE QUIET_IMAGE STAMP_HEADER
#include "database/builtin_lists.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

using namespace corvelo;

namespace {

bool write_file(const char *path, QByteArrayView bytes)
{
    QSaveFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), bytes.size()) != bytes.size() || !f.commit()) {
        std::fprintf(stderr, "compile_lists: cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: compile_lists LISTS_FOLDER WORDS_FOLDER ALL_IMAGE QUIET_IMAGE STAMP_HEADER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString words = QString::fromLocal8Bit(argv[2]);
    for (const QString &f : {folder, words})
        if (!QDir(f).exists()) {
            std::fprintf(stderr, "compile_lists: no folder %s\n", qPrintable(f));
            return 1;
        }
    const BuiltinLists all = BuiltinLists::load_from_folder(folder, nullptr, words);
    for (const QString &p : all.problems())
        std::fprintf(stderr, "compile_lists: warning: %s\n", qPrintable(p));
    const ListId quiet_list = ListId::seed_brazilian_words;
    const BuiltinLists quiet = BuiltinLists::load_from_folder(folder, &quiet_list, words);

    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(all.image());
    hash.addData(quiet.image());
    const QByteArray stamp = "// Written by the build (tools/build/compile_lists.cpp).\n#define CORVELO_LISTS_STAMP \""
                             + hash.result().toHex() + "\"\n";
    return write_file(argv[3], all.image()) && write_file(argv[4], quiet.image()) && write_file(argv[5], stamp)
               ? 0
               : 1;
}
