#include "database/dictionaries.h"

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

bool is_small_key_character(QChar c)
{
    return c == u'\'' || (c >= u'a' && c <= u'z');
}

// The file names of a folder ("" or a missing folder: none).
QSet<QString> file_names(const QString &folder)
{
    QSet<QString> names;
    if (folder.isEmpty())
        return names;
    const QStringList list = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    names.reserve(list.size());
    for (const QString &n : list)
        names.insert(n);
    return names;
}

int kind_index(DictionaryKind kind)
{
    return kind == DictionaryKind::Plain ? 0 : kind == DictionaryKind::Extended ? 1 : 2;
}

// The place of c in the dictionary alphabet, or -1.
int alphabet_position(QChar c)
{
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
    return int(dictionary_alphabet().indexOf(c));
}

} // namespace

QString dictionary_kind_prefix(DictionaryKind kind, bool name_variant)
{
    QString prefix = name_variant ? QString::fromUtf8(texts::dictionary_name_prefix) : QString();
    if (kind == DictionaryKind::Extended)
        prefix += QString::fromUtf8(texts::dictionary_extended_prefix);
    else if (kind == DictionaryKind::Brazilian)
        prefix += QString::fromUtf8(texts::dictionary_brazilian_prefix);
    return prefix;
}

QString dictionary_alphabet()
{
    return QString::fromUtf16(texts::dictionary_alphabet);
}

QString dictionary_bucket_key(const QString &prefix, QChar first, int length)
{
    return prefix + first + QLatin1Char('-') + QStringLiteral("%1").arg(length, 2, 10, QLatin1Char('0'));
}

QString loaded_bucket_key(DictionaryKind kind, QChar c, int length)
{
    return dictionary_bucket_key(dictionary_kind_prefix(kind, !is_small_key_character(c)), c, length);
}

DictionaryKind dictionary_key_kind(const QString &key)
{
    QStringView rest = key;
    const QString name = QString::fromUtf8(texts::dictionary_name_prefix);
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
    return key + QString::fromUtf8(texts::word_file_extension);
}

DictionaryFolders DictionaryFolders::standard()
{
    DictionaryFolders f;
    f.shipped = shipped_data_folder(QString::fromUtf8(texts::dictionary_folder_name));
    f.user = program_folder() + QString::fromUtf8(texts::user_dictionary_folder_name) + QLatin1Char('/');
    return f;
}

QString dictionary_image_file_name(DictionaryKind kind)
{
    return QString::fromUtf8(texts::dictionary_image_files[kind_index(kind)]);
}

int DictionaryBuckets::bucket_number(DictionaryKind kind, bool name_variant, QChar c, int length) const
{
    const int k = kind_index(kind);
    if (k >= kinds_ || length < 1 || length > dictionary_max_word_length)
        return -1;
    const int p = alphabet_position(c);
    // The load forms the name key of every character but the apostrophe and a to z.
    if (p < 0 || name_variant == is_small_key_character(c))
        return -1;
    return (k * int(dictionary_alphabet().size()) + p) * dictionary_max_word_length + length - 1;
}

bool DictionaryBuckets::bucket_holds(int number, QByteArrayView key) const
{
    if (number < 0 || number >= int(buckets_.size()))
        return false;
    const Bucket &b = buckets_[std::size_t(number)];
    return b.shipped.contains(key) || b.user.contains(key)
           || (b.database_length > 0 && database_words_[std::size_t(b.database_length)].contains(key));
}

qint64 DictionaryBuckets::byte_size() const
{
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
    buckets_.clear();
    buckets_.shrink_to_fit();
    index_.clear();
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
        b.clear();
        result.shipped_folder_found = QFileInfo(in.folders.shipped).isDir();
        prepare_database_words();

        const QString alphabet = dictionary_alphabet();
        QList<DictionaryKind> kinds{DictionaryKind::Plain, DictionaryKind::Extended};
        if (in.brazilian)
            kinds << DictionaryKind::Brazilian;
        b.kinds_ = int(kinds.size());
        b.buckets_.resize(std::size_t(kinds.size() * alphabet.size() * dictionary_max_word_length));
        b.index_.reserve(qsizetype(b.buckets_.size()));
        for (DictionaryKind kind : kinds)
            for (QChar c : alphabet)
                for (int length = 1; length <= dictionary_max_word_length; ++length)
                    b.index_.insert(loaded_bucket_key(kind, c, length), b.bucket_number(kind, !is_small_key_character(c), c, length));

        b.images_.reserve(std::size_t(kinds.size()));
        for (DictionaryKind kind : kinds)
            read_image(in.folders.shipped + dictionary_image_file_name(kind));
        read_user_files();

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
        if (!read_word_file_bytes(path, max_image_bytes, &bytes, &found, &error)) {
            fail(path, error);
            return;
        }
        if (!found)
            return;
        DictionaryImage image;
        if (!image.open(std::move(bytes), &error)) {
            fail(path, QString::fromUtf16(texts::dictionary_image_damaged).arg(path, error));
            return;
        }
        QStringList damaged;
        for (qsizetype i = 0; i < image.section_count(); ++i) {
            const int n = b.bucket_number(image.key(i));
            if (n < 0)
                continue; // a key that this load does not form
            DictionarySection section;
            if (!image.section(i, &section)) {
                damaged << image.key(i);
                continue;
            }
            b.buckets_[std::size_t(n)].shipped = section;
            b.total_ += section.size();
        }
        if (!damaged.isEmpty())
            fail(path, QString::fromUtf16(texts::dictionary_section_damaged).arg(path, damaged.join(QStringLiteral(", "))));
        b.images_.push_back(std::move(image));
    }

    // The user's word files of the keys this load forms.
    void read_user_files()
    {
        const QSet<QString> names = file_names(in.folders.user);
        if (names.isEmpty())
            return;
        for (auto it = b.index_.cbegin(); it != b.index_.cend(); ++it) {
            const QString name = dictionary_file_name(it.key());
            if (!names.contains(name))
                continue;
            const QString path = in.folders.user + name;
            QByteArray bytes;
            bool found = false;
            QString error;
            if (!read_word_file_bytes(path, max_word_file_bytes, &bytes, &found, &error)) {
                fail(path, error);
                continue;
            }
            DictionaryBuckets::Bucket &bucket = b.buckets_[std::size_t(it.value())];
            bucket.user = SortedWordList::from_file_bytes(bytes);
            for (qsizetype i = 0; i < bucket.user.size(); ++i)
                if (!bucket.shipped.contains(folded_word_key(bucket.user.at(i))))
                    ++b.total_;
        }
    }
    // The database words that occur in the subtitle, by length.
    void prepare_database_words()
    {
        QSet<QString> in_subtitle;
        in_subtitle.reserve(in.subtitle_words.size());
        for (const QString &w : in.subtitle_words)
            if (!w.isEmpty())
                in_subtitle.insert(w.toLower());
        std::array<QStringList, dictionary_max_word_length + 1> by_length;
        QSet<QString> taken;
        for (const QString &w : in.database_words) {
            const qsizetype n = w.size();
            if (n < 1 || n > dictionary_max_word_length)
                continue;
            const QString lower = w.toLower();
            if (in_subtitle.contains(lower) && !taken.contains(lower)) {
                taken.insert(lower);
                by_length[std::size_t(n)] << w;
            }
        }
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
            const QString first = strip_accents(w.left(1)).toLower();
            if (first != QString(c))
                continue;
            const QByteArray key = folded_word_key(w);
            if (!bucket.shipped.contains(key) && !bucket.user.contains(key))
                ++b.total_;
        }
    }

    std::array<QStringList, dictionary_max_word_length + 1> database_words_;
};

DictionaryLoadResult load_dictionary_buckets(DictionaryBuckets &buckets, const DictionaryLoadInput &input)
{
    return DictionaryLoader{buckets, input, {}, {}}.run();
}

QStringList dictionary_database_words(const BuiltinLists &lists, bool brazilian, bool advanced)
{
    QStringList words;
    QList<ListId> ids{ListId::seed_spelling_agreement, ListId::seed_spelling_agreement_extra,
                      ListId::seed_spelling_agreement_small, ListId::seed_gerunds};
    if (brazilian)
        ids << ListId::seed_brazilian_words;
    for (ListId id : ids)
        for (const ListOffer &o : lists.list(id).offers) {
            if (o.advanced_only && !advanced)
                continue;
            if (!o.erro.isEmpty())
                words << o.erro;
            for (const QString &piece : o.sugestao.split(u',', Qt::SkipEmptyParts)) {
                const QString p = piece.trimmed();
                if (!p.isEmpty())
                    words << p;
            }
        }
    for (const char *name : {"builtin_word_whitelist", "whitelist_acentos", "whitelist_acentosA"})
        words << builtin_word_file(QString::fromLatin1(name));
    return words;
}

QStringList subtitle_index_words(const LoadedSubtitle &subtitle)
{
    return subtitle.subtitle_word_index.split(u' ');
}

bool shipped_dictionary_holds(const QString &shipped_folder, const QString &key, const QString &word)
{
    QByteArray bytes;
    DictionaryImage image;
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
    QString text = QString::fromUtf16(texts::dictionary_load_error_text);
    for (const DictionaryFileFailure &f : result.failures)
        text += QStringLiteral("\n") + f.reason;
    return text;
}

QString dictionary_count_text(qint64 total)
{
    return QString::fromUtf8(texts::dictionary_count_text)
           + group_characters_from_right(QString::number(total), 3);
}

} // namespace corvelo
