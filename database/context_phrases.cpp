/*
 * Answers whether a word stands inside a phrase allowed next to it. Two tab-separated tables are
 * read once from resources into ContextTables and map a key word to the phrases allowed just
 * before or just after it. word_has_allowed_context cuts words from the line on each side of the
 * word and looks each cut up among those phrases. The tables keep their files' texts, and their
 * entries point into them, so instance() builds them once and they are only read afterwards. The
 * file also reads the automatic-correction file into two parallel lists.
 */
#include "database/context_phrases.h"
#include "foundation/fixed_text.h"

#include "database/database_texts.h"
#include "database/word_file.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"

#include <QFile>
#include <QHash>

namespace corvelo {

namespace {

// An unreadable resource gives an empty text, and so tables with no keys, rather than an error.
QString read_resource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Leading and trailing characters up to the blank removed.
QString trim_blanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

const QStringList *find_phrases(const QVector<ContextTables::Entry> &table,
                                const QHash<QString, int> &index, const QString &key)
{
    const auto it = index.constFind(key);
    // The pointer is into the table itself, so it stays valid as long as the tables do; for
    // instance() that is the whole run.
    return it == index.constEnd() ? nullptr : &table.at(*it).phrases;
}

} // namespace

QVector<ContextTables::Entry> ContextTables::parse_table(const QString &text)
{
    // The keys and phrases point into the text, which the tables keep unchanged.
    auto in_text = [](QStringView part) { return QString::fromRawData(part.data(), part.size()); };
    QVector<Entry> table;
    for_each_line(text, [&](QStringView line) {
        // Empty lines and lines starting with '#' are skipped.
        if (line.isEmpty() || line.startsWith(u'#'))
            return;
        const qsizetype tab = line.indexOf(u'\t');
        const QStringView key = tab < 0 ? line : line.left(tab);
        // A key's phrases gather into one entry only while its lines are adjacent. A later run of
        // the same key starts a new entry, and index_of sends look-ups to the first one.
        if (table.isEmpty() || table.last().key != key)
            table.append(Entry{in_text(key), {}});
        // A line with a key and no tab makes an entry with no phrases, so a look-up of that key
        // returns a non-null empty list.
        if (tab >= 0)
            table.last().phrases.append(in_text(line.mid(tab + 1)));
    });
    return table;
}

QHash<QString, int> ContextTables::index_of(const QVector<Entry> &table)
{
    QHash<QString, int> index;
    for (int i = 0; i < table.size(); ++i)
        if (!index.contains(table.at(i).key))
            index.insert(table.at(i).key, i);
    return index;
}

ContextTables ContextTables::parse(const QString &before_text, const QString &after_text)
{
    ContextTables t;
    // The texts are stored in t first and parsed from those members, not from the arguments, so
    // the entries point into buffers that t itself holds.
    t.before_text_ = before_text;
    t.after_text_ = after_text;
    t.before_ = parse_table(t.before_text_);
    t.after_ = parse_table(t.after_text_);
    t.before_index_ = index_of(t.before_);
    t.after_index_ = index_of(t.after_);
    return t;
}

const ContextTables &ContextTables::instance()
{
    // A function-local static is initialised once, on first use and thread-safely; later calls
    // only read it.
    static const ContextTables tables = parse(read_resource(QStringLiteral(":/data/words/context_before.tsv")),
                                              read_resource(QStringLiteral(":/data/words/context_after.tsv")));
    return tables;
}

const QStringList *ContextTables::before_phrases(const QString &key) const
{
    return find_phrases(before_, before_index_, key);
}

const QStringList *ContextTables::after_phrases(const QString &key) const
{
    return find_phrases(after_, after_index_, key);
}

void phrases_allowed_before(const QString &word, QStringList &list)
{
    // The list is cleared first, so a word that is no key leaves it empty instead of holding an
    // earlier call's phrases.
    list.clear();
    if (const QStringList *p = ContextTables::instance().before_phrases(word))
        list = *p;
}

void phrases_allowed_after(const QString &word, QStringList &list)
{
    list.clear();
    if (const QStringList *p = ContextTables::instance().after_phrases(word))
        list = *p;
}

QString blank_quotes_and_commas(const QString &text)
{
    QString s = text;
    for (QChar &c : s)
        if (c == u'"' || c == u'\'' || c == u',')
            c = u' ';
    return trim_blanks(s);
}

int count_char_plus_one(const QString &text, QChar character)
{
    // For a phrase with single blanks between its words this is its word count: "de um" gives 2.
    return 1 + int(text.count(character));
}

QString strip_trailing_marks(const QString &text)
{
    const QString marks = to_qstring(texts::context_trailing_marks);
    QString s = text;
    // Only marks at the very end are removed; the same characters inside the text stay.
    while (!s.isEmpty() && marks.contains(s.back()))
        s.chop(1);
    return s;
}

QString words_before_position(const QString &text, int position, int n)
{
    // position is 1-based, so left(position - 1) is the text just before the word. In "eu vi o
    // gato" with position 9, that is "eu vi o " before trimming.
    const QString s = blank_quotes_and_commas(text.left(qMax(0, position - 1)));
    QStringList pieces;
    split_string(pieces, s, QStringLiteral(" "));
    if (pieces.size() < n || n < 1)
        return {};
    QString result;
    // The walk goes back from the piece nearest the word and prepends each piece; with n = 2 the
    // example gives "o", then "vi o". A piece with sentence punctuation empties what was gathered
    // after it and the walk goes on, so the result can hold fewer than n words.
    for (qsizetype k = pieces.size() - 1; k >= pieces.size() - n; --k) {
        const QString &piece = pieces[k];
        if (piece.contains(u'.') || piece.contains(u'!') || piece.contains(QStringLiteral("?."))
            || piece.contains(u',') || piece.contains(u':')) {
            result.clear();
            continue;
        }
        result = trim_blanks(piece + u' ' + result);
    }
    return result;
}

QString words_after_position(const QString &text, int start, int n)
{
    // start is 1-based too. word_has_allowed_context passes position + word length, which is the
    // first character after the word.
    const QString s = trim_blanks(text.mid(qMax(0, start - 1)));
    QStringList pieces;
    split_string(pieces, s, QStringLiteral(" "));
    if (pieces.size() < n || n < 1)
        return {};
    QString result;
    for (int k = 0; k < n; ++k)
        result += u' ' + pieces[k];
    return strip_trailing_marks(trim_blanks(result));
}

bool word_has_allowed_context(const QString &word, const QString &line, int position)
{
    const QString w = lowercase_a_to_z(word);
    const ContextTables &tables = ContextTables::instance();
    const QStringList *before = tables.before_phrases(w);
    const QStringList *after_raw = tables.after_phrases(w);
    if (!before && !after_raw)
        return false;
    QString t = line;
    // Replacing '|' by a blank keeps the length, so the position still points at the word after
    // joined lines are blanked apart.
    t.replace(u'|', u' ');
    t = blank_punctuation_for_scan(t.toLower(), false, TextEncoding::None);

    // The words around the place depend only on how many are taken: each count is cut once.
    QHash<int, bool> tried;
    if (before) {
        for (const QString &p : *before) {
            const int n = count_char_plus_one(p, u' ');
            if (tried.contains(n))
                continue;
            const QString c = words_before_position(t, position, n);
            tried.insert(n, true);
            // The cut is compared against the whole list, so one cut serves every phrase with that
            // word count.
            if (!c.isEmpty() && find_in_list(c, *before, 0, false) >= 0)
                return true;
        }
    }
    if (after_raw) {
        QStringList after;
        // The after phrases are compared in lowercase_a_to_z form, while the before phrases are
        // compared as stored.
        for (const QString &q : *after_raw)
            after << lowercase_a_to_z(q);
        // Word counts already tried on the before side say nothing about the after side, so they
        // are forgotten.
        tried.clear();
        for (const QString &q : after) {
            const int n = count_char_plus_one(q, u' ');
            if (tried.contains(n))
                continue;
            const QString c = words_after_position(t, position + int(word.size()), n);
            tried.insert(n, true);
            if (!c.isEmpty() && find_in_list(c, after, 0, false) >= 0)
                return true;
        }
    }
    return false;
}

bool is_builtin_exception_word(const QString &word)
{
    static const QString exception = to_qstring(texts::builtin_exception_word);
    return word == exception;
}

bool load_auto_correction_memory(const QString &file, QStringList &auto_correction_words,
                                 QStringList &auto_correction_replacements, QString *error)
{
    QStringList lines;
    bool found = false;
    if (!read_word_file(file, &lines, nullptr, &found, error)) {
        // The error text from read_word_file is wrapped in the not-loaded message.
        if (error)
            *error = to_qstring(texts::auto_corrections_not_loaded).arg(*error);
        return false;
    }
    const QString separator = to_qstring(subtitle_texts::time_separator);
    for (const QString &line : lines) {
        const qsizetype p = line.indexOf(separator); // 0-based; -1 when missing
        // As 1-based positions: the word is before p, the correction starts at p + 5.
        const qsizetype p1 = p + 1;
        // With the separator at index 4, the word is the first 4 characters and the correction
        // starts at index 9. A line without the separator gives an empty word and the text from
        // index 4.
        auto_correction_words.append(line.left(qMax<qsizetype>(0, p1 - 1)));
        auto_correction_replacements.append(line.mid(qMax<qsizetype>(0, p1 + 5 - 1)));
    }
    return true;
}

} // namespace corvelo
