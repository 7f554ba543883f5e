// The open path from raw bytes: decode, normalise, recognise, parse; then the writers.
// The first byte chooses the extension and advanced mode; the rest is the file.

#include "foundation/ui_services.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/srt_layout_report.h"
#include "subtitles/subtitle_open.h"
#include "subtitles/subtitle_readers.h"
#include "subtitles/subtitle_save.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using namespace corvelo;

namespace {

// A false condition aborts, so the fuzzer reports the broken rule as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Set up once per process: the quiet UI service with its stderr echo off, so opening neither
    // prints nor waits. Its messages are cleared after every open so they don't pile up across
    // inputs.
    static QuietUiServices *quiet = [] {
        auto *q = new QuietUiServices;
        q->echo_to_stderr = false;
        set_ui(q);
        return q;
    }();
    // An empty input has no mode byte to read.
    if (size == 0)
        return 0;

    // Bits 0–1 choose the extension, and index 3 is an empty one. Bit 2 turns on advanced mode.
    // For example, 0x06 gives "SRT" with advanced mode on.
    const uint8_t mode = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    static const QString extensions[] = {QStringLiteral("srt"), QStringLiteral("sub"),
                                         QStringLiteral("SRT"), QString()};

    LoadedSubtitle sub;
    OpenContext ctx;
    ctx.show_messages = false;
    ctx.advanced_mode = (mode & 4) != 0;
    const OpenOutcome out = open_subtitle_bytes(bytes, extensions[mode & 3], sub, ctx);
    quiet->messages.clear();

    if (out.opened()) {
        // An opened file has at least five subtitles, and each per-subtitle list and the count
        // text agree with count().
        check(sub.count() >= 5);
        check(sub.subtitle_start_times.size() == sub.count());
        check(sub.subtitle_end_times.size() == sub.count());
        check(sub.row_captions.size() == sub.count());
        check(sub.subtitle_count_text == QString::number(sub.count()));
        // The reader's one-pass word index equals the one built subtitle by subtitle.
        LoadedSubtitle one;
        // The same encoding is set before indexing, so both indexes are built under the same
        // conditions.
        one.subtitle_encoding = sub.subtitle_encoding;
        for (const QString &t : sub.subtitle_texts)
            index_subtitle_words(one, t);
        check(one.subtitle_word_index == sub.subtitle_word_index);
        check(one.subtitle_lowercase_text == sub.subtitle_lowercase_text);
        // The layout report, written when asked for, is the one written cue by cue.
        QStringList report;
        // Only advanced mode with an srt extension, in any case, builds the expected report.
        // Otherwise it stays empty and the loaded report must be empty too.
        if (ctx.advanced_mode && sub.subtitle_extension.toLower() == QStringLiteral("srt"))
            for (qsizetype k = 0; k < sub.count(); ++k)
                check_block_layout_errors(report, int(k + 1), sub.subtitle_start_times.at(k),
                                          sub.subtitle_end_times.at(k), sub.subtitle_texts.at(k));
        check(sub.other_errors_report.isEmpty() == report.isEmpty());
        check(sub.other_errors_report.items() == report);
        // The extension chooses the processor. Its output lines, encoded in the file's own
        // encoding, must give some bytes.
        if (sub.subtitle_extension.toLower() == QStringLiteral("srt"))
            processar_srt(sub);
        else
            processar_sub(sub);
        const QByteArray written = encode_subtitle_lines(sub.subtitle_output_lines, sub.subtitle_encoding);
        check(!written.isEmpty());
    } else {
        // A failed open must be a refusal with a message and must leave the subtitle, its captions
        // and its word index empty.
        check(out.kind == OpenOutcome::Kind::Refused);
        check(!out.message.isEmpty());
        check(sub.empty());
        check(sub.row_captions.isEmpty());
        check(sub.subtitle_word_index.isEmpty());
    }
    return 0;
}
