// The built-in lists as the program carries them: the two images that the build compiled
// from data/lists (devtools/build/compile_lists.cpp), included here byte for byte and read in
// place (every list's automata from a copy in large pages, where the system gives them). The
// stamp header changes with the images, so a compiler cache never hands back an object
// holding older lists.
#include "database/builtin_lists.h"
#include "database/program_bytes.h"

#include "builtin_lists_stamp.h"

#define CORVELO_EMBED(name, path)                                                              \
    ".section .rodata." name ",\"a\"\n"                                                        \
    ".balign 64\n"                                                                             \
    ".globl " name "\n"                                                                        \
    ".hidden " name "\n" name ":\n"                                                            \
    ".incbin \"" path "\"\n"                                                                   \
    ".globl " name "_end\n"                                                                    \
    ".hidden " name "_end\n" name "_end:\n"                                                    \
    ".previous\n"

asm("# lists " CORVELO_LISTS_STAMP "\n"
    CORVELO_EMBED("corvelo_lists_image", CORVELO_LISTS_IMAGE)
    CORVELO_EMBED("corvelo_quiet_lists_image", CORVELO_QUIET_LISTS_IMAGE));

extern "C" {
__attribute__((visibility("hidden"))) extern const char corvelo_lists_image[];
__attribute__((visibility("hidden"))) extern const char corvelo_lists_image_end[];
__attribute__((visibility("hidden"))) extern const char corvelo_quiet_lists_image[];
__attribute__((visibility("hidden"))) extern const char corvelo_quiet_lists_image_end[];
}

namespace corvelo {

const BuiltinLists &BuiltinLists::instance()
{
    // The search of every list wanders over its automata: read in order into large pages.
    static const BuiltinLists lists = [] {
        const qsizetype size = corvelo_lists_image_end - corvelo_lists_image;
        BuiltinLists in_place = from_static_image(corvelo_lists_image, size);
        const QByteArrayView search = in_place.search_bytes();
        if (const char *copy = copy_of_program_bytes(search.data(), search.size()))
            return from_static_image(corvelo_lists_image, size, copy);
        return in_place;
    }();
    return lists;
}

const BuiltinLists &BuiltinLists::brazilian_words_only()
{
    static const BuiltinLists lists = from_static_image(
        corvelo_quiet_lists_image, corvelo_quiet_lists_image_end - corvelo_quiet_lists_image);
    return lists;
}

} // namespace corvelo
