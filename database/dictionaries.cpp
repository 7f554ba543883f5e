/*
 * Builds the in-memory dictionary buckets for dictionary mode and answers lookups against them.
 * load_dictionary_buckets runs a DictionaryLoader, which clears the DictionaryBuckets and sizes
 * one slot for each kind, alphabet character and length. It then fills the shipped sections from
 * each kind's image and overlays the user's word files. Finally it picks out the subtitle words
 * that the built-in lists' sections hold; the plain buckets with small-letter keys take these in.
 * Bucket numbers are computed from the kind, the alphabet position and the length, so a key string
 * and its parts map to the same slot. Load failures are collected instead of stopping the load,
 * and a word already held by a bucket's shipped or user words is not counted again in the total.
 */
#include "database/dictionaries.h"
#include "foundation/fixed_text.h"

#include "database/builtin_lists.h"
#include "database/dictionary_texts.h"
#include "database/ignored_texts.h"
#include "database/word_file.h"
#include "foundation/file_routines.h"
#include "foundation/text_routines.h"
#include "subtitles/loaded_subtitle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <array>

namespace corvelo {

namespace {

// The largest word file and the largest image read.
constexpr qint64 max_word_file_bytes = 64 * 1024 * 1024;
constexpr qint64 max_image_bytes = 512 * 1024 * 1024;

// These are the characters whose keys never take the name prefix: the apostrophe and a to z. Every
// other alphabet character is filed under the name variant.
bool is_small_key_character(QChar c)
{
    return c == u'\'' || (c >= u'a' && c <= u'z');
}

// Maps a kind to its slot in bucket numbering and in texts::dictionary_image_files: Plain is 0,
// Extended 1 and Brazilian 2.
int kind_index(DictionaryKind kind)
{
    return kind == DictionaryKind::Plain ? 0 : kind == DictionaryKind::Extended ? 1 : 2;
}

// The place of c in the dictionary alphabet, or -1.
int alphabet_position(QChar c)
{
    // Built once: an ASCII character finds its position in a 128-entry table, which holds -1 where
    // the character is absent; any other character falls back to a linear search of the alphabet.
    static const auto table = [] {
        std::array<qint8, 128> ascii{};
        ascii.fill(-1);
        const QString alphabet = dictionary_alphabet();
        for (qsizetype i = 0; i < alphabet.size(); ++i)
            if (alphabet[i].unicode() < 128)
                ascii[alphabet[i].unicode()] = qint8(i);
        return ascii;
    }();
    if (c.unicode() < 128)
        return table[c.unicode()];
    static const QString alphabet = dictionary_alphabet();
    return int(alphabet.indexOf(c));
}

} // namespace

// The name prefix comes before the kind prefix, and Plain adds no kind prefix, so a plain key that
// is not a name is bare, as in "a-04". dictionary_key_kind and bucket_number(QStringView) strip
// the prefixes in the same order.
QString dictionary_kind_prefix(DictionaryKind kind, bool name_variant)
{
    QString prefix = name_variant ? to_qstring(texts::dictionary_name_prefix) : QString();
    if (kind == DictionaryKind::Extended)
        prefix += to_qstring(texts::dictionary_extended_prefix);
    else if (kind == DictionaryKind::Brazilian)
        prefix += to_qstring(texts::dictionary_brazilian_prefix);
    return prefix;
}

QString dictionary_alphabet()
{
    return to_qstring(texts::dictionary_alphabet);
}

QString dictionary_bucket_key(const QString &prefix, QChar first, int length)
{
    // The length is zero-padded to two digits, so 4 gives "04" and 12 gives "12". Any length up to
    // 99 leaves four characters after the prefix, the form that bucket_number(QStringView)
    // requires.
    return prefix + first + QLatin1Char('-') + QStringLiteral("%1").arg(length, 2, 10, QLatin1Char('0'));
}

QString loaded_bucket_key(DictionaryKind kind, QChar c, int length)
{
    // For example, 'L' is not a small key character, so its key takes the name prefix, while 'l'
    // gets the bare plain key.
    return dictionary_bucket_key(dictionary_kind_prefix(kind, !is_small_key_character(c)), c, length);
}

DictionaryKind dictionary_key_kind(const QString &key)
{
    // After the optional name prefix, a key without a kind prefix is Plain; the rest of the key is
    // not checked.
    QStringView rest = key;
    const QString name = to_qstring(texts::dictionary_name_prefix);
    if (rest.startsWith(name))
        rest = rest.mid(name.size());
    if (rest.startsWith(QLatin1String(texts::dictionary_extended_prefix)))
        return DictionaryKind::Extended;
    if (rest.startsWith(QLatin1String(texts::dictionary_brazilian_prefix)))
        return DictionaryKind::Brazilian;
    return DictionaryKind::Plain;
}

QString dictionary_file_name(const QString &key)
{
    return key + to_qstring(texts::word_file_extension);
}

DictionaryFolders DictionaryFolders::standard()
{
    DictionaryFolders f;
    f.shipped = shipped_data_folder(to_qstring(texts::dictionary_folder_name));
    f.user = program_folder() + to_qstring(texts::user_dictionary_folder_name) + QLatin1Char('/');
    return f;
}

QString dictionary_image_file_name(DictionaryKind kind)
{
    return to_qstring(texts::dictionary_image_files[kind_index(kind)]);
}

// The number is (kind index × alphabet size + alphabet position) × 30 + length − 1. With alphabet
// size A, an Extended key (k 1) at position 2 and length 5 lands at (A + 2) × 30 + 4. The check k
// >= kinds_ rejects Brazilian keys when the load left that kind out.
int DictionaryBuckets::bucket_number(DictionaryKind kind, bool name_variant, QChar c, int length) const
{
    const int k = kind_index(kind);
    if (k >= kinds_ || length < 1 || length > dictionary_max_word_length)
        return -1;
    const int p = alphabet_position(c);
    // The load forms the name key of every character but the apostrophe and a to z.
    if (p < 0 || name_variant == is_small_key_character(c))
        return -1;
    static const int alphabet_size = int(dictionary_alphabet().size());
    return (k * alphabet_size + p) * dictionary_max_word_length + length - 1;
}

int DictionaryBuckets::bucket_number(QStringView key) const
{
    const QLatin1String name(texts::dictionary_name_prefix), extended(texts::dictionary_extended_prefix),
        brazilian(texts::dictionary_brazilian_prefix);
    // The name prefix is stripped before the kind prefix, the order in which
    // dictionary_kind_prefix builds them. What remains must be exactly four characters, so "a-4"
    // and "a-004" give -1, and "a-00" gives -1 through the length check.
    const bool name_variant = key.startsWith(name);
    if (name_variant)
        key = key.mid(name.size());
    DictionaryKind kind = DictionaryKind::Plain;
    if (key.startsWith(extended)) {
        kind = DictionaryKind::Extended;
        key = key.mid(extended.size());
    } else if (key.startsWith(brazilian)) {
        kind = DictionaryKind::Brazilian;
        key = key.mid(brazilian.size());
    }
    // The character, "-" and the length as two digits.
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (key.size() != 4 || key[1] != u'-' || !digit(key[2]) || !digit(key[3]))
        return -1;
    return bucket_number(kind, name_variant, key[0], (key[2].unicode() - u'0') * 10 + key[3].unicode() - u'0');
}

bool DictionaryBuckets::bucket_holds(int number, QByteArrayView key) const
{
    // An out-of-range number, including -1 from bucket_number, reports false. Through
    // database_length, a plain small-letter bucket also holds every database word of its own
    // length, whatever that word's first character.
    if (number < 0 || number >= int(buckets_.size()))
        return false;
    const Bucket &b = buckets_[std::size_t(number)];
    return b.shipped.contains(key) || b.user.contains(key)
           || (b.database_length > 0 && database_words_[std::size_t(b.database_length)].contains(key));
}

qint64 DictionaryBuckets::byte_size() const
{
    // Shipped sections are not counted on their own, since their words lie in the images counted
    // here; each bucket adds its user list and its fixed struct size.
    qint64 n = 0;
    for (const DictionaryImage &i : images_)
        n += i.byte_size();
    for (const Bucket &b : buckets_)
        n += b.user.byte_size() + qint64(sizeof(Bucket));
    for (const SortedWordList &l : database_words_)
        n += l.byte_size();
    return n;
}

void DictionaryBuckets::clear()
{
    // shrink_to_fit releases the memory of the previous load, not just its contents.
    buckets_.clear();
    buckets_.shrink_to_fit();
    images_.clear();
    images_.shrink_to_fit();
    kinds_ = 0;
    database_words_ = {};
    total_ = 0;
}

// Fills the buckets (a friend of DictionaryBuckets).
struct DictionaryLoader {
    DictionaryBuckets &b;
    const DictionaryLoadInput &in;
    DictionaryLoadResult result;

    DictionaryLoadResult run()
    {
        // The buckets are emptied first, so a reload never keeps words from an earlier load or
        // from a kind that is now left out.
        b.clear();
        result.shipped_folder_found = QFileInfo(in.folders.shipped).isDir();

        const QString alphabet = dictionary_alphabet();
        QList<DictionaryKind> kinds{DictionaryKind::Plain, DictionaryKind::Extended};
        if (in.brazilian)
            kinds << DictionaryKind::Brazilian;
        b.kinds_ = int(kinds.size());
        // There is one slot for every number bucket_number can give: kinds × alphabet size × 30.
        b.buckets_.resize(std::size_t(kinds.size() * alphabet.size() * dictionary_max_word_length));

        // Reserving room for one image per kind means pushing the images does not reallocate the
        // vector.
        b.images_.reserve(std::size_t(kinds.size()));
        // The order matters: the shipped sections must be in place before read_user_files counts
        // the user words not already shipped, and both must be loaded before count_database_words
        // checks them.
        for (DictionaryKind kind : kinds)
            read_image(in.folders.shipped + dictionary_image_file_name(kind));
        read_user_files();
        prepare_database_words();

        // Only the plain buckets of the apostrophe and a to z get database_length. A database word
        // whose first character, with its accent stripped and lowered, is none of these is never
        // counted in the total.
        for (int c = 0; c < alphabet.size(); ++c) {
            if (!is_small_key_character(alphabet[c]))
                continue;
            for (int length = 1; length <= dictionary_max_word_length; ++length) {
                const int n = b.bucket_number(DictionaryKind::Plain, false, alphabet[c], length);
                b.buckets_[std::size_t(n)].database_length = length;
                count_database_words(alphabet[c], length, b.buckets_[std::size_t(n)]);
            }
        }
        return result;
    }

    void fail(const QString &path, const QString &reason) { result.failures.append({path, reason}); }

    // A shipped image: every whole section becomes its bucket's shipped words.
    void read_image(const QString &path)
    {
        QByteArray bytes;
        bool found = false;
        QString error;
        // A missing image is not a failure: read_word_file_bytes reports it through found, and
        // that kind then has no shipped words.
        if (!read_word_file_bytes(path, max_image_bytes, &bytes, &found, &error)) {
            fail(path, error);
            return;
        }
        if (!found)
            return;
        DictionaryImage image;
        if (!image.open(std::move(bytes), &error)) {
            fail(path, to_qstring(texts::dictionary_image_damaged).arg(path, error));
            return;
        }
        QStringList damaged;
        for (qsizetype i = 0; i < image.section_count(); ++i) {
            const QString key = image.key(i);
            // The lists' sections are set aside for prepare_database_words. The advanced section
            // is set aside only when advanced entries are wanted; otherwise its key is treated
            // like any other key.
            const bool lists = key == QLatin1String(texts::database_section_key)
                               || (in.advanced && key == QLatin1String(texts::database_advanced_section_key));
            const int n = lists ? -1 : b.bucket_number(key);
            if (n < 0 && !lists)
                continue; // a key that this load does not form
            DictionarySection section;
            // A damaged section is left out while the rest of the image still loads; all damaged
            // keys of one image go into a single failure.
            if (!image.section(i, &section)) {
                damaged << key;
                continue;
            }
            if (lists) {
                database_sections_ << section;
                continue;
            }
            b.buckets_[std::size_t(n)].shipped = section;
            b.total_ += section.size();
        }
        if (!damaged.isEmpty())
            fail(path, to_qstring(texts::dictionary_section_damaged).arg(path, damaged.join(QStringLiteral(", "))));
        // The image is kept even when some sections are damaged, because the sections already
        // filed point into it.
        b.images_.push_back(std::move(image));
    }

    // The user's word files of the keys this load forms.
    void read_user_files()
    {
        if (in.folders.user.isEmpty())
            return;
        const QString extension = to_qstring(texts::word_file_extension);
        // Hidden and system files are listed too, sorted by name. Only names that end in the
        // extension and whose stem is a key this load forms are read, so Brazilian files are
        // ignored when that kind is off.
        const QStringList names = QDir(in.folders.user).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
        for (const QString &name : names) {
            if (!name.endsWith(extension))
                continue;
            const int n = b.bucket_number(QStringView(name).chopped(extension.size()));
            if (n < 0)
                continue;
            const QString path = in.folders.user + name;
            QByteArray bytes;
            bool found = false;
            QString error;
            if (!read_word_file_bytes(path, max_word_file_bytes, &bytes, &found, &error)) {
                fail(path, error);
                continue;
            }
            DictionaryBuckets::Bucket &bucket = b.buckets_[std::size_t(n)];
            // The user list replaces the bucket's user words; only the user words that the shipped
            // section does not hold add to the total.
            bucket.user = SortedWordList::from_file_bytes(bytes);
            for (qsizetype i = 0; i < bucket.user.size(); ++i)
                if (!bucket.shipped.contains(folded_word_key(bucket.user.at(i))))
                    ++b.total_;
        }
    }

    // The words of the subtitle that the lists' sections hold, by length.
    void prepare_database_words()
    {
        if (database_sections_.isEmpty())
            return;
        // seen holds views into in.subtitle_word_index, so each distinct word is looked up once.
        // Tokenizing with SkipEmptyParts means no word has length 0, so by_length[0] stays empty.
        QSet<QStringView> seen;
        std::array<QStringList, dictionary_max_word_length + 1> by_length;
        for (QStringView w : QStringView(in.subtitle_word_index).tokenize(u' ', Qt::SkipEmptyParts)) {
            const qsizetype n = w.size();
            if (n > dictionary_max_word_length || seen.contains(w))
                continue;
            seen.insert(w);
            const QString word = w.toString();
            const QByteArray key = folded_word_key(word);
            // The break keeps a word that both the base and the advanced section hold from being
            // listed twice.
            for (const DictionarySection &s : database_sections_)
                if (s.contains(key)) {
                    by_length[std::size_t(n)] << word;
                    break;
                }
        }
        // A length with no words leaves its bucket-side list empty, while the loader keeps its own
        // copy of every length for count_database_words.
        for (std::size_t n = 1; n < by_length.size(); ++n) {
            if (!by_length[n].isEmpty())
                b.database_words_[n] = SortedWordList::from_words(by_length[n]);
            database_words_[n] = by_length[n];
        }
    }

    // The total counts a database word once, in the bucket of its own first character, when
    // that bucket's files do not hold it already.
    void count_database_words(QChar c, int length, const DictionaryBuckets::Bucket &bucket)
    {
        for (const QString &w : database_words_[std::size_t(length)]) {
            // For example, "água" of length 4 gives "a". It is counted once, only while the plain
            // "a-04" bucket is filled, and only if neither that bucket's shipped words nor its
            // user words hold it.
            const QString first = strip_accents(w.left(1)).toLower();
            if (first != QString(c))
                continue;
            const QByteArray key = folded_word_key(w);
            if (!bucket.shipped.contains(key) && !bucket.user.contains(key))
                ++b.total_;
        }
    }

    QList<DictionarySection> database_sections_;
    std::array<QStringList, dictionary_max_word_length + 1> database_words_;
};

DictionaryLoadResult load_dictionary_buckets(DictionaryBuckets &buckets, const DictionaryLoadInput &input)
{
    // The three trailing braces value-initialise result, database_sections_ and database_words_.
    return DictionaryLoader{buckets, input, {}, {}, {}}.run();
}

QList<DictionaryImageSection> dictionary_database_sections(const BuiltinLists &lists, DictionaryKind kind)
{
    // Both sections are always returned, and both stay empty for the extended kind. Entries marked
    // advanced_only go to the advanced section and all others to the base one.
    DictionaryImageSection base{to_qstring(texts::database_section_key), {}};
    DictionaryImageSection advanced{to_qstring(texts::database_advanced_section_key), {}};
    auto offer = [](DictionaryImageSection &section, QStringView w) {
        // Each offered piece is trimmed, and empty pieces or pieces over 30 characters are
        // dropped. Duplicates are not removed here.
        w = w.trimmed();
        if (!w.isEmpty() && w.size() <= dictionary_max_word_length)
            section.words << w.toString();
    };
    QList<ListId> ids;
    if (kind == DictionaryKind::Plain)
        ids = {ListId::seed_spelling_agreement, ListId::seed_spelling_agreement_extra,
               ListId::seed_spelling_agreement_small, ListId::seed_gerunds};
    else if (kind == DictionaryKind::Brazilian)
        ids = {ListId::seed_brazilian_words};
    for (ListId id : ids)
        for (const ListOffer &o : lists.list(id).offers) {
            DictionaryImageSection &section = o.advanced_only ? advanced : base;
            offer(section, o.erro);
            for (QStringView piece : QStringView(o.sugestao).tokenize(u',', Qt::SkipEmptyParts))
                offer(section, piece);
        }
    // The base section of the plain image also takes in the three built-in word files.
    if (kind == DictionaryKind::Plain)
        for (const char *name : {"builtin_word_whitelist", "whitelist_acentos", "whitelist_acentosA"})
            for (const QString &w : builtin_word_file(QString::fromLatin1(name)))
                offer(base, w);
    return {base, advanced};
}

bool shipped_dictionary_holds(const QString &shipped_folder, const QString &key, const QString &word)
{
    QByteArray bytes;
    DictionaryImage image;
    // The whole image is read and opened on each call. A read or open failure, a missing key or a
    // damaged section all give false.
    if (!read_word_file_bytes(shipped_folder + dictionary_image_file_name(dictionary_key_kind(key)), max_image_bytes,
                              &bytes, nullptr, nullptr)
        || !image.open(std::move(bytes), nullptr))
        return false;
    DictionarySection section;
    for (qsizetype i = 0; i < image.section_count(); ++i)
        if (image.key(i) == key)
            return image.section(i, &section) && section.contains(folded_word_key(word));
    return false;
}

QString dictionary_load_message(const DictionaryLoadResult &result)
{
    if (result.complete())
        return QString();
    // The fixed text comes first, then each failure's reason on a line of its own, in the order
    // the load met them.
    QString text = to_qstring(texts::dictionary_load_error_text);
    for (const DictionaryFileFailure &f : result.failures)
        text += QStringLiteral("\n") + f.reason;
    return text;
}

QString dictionary_count_text(qint64 total)
{
    // The digits are grouped in threes from the right, so 1234567 becomes the groups 1, 234 and
    // 567.
    return to_qstring(texts::dictionary_count_text)
           + group_characters_from_right(QString::number(total), 3);
}

} // namespace corvelo
