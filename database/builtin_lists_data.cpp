// The built-in lists as the program carries them: the two images that the build compiled
// from data/lists (devtools/build/compile_lists.cpp), included here byte for byte and read in
// place. The stamp header changes with the images, so a compiler cache never hands back an
// object holding older lists.
#include "database/builtin_lists.h"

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
    static const BuiltinLists lists =
        from_static_image(corvelo_lists_image, corvelo_lists_image_end - corvelo_lists_image);
    return lists;
}

const BuiltinLists &BuiltinLists::brazilian_words_only()
{
    static const BuiltinLists lists = from_static_image(
        corvelo_quiet_lists_image, corvelo_quiet_lists_image_end - corvelo_quiet_lists_image);
    return lists;
}

} // namespace corvelo
