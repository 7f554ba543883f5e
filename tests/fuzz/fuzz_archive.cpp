// The archive layer from raw bytes, as a zip or a rar (the first byte chooses): listing,
// extraction by place and by name under the size ceiling, opening through the chooser, and
// the encrypted store's reading.
#include "fuzz_common.h"
#include "subtitles/archive_open.h"
#include "subtitles/archive_reader.h"
#include "subtitles/subtitle_open.h"
#include "subtitles/zip_store.h"

#include <cstdint>

using namespace corvelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const bool ready = [] {
        prepare_archive_locale();
        return true;
    }();
    (void)ready;
    const bool rar = data[0] & 1;
    const bool advanced = (data[0] & 2) != 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString path = fuzz::write_input(rar ? QStringLiteral("a.rar") : QStringLiteral("a.zip"), bytes);

    QStringList names;
    QVector<int> places;
    const int listed = archive_list(path, names, &places);
    fuzz::check(names.size() == places.size());
    fuzz::check(listed == archive_result::ok || names.isEmpty());
    for (qsizetype i = 1; i < places.size(); ++i)
        fuzz::check(places[i] > places[i - 1]);
    constexpr qint64 limit = 1 << 16;
    for (qsizetype i = 0; i < names.size() && i < 2; ++i) {
        QByteArray at, named;
        const int r = archive_extract_entry_at(path, places[i], at, limit);
        fuzz::check(at.size() <= limit);
        fuzz::check(r == archive_result::ok || at.isEmpty());
        // The first entry of a name is the same by name and by place.
        if (names.indexOf(names[i]) == i) {
            const int rn = archive_extract_entry(path, names[i], named, limit);
            fuzz::check(rn != r || at == named);
        }
    }

    if (size % 4 != 0)
        return 0;
    // Opening through the chooser, which copies the entry out, on every few inputs.
    LoadedSubtitle sub;
    OpenContext ctx;
    ctx.show_messages = false;
    ctx.advanced_mode = advanced;
    const OpenOutcome out = open_file_with_archives(path, true, sub, ctx);
    if (out.opened())
        fuzz::check(sub.count() >= 5);
    else
        fuzz::check(sub.empty());
    zip_archive_opens(path);
    zip_read_encrypted_text(path, QStringLiteral("ignorados_a.srt.pal"), false);
    return 0;
}
