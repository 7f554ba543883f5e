#pragma once

#include <cstddef>

namespace corvelo {

// Asks the system to back a large buffer, before it is first written, with large memory pages
// where it offers them on request (Linux transparent huge pages): filling megabytes then costs
// a few page faults instead of one every 4 KB, which is much of the time a large subtitle takes
// to open. A hint only: the contents and the size are the same either way, and a buffer under
// two megabytes, or a system without the hint, is left as it is.
void prefer_large_pages(void *data, std::size_t bytes);

// Once, early in a process: grows the heap by `bytes` at once and gives that room the hint of
// prefer_large_pages, for a short process whose allocations, a few megabytes in all, then fault
// in a few large pages instead of a small page each. What the process allocates past it gets
// small pages as before. Only with the GNU allocator, whose heap grows in one piece; elsewhere
// nothing is done.
void heap_in_large_pages(std::size_t bytes);

// Gives the memory of the whole pages within a buffer's unused part back to the system (it
// reads as zeros if it is used again). Only for memory that holds nothing any more.
void release_pages(void *data, std::size_t bytes);

// Has the system back the pages of a buffer that is about to be written, all in one call
// (Linux MADV_POPULATE_WRITE), rather than each at its first write: a fault a page costs far
// more than that on some machines (virtual ones especially), and a subtitle's open writes
// hundreds of fresh pages. Only for memory that is written next: the pages then take memory
// as the writes would have. A hint: nothing changes where the system does not offer it.
void prepare_for_writing(void *data, std::size_t bytes);

// A buffer written from its start on, prepared for writing (above) a step ahead of the writes:
// the memory it takes stays within a step of what is written.
class WrittenAhead {
public:
    WrittenAhead() = default;
    WrittenAhead(void *begin, void *end);
    // The writes go on up to `until` (within the buffer).
    void reach(const void *until)
    {
        if (until > ready_)
            prepare_up_to(static_cast<const char *>(until));
    }

private:
    void prepare_up_to(const char *until);
    char *ready_ = nullptr; // prepared up to here
    char *end_ = nullptr;
};

} // namespace corvelo
