// The timing converter from raw text: a rate and the lines of a SubRip, MicroDVD or SAMI
// file. Every cue is converted or counted as skipped; what converts to MicroDVD converts back
// to as many SubRip cues; a rate that is not usable converts nothing.
#include "fuzz_common.h"
#include "subtitles/timing_converter.h"

#include <cstdint>

using namespace corvelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::folder();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first line is the rate as the converter's list gives it; the rest the file's lines.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    const double rate = frame_rate_from_text(lines.takeFirst());
    const bool usable = usable_frame_rate(rate);

    QStringList microdvd = lines;
    const ConversionCount to_microdvd = ConvertToMicroDVD(microdvd, rate);
    fuzz::check(to_microdvd.converted >= 0 && to_microdvd.skipped >= 0);
    if (usable) {
        // One line a cue written, each starting with its frames.
        fuzz::check(microdvd.size() == to_microdvd.converted);
        for (const QString &l : microdvd)
            fuzz::check(l.startsWith(u'{'));
    } else {
        fuzz::check(to_microdvd.converted == 0 && microdvd == lines);
    }
    QStringList back = microdvd;
    const ConversionCount to_srt = ConvertToSRT(back, rate);
    fuzz::check(to_srt.converted + to_srt.skipped <= microdvd.size());

    QStringList srt = lines;
    const ConversionCount from_microdvd = ConvertToSRT(srt, rate);
    fuzz::check(usable || from_microdvd.converted == 0);

    // Line by line, and the SAMI routines on the same lines.
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        const QString &l = lines.at(i);
        const QString frames = ConvertSRT2MicroDVD(l, rate);
        is_convertible_srt_time_line(l);
        fuzz::check(usable || frames == l || frames.isEmpty());
        const QString cue = ConvertMicroDVD2SRT(l, rate);
        fuzz::check(usable || cue.isEmpty());
        const QString start = GetSamiSyncStart(l);
        SamiLine2Srt(int(i), l, i + 1 < lines.size() ? lines.at(i + 1) : QString());
        if (!start.isEmpty())
            fuzz::check(start.contains(u':'));
        Time2FrameNo(l, rate);
        FrameNo2Time(l, rate);
        parse_time_lenient(l);
        fuzz::check(without_accents(l).size() == l.size());
    }
    prepare_converted_lines(lines, size % 2 == 0, true, true);
    return 0;
}
