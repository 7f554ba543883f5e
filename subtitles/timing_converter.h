#pragma once

// Timing conversion between SubRip and MicroDVD at a frame rate, and the SAMI routines that
// turn one SAMI line into a SubRip block. Pure functions of their arguments; the converter
// window (tools/frm_converter.h) reads the rate from its list and calls them.
//
// A time text is "hh:mm:ss,mmm" (hours two digits, more past 99 hours); a clock text is the
// same without the comma and milliseconds; frames are decimal texts. A rate that is not a
// positive number converts nothing: every routine that needs one gives an empty text (a line
// routine gives no line), never a frame 0 or an infinite time.

#include <QString>
#include <QStringList>
#include <functional>

namespace corvelo {

// --- Frame rates and times ------------------------------------------------------------------

// The rate written in the text: digits before the first "," or "." are the whole part, the
// digits after it the fraction ("23,976" is 23.976); other characters are skipped. 0 when
// the text has no digit.
double frame_rate_from_text(const QString &text);
// A rate the routines convert with: finite and above 0.
bool usable_frame_rate(double rate);

// Seconds from 00:00:00 of a clock text of three fields of digits ("hh:mm:ss"); minutes or
// seconds of 60 or more carry into the field before, hours are not wrapped at 24. 0 for any
// other text.
qint64 parse_time_lenient(const QString &clock);

// The frame of a time text at the rate: rate × seconds, rounded to the nearest frame with
// halves to even. Milliseconds that are not three digits count as 0. "" for an unusable rate.
QString Time2FrameNo(const QString &time, double rate);
// The time text of a frame number (a non-negative 32-bit decimal) at the rate: the
// milliseconds rounded to the nearest (halves to even) and carried into the seconds, minutes
// and hours. "" when the frame is not such a number or the rate is unusable.
QString FrameNo2Time(const QString &frame, double rate);
// The value padded on the left with "0" to width characters, then cut to its first width
// characters (for values of at most width digits).
QString zero_pad_number(qint64 value, int width);

// --- Lines --------------------------------------------------------------------------------

// A SubRip time line ("hh:mm:ss,mmm --> hh:mm:ss,mmm") as its two MicroDVD frame tokens
// "{start}{end}"; any other line unchanged.
QString ConvertSRT2MicroDVD(const QString &line, double rate);
// True when line passes the time-line test of the list conversion and ConvertSRT2MicroDVD
// turns it into frame tokens.
bool is_convertible_srt_time_line(const QString &line);
// One MicroDVD line "{start}{end}text" as a SubRip time line, CR LF and the text ("|" made
// CR LF; the style token made the SubRip tags, line by line). "" when the line does not hold
// two frame numbers followed by some text, or the rate is unusable.
QString ConvertMicroDVD2SRT(const QString &line, double rate);

// --- Lists ----------------------------------------------------------------------------------

// Told while a list is converted: the line reached and the last line's index.
using ConversionProgress = std::function<void(int position, int maximum)>;

struct ConversionCount {
    int converted = 0; // cues written
    int skipped = 0;   // cues whose timing could not be converted (left out)
};

// SubRip lines into MicroDVD lines, in place: one "{start}{end}text|text" line per cue, the
// first style tag as its token. Cue number lines and stray text go; a cue whose time line
// does not convert is left out and counted.
ConversionCount ConvertToMicroDVD(QStringList &legenda, double rate,
                                  const ConversionProgress &progress = {});
// MicroDVD lines into SubRip lines, in place: numbered blocks separated by one blank line.
// Lines of 8 characters or fewer, or not beginning with "{" and a digit, are skipped; a line
// that does not convert is left out and counted.
ConversionCount ConvertToSRT(QStringList &lista, double rate,
                             const ConversionProgress &progress = {});

// --- SAMI -----------------------------------------------------------------------------------

// The time text of a count of milliseconds (hours not wrapped). "" for a negative count.
QString MSecs2Time(qint64 milliseconds);
// The time of the line's sync tag: the digits right after it as milliseconds. "" when there
// are none or they do not fit a 64-bit count.
QString GetSamiSyncStart(const QString &sami);
// One SubRip block for a SAMI line: the number, the time line from the line's sync and the
// stop line's sync, the text without tags (line breaks kept), each followed by CR LF. "" when
// the text is empty or either sync has no time.
QString SamiLine2Srt(int text_no, const QString &sami, const QString &stop_sync);

// --- Saving a conversion -------------------------------------------------------------------

// The converted lines as they are saved: with `remove_styles`, the SubRip tags ("<...>") and,
// in MicroDVD text, the style tokens ("{y:i}") go, the frame tokens stay; with
// `remove_accents`, every accented letter becomes its letter without the accent ("ç" "c").
QStringList prepare_converted_lines(const QStringList &lines, bool microdvd, bool remove_styles,
                                    bool remove_accents);
// The text with each accented letter replaced by its base letter; the length is kept.
QString without_accents(const QString &text);

} // namespace corvelo
