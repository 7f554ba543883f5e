#pragma once

// Shipped dictionaries for the tests: the images of a folder, made from words by bucket key.
#include "database/dictionaries.h"
#include "database/dictionary_image.h"
#include "file_fixtures.h"
#include "foundation/text_routines.h"

#include <QMap>
#include <QStringList>

namespace fixtures {

// Writes the three images of `folder` (ending with "/") holding the words of each key.
inline void write_shipped_dictionaries(const QString &folder, const QMap<QString, QStringList> &words)
{
    using namespace corvelo;
    QList<DictionaryImageSection> sections[3];
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        sections[int(dictionary_key_kind(it.key()))].append({it.key(), it.value()});
    for (DictionaryKind kind : {DictionaryKind::Plain, DictionaryKind::Extended, DictionaryKind::Brazilian})
        write_file(folder + dictionary_image_file_name(kind), build_dictionary_image(sections[int(kind)]));
}

// The words filed under their plain keys, as the generator files small-letter words: by the
// first letter without its accent ("água" with "a").
inline QMap<QString, QStringList> plain_keys(const QStringList &words)
{
    QMap<QString, QStringList> files;
    for (const QString &w : words)
        files[corvelo::loaded_bucket_key(corvelo::DictionaryKind::Plain, corvelo::strip_accents(w.left(1)).at(0),
                                         int(w.size()))]
            << w;
    return files;
}

} // namespace fixtures
