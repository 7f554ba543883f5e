/*
 * Builds, once per index, the map from every whole word holding a digit to the subtitles it stands
 * in, and the mask of small letters used as symbols. Each part is made either lazily by its getter
 * or ahead of time by work_out. words_of scans one range of texts. work_out splits the texts into
 * ranges, works them out on several threads and joins the results by range index. Both paths store
 * their result through the same once_flag, so whichever gets there first fills the part and the
 * other leaves it as it is.
 */
#include "analysis/subtitle_index.h"

#include "analysis/cue_ranges.h"
#include "analysis/detect_ocr.h"

#include <vector>

namespace corvelo {

namespace {

bool is_ascii_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// Example: in "ep 2x05 now" the first digit is at 3; b stays at 3 because a blank comes before it,
// e runs to 7, so "2x05" gets subtitle i. The next digit is looked for from 7, so the later digits
// of the same word are not visited again.
SubtitleIndex::WordSubtitles SubtitleIndex::words_of(qsizetype first, qsizetype end) const
{
    WordSubtitles words;
    for (qsizetype i = first; i < end; ++i) {
        const QString &t = texts_.at(i);
        const QChar *const text = t.constData();
        const qsizetype n = t.size();
        // Most texts hold no digit: one look at each unit.
        qsizetype digit = 0;
        while (digit < n && !is_ascii_digit(text[digit]))
            ++digit;
        while (digit < n) {
            // The word around the digit, then the next digit after it.
            qsizetype b = digit, e = digit + 1;
            while (b > 0 && text[b - 1].isLetterOrNumber())
                --b;
            while (e < n && text[e].isLetterOrNumber())
                ++e;
            // The key is a view into texts_, so the map is only good while the texts it was built
            // from stay unchanged.
            QVector<qsizetype> &in = words[QStringView(text + b, e - b)];
            // i only grows within this loop, so checking the last entry is enough to list a word
            // once per subtitle, even when it stands in it several times.
            if (in.isEmpty() || in.back() != i)
                in.append(i);
            digit = e;
            while (digit < n && !is_ascii_digit(text[digit]))
                ++digit;
        }
    }
    return words;
}

const SubtitleIndex::WordSubtitles &SubtitleIndex::digit_word_subtitles() const
{
    // call_once lets several threads ask at once: the first builds the map and the others wait for
    // it.
    std::call_once(words_made_, [this] { words_ = words_of(0, texts_.size()); });
    return *words_;
}

quint32 SubtitleIndex::symbol_letters() const
{
    std::call_once(symbol_letters_made_, [this] { symbol_letters_ = symbol_letters_in_texts(texts_, 0, -1, reported_lone_letters); });
    return *symbol_letters_;
}

void SubtitleIndex::work_out(int threads, bool words, bool symbols) const
{
    // With one thread, or nothing asked for, the lazy getters do the work.
    if (threads <= 1 || (!words && !symbols)) {
        if (words)
            digit_word_subtitles();
        if (symbols)
            symbol_letters();
        return;
    }
    // Each range's words and letters, joined in order: a word's subtitles stay in order.
    const int count = int(texts_.size());
    const int range_size = cue_range_size(count, threads, 256) * 4;
    // Rounded-up division: for example, 1000 texts in ranges of 300 give 4 parts.
    std::vector<WordSubtitles> parts(static_cast<size_t>((count + range_size - 1) / range_size));
    std::vector<quint32> letters(parts.size(), 0);
    WordSubtitles all;
    quint32 symbol_letters = 0;
    for_cue_ranges(
        count, range_size, threads,
        [&](int index, int first, int end) {
            if (words)
                parts[size_t(index)] = words_of(first, end);
            if (symbols)
                letters[size_t(index)] = symbol_letters_in_texts(texts_, first, end, reported_lone_letters);
        },
        [&](int index) {
            WordSubtitles &part = parts[size_t(index)];
            // Part 0 is moved in whole. Later parts are appended key by key, so each list stays in
            // ascending order as long as the ranges are joined by increasing index.
            if (index == 0) {
                all = std::move(part);
            } else {
                for (auto it = part.cbegin(); it != part.cend(); ++it)
                    all[it.key()] += it.value();
            }
            // Frees the part's memory as soon as it has been joined.
            part = WordSubtitles();
            symbol_letters |= letters[size_t(index)];
            return true;
        });
    if (words)
        std::call_once(words_made_, [&] { words_ = std::move(all); });
    if (symbols)
        std::call_once(symbol_letters_made_, [&] { symbol_letters_ = symbol_letters; });
}

} // namespace corvelo
