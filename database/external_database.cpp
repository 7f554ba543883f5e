/*
 * Reads and writes the external error database, a text file of three-line records (error, message,
 * suggestion) whose values follow the first "=" of each line. parse_external_database_lines drops
 * blank lines, walks the rest three at a time and counts the record starts it cannot turn into
 * records. parse_external_database keeps only the records, and offer_external_records hands them
 * to ErrorDatabase::offer_entries in one batch. adicionar_db_externa appends a record, parses
 * again to check the reader reaches it, rewrites the file and reloads it. It also leaves a session
 * line that split_session_entry later splits back into its three parts.
 */
#include "database/external_database.h"
#include "foundation/fixed_text.h"

#include "database/database_texts.h"
#include "database/error_database.h"
#include "database/word_file.h"
#include "foundation/ansi_codec.h"

namespace corvelo {

namespace {

// Longest value a record may hold; longer ones come from a damaged file.
constexpr qsizetype max_value_length = 4096;

// The text after the first "=", or the whole line when it has none; "a=b=c" gives "b=c", so a
// value may itself hold "=".
QString after_first_equals(const QString &line)
{
    const qsizetype p = line.indexOf(u'=');
    return p < 0 ? line : line.mid(p + 1);
}

// Refuses values longer than 4096 characters and any holding a control character other than tab,
// DEL, or U+FFFD, the replacement character a decoder puts for bytes it could not read.
bool value_is_sound(const QString &value)
{
    if (value.size() > max_value_length)
        return false;
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == 0x7F || u == 0xFFFD)
            return false;
    }
    return true;
}

// CR LF is replaced first as one pair, so a Windows break becomes one blank rather than two; lone
// CR and LF follow.
QString one_line(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

// "Erro: grave" loses its colon and gains one at the end, giving "Erro grave:"; "Nota:" is
// returned untouched.
QString normalise_external_message(const QString &message)
{
    if (message.endsWith(u':'))
        return message;
    QString m = message;
    m.remove(u':');
    return m + u':';
}

// Line i starts a record: it holds the record-start marker and an "=".
static bool is_external_record_start(const QString &line)
{
    return line.contains(to_qstring(texts::external_record_marker)) && line.contains(u'=');
}

ExternalParse parse_external_database_lines(const QStringList &all_lines)
{
    // The lines that are not blank, with their 1-based places in the file.
    QStringList lines;
    // places[k] is the 1-based file line of lines[k], so first_unread_line points into the file as
    // the user sees it, blank lines counted.
    QVector<qsizetype> places;
    for (qsizetype k = 0; k < all_lines.size(); ++k)
        if (!all_lines[k].trimmed().isEmpty()) {
            lines.append(all_lines[k]);
            places.append(k + 1);
        }
    ExternalParse out;
    // Counts one unread record start; only the first call sets first_unread_line, because the
    // counter is tested before it grows.
    auto unread = [&](qsizetype i) {
        if (out.unread_records++ == 0)
            out.first_unread_line = places[i];
    };
    const QString error_key = to_qstring(texts::external_error_key);
    const qsizetype n = lines.size();
    qsizetype i = 0;
    bool first = true;
    // A record needs three lines; once fewer than three remain, the loop ends and the leftover
    // lines go to the tail scan below.
    while (i + 2 < n) {
        if (!is_external_record_start(lines[i])) {
            if (!first)
                break;
            // A first line that starts no record is passed over with the two after it.
            first = false;
            i += 3;
            continue;
        }
        first = false;
        // A record short of a line runs into the next record's error line: skip to it.
        if (lines[i + 1].startsWith(error_key) || lines[i + 2].startsWith(error_key)) {
            unread(i);
            // When lines[i + 1] is the error line the record lost two lines and i moves 1; when
            // only lines[i + 2] is, it moves 2, so the next pass starts on that error line.
            i += lines[i + 1].startsWith(error_key) ? 1 : 2;
            continue;
        }
        // The message is normalised here, so every stored msg ends in ":".
        ExternalRecord r{after_first_equals(lines[i]),
                         normalise_external_message(after_first_equals(lines[i + 1])),
                         after_first_equals(lines[i + 2])};
        if (value_is_sound(r.erro) && value_is_sound(r.msg) && value_is_sound(r.sugestao))
            out.records.append(std::move(r));
        else
            unread(i);
        i += 3;
    }
    // Whatever record starts lie past the place where reading ended.
    for (; i < n; ++i)
        if (is_external_record_start(lines[i]))
            unread(i);
    return out;
}

QVector<ExternalRecord> parse_external_database(const QStringList &lines)
{
    return parse_external_database_lines(lines).records;
}

void offer_external_records(ErrorDatabase &db, const QVector<ExternalRecord> &records)
{
    QVector<ErrorDatabase::Offer> offers;
    offers.reserve(records.size());
    for (const auto &r : records)
        offers.append({r.erro, r.msg, r.sugestao});
    db.offer_entries(offers);
}

QString unread_records_message(const QString &path, const ExternalParse &parse)
{
    if (parse.unread_records == 0)
        return {};
    return to_qstring(texts::external_unread_records)
        .arg(path, QString::number(parse.unread_records), QString::number(parse.first_unread_line));
}

QStringList external_record_lines(const QString &erro, const QString &mensagem, const QString &sugestao)
{
    return {to_qstring(texts::external_error_key) + one_line(erro),
            to_qstring(texts::external_message_key) + one_line(mensagem),
            to_qstring(texts::external_suggestion_key) + one_line(sugestao)};
}

bool load_external_database(ErrorDatabase &db, QString *error)
{
    QStringList lines;
    bool found = false;
    if (!read_word_file(db.external_database_file, &lines, nullptr, &found, error))
        return false;
    offer_external_records(db, parse_external_database(lines));
    return true;
}

bool adicionar_db_externa(ErrorDatabase &db, const QString &palavra_erro, const QString &mensagem,
                          const QString &sugestao, QString *error)
{
    const QString sep = to_qstring(texts::session_entry_separator);
    db.session_added_entries.append(palavra_erro + sep + mensagem + sep + sugestao);
    QStringList lines;
    bool found = false;
    WordFileEncoding encoding = WordFileEncoding::Ansi;
    if (!read_word_file(db.external_database_file, &lines, &encoding, &found, error))
        return false;
    const QStringList record = external_record_lines(palavra_erro, mensagem, sugestao);
    // The new record must be read, or it would be stored where it is never seen again.
    const qsizetype read_before = parse_external_database(lines).size();
    lines += record;
    if (parse_external_database(lines).size() != read_before + 1) {
        // The session line added at the start is taken back so session_added_entries holds only
        // records that reached the file.
        db.session_added_entries.removeLast();
        if (error)
            *error = to_qstring(texts::external_append_unreachable).arg(db.external_database_file);
        return false;
    }
    // Encoding stays as read unless the file is ANSI and the new record holds a character ANSI
    // lacks; then the whole file is rewritten as UTF-8 with its mark.
    if (encoding == WordFileEncoding::Ansi && !ansi_holds(record.join(u'\n')))
        encoding = WordFileEncoding::Utf8Bom;
    if (!write_word_file(db.external_database_file, lines, encoding, error))
        return false;
    // The reload offers every record again, the new one among them, into the table as it stands.
    return load_external_database(db, error);
}

// With "->" as the separator, "a->b->c->d" gives erro "a", msg "b" and sugestao "c->d"; with no
// separator the whole line is the error.
ExternalRecord split_session_entry(const QString &line)
{
    const QString sep = to_qstring(texts::session_entry_separator);
    const qsizetype a = line.indexOf(sep);
    if (a < 0)
        return {line, QString(), QString()};
    const qsizetype b = line.indexOf(sep, a + sep.size());
    if (b < 0)
        return {line.left(a), line.mid(a + sep.size()), QString()};
    return {line.left(a), line.mid(a + sep.size(), b - a - sep.size()), line.mid(b + sep.size())};
}

} // namespace corvelo
