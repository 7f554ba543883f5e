#include "database/dictionaries.h"

#include "database/builtin_lists.h"
#include "database/dictionary_texts.h"
#include "database/ignored_texts.h"
#include "foundation/file_routines.h"
#include "foundation/text_routines.h"
#include "subtitles/loaded_subtitle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace corvelo {

namespace {

constexpr qint64 max_word_file_bytes = 64 * 1024 * 1024;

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
    const QStringList list = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.reserve(list.size());
    for (const QString &n : list)
        names.insert(n);
    return names;
}

bool read_bytes(const QString &path, QByteArray *bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > max_word_file_bytes)
        return false;
    *bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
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
    for (const Bucket &b : buckets_)
        n += b.shipped.byte_size() + b.user.byte_size();
    for (const SortedWordList &l : database_words_)
        n += l.byte_size();
    return n;
}

void DictionaryBuckets::clear()
{
    buckets_.clear();
    buckets_.shrink_to_fit();
    index_.clear();
    database_words_ = {};
    total_ = 0;
}

// Fills the buckets (a friend of DictionaryBuckets).
struct DictionaryLoader {
    DictionaryBuckets &b;
    const DictionaryLoadInput &in;

    DictionaryLoadResult run()
    {
        DictionaryLoadResult result;
        b.clear();
        result.shipped_folder_found = QFileInfo(in.folders.shipped).isDir();
        prepare_database_words();

        const QString alphabet = dictionary_alphabet();
        const QSet<QString> shipped = file_names(in.folders.shipped);
        const QSet<QString> user = file_names(in.folders.user);
        QList<DictionaryKind> kinds{DictionaryKind::Plain, DictionaryKind::Extended};
        if (in.brazilian)
            kinds << DictionaryKind::Brazilian;
        b.buckets_.reserve(std::size_t(kinds.size() * alphabet.size() * dictionary_max_word_length));
        b.index_.reserve(kinds.size() * alphabet.size() * dictionary_max_word_length);

        for (DictionaryKind kind : kinds)
            for (QChar c : alphabet)
                for (int length = 1; length <= dictionary_max_word_length; ++length) {
                    const QString key = loaded_bucket_key(kind, c, length);
                    b.index_.insert(key, int(b.buckets_.size()));
                    b.buckets_.emplace_back();
                    DictionaryBuckets::Bucket &bucket = b.buckets_.back();
                    const QString name = dictionary_file_name(key);
                    if (shipped.contains(name)
                        && !read_into(bucket.shipped, in.folders.shipped + name, result))
                        return result;
                    if (user.contains(name) && !read_into(bucket.user, in.folders.user + name, result))
                        return result;
                    b.total_ += bucket.shipped.size();
                    for (qsizetype i = 0; i < bucket.user.size(); ++i)
                        if (!bucket.shipped.contains_word(bucket.user.at(i)))
                            ++b.total_;
                    if (kind == DictionaryKind::Plain && is_small_key_character(c)) {
                        bucket.database_length = length;
                        count_database_words(c, length, bucket);
                    }
                }
        return result;
    }

    bool read_into(SortedWordList &list, const QString &path, DictionaryLoadResult &result)
    {
        QByteArray bytes;
        if (!read_bytes(path, &bytes)) {
            result.complete = false;
            result.failed_path = path;
            return false;
        }
        list = SortedWordList::from_file_bytes(bytes);
        return true;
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
            if (!bucket.shipped.contains_word(w) && !bucket.user.contains_word(w))
                ++b.total_;
        }
    }

    std::array<QStringList, dictionary_max_word_length + 1> database_words_;
};

DictionaryLoadResult load_dictionary_buckets(DictionaryBuckets &buckets, const DictionaryLoadInput &input)
{
    return DictionaryLoader{buckets, input, {}}.run();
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

QString dictionary_count_text(qint64 total)
{
    return QString::fromUtf8(texts::dictionary_count_text)
           + group_characters_from_right(QString::number(total), 3);
}

} // namespace corvelo
