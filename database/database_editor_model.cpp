/*
 * Backs the database editor. load reads the external database file into the ErrorDatabase, merges
 * the entries of one error into a single row, and keeps the rows as three parallel lists that
 * every edit must change together. save and the export functions turn the rows back into file
 * lines. save is refused after a failed load or while records went unread. finish_export puts a
 * replacement file in the export's place and writes an information file with the export's CRC-32.
 * The add-word checks decide, in a fixed order, whether a new word may be stored and which message
 * refuses it.
 */
#include "database/database_editor_model.h"
#include "foundation/fixed_text.h"

#include "database/database_texts.h"
#include "database/external_database.h"
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/scan_text.h"

#include <QFile>

#include <algorithm>
#include <exception>

namespace corvelo {

namespace {

bool only_spaces(const QString &text)
{
    // This is true for an empty text too, so merge_editor_entries drops empty error texts along
    // with the blank ones.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

QString joined(const QString &a, const QString &b)
{
    // An empty part adds no ", ", so joining "" and "x" gives "x".
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QStringLiteral(", ") + b;
}

} // namespace

QVector<TlstLegendas> merge_editor_entries(QVector<TlstLegendas> entries)
{
    // The sort is stable, so entries of one error keep their file order and their suggestions are
    // joined in that order. Example: ("b","x"), ("a","y"), ("b","z") become a with "y" and b with
    // "x, z".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TlstLegendas &x, const TlstLegendas &y) { return x.erro < y.erro; });
    QVector<TlstLegendas> merged;
    merged.reserve(entries.size());
    for (TlstLegendas &e : entries) {
        if (only_spaces(e.erro))
            continue;
        if (!merged.isEmpty() && merged.last().erro == e.erro) {
            // Only the suggestion is merged; the first entry's message is kept and later messages
            // of that error are dropped.
            merged.last().sugestao = joined(merged.last().sugestao, e.sugestao);
            continue;
        }
        merged.append(std::move(e));
    }
    return merged;
}

QStringList split_editor_suggestions(const QString &joined_text)
{
    QStringList items;
    qsizetype from = 0;
    for (;;) {
        const qsizetype comma = joined_text.indexOf(u',', from);
        if (comma < 0)
            break;
        items.append(joined_text.mid(from, comma - from));
        from = comma + 1;
        // Only one blank after a comma is skipped, so "x,  y" gives "x" and " y". An empty text
        // gives one empty item, and "x,,y" gives an empty middle item.
        if (from < joined_text.size() && joined_text.at(from) == u' ')
            ++from;
    }
    items.append(joined_text.mid(from));
    return items;
}

// The suggestions joined by ", ".
static QString join_editor_suggestions(const QStringList &items)
{
    // An item that itself holds ", " comes back as two items from split_editor_suggestions.
    return items.join(QStringLiteral(", "));
}

bool DatabaseEditorModel::load(ErrorDatabase &db)
{
    // Everything is reset before reading, so a failed load leaves no rows and loaded_ false, which
    // makes save refuse.
    errors.clear();
    suggestions.clear();
    messages.clear();
    load_error_.clear();
    loaded_ = false;
    unread_message_.clear();
    db.limpar_db();
    db.load_all_entries = true;
    QStringList lines;
    bool found = false;
    // Ansi is the default, which read_word_file may overwrite with the encoding it found; save
    // writes back in that encoding.
    encoding_ = WordFileEncoding::Ansi;
    if (!read_word_file(db.external_database_file, &lines, &encoding_, &found, &load_error_))
        return false;
    const ExternalParse parse = parse_external_database_lines(lines);
    unread_message_ = unread_records_message(db.external_database_file, parse);
    offer_external_records(db, parse.records);
    // The entries offer_external_records put in the database are merged, then the database is
    // emptied and refilled one entry per row, so it matches the rows.
    const QVector<TlstLegendas> merged = merge_editor_entries(db.error_database);
    // The database keeps the merged entries, as the editor shows them.
    db.limpar_db();
    for (const TlstLegendas &e : merged) {
        errors.append(e.erro);
        suggestions.append(e.sugestao);
        messages.append(e.msg);
        db.offer_entry(e.erro, e.msg, e.sugestao, true);
    }
    loaded_ = true;
    return true;
}

int DatabaseEditorModel::find(const QString &word) const
{
    return int(errors.indexOf(word));
}

void DatabaseEditorModel::remove_row(int row)
{
    // Out-of-range rows are ignored, and the three lists change together to stay parallel.
    if (row < 0 || row >= row_count())
        return;
    errors.removeAt(row);
    suggestions.removeAt(row);
    messages.removeAt(row);
}

void DatabaseEditorModel::set_suggestions(int row, const QStringList &items)
{
    if (row >= 0 && row < suggestions.size())
        suggestions[row] = join_editor_suggestions(items);
}

QStringList DatabaseEditorModel::file_lines() const
{
    QStringList lines;
    lines.reserve(errors.size() * 3);
    // value(i) gives an empty text wherever messages or suggestions are shorter than errors.
    for (qsizetype i = 0; i < errors.size(); ++i)
        lines += external_record_lines(errors.at(i), messages.value(i), suggestions.value(i));
    return lines;
}

bool DatabaseEditorModel::save(const QString &path, QString *error) const
{
    if (!loaded_) {
        if (error)
            *error = load_error_;
        return false;
    }
    if (!unread_message_.isEmpty()) {
        if (error)
            *error = unread_message_;
        return false;
    }
    const QStringList lines = file_lines();
    WordFileEncoding encoding = encoding_;
    // The check covers the whole text at once, so one character ANSI lacks moves the whole file to
    // UTF-8 with its mark.
    if (encoding == WordFileEncoding::Ansi && !ansi_holds(lines.join(u'\n')))
        encoding = WordFileEncoding::Utf8Bom;
    return write_word_file(path, lines, encoding, error);
}

bool DatabaseEditorModel::export_rows(const QString &chosen, QString *error) const
{
    // The export is always written as ANSI, whatever encoding the file was read in.
    return write_word_file(chosen + to_qstring(texts::export_extension), file_lines(),
                           WordFileEncoding::Ansi, error);
}

bool DatabaseEditorModel::finish_export(const QString &chosen, const QString &entered_name,
                                        QString *error) const
{
    const QString exported = chosen + to_qstring(texts::export_extension);
    const QString replacement = chosen + to_qstring(texts::export_replacement_extension);
    if (QFile::exists(replacement)) {
        // The old export goes only once the replacement is known to be readable.
        QStringList check;
        // The replacement is read first, and the old export is touched only if that read succeeds.
        if (!read_word_file(replacement, &check, nullptr, nullptr, error))
            return false;
        const QString backup = exported + QStringLiteral(".old");
        // QFile::rename does not overwrite an existing target, so a leftover backup is removed and
        // the export moves aside before the replacement takes its name. If either rename fails,
        // the backup is moved back.
        QFile::remove(backup);
        if (!QFile::rename(exported, backup) || !QFile::rename(replacement, exported)) {
            QFile::rename(backup, exported);
            if (error)
                *error = to_qstring(texts::file_write_failed).arg(exported, QString());
            return false;
        }
        QFile::remove(backup);
    }
    QString crc;
    try {
        // file_crc32_hex reports failure by throwing; its message becomes the error, and no
        // information file is written.
        crc = file_crc32_hex(exported);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    const QStringList info{to_qstring(texts::export_info_first_line),
                           to_qstring(texts::export_info_name_label) + entered_name,
                           to_qstring(texts::export_info_crc_label) + crc};
    return write_word_file(chosen + to_qstring(texts::export_info_extension), info,
                           WordFileEncoding::Ansi, error);
}

bool palavra_boa(const QString &palavra)
{
    if (palavra.startsWith(u' ') || palavra.endsWith(u' '))
        return false;
    // Any character the scan would blank or change makes the result differ from the word, so the
    // word is refused.
    return blank_punctuation_for_scan(palavra, false, TextEncoding::None) == palavra;
}

AddWordCheck check_add_word(const ErrorDatabase &db, bool message_chosen, const QString &word,
                            const QString &suggestion)
{
    // The checks run in order and the first failure is reported, so a duplicate that also holds
    // punctuation gives Duplicate, not BadWord.
    if (!message_chosen)
        return AddWordCheck::NoMessage;
    if (word.isEmpty())
        return AddWordCheck::EmptyWord;
    if (db.procurar_duplicados(word, suggestion))
        return AddWordCheck::Duplicate;
    if (!palavra_boa(word))
        return AddWordCheck::BadWord;
    return AddWordCheck::Ok;
}

QString add_word_check_message(AddWordCheck check)
{
    switch (check) {
    case AddWordCheck::NoMessage:
        return to_qstring(texts::add_word_no_message);
    case AddWordCheck::EmptyWord:
        return to_qstring(texts::add_word_empty_word);
    case AddWordCheck::Duplicate:
        return to_qstring(texts::add_word_duplicate);
    case AddWordCheck::BadWord:
        return to_qstring(texts::add_word_bad_word);
    case AddWordCheck::Ok:
        break;
    }
    return QString();
}

QString add_word_lowercase(const QString &text)
{
    return text.toLower();
}

} // namespace corvelo
