#include "database/program_bytes.h"

#include "subtitles/large_buffers.h"

#include <QFile>

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace corvelo {

#if defined(__linux__)

namespace {

constexpr std::size_t large_page = std::size_t(2) << 20;

// The system gives large pages to memory that asks for them.
bool large_pages_on_request()
{
    QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mode = f.read(256);
    return mode.contains("[always]") || mode.contains("[madvise]");
}

// Where the bytes lie: the file of the loaded object that holds them and their offset in it.
struct Origin {
    const char *data;
    std::size_t size;
    QByteArray file;
    off_t offset = -1;
};

int find_origin(dl_phdr_info *info, size_t, void *context)
{
    auto *o = static_cast<Origin *>(context);
    const auto at = reinterpret_cast<std::uintptr_t>(o->data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (ph.p_type != PT_LOAD || at < start || at - start > ph.p_filesz || o->size > ph.p_filesz - (at - start))
            continue;
        // Only the program itself: /proc/self/exe is the very file that was started, whatever
        // has been put at its path since; a library's path may hold another build by now.
        if (info->dlpi_name && *info->dlpi_name)
            return 1;
        o->offset = off_t(ph.p_offset + (at - start));
        o->file = QByteArray("/proc/self/exe");
        return 1;
    }
    return 0;
}

// Reads the whole range, or fails.
bool read_whole(const QByteArray &file, off_t offset, char *out, std::size_t size)
{
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, out + got, size - got, offset + off_t(got));
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    return got == size;
}

} // namespace

const char *copy_of_program_bytes(const char *data, qsizetype size)
{
    if (!data || size < qsizetype(large_page) || !large_pages_on_request())
        return nullptr;
    Origin origin{data, std::size_t(size), {}};
    if (!dl_iterate_phdr(find_origin, &origin) || origin.offset < 0)
        return nullptr;
    const std::size_t rounded = (origin.size + large_page - 1) & ~(large_page - 1);
    void *block = ::mmap(nullptr, rounded + large_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    char *copy = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(block) + large_page - 1) & ~(large_page - 1));
    prefer_large_pages(copy, rounded);
    // The file's bytes are those mapped: the first and the last page agree.
    const std::size_t edge = 4096;
    if (!read_whole(origin.file, origin.offset, copy, origin.size) || std::memcmp(copy, data, edge) != 0
        || std::memcmp(copy + origin.size - edge, data + origin.size - edge, edge) != 0) {
        ::munmap(block, rounded + large_page);
        return nullptr;
    }
    ::mprotect(copy, rounded, PROT_READ);
    return copy;
}

#else

const char *copy_of_program_bytes(const char *, qsizetype)
{
    return nullptr;
}

#endif

} // namespace corvelo
