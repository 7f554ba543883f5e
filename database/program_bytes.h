#pragma once

// Bytes compiled into the program (the built-in lists' image), read once into memory of the
// process's own backed by large pages. A search that wanders over tens of megabytes of an
// image mapped from the program file pays for each small page the first time it touches it;
// read in order from the file into a few large pages, the same bytes cost a sequential copy.

#include <QtGlobal>

namespace corvelo {

// A copy of the `size` bytes at `data`, which lie in the program's own file as mapped (bytes of
// a library are left in place), read from that file into memory backed by large pages, 2 MB aligned,
// kept until the program ends. Null (use the bytes in place) when the system offers no large
// pages on request, the bytes are under a large page, or the file cannot be read back whole
// and alike.
const char *copy_of_program_bytes(const char *data, qsizetype size);

} // namespace corvelo
