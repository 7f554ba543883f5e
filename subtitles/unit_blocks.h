#pragma once

#include <cstdint>
#include <cstring>

namespace corvelo {

// Eight UTF-16 units of a text looked at together: the scans of the open pass over a text in
// blocks of eight in which most hold none of the units they look for, and look into a block
// unit by unit only when it may hold one. Where the compiler offers vector types (GCC,
// Clang) a block is one vector register; elsewhere the same tests run on the units one by one.
namespace unit_blocks {

inline constexpr int width = 8;

#if defined(__GNUC__)
using Block = std::uint16_t __attribute__((vector_size(16)));
using Mask = std::int16_t __attribute__((vector_size(16)));

inline Block load(const char16_t *p)
{
    Block b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

// Whether any lane of the mask is set.
inline bool any(Mask m)
{
    std::uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    return (half[0] | half[1]) != 0;
}

// Whether any of the eight units at p is a, b or c.
inline bool any_of(const char16_t *p, std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    const Block v = load(p);
    return any((v == a) | (v == b) | (v == c));
}

// Which of the eight units at p are a or b: bit k for unit k.
inline unsigned lanes_equal(const char16_t *p, std::uint16_t a, std::uint16_t b)
{
    const Block v = load(p);
    const Mask m = (v == a) | (v == b);
    unsigned bits = 0;
    for (int h = 0; h < 2; ++h) {
        std::uint64_t w;
        std::memcpy(&w, reinterpret_cast<const char *>(&m) + 8 * h, sizeof w);
        w &= 0x0001000100010001ull; // one bit a unit, at 0, 16, 32 and 48
        w |= w >> 15;
        w |= w >> 30;
        bits |= unsigned(w & 0xF) << (4 * h);
    }
    return bits;
}

// Whether any of the eight units u at p has (u & mask1) == value1 or (u & mask2) == value2.
inline bool any_masked(const char16_t *p, std::uint16_t mask1, std::uint16_t value1, std::uint16_t mask2,
                       std::uint16_t value2)
{
    const Block v = load(p);
    return any(((v & mask1) == value1) | ((v & mask2) == value2));
}
#else
inline bool any_of(const char16_t *p, std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    for (int i = 0; i < width; ++i)
        if (p[i] == a || p[i] == b || p[i] == c)
            return true;
    return false;
}

inline unsigned lanes_equal(const char16_t *p, std::uint16_t a, std::uint16_t b)
{
    unsigned bits = 0;
    for (int i = 0; i < width; ++i)
        bits |= unsigned(p[i] == a || p[i] == b) << i;
    return bits;
}

inline bool any_masked(const char16_t *p, std::uint16_t mask1, std::uint16_t value1, std::uint16_t mask2,
                       std::uint16_t value2)
{
    for (int i = 0; i < width; ++i)
        if ((p[i] & mask1) == value1 || (p[i] & mask2) == value2)
            return true;
    return false;
}
#endif

} // namespace unit_blocks

} // namespace corvelo
