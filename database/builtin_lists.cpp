/*
 * Turns the built-in list files and word files into one binary image, and reads lists back out of
 * such an image without parsing them again. List files are parsed by parse_text into ParsedList
 * values. ImageWriter then packs every list into an 8-byte-aligned byte block: records, keys, a
 * deduplicated UTF-16 text pool and two Aho-Corasick automata over the lower-cased error texts,
 * first those without a blank, then those with one. from_image and from_static_image hand the
 * block to attach, which checks every offset before pointing each ListOffers into it. The presence
 * functions scan a subtitle's texts against the automata.
 */
#include "database/builtin_lists.h"

#include "database/database_texts.h"
#include "foundation/text_routines.h"
#include "subtitles/loaded_subtitle.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace corvelo {

namespace {

// Indexed by int(ListId), so the order must match the enum exactly; parse_text and
// load_from_folder add ".tsv" to these names to get file names.
constexpr const char *names[list_count] = {
    "seed_syntax_conversion",
    "seed_sentence_construction",
    "seed_brazilian_words",
    "seed_gerunds",
    "seed_maybe_brazilian",
    "seed_ocr_errors",
    "seed_ocr_errors_b",
    "seed_ocr_small",
    "seed_confusions",
    "seed_common_errors_large",
    "seed_common_errors_b",
    "seed_common_errors",
    "seed_common_errors_single",
    "seed_slang",
    "seed_third_person_usage",
    "seed_other_language",
    "seed_missing_accents_c",
    "seed_missing_accents",
    "seed_missing_accents_a",
    "seed_missing_accents_b",
    "seed_auto_translation",
    "seed_advanced_extras",
    "seed_spelling_agreement",
    "seed_spelling_agreement_extra",
    "seed_spelling_agreement_small",
    "seed_ocr_pairs",
};

// The built-in word lists compiled with the lists, and the category of their offers.
struct WordListSpec {
    const char *name;
    const char *category_key;
};
// Written into the image after the list_count lists, in WordListId order; attach puts image list
// list_count + i into word_lists_[i].
constexpr WordListSpec word_lists[word_list_count] = {
    {"auto_translation_words_a", "auto_translation"},
    {"auto_translation_words_b", "auto_translation"},
    {"advanced_words", "advanced_word_file"},
};

// A directive only when followed by the end of the line or a blank, so "@categoriax" is not one.
const QString category_directive = QStringLiteral("@categoria");
// The only third field accepted; it sets advanced_only on the offer.
const QString advanced_mark = QStringLiteral("[avançado]");
// An error field equal to this is stored as an empty error, which gets no pattern and so a key of
// 0.
const QString empty_error = QStringLiteral("(vazio)");

// The whole file as text, or a null text when it cannot be opened.
QString read_utf8(const QString &path, bool *found)
{
    QFile f(path);
    *found = f.open(QIODevice::ReadOnly);
    if (!*found)
        return {};
    // The whole file is decoded in one call, so a stateless decoder is enough.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = dec(f.readAll());
    // Drops a leading byte-order mark so that it does not hide a "#" comment or a directive on the
    // first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

QStringList parse_word_list(const QString &text)
{
    QStringList words;
    // Lines are kept untrimmed; a line is dropped only when it is blank after trimming or starts
    // with '#' in its first unit, so "  # x" is kept as a word.
    for_each_line(text, [&](QStringView line) {
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            words.append(line.toString());
    });
    return words;
}

QStringList builtin_word_file(const QString &name)
{
    // The flag is ignored: a missing resource gives a null text, which parses to an empty list.
    bool found = false;
    return parse_word_list(read_utf8(QStringLiteral(":/data/words/%1.txt").arg(name), &found));
}

const char *list_name(ListId id)
{
    return names[int(id)];
}

const char *word_list_name(WordListId id)
{
    return word_lists[int(id)].name;
}

QString BuiltinLists::category_text(const QString &key)
{
    // A linear scan over the table of database_texts.h; an unknown key falls through to an empty
    // text, which parse_text reports as a problem.
    for (const auto &c : texts::category_texts)
        if (key == QLatin1String(c.key))
            return QString::fromUtf8(c.text);
    return {};
}

namespace {

// A list as its text file gives it, before it is written into an image.
struct ParsedOffer {
    // msg is the category text that was current when the line was read, not a field of the line.
    QString erro, msg, sugestao;
    bool advanced_only = false;
};
struct ParsedList {
    ListId id{};
    bool found = false;
    QString category_key, category_text;
    QVector<ParsedOffer> offers;
    // Each entry reads "file:line: what", for example "seed_gerunds.tsv:12: more than three
    // fields".
    QStringList problems;
};

ParsedList parse_text(ListId id, const QString &text)
{
    ParsedList list;
    list.id = id;
    const QString file = QString::fromLatin1(list_name(id)) + QStringLiteral(".tsv");
    auto problem = [&](int line, const QString &what) {
        list.problems << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what);
    };
    QString current_text;
    bool have_category = false;
    // Only the OCR pairs list may hold offers before any directive.
    const bool needs_category = id != ListId::seed_ocr_pairs;
    int number = 0;
    // One offer per line at most, so the line count bounds the offers.
    list.offers.reserve(text.count(u'\n') + 1);
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        // Removes the carriage return of CRLF files so that it does not end up in the last field.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(category_directive)
            && (line.size() == category_directive.size() || line[category_directive.size()] == u' ')) {
            const QString key = line.mid(category_directive.size()).trimmed().toString();
            // An unknown key still counts as a category, so later lines are not also reported as
            // coming before the first directive; their msg is then empty.
            current_text = BuiltinLists::category_text(key);
            have_category = true;
            if (current_text.isEmpty())
                problem(number, QStringLiteral("unknown category key \"%1\"").arg(key));
            // Only the first directive names the list's own category; later ones change only the
            // offers after them.
            if (list.category_key.isEmpty()) {
                list.category_key = key;
                list.category_text = current_text;
            }
            continue;
        }
        const QList<QStringView> fields = line.split(u'\t');
        ParsedOffer offer;
        // Rejected lines are reported and dropped; every other line becomes an offer, even when a
        // problem was reported for it.
        if (fields.size() > 3) {
            problem(number, QStringLiteral("more than three fields"));
            continue;
        }
        // For example "foo\tbar\t[avançado]" gives erro "foo", sugestao "bar" and advanced_only
        // true, while "a\tb\tc" is dropped.
        if (fields.size() == 3) {
            if (fields[2] != advanced_mark) {
                problem(number, QStringLiteral("third field is not %1").arg(advanced_mark));
                continue;
            }
            offer.advanced_only = true;
        }
        offer.erro = fields[0] == empty_error ? QString() : fields[0].toString();
        // A one-field line leaves sugestao empty.
        if (fields.size() >= 2)
            offer.sugestao = fields[1].toString();
        if (needs_category && !have_category)
            problem(number, QStringLiteral("offer before the first @categoria line"));
        offer.msg = current_text;
        list.offers.append(std::move(offer));
    }
    return list;
}

// The image: a header, then the lists, the offers, their keys, the category texts, the
// problems, the known words, the texts, the automaton of every error text, and the automaton of the error
// texts that hold a blank with the pattern id of each, each 8-byte aligned. A text is
// referred to by the place of its first unit in the pool, the two units before it holding its
// length; 0 is the empty text. The known words are the references of their lower-case forms
// in the order of their UTF-16 units, no two equal.
constexpr char image_magic[8] = {'C', 'V', 'L', 'I', 'S', 'T', 'S', '1'};
// attach rejects an image of any other version, so a layout change must bump this number.
constexpr quint32 image_version = 5;

// Copied byte for byte by the writer and by attach, so both must share this exact struct layout;
// every *_at field is a byte offset from the start of the image.
struct ImageHeader {
    char magic[8];
    quint32 version;
    quint32 lists;
    quint64 size;
    quint64 list_at, record_at, record_count, category_at, category_count, problem_at,
        problem_count, known_at, known_count, pool_at, pool_units, words_at, words_size, phrases_at,
        phrases_size, key_at;
};

// One entry per list. first_record and first_problem index the arrays that all lists share, and
// the category fields are pool references; unused keeps the entry at eight 32-bit fields.
struct ImageList {
    quint32 found, first_record, record_count, category_key, category_text, first_problem,
        problem_count, unused;
};


// Rounds up to a multiple of 8: 13 becomes 16, while 16 stays 16.
std::size_t aligned(std::size_t n)
{
    return (n + 7) & ~std::size_t(7);
}

// A view over the string's own UTF-16 units, valid only while that string lives; comparing such
// views orders by unit values, not by locale.
std::u16string_view units(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

// A word list's words in small letters as the known words' lookup makes them, in the order
// of their units, without repeats.
QStringList lowercase_sorted(const QStringList &words)
{
    QStringList lower;
    lower.reserve(words.size());
    for (const QString &w : words)
        lower.append(w.toLower());
    // Must use the same unit order as the binary search in is_known_word, or lookups would miss
    // words.
    std::sort(lower.begin(), lower.end(), [](const QString &a, const QString &b) { return units(a) < units(b); });
    // std::unique removes only adjacent duplicates, which the sort has just made adjacent.
    lower.erase(std::unique(lower.begin(), lower.end()), lower.end());
    return lower;
}

// Writes the parsed lists into an image.
class ImageWriter {
public:
    QByteArray write(const QVector<ParsedList> &lists, const QStringList &known_words = {})
    {
        // Two leading zero units mean no real text gets reference 0: the first text's length fills
        // units 2 and 3, so its reference is 4.
        pool_ = {0, 0};
        // Makes category index 0 the empty text, so category_count is at least 1, as attach
        // demands.
        category_of(QString());
        QStringList patterns;
        QHash<QString, int> pattern_of;
        std::vector<int> record_patterns;
        std::vector<bool> advanced;
        QVector<ImageList> heads;
        for (const ParsedList &l : lists) {
            ImageList h{};
            h.found = l.found;
            // The records of all lists go into one array; each list remembers where its run
            // starts.
            h.first_record = quint32(records_.size());
            h.record_count = quint32(l.offers.size());
            h.category_key = text_ref(l.category_key);
            h.category_text = text_ref(l.category_text);
            h.first_problem = quint32(problems_.size());
            h.problem_count = quint32(l.problems.size());
            for (const QString &p : l.problems)
                problems_.append(text_ref(p));
            for (const ParsedOffer &o : l.offers) {
                ListOffers::Record r{};
                r.erro = text_ref(o.erro);
                r.sugestao = text_ref(o.sugestao);
                r.category = category_of(o.msg);
                int pattern = -1;
                // OCR pairs and empty errors get no pattern. Lower-casing makes "Foo" and "foo"
                // share one pattern, numbered in first-seen order.
                if (!o.erro.isEmpty() && l.id != ListId::seed_ocr_pairs) {
                    const QString lower = o.erro.toLower();
                    auto it = pattern_of.constFind(lower);
                    if (it == pattern_of.constEnd()) {
                        it = pattern_of.insert(lower, int(patterns.size()));
                        patterns.append(lower);
                    }
                    pattern = *it;
                }
                records_.append(r);
                record_patterns.push_back(pattern);
                advanced.push_back(o.advanced_only);
            }
            heads.append(h);
        }
        // The ids of the texts without a blank come first, those of the phrases after them.
        QStringList words, phrases;
        // Renumbers first-seen ids: for patterns ["a b","c","d e","f"], the words c and f get 0
        // and 1, and the phrases a b and d e get 2 and 3.
        std::vector<int> final_id(std::size_t(patterns.size()));
        for (qsizetype id = 0; id < patterns.size(); ++id)
            if (!patterns[id].contains(u' ')) {
                final_id[std::size_t(id)] = int(words.size());
                words << patterns[id];
            }
        for (qsizetype id = 0; id < patterns.size(); ++id)
            if (patterns[id].contains(u' ')) {
                final_id[std::size_t(id)] = int(words.size() + phrases.size());
                phrases << patterns[id];
            }
        QVector<quint32> keys;
        keys.reserve(records_.size());
        for (std::size_t r = 0; r < record_patterns.size(); ++r) {
            const int pattern = record_patterns[r] < 0 ? -1 : final_id[std::size_t(record_patterns[r])];
            // Adding 1 leaves 0 for "no pattern", so -1 becomes key 0; the top bit marks an
            // advanced-only offer.
            keys.append(quint32(pattern + 1) | (advanced[r] ? ListOffers::advanced_key : 0));
        }
        QVector<quint32> known;
        // An empty word would sort first; it is skipped because attach rejects a known reference
        // of 0.
        for (const QString &w : lowercase_sorted(known_words))
            if (!w.isEmpty())
                known.append(text_ref(w));
        // The keys count on each automaton numbering its patterns in the order given, words from
        // 0, as subtitle_presence adds the words' count to phrase ids.
        const AhoCorasick word_automaton(words);
        const QByteArrayView word_bytes = word_automaton.image();
        const AhoCorasick phrase_automaton(phrases);
        const QByteArrayView phrase_bytes = phrase_automaton.image();

        ImageHeader h{};
        std::memcpy(h.magic, image_magic, sizeof h.magic);
        h.version = image_version;
        h.lists = quint32(heads.size());
        // Sections in order: lists, records, keys, categories, problems, known words, pool, word
        // automaton and phrase automaton, each starting on an 8-byte boundary.
        h.list_at = aligned(sizeof h);
        h.record_at = aligned(h.list_at + heads.size() * sizeof(ImageList));
        h.record_count = quint64(records_.size());
        h.key_at = aligned(h.record_at + records_.size() * sizeof(ListOffers::Record));
        h.category_at = aligned(h.key_at + keys.size() * sizeof(quint32));
        h.category_count = quint64(categories_.size());
        h.problem_at = aligned(h.category_at + categories_.size() * sizeof(quint32));
        h.problem_count = quint64(problems_.size());
        h.known_at = aligned(h.problem_at + problems_.size() * sizeof(quint32));
        h.known_count = quint64(known.size());
        h.pool_at = aligned(h.known_at + known.size() * sizeof(quint32));
        h.pool_units = quint64(pool_.size());
        h.words_at = aligned(h.pool_at + pool_.size() * sizeof(char16_t));
        h.words_size = quint64(word_bytes.size());
        h.phrases_at = aligned(h.words_at + h.words_size);
        h.phrases_size = quint64(phrase_bytes.size());
        h.size = aligned(h.phrases_at + h.phrases_size);

        // Zero-filled, so the alignment padding between sections is all zeros.
        QByteArray out(qsizetype(h.size), '\0');
        char *base = out.data();
        std::memcpy(base, &h, sizeof h);
        // Skips empty sections: constData of an empty container may be null, and memcpy needs
        // valid pointers even for zero bytes.
        auto put = [&](quint64 at, const void *data, std::size_t bytes) {
            if (bytes)
                std::memcpy(base + at, data, bytes);
        };
        put(h.list_at, heads.constData(), heads.size() * sizeof(ImageList));
        put(h.record_at, records_.constData(), records_.size() * sizeof(ListOffers::Record));
        put(h.key_at, keys.constData(), keys.size() * sizeof(quint32));
        put(h.category_at, categories_.constData(), categories_.size() * sizeof(quint32));
        put(h.problem_at, problems_.constData(), problems_.size() * sizeof(quint32));
        put(h.known_at, known.constData(), known.size() * sizeof(quint32));
        put(h.pool_at, pool_.data(), pool_.size() * sizeof(char16_t));
        put(h.words_at, word_bytes.data(), std::size_t(word_bytes.size()));
        put(h.phrases_at, phrase_bytes.data(), std::size_t(phrase_bytes.size()));
        return out;
    }

private:
    // Equal texts share one reference. A new text has its length written as low then high 16 bits,
    // for example "olá" as 3 and 0, and is referred to by the place of its first unit.
    quint32 text_ref(const QString &text)
    {
        if (text.isEmpty())
            return 0;
        auto it = refs_.constFind(text);
        if (it != refs_.constEnd())
            return *it;
        const quint32 length = quint32(text.size());
        pool_.push_back(char16_t(length & 0xFFFF));
        pool_.push_back(char16_t(length >> 16));
        const quint32 ref = quint32(pool_.size());
        pool_.insert(pool_.end(), text.utf16(), text.utf16() + text.size());
        refs_.insert(text, ref);
        return ref;
    }

    // Gives an index into categories_, each entry a pool reference; offers with the same msg share
    // one index.
    quint32 category_of(const QString &text)
    {
        auto it = category_index_.constFind(text);
        if (it != category_index_.constEnd())
            return *it;
        const quint32 index = quint32(categories_.size());
        categories_.append(text_ref(text));
        category_index_.insert(text, index);
        return index;
    }

    // These members collect one write; every caller in this file makes a fresh ImageWriter for
    // each write.
    std::vector<char16_t> pool_;
    QHash<QString, quint32> refs_;
    QVector<quint32> categories_;
    QHash<QString, quint32> category_index_;
    QVector<quint32> problems_;
    QVector<ListOffers::Record> records_;
};

} // namespace

QString ListOffers::text(quint32 ref) const
{
    if (ref == 0)
        return {};
    // The length is in the two units before the reference, as text_ref wrote it.
    const qsizetype length = qsizetype(pool_[ref - 2]) | (qsizetype(pool_[ref - 1]) << 16);
    const QChar *start = reinterpret_cast<const QChar *>(pool_ + ref);
    // A static image lives as long as the program, so a raw-data string can point into it;
    // otherwise the units are copied.
    return static_texts_ ? QString::fromRawData(start, length) : QString(start, length);
}

ListOffer ListOffers::at(qsizetype i) const
{
    const Record &r = records_[i];
    ListOffer o;
    o.erro = text(r.erro);
    // The record holds a category index; the categories table turns it into a pool reference.
    o.msg = text(categories_[r.category]);
    o.sugestao = text(r.sugestao);
    o.advanced_only = advanced_only(i);
    o.pattern = pattern(i);
    return o;
}

BuiltinLists BuiltinLists::attach(const char *data, qsizetype size, const QByteArray &keeper, const char *search_copy)
{
    BuiltinLists all;
    // A failed image still gives every list with its id, plus a single problem carried by the
    // first list.
    auto fail = [&](const char *what) {
        BuiltinLists empty;
        empty.lists_.resize(list_count);
        empty.word_lists_.resize(word_list_count);
        for (int i = 0; i < list_count; ++i)
            empty.lists_[i].id = ListId(i);
        empty.lists_[0].problems << QStringLiteral("compiled lists: %1").arg(QLatin1String(what));
        return empty;
    };
    ImageHeader h;
    // The 8-byte alignment is required because the sections are read through casts to 32-bit and
    // 64-bit structs.
    if (!data || size < qsizetype(sizeof h) || reinterpret_cast<quintptr>(data) % 8 != 0)
        return fail("no image");
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, image_magic, sizeof h.magic) != 0 || h.version != image_version)
        return fail("not an image of this program");
    const quint64 n = quint64(size);
    // Divides instead of multiplying, so a huge count cannot overflow: with n = 100 and at = 96,
    // four units of 1 byte fit, but one 8-byte item does not.
    auto within = [&](quint64 at, quint64 count, quint64 item) {
        return at % 8 == 0 && at <= n && count <= (n - at) / item;
    };
    if (h.size != n || h.lists != quint32(list_count + word_list_count) || !within(h.list_at, h.lists, sizeof(ImageList))
        || !within(h.record_at, h.record_count, sizeof(ListOffers::Record))
        || !within(h.key_at, h.record_count, sizeof(quint32))
        || !within(h.category_at, h.category_count, sizeof(quint32))
        || !within(h.problem_at, h.problem_count, sizeof(quint32))
        || !within(h.known_at, h.known_count, sizeof(quint32))
        || !within(h.pool_at, h.pool_units, sizeof(char16_t)) || !within(h.words_at, h.words_size, 1)
        || !within(h.phrases_at, h.phrases_size, 1)
        || h.category_count == 0 || h.category_count > 0x10000)
        return fail("damaged image");
    // A null keeper marks bytes that live as long as the program.
    const bool is_static = keeper.isNull();
    // The automata come last: their copy holds the image's bytes from the first one on.
    auto search = [&](quint64 at) { return search_copy ? search_copy + (at - h.words_at) : data + at; };
    // The automata of a non-static image are checked in full; a static one is only attached.
    if (h.phrases_at < h.words_at || !all.words_.attach(search(h.words_at), qsizetype(h.words_size), keeper)
        || !all.phrases_.attach(search(h.phrases_at), qsizetype(h.phrases_size), keeper)
        || (!is_static && (!all.words_.check() || !all.phrases_.check())))
        return fail("damaged automaton");
    const auto *heads = reinterpret_cast<const ImageList *>(data + h.list_at);
    const auto *records = reinterpret_cast<const ListOffers::Record *>(data + h.record_at);
    const auto *keys = reinterpret_cast<const quint32 *>(data + h.key_at);
    const auto *categories = reinterpret_cast<const quint32 *>(data + h.category_at);
    const auto *problems = reinterpret_cast<const quint32 *>(data + h.problem_at);
    const auto *pool = reinterpret_cast<const char16_t *>(data + h.pool_at);
    const auto *known = reinterpret_cast<const quint32 *>(data + h.known_at);

    // A text reference is sound when its length and units lie in the pool.
    auto sound_ref = [&](quint32 ref) {
        if (ref == 0)
            return true;
        if (ref < 2 || ref > h.pool_units)
            return false;
        const quint64 length = quint64(pool[ref - 2]) | (quint64(pool[ref - 1]) << 16);
        return length <= h.pool_units - ref;
    };
    // Category references are checked for every image, since at reads them through the record's
    // index.
    for (quint64 c = 0; c < h.category_count; ++c)
        if (!sound_ref(categories[c]))
            return fail("damaged image");
    all.known_ = known;
    all.known_count_ = qsizetype(h.known_count);
    all.pool_ = pool;
    all.lists_.resize(list_count);
    all.word_lists_.resize(word_list_count);
    for (int i = 0; i < list_count + word_list_count; ++i) {
        const ImageList &head = heads[i];
        // Checks use subtraction rather than addition, so first + count cannot wrap around.
        if (head.first_record > h.record_count || head.record_count > h.record_count - head.first_record
            || head.first_problem > h.problem_count || head.problem_count > h.problem_count - head.first_problem
            || !sound_ref(head.category_key) || !sound_ref(head.category_text))
            return fail("damaged image");
        BuiltinList &l = i < list_count ? all.lists_[i] : all.word_lists_[i - list_count];
        // The clamp gives each word list the id seed_ocr_pairs.
        l.id = ListId(std::min(i, list_count - 1));
        l.found = head.found != 0;
        ListOffers &o = l.offers;
        o.records_ = records + head.first_record;
        o.keys_ = keys + head.first_record;
        o.count_ = head.record_count;
        o.pool_ = pool;
        o.categories_ = categories;
        o.static_texts_ = is_static;
        // Every ListOffers shares the keeper, so a copied BuiltinList keeps the image alive after
        // this BuiltinLists is gone.
        o.keeper_ = keeper;
        l.category_key = o.text(head.category_key);
        l.category_text = o.text(head.category_text);
        for (quint32 p = 0; p < head.problem_count; ++p) {
            const quint32 ref = problems[head.first_problem + p];
            if (!sound_ref(ref))
                return fail("damaged image");
            l.problems << o.text(ref);
        }
    }
    // Bytes from outside the program's own build are checked offer by offer, and word by word.
    if (!is_static) {
        for (qsizetype k = 0; k < all.known_count_; ++k)
            if (known[k] == 0 || !sound_ref(known[k]) || (k > 0 && !(all.known_word(k - 1) < all.known_word(k))))
                return fail("damaged image");
        for (quint64 r = 0; r < h.record_count; ++r) {
            const ListOffers::Record &rec = records[r];
            // The key holds the id plus 1, so up to pattern_count() is accepted.
            const quint64 pattern = keys[r] & ~ListOffers::advanced_key; // the id + 1
            if (!sound_ref(rec.erro) || !sound_ref(rec.sugestao) || rec.category >= h.category_count
                || pattern > quint64(all.pattern_count()))
                return fail("damaged image");
        }
    }
    all.image_ = QByteArrayView(data, size);
    all.search_at_ = qsizetype(h.words_at);
    all.keeper_ = keeper;
    return all;
}

BuiltinLists BuiltinLists::from_image(const QByteArray &image)
{
    // A null image always takes the copy path below; with size 0 it then fails in attach as "no
    // image".
    if (reinterpret_cast<quintptr>(image.constData()) % 8 == 0 && !image.isNull())
        return attach(image.constData(), image.size(), image);
    // Moved to an aligned place: a deep copy allocates its own block.
    QByteArray copy(image.size() + 8, '\0');
    // Bytes needed to reach the next 8-byte boundary: if the buffer starts 3 past one, the shift
    // is 5. The 8 extra bytes make room for it.
    const qsizetype shift = qsizetype((8 - reinterpret_cast<quintptr>(copy.constData()) % 8) % 8);
    std::memcpy(copy.data() + shift, image.constData(), std::size_t(image.size()));
    return attach(copy.constData() + shift, image.size(), copy);
}

BuiltinLists BuiltinLists::from_static_image(const char *data, qsizetype size, const char *search_copy)
{
    // The null keeper makes attach treat the bytes as static.
    return attach(data, size, QByteArray(), search_copy);
}

BuiltinList BuiltinLists::parse(ListId id, const QString &text)
{
    // Every other list is written empty, and there are no known words.
    QVector<ParsedList> all(list_count + word_list_count);
    for (int i = 0; i < list_count; ++i)
        all[i].id = ListId(i);
    all[int(id)] = parse_text(id, text);
    // The returned list's ListOffers holds the keeper, so it outlives the temporary BuiltinLists.
    return from_image(ImageWriter().write(all)).list(id);
}

std::u16string_view BuiltinLists::known_word(qsizetype i) const
{
    const quint32 ref = known_[i];
    // No bounds check here; attach has checked each known reference for non-static images.
    const std::size_t length = std::size_t(pool_[ref - 2]) | (std::size_t(pool_[ref - 1]) << 16);
    return {pool_ + ref, length};
}

bool BuiltinLists::is_known_word(const QString &word) const
{
    if (word.isEmpty())
        return false;
    const QString lower = word.toLower();
    const std::u16string_view key = units(lower);
    // A lower-bound search: with known words ["a","c"] and key "b", low stops at 1, and "c" is not
    // "b", so the result is false.
    qsizetype low = 0, high = known_count_;
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (known_word(mid) < key)
            low = mid + 1;
        else
            high = mid;
    }
    return low < known_count_ && known_word(low) == key;
}

BuiltinLists BuiltinLists::load_from_folder(const QString &folder, const ListId *only, const QString &words_folder)
{
    QVector<ParsedList> all;
    all.reserve(list_count + word_list_count);
    for (int i = 0; i < list_count; ++i) {
        const ListId id = ListId(i);
        bool found = false;
        // With only set, every other list gets a null text and so comes out empty, with found
        // false.
        const QString text = only && *only != id
                                 ? QString()
                                 : read_utf8(folder + QLatin1Char('/') + QLatin1String(list_name(id)) + QStringLiteral(".tsv"), &found);
        ParsedList list = parse_text(id, text);
        list.found = found;
        all.append(std::move(list));
    }
    for (const WordListSpec &spec : word_lists) {
        ParsedList list;
        list.category_key = QString::fromLatin1(spec.category_key);
        list.category_text = category_text(list.category_key);
        // Each word-file line becomes an offer with that line as its error, the file's category
        // text as msg, no suggestion, and not advanced-only.
        if (!words_folder.isEmpty() && !only) {
            const QString text = read_utf8(words_folder + QLatin1Char('/') + QLatin1String(spec.name) + QStringLiteral(".txt"),
                                           &list.found);
            for (const QString &line : parse_word_list(text))
                list.offers.append(ParsedOffer{line, list.category_text, QString(), false});
        }
        all.append(std::move(list));
    }
    QStringList known;
    // The known words are read even when only is set.
    if (!words_folder.isEmpty()) {
        bool found = false;
        known = parse_word_list(read_utf8(words_folder + QStringLiteral("/known_words.txt"), &found));
    }
    return from_image(ImageWriter().write(all, known));
}

QStringList BuiltinLists::problems() const
{
    QStringList all;
    // Only the list_count lists are gathered; problems of word_lists_ are left out.
    for (const auto &l : lists_)
        all += l.problems;
    return all;
}

std::vector<char> BuiltinLists::presence(const LoadedSubtitle &subtitle) const
{
    return subtitle_presence(words_, phrases_, subtitle);
}

std::vector<char> subtitle_presence(const AhoCorasick &words, const AhoCorasick &phrases,
                                    const LoadedSubtitle &subtitle)
{
    const QString &index = subtitle.subtitle_word_index;
    const QString &lower = subtitle.subtitle_lowercase_text;
    const int first_phrase = words.pattern_count();
    // Words take indexes from 0, then phrases follow from first_phrase.
    std::vector<char> present(std::size_t(first_phrase + phrases.pattern_count()), 0);
    // e anywhere in the lower-case text.
    words.mark_present(lower, present);
    phrases.mark_present(lower, present, first_phrase);
    // " " + e + " " in the word index: an occurrence of e with a blank on either side. Where
    // the index is the lower-case text with some units blanked, that is e in the text for every
    // e without a blank: only the phrases are looked for.
    auto whole = [&](const AhoCorasick &automaton, int first) {
        // A match must be followed by a blank and preceded by one. For index " a ab ", "ab" starts
        // at 3, has a blank at 2 and one after it, so it is marked. A match at start 0 is never
        // marked here.
        automaton.for_each_match_followed_by(index, QChar(u' '), [&](int id, qsizetype start) {
            const std::size_t pattern = std::size_t(first + id);
            if (!present[pattern] && start > 0 && index[start - 1] == u' ')
                present[pattern] = 1;
        });
    };
    // When the index follows the text, a word without a blank found between blanks in the index
    // has the same units in the lower-case text, so the first pass has already marked it.
    if (!index_follows_text(index, lower))
        whole(words, 0);
    whole(phrases, first_phrase);
    return present;
}

std::vector<char> subtitle_presence(const QStringList &patterns, const LoadedSubtitle &subtitle)
{
    QStringList words, phrases;
    // For ["a b","c"], words is ["c"] and phrases start at index 1, so order becomes [1, 0].
    std::vector<qsizetype> order; // the place of each pattern in the presence of the two
    for (const QString &p : patterns)
        if (!p.contains(u' '))
            words << p;
    qsizetype word = 0, phrase = words.size();
    for (const QString &p : patterns) {
        if (p.contains(u' ')) {
            phrases << p;
            order.push_back(phrase++);
        } else {
            order.push_back(word++);
        }
    }
    const std::vector<char> split = subtitle_presence(AhoCorasick(words), AhoCorasick(phrases), subtitle);
    std::vector<char> present(std::size_t(patterns.size()));
    for (std::size_t i = 0; i < present.size(); ++i)
        present[i] = split[std::size_t(order[i])];
    return present;
}

bool index_follows_text(const QString &index, const QString &lower)
{
    if (index.size() != lower.size())
        return false;
    const auto *a = reinterpret_cast<const char16_t *>(index.constData());
    const auto *b = reinterpret_cast<const char16_t *>(lower.constData());
    const qsizetype n = index.size();
    // In blocks, without a branch a unit, so that the compiler can use vector instructions.
    for (qsizetype start = 0; start < n; start += 4096) {
        const qsizetype end = std::min(n, start + 4096);
        unsigned bad = 0;
        for (qsizetype i = start; i < end; ++i)
            bad |= unsigned(a[i] != b[i]) & unsigned(a[i] != u' ');
        // A mismatch is seen only at the end of its 4096-unit block, so a long text can still stop
        // early.
        if (bad)
            return false;
    }
    return true;
}

bool subtitle_holds(const QString &lowercased_error, const LoadedSubtitle &subtitle)
{
    // Uses the same two conditions as subtitle_presence, with plain searches for a single error
    // text.
    return subtitle.subtitle_word_index.contains(u' ' + lowercased_error + u' ')
        || subtitle.subtitle_lowercase_text.contains(lowercased_error);
}

} // namespace corvelo
