#include "analysis/subtitle_index.h"

#include "analysis/cue_ranges.h"
#include "analysis/detect_ocr.h"
#include "analysis/false_alarms_text.h"

#include <vector>

namespace corvelo {

SubtitleIndex::WordSubtitles SubtitleIndex::words_of(qsizetype first, qsizetype end) const
{
    WordSubtitles words;
    for (qsizetype i = first; i < end; ++i) {
        const QString &t = texts_.at(i);
        for (const false_alarm_text::TextWord &w : false_alarm_text::text_words(t)) {
            QVector<qsizetype> &in = words[QStringView(t).mid(w.begin, w.end - w.begin)];
            if (in.isEmpty() || in.back() != i)
                in.append(i);
        }
    }
    return words;
}

const SubtitleIndex::WordSubtitles &SubtitleIndex::word_subtitles() const
{
    std::call_once(words_made_, [this] { words_ = words_of(0, texts_.size()); });
    return *words_;
}

quint32 SubtitleIndex::symbol_letters() const
{
    std::call_once(symbol_letters_made_, [this] { symbol_letters_ = symbol_letters_in_texts(texts_); });
    return *symbol_letters_;
}

void SubtitleIndex::work_out(int threads, bool words, bool symbols) const
{
    if (threads <= 1 || (!words && !symbols)) {
        if (words)
            word_subtitles();
        if (symbols)
            symbol_letters();
        return;
    }
    // Each range's words and letters, joined in order: a word's subtitles stay in order.
    const int count = int(texts_.size());
    const int range_size = cue_range_size(count, threads, 256) * 4;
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
                letters[size_t(index)] = symbol_letters_in_texts(texts_, first, end);
        },
        [&](int index) {
            WordSubtitles &part = parts[size_t(index)];
            if (index == 0) {
                all = std::move(part);
            } else {
                for (auto it = part.cbegin(); it != part.cend(); ++it)
                    all[it.key()] += it.value();
            }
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
