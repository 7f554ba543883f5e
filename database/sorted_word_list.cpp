#include "database/sorted_word_list.h"

#include "database/word_file.h"

#include <QChar>
#include <algorithm>
#include <cstring>

namespace corvelo {

namespace {

// A byte that begins no valid sequence is a character of its own beyond Unicode, so that any
// bytes have one order.
constexpr char32_t invalid_base = 0x110000;

// The character at i and its length in bytes.
char32_t decode_at(QByteArrayView s, qsizetype i, qsizetype *length)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto continuation = [&](qsizetype k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto cont = [&](qsizetype k) { return char32_t(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
        *length = 1;
        return b0;
    }
    if (b0 >= 0xC2 && b0 < 0xE0 && continuation(1)) {
        *length = 2;
        return (char32_t(b0 & 0x1F) << 6) | cont(1);
    }
    if (b0 >= 0xE0 && b0 < 0xF0 && continuation(1) && continuation(2)) {
        *length = 3;
        return (char32_t(b0 & 0x0F) << 12) | (cont(1) << 6) | cont(2);
    }
    if (b0 >= 0xF0 && b0 < 0xF5 && continuation(1) && continuation(2) && continuation(3)) {
        *length = 4;
        return (char32_t(b0 & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
    }
    *length = 1;
    return invalid_base + b0;
}

char32_t fold(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c >= invalid_base)
        return c;
    return QChar::toLower(c);
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

int compare_ignoring_case(QByteArrayView a, QByteArrayView b)
{
    // Equal bytes are equal characters: the common start is passed over as it stands, back
    // to the start of the character in which the two differ.
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype k = 0;
    while (k < n && a[k] == b[k])
        ++k;
    if (k == n)
        return int(a.size() > n) - int(b.size() > n);
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    while (k > 0 && (continuation(a[k]) || continuation(b[k])))
        --k;
    qsizetype i = k, j = k;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        char32_t fa, fb;
        if (ca < 0x80 && cb < 0x80) {
            fa = fold(ca);
            fb = fold(cb);
            ++i;
            ++j;
        } else {
            qsizetype la = 0, lb = 0;
            fa = fold(decode_at(a, i, &la));
            fb = fold(decode_at(b, j, &lb));
            i += la;
            j += lb;
        }
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return int(i < a.size()) - int(j < b.size());
}

QByteArray folded_word_key(const QString &word)
{
    // Most words are of the Basic Multilingual Plane: folded and encoded unit by unit.
    QByteArray out;
    out.reserve(word.size() * 2);
    for (QChar ch : word) {
        if (ch.isSurrogate()) {
            out.clear();
            break;
        }
        const char32_t c = fold(ch.unicode());
        if (c >= 0x10000) {
            out.clear();
            break;
        }
        if (c < 0x80) {
            out.append(char(c));
        } else if (c < 0x800) {
            out.append(char(0xC0 | (c >> 6)));
            out.append(char(0x80 | (c & 0x3F)));
        } else {
            out.append(char(0xE0 | (c >> 12)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        }
    }
    if (!out.isEmpty() || word.isEmpty())
        return out;
    QList<uint> ucs4 = word.toUcs4();
    for (uint &c : ucs4)
        c = fold(char32_t(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(ucs4.constData()), ucs4.size())
        .toUtf8();
}

SortedWordList SortedWordList::from_file_bytes(const QByteArray &bytes)
{
    SortedWordList list;
    // Valid UTF-8 is kept as it was read, its mark left in front of the first line. Broken
    // bytes are decoded as every word file is (each becomes a replacement character), so that
    // a broken line keeps its place in the order and hides no other word.
    if (bytes.startsWith("\xEF\xBB\xBF") && QByteArrayView(bytes).isValidUtf8()) {
        list.data_ = bytes;
        list.index_lines(3);
    } else {
        list.data_ = decode_word_file(bytes).toUtf8(); // UTF-8 or UTF-16 by its mark, else ANSI
        list.index_lines(0);
    }
    return list;
}

SortedWordList SortedWordList::from_words(const QStringList &words)
{
    SortedWordList list;
    list.data_ = words.join(QLatin1Char('\n')).toUtf8();
    list.index_lines(0);
    return list;
}

void SortedWordList::index_lines(qsizetype from)
{
    if (data_.contains('\r')) {
        data_.replace("\r\n", "\n");
        data_.replace('\r', '\n');
    }
    if (!data_.endsWith('\n'))
        data_.append('\n');
    const char *d = data_.constData();
    const qsizetype n = data_.size();
    lines_.clear();
    lines_.reserve(std::size_t(n / 10 + 1));
    qsizetype start = from;
    while (start < n) {
        const char *nl = static_cast<const char *>(std::memchr(d + start, '\n', std::size_t(n - start)));
        qsizetype end = nl - d;
        const qsizetype next = end + 1;
        qsizetype s = start;
        while (s < end && is_blank(d[s]))
            ++s;
        while (end > s && is_blank(d[end - 1]))
            --end;
        if (end > s)
            lines_.push_back({quint32(s), quint32(end - s)});
        start = next;
    }

    // Taken as it is when already in order; otherwise sorted once, the first of equal words kept.
    bool ordered = true;
    for (std::size_t k = 1; k < lines_.size() && ordered; ++k)
        ordered = compare_ignoring_case(line(lines_[k - 1]), line(lines_[k])) < 0;
    if (ordered)
        return;
    auto less = [this](const Line &x, const Line &y) {
        return compare_ignoring_case(line(x), line(y)) < 0;
    };
    std::stable_sort(lines_.begin(), lines_.end(), less);
    auto equal = [this](const Line &x, const Line &y) {
        return compare_ignoring_case(line(x), line(y)) == 0;
    };
    lines_.erase(std::unique(lines_.begin(), lines_.end(), equal), lines_.end());
}

bool SortedWordList::contains(QByteArrayView key) const
{
    auto it = std::lower_bound(lines_.begin(), lines_.end(), key, [this](const Line &l, QByteArrayView k) {
        return compare_ignoring_case(line(l), k) < 0;
    });
    return it != lines_.end() && compare_ignoring_case(line(*it), key) == 0;
}

QString SortedWordList::at(qsizetype i) const
{
    return QString::fromUtf8(line(lines_[std::size_t(i)]));
}

} // namespace corvelo
