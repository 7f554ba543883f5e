#include "subtitles/large_buffers.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <cstdlib>
#include <malloc.h>
#endif

namespace corvelo {

void prefer_large_pages(void *data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A buffer smaller than this holds no whole large page, or hardly fills one.
    constexpr std::size_t least = std::size_t(2) << 20;
    if (!data || bytes < least)
        return;
    // The pages that hold the buffer, its first and last one whole: a large page is only used
    // where the hint covers all of it, and a large buffer's memory mostly begins on one.
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE); // a refusal changes nothing
#else
    (void)data;
    (void)bytes;
#endif
}

void heap_in_large_pages(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t large = std::uintptr_t(2) << 20;
    const std::uintptr_t now = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (now == std::uintptr_t(-1))
        return;
    // A block up to the next large page's start, kept (and never written) until the process
    // ends, so that what is allocated next lies in large pages from the first one on.
    const std::uintptr_t boundary = (now + large - 1) & ~(large - 1);
    static void *const before_boundary = boundary > now ? std::malloc(boundary - now) : nullptr;
    if (boundary > now && !before_boundary)
        return;
    // The next growth adds `bytes` beyond what it is for: a block larger than the heap's free
    // end makes it grow now.
    mallopt(M_TOP_PAD, int(bytes));
    void *probe = std::malloc(std::size_t(1) << 20);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (probe && end != std::uintptr_t(-1) && end > boundary)
        prefer_large_pages(reinterpret_cast<void *>(boundary), end - boundary);
    std::free(probe);
#else
    (void)bytes;
#endif
}

void release_pages(void *data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (data && end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
#else
    (void)data;
    (void)bytes;
#endif
}

void prepare_for_writing(void *data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // The pages the buffer touches, its first and last one whole (they are the buffer's
    // mapping too, and written by it).
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    if (data && bytes > 0 && end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE); // a refusal changes nothing
#else
    (void)data;
    (void)bytes;
#endif
}

WrittenAhead::WrittenAhead(void *begin, void *end)
    : ready_(static_cast<char *>(begin)), end_(static_cast<char *>(end))
{
}

void WrittenAhead::prepare_up_to(const char *until)
{
    constexpr std::ptrdiff_t step = 64 * 1024;
    const std::ptrdiff_t n = std::min(end_ - ready_, std::max(until - ready_, step));
    if (n <= 0)
        return;
    prepare_for_writing(ready_, std::size_t(n));
    ready_ += n;
}

} // namespace corvelo
