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
    if (!words_)
        words_ = words_of(0, texts_.size());
    return *words_;
}

quint32 SubtitleIndex::symbol_letters() const
{
    if (!symbol_letters_)
        symbol_letters_ = symbol_letters_in_texts(texts_);
    return *symbol_letters_;
}

void SubtitleIndex::work_out_all(int threads) const
{
    const int count = int(texts_.size());
    if (threads > 1 && !words_ && !symbol_letters_) {
        // Each range's words and letters, joined in order: a word's subtitles stay in order.
        const int range_size = cue_range_size(count, threads, 256) * 4;
        std::vector<WordSubtitles> words((count + range_size - 1) / range_size);
        std::vector<quint32> letters(words.size(), 0);
        WordSubtitles all;
        quint32 symbols = 0;
        for_cue_ranges(
            count, range_size, threads,
            [&](int index, int first, int end) {
                words[size_t(index)] = words_of(first, end);
                letters[size_t(index)] = symbol_letters_in_texts(texts_, first, end);
            },
            [&](int index) {
                WordSubtitles &part = words[size_t(index)];
                if (index == 0) {
                    all = std::move(part);
                } else {
                    for (auto it = part.cbegin(); it != part.cend(); ++it)
                        all[it.key()] += it.value();
                }
                part = WordSubtitles();
                symbols |= letters[size_t(index)];
                return true;
            });
        words_ = std::move(all);
        symbol_letters_ = symbols;
    }
    word_subtitles();
    symbol_letters();
}

} // namespace corvelo
