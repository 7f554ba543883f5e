#include "analysis/error_rows.h"

#include "analysis/subtitle_index.h"

#include "foundation/text_routines.h"

#include <QStringBuilder>

#include <algorithm>

namespace corvelo {

namespace {

// Copy(s, index, count) with 1-based index: an index below 1 starts at the first character,
// one past the end gives an empty text.
QString copy_1based(const QString &s, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

// The length of copy_1based(s, index, count): both tests on the stretch need the suggestion's.
qsizetype stretch_length(const QString &s, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return 0;
    return std::min(count, s.size() - index + 1);
}

// The number of a text of ASCII digits alone, appended to `value`'s digits; false (value
// unspecified) for any other text.
bool add_digits(const QString &text, qint64 &value)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

// QString::toInt, without its general parse for the texts of digits that rows hold.
int to_int(const QString &text, bool *ok)
{
    qint64 value = 0;
    if (!text.isEmpty() && text.size() <= 9 && add_digits(text, value)) {
        *ok = true;
        return int(value);
    }
    return text.toInt(ok);
}

} // namespace

QString error_log_prefix(const QString &linha, const QString &posicao)
{
    return log_line_marker % linha % log_position_marker % posicao % log_message_marker;
}

QString error_log_line(const Tlinhas_erro &row)
{
    if (row.palavra_erro.isEmpty())
        return log_line_marker % row.linha % log_position_marker % row.posicao % log_message_marker
            % row.mensagem_erro;
    return log_line_marker % row.linha % log_position_marker % row.posicao % log_message_marker
        % row.mensagem_erro % row.palavra_erro % log_suggestion_marker % row.sugestao;
}

bool ErrorRows::drops_finding(const QString &linha, const QString &posicao,
                              const QString &palavra_erro, const QString &sugestao) const
{
    if (ignored_words && ignored_words->contains(palavra_erro, Qt::CaseSensitive))
        return true;
    if (is_ignored_error && is_ignored_error(linha, posicao, palavra_erro))
        return true;
    if (!palavra_erro.isEmpty() && subtitle_texts) {
        bool ok_line = false, ok_pos = false;
        const int number = to_int(linha, &ok_line);
        const int position = to_int(posicao, &ok_pos);
        // A row naming no subtitle of the list is listed as it is.
        if (ok_line && ok_pos && number >= 1 && number <= subtitle_texts->size()
            && stretch_length(subtitle_texts->at(number - 1), position, palavra_erro.size()) == sugestao.size()) {
            QString stretch = copy_1based(subtitle_texts->at(number - 1), position,
                                          palavra_erro.size());
            stretch.replace(u'|', u' ');
            if (stretch == sugestao)
                return true;
            if (is_all_uppercase(stretch) && lowercase_a_to_z(stretch) == lowercase_a_to_z(sugestao))
                return true;
        }
    }
    return false;
}

const SubtitleIndex *ErrorRows::index_of_texts() const
{
    return subtitle_index && subtitle_texts == &subtitle_index->texts() ? subtitle_index : nullptr;
}

bool ErrorRows::add_error_row(const QString &linha, const QString &posicao,
                              const QString &mensagem, const QString &palavra_erro,
                              const QString &sugestao)
{
    if (drops_finding(linha, posicao, palavra_erro, sugestao))
        return false;
    const Tlinhas_erro row{linha, posicao, mensagem, palavra_erro, sugestao};
    rows.append(row);
    last_error_log_line = error_log_line(row);
    error_log.append(last_error_log_line);
    if (row_listed)
        row_listed(row);
    return true;
}

ErrorRows ErrorRows::with_drop_rules() const
{
    ErrorRows r;
    r.subtitle_texts = subtitle_texts;
    r.ignored_words = ignored_words;
    r.subtitle_index = subtitle_index;
    r.is_ignored_error = is_ignored_error;
    return r;
}

void ErrorRows::append_listed(const ErrorRows &from, qsizetype first, qsizetype end)
{
    for (qsizetype i = first; i < end; ++i) {
        const Tlinhas_erro &row = from.rows.at(i);
        rows.append(row);
        last_error_log_line = from.error_log.at(i);
        error_log.append(last_error_log_line);
        if (row_listed)
            row_listed(row);
    }
}

bool ErrorRows::error_already_listed(const QString &linha, const QString &posicao,
                                     const QString &palavra) const
{
    if (palavra.isEmpty())
        return false;
    const QString prefix = error_log_prefix(linha, posicao);
    for (const QString &line : error_log) {
        if (line.startsWith(prefix))
            return line.indexOf(palavra, 0, Qt::CaseSensitive) >= 0;
    }
    return false;
}

// The sort key of a row (line text followed by position text, as a number).
static qint64 error_row_key(const Tlinhas_erro &row)
{
    // The texts position_format and line_number_text write: their digits read as one number.
    constexpr qsizetype most_digits = 18;
    if (row.linha.size() + row.posicao.size() <= most_digits) {
        qint64 key = 0;
        if (add_digits(row.linha, key) && add_digits(row.posicao, key) && !row.posicao.isEmpty())
            return key;
    }
    bool ok = false;
    const qint64 key = (row.linha + row.posicao).toLongLong(&ok);
    if (ok)
        return key;
    // Texts that do not read as one number (never written by position_format): order them
    // by line, then position, after the well-formed ones of their line.
    const qint64 l = row.linha.toLongLong();
    const qint64 p = row.posicao.toLongLong();
    return l * 1000000000LL + std::min<qint64>(p, 999999999LL);
}

int lvErrosCompare(const Tlinhas_erro &item1, const Tlinhas_erro &item2)
{
    const qint64 a = error_row_key(item1), b = error_row_key(item2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void ErrorRows::sort_rows()
{
    // Each key read once; a stable sort of the keys keeps rows of one key in their order.
    QVector<std::pair<qint64, qsizetype>> keys;
    keys.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.append({error_row_key(rows[i]), i});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<Tlinhas_erro> sorted;
    sorted.reserve(rows.size());
    for (const auto &k : keys)
        sorted.append(std::move(rows[k.second]));
    rows = std::move(sorted);
}

void ErrorRows::TratarSugestoes()
{
    // The walk from the last row to the second, each row against the one before it, the pair
    // after a deletion ending at the surviving row: within one place the survivor meets each
    // earlier row in turn. Built backwards into a new list, so no row is moved twice.
    QVector<Tlinhas_erro> kept;
    kept.reserve(rows.size());
    for (qsizetype r = rows.size() - 1; r >= 0; --r) {
        Tlinhas_erro &earlier = rows[r];
        if (kept.isEmpty()) {
            kept.append(std::move(earlier));
            continue;
        }
        Tlinhas_erro &later = kept.last(); // the survivor of the rows after r
        if (later.linha != earlier.linha || later.posicao != earlier.posicao) {
            kept.append(std::move(earlier));
            continue;
        }
        if (later.palavra_erro == earlier.palavra_erro) {
            if (!later.sugestao.isEmpty() && later.sugestao != earlier.sugestao)
                earlier.sugestao = earlier.sugestao.isEmpty()
                    ? later.sugestao
                    : earlier.sugestao + QStringLiteral(", ") + later.sugestao;
            later = std::move(earlier); // the later row goes
        } else if (earlier.palavra_erro.size() < later.palavra_erro.size()) {
            // the earlier row goes
        } else {
            later = std::move(earlier); // the later row goes
        }
    }
    std::reverse(kept.begin(), kept.end());
    rows = std::move(kept);
}

void ErrorRows::tratar_lista_erros()
{
    sort_rows();
    TratarSugestoes();
}

void ErrorRows::clear()
{
    rows.clear();
    error_log.clear();
    last_error_log_line.clear();
    texts_searched.clear();
}

namespace {

// The number in decimal, "0" before it up to `width` digits: what QString::arg gives with the
// fill "0", written straight into the text (it is made for every subtitle and every row).
QString zero_padded(int number, int width)
{
    if (number < 0)
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    char16_t digits[10];
    int n = 0;
    for (unsigned v = unsigned(number); n == 0 || v > 0; v /= 10)
        digits[n++] = char16_t(u'0' + v % 10);
    QString out(std::max(width, n), u'0');
    QChar *d = out.data() + out.size();
    for (int i = 0; i < n; ++i)
        *--d = digits[i];
    return out;
}

} // namespace

QString position_format(int position)
{
    return zero_padded(position, position_width);
}

int number_after_deletion(int number, const QList<int> &deleted)
{
    int before = 0;
    for (int d : deleted) {
        if (d == number)
            return 0;
        if (d < number)
            ++before;
    }
    return number - before;
}

void ErrorRows::remove_subtitles(const QList<int> &deleted, const QString &new_count_text)
{
    // The line text of a row or log line in its new numbering; "" when its subtitle went.
    // A line that is not a number names no subtitle and stays as it is.
    auto renumbered = [&](const QString &linha) {
        bool ok = false;
        const int n = linha.toInt(&ok);
        if (!ok)
            return linha;
        const int now = number_after_deletion(n, deleted);
        return now == 0 ? QString() : line_number_text(now, new_count_text);
    };
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const QString linha = renumbered(rows[i].linha);
        if (linha.isEmpty())
            rows.removeAt(i);
        else
            rows[i].linha = linha;
    }
    const QString line_marker = QString::fromUtf16(log_line_marker);
    const QString position_marker = QString::fromUtf16(log_position_marker);
    auto renumbered_log_line = [&](const QString &line) {
        if (!line.startsWith(line_marker))
            return line;
        const qsizetype end = line.indexOf(position_marker, line_marker.size());
        if (end < 0)
            return line;
        const QString linha = renumbered(line.mid(line_marker.size(), end - line_marker.size()));
        return linha.isEmpty() ? QString() : line_marker + linha + line.mid(end);
    };
    QStringList log;
    for (const QString &line : std::as_const(error_log)) {
        const QString now = renumbered_log_line(line);
        if (!now.isEmpty())
            log.append(now);
    }
    error_log = log;
    last_error_log_line = renumbered_log_line(last_error_log_line);
}

QString line_number_text(int number, const QString &subtitle_count_text)
{
    return zero_padded(number, int(subtitle_count_text.size()));
}

} // namespace corvelo
