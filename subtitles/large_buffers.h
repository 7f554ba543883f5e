#pragma once

#include <cstddef>

namespace corvelo {

// Asks the system to back a large buffer, before it is first written, with large memory pages
// where it offers them on request (Linux transparent huge pages): filling megabytes then costs
// a few page faults instead of one every 4 KB, which is much of the time a large subtitle takes
// to open. A hint only: the contents and the size are the same either way, and a buffer under
// two megabytes, or a system without the hint, is left as it is.
void prefer_large_pages(void *data, std::size_t bytes);

// Gives the memory of the whole pages within a buffer's unused part back to the system (it
// reads as zeros if it is used again). Only for memory that holds nothing any more.
void release_pages(void *data, std::size_t bytes);

} // namespace corvelo
