#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace corvelo {

// The two tables of phrases around a key word in which the word is correct: phrases allowed
// just before it and just after it. Read from ":/data/words/context_before.tsv" and
// ":/data/words/context_after.tsv" once; read-only afterwards (any thread).
class ContextTables {
public:
    struct Entry {
        QString key;
        QStringList phrases;
    };

    static const ContextTables &instance();
    // Tables from the text of the two files (for tests).
    static ContextTables parse(const QString &before_text, const QString &after_text);

    const QVector<Entry> &before() const { return before_; }
    const QVector<Entry> &after() const { return after_; }
    // The phrases of a key (compared exactly), or null for a word that is no key.
    const QStringList *before_phrases(const QString &key) const;
    const QStringList *after_phrases(const QString &key) const;

private:
    // Entries whose texts point into `text` (no copies): it must outlive them unchanged.
    static QVector<Entry> parse_table(const QString &text);
    // Key -> index of its first entry, so that a look-up does not walk the table.
    static QHash<QString, int> index_of(const QVector<Entry> &table);
    QString before_text_, after_text_; // the files' texts, which the entries point into
    QVector<Entry> before_, after_;
    QHash<QString, int> before_index_, after_index_;
};

// Fill the list (cleared first) with the key's phrases; nothing for a word that is no key.
void phrases_allowed_before(const QString &word, QStringList &list);
void phrases_allowed_after(const QString &word, QStringList &list);

// The last n blank-separated words before the 1-based position (quotes and commas blanked);
// a word holding sentence punctuation drops itself and everything gathered after it. Empty
// when the text before holds fewer than n pieces.
QString words_before_position(const QString &text, int position, int n);
// The first n blank-separated words from the 1-based start, trailing marks stripped. Empty
// when there are fewer than n pieces.
QString words_after_position(const QString &text, int start, int n);
// Every double quotation mark, "'" and "," made a blank, then trimmed.
QString blank_quotes_and_commas(const QString &text);
// The text without the trailing marks at its end.
QString strip_trailing_marks(const QString &text);
// 1 + the occurrences of the character.
int count_char_plus_one(const QString &text, QChar character);

// The word (as it stands in the line, at the 1-based position; lines may be joined by "|")
// is read in one of the phrases allowed just before or just after it.
bool word_has_allowed_context(const QString &word, const QString &line, int position);

// The one word the database search never reports (exact comparison).
bool is_builtin_exception_word(const QString &word);

// Reads the automatic-correction file: per line, the word before the first time_separator
// and the correction that starts 5 characters after the separator's start, appended to the
// two lists (not emptied first). A missing file adds nothing. False with *error when it
// exists but cannot be read.
bool load_auto_correction_memory(const QString &file, QStringList &auto_correction_words,
                                 QStringList &auto_correction_replacements, QString *error = nullptr);

} // namespace corvelo
