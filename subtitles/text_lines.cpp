#include "subtitles/text_lines.h"

#include "subtitles/large_buffers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace corvelo {

namespace {

// Whether any of the four UTF-16 units at p is below 0x0E (CR and LF are): four at once, as
// most units are not.
bool any_unit_below_0e(const char16_t *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return ((w - 0x000E000E000E000Eull) & ~w & 0x8000800080008000ull) != 0;
}

// Calls add with each line of the text, split as text_line_views splits it.
template <class Add>
void for_each_split_line(QStringView text, Add &&add)
{
    const char16_t *u = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype p = i;
        for (;;) {
            while (n - p >= 4 && !any_unit_below_0e(u + p))
                p += 4;
            if (p >= n || u[p] == u'\n' || u[p] == u'\r')
                break;
            ++p;
        }
        add(text.sliced(i, p - i));
        if (p >= n)
            break;
        i = (u[p] == u'\r' && p + 1 < n && u[p + 1] == u'\n') ? p + 2 : p + 1;
    }
}

} // namespace

std::vector<QStringView> text_line_views(QStringView text)
{
    std::vector<QStringView> lines;
    // Room for a line in every 8 units, more than text ever has: a large vector takes only the
    // memory it fills, and it is never moved while it grows. Past that it grows on its own.
    lines.reserve(std::size_t(text.size() / 8 + 1));
    prefer_large_pages(lines.data(), lines.capacity() * sizeof(QStringView));
    for_each_split_line(text, [&](QStringView line) { lines.push_back(line); });
    return lines;
}

TextLines text_lines_in_room(QString &text)
{
    TextLines out;
    // The views go behind the text's end, in memory it holds already, as long as they fit.
    const qsizetype size = text.size();
    auto *room_begin = reinterpret_cast<std::byte *>(text.data() + size + 1);
    auto *room_end = reinterpret_cast<std::byte *>(text.data() + text.capacity());
    const std::uintptr_t align = alignof(QStringView);
    auto *first = reinterpret_cast<QStringView *>((reinterpret_cast<std::uintptr_t>(room_begin) + align - 1) & ~(align - 1));
    const qsizetype room = reinterpret_cast<std::byte *>(first) < room_end
                               ? qsizetype((room_end - reinterpret_cast<std::byte *>(first)) / qsizetype(sizeof(QStringView)))
                               : 0;
    qsizetype count = 0;
    WrittenAhead ready(first, first + room);
    for_each_split_line(text, [&](QStringView line) {
        if (count < room) {
            ready.reach(first + count + 1);
            new (first + count++) QStringView(line);
            return;
        }
        if (out.owned.empty()) {
            out.owned.reserve(std::size_t(size / 8 + 1));
            out.owned.assign(first, first + count);
        }
        out.owned.push_back(line);
    });
    out.views = out.owned.empty() ? std::span<const QStringView>(first, std::size_t(count))
                                  : std::span<const QStringView>(out.owned);
    return out;
}

} // namespace corvelo
