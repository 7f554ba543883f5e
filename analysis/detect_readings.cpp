#include "analysis/detect_readings.h"

#include "analysis/detect_word_lists.h"
#include "database/dictionaries.h"
#include "database/dictionary_image.h"
#include "database/sorted_word_list.h"
#include "database/word_file.h"
#include "foundation/text_routines.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace corvelo {

namespace {

bool is_digit_char(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The European dictionaries of dictionary mode (the shipped images' sections and the user's
// word files), each key read when a word of it is first looked up and then searched in place.
// A missing file is an empty list.
class EuropeanWordFiles {
public:
    bool holds(const QString &word) { return !spelling(word, false).isEmpty(); }

    // The word as the files hold it; with `accents`, also a word that differs from it only in
    // its accents ("tres" gives "três"). Empty when none.
    QString spelling(const QString &word, bool accents)
    {
        if (word.isEmpty() || word.size() > dictionary_max_word_length)
            return {};
        const QString stripped = strip_accents(word.left(1));
        const QChar first = stripped.isEmpty() ? word.at(0) : stripped.at(0);
        const int length = int(word.size());
        // The plain and extended kinds under the small first letter, the plain kind's names
        // under the capital.
        const BucketId ids[3] = {{DictionaryKind::Plain, false, first.toLower(), length},
                                 {DictionaryKind::Extended, false, first.toLower(), length},
                                 {DictionaryKind::Plain, true, first.toUpper(), length}};
        const QByteArray key = folded_word_key(word);
        for (const BucketId &id : ids)
            if (bucket(id).contains(key))
                return word;
        if (!accents)
            return {};
        const QString plain = strip_accents(word.toLower());
        for (const BucketId &id : ids)
            if (const QString w = bucket(id).spelling_without_accents(plain); !w.isEmpty())
                return w;
        return {};
    }

private:
    struct BucketId {
        DictionaryKind kind;
        bool name_variant;
        QChar first;
        int length;
        quint64 code() const
        {
            return quint64(int(kind)) << 48 | quint64(name_variant) << 40 | quint64(first.unicode()) << 8
                | quint64(length);
        }
    };

    // One key's words: the image's section, read in place, and the user's word file. Read
    // once, then only read from; the accent-free spellings are made once when first asked for.
    struct Bucket {
        std::once_flag read, spelled;
        QByteArray bytes; // the section's, viewed by `section`
        DictionarySection section;
        QStringList user_lines;
        SortedWordList user;
        // The small-letter form without accents -> the first word, in the order of the
        // words' small-letter form, that has it; made when first asked for. Without the user's
        // words only the words of other characters than ASCII ones are in it: an ASCII word
        // is its own form without accents and comes before every other word of that form
        // (where their bytes first differ, its byte is the smaller), so it is looked up in
        // the section instead.
        std::optional<QHash<QString, QString>> by_plain;

        bool contains(QByteArrayView folded_key) const
        {
            return section.contains(folded_key) || user.contains(folded_key);
        }
        // The first word whose small-letter form without accents is `plain`, or "".
        QString spelling_without_accents(const QString &plain)
        {
            if (user_lines.isEmpty() && is_ascii(plain) && section.contains(folded_word_key(plain)))
                return plain;
            return spellings().value(plain);
        }
        static bool is_ascii(const QString &w)
        {
            return std::all_of(w.begin(), w.end(), [](QChar c) { return c.unicode() < 0x80; });
        }
        const QHash<QString, QString> &spellings()
        {
            std::call_once(spelled, [this] {
                // The section's words are in that order already (small letters, in byte
                // order); the user's words are sorted in among them.
                const bool ascii_apart = user_lines.isEmpty();
                QStringList words = section.words(ascii_apart);
                if (!user_lines.isEmpty()) {
                    const SortedWordList merged = SortedWordList::from_words(words << user_lines);
                    words.clear();
                    for (qsizetype i = 0; i < merged.size(); ++i)
                        words << merged.at(i);
                }
                QHash<QString, QString> map;
                for (const QString &w : std::as_const(words)) {
                    if (ascii_apart && is_ascii(w))
                        continue;
                    const QString plain = strip_accents(w.toLower());
                    if (!map.contains(plain))
                        map.insert(plain, w);
                }
                by_plain = std::move(map);
            });
            return *by_plain;
        }
    };

    // Several threads may ask at once: the map is locked only to find or add a bucket, and
    // a bucket is read by the first that asks for it while the others wait for that one only.
    Bucket &bucket(const BucketId &id)
    {
        Bucket *b = nullptr;
        {
            QMutexLocker lock(&mutex_);
            std::unique_ptr<Bucket> &slot = buckets_[id.code()];
            if (!slot)
                slot = std::make_unique<Bucket>();
            b = slot.get();
        }
        std::call_once(b->read, [&] { read_bucket(id, *b); });
        return *b;
    }

    // The shipped image's section of the key, then the user's word file of the key.
    void read_bucket(const BucketId &id, Bucket &b)
    {
        const QString key = dictionary_bucket_key(dictionary_kind_prefix(id.kind, id.name_variant), id.first, id.length);
        if (id.kind != DictionaryKind::Brazilian) {
            QMutexLocker lock(&images_mutex_[int(id.kind)]);
            images_[int(id.kind)].section(key, &b.bytes, &b.section);
        }
        if (!folders_.user.isEmpty()) {
            if (read_word_file(folders_.user + dictionary_file_name(key), &b.user_lines, nullptr, nullptr, nullptr))
                b.user = SortedWordList::from_words(b.user_lines);
            else
                b.user_lines.clear();
        }
    }

    // Beside the program, or, for the tests and benchmarks of a build, the build's own.
    static DictionaryFolders european_folders()
    {
        DictionaryFolders f = DictionaryFolders::standard();
        if (!QFileInfo(f.shipped).isDir())
            f.shipped = QStringLiteral(CORVELO_BUILD_DICTIONARY_DIR "/");
        return f;
    }

    const DictionaryFolders folders_ = european_folders();
    DictionaryImageFile images_[2] = {
        DictionaryImageFile(folders_.shipped + dictionary_image_file_name(DictionaryKind::Plain)),
        DictionaryImageFile(folders_.shipped + dictionary_image_file_name(DictionaryKind::Extended))};
    QMutex images_mutex_[2]; // each over its image: the two are read at once
    QMutex mutex_;        // over buckets_
    std::unordered_map<quint64, std::unique_ptr<Bucket>> buckets_;
};

EuropeanWordFiles &word_files()
{
    static EuropeanWordFiles files;
    return files;
}

} // namespace

bool is_accepted_word(const QString &word)
{
    return is_known_word(word) || word_files().holds(word);
}

QString digit_number_reading(const QString &word)
{
    QString r = word;
    bool letter = false;
    for (QChar &c : r) {
        if (c == u'o' || c == u'O')
            c = u'0';
        else if (c == u'l' || c == u'I')
            c = u'1';
        else if (!is_digit_char(c))
            return {};
        else
            continue;
        letter = true;
    }
    return letter ? r : QString();
}

QString digit_word_reading(const QString &word)
{
    QString base = word;
    QVector<qsizetype> ones;
    bool letters_upper = true;
    int letters = 0, digits = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const QChar c = base.at(i);
        if (c.isLetter()) {
            ++letters;
            letters_upper = letters_upper && c.isUpper();
            continue;
        }
        switch (c.unicode()) {
        case u'0': base[i] = u'o'; break;
        case u'3': base[i] = u'e'; break;
        case u'5': base[i] = u's'; break;
        case u'1':
            base[i] = u'l';
            ones.append(i);
            break;
        default:
            if (is_digit_char(c))
                return {};
            continue;
        }
        ++digits;
    }
    if (digits == 0 || letters <= digits)
        return {};
    const int tries = 1 << std::min<qsizetype>(ones.size(), 4);
    QStringList readings;
    for (int mask = 0; mask < tries; ++mask) {
        QString r = base;
        for (qsizetype k = 0; k < ones.size() && k < 4; ++k)
            if (mask & (1 << k))
                r[ones[k]] = u'i';
        if (is_accepted_word(r))
            return letters_upper ? r.toUpper() : r;
        readings << r;
    }
    // A "3" may stand for "ê" or "é" too: "TR3S" gives "TRÊS".
    for (const QString &r : readings) {
        const QString w = word_files().spelling(r, true);
        if (!w.isEmpty())
            return letters_upper ? w.toUpper() : w.toLower();
    }
    return {};
}

QString capital_word_reading(const QString &word)
{
    if (word.size() < 2)
        return {};
    QString rest = word.mid(1);
    QVector<qsizetype> capital_i;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (c == u'I') {
            rest[i] = u'l';
            capital_i.append(i);
        } else if (c == u'0') {
            rest[i] = u'o';
        } else if (c == u'1') {
            rest[i] = u'l';
        } else if (c == u'5') {
            rest[i] = u's';
        }
    }
    rest = lowercase_with_accents(rest);
    const int tries = 1 << std::min<qsizetype>(capital_i.size(), 4);
    for (int mask = 0; mask < tries; ++mask) {
        QString r = rest;
        for (qsizetype k = 0; k < capital_i.size() && k < 4; ++k)
            if (mask & (1 << k))
                r[capital_i[k]] = u'i';
        const QString reading = word.left(1) + r;
        if (is_accepted_word(reading))
            return reading;
    }
    return {};
}

} // namespace corvelo
