#include "analysis/subtitle_index.h"

#include "analysis/detect_ocr.h"
#include "analysis/false_alarms_text.h"

namespace corvelo {

const SubtitleIndex::WordSubtitles &SubtitleIndex::word_subtitles() const
{
    if (!words_) {
        WordSubtitles words;
        for (qsizetype i = 0; i < texts_.size(); ++i) {
            const QString &t = texts_.at(i);
            for (const false_alarm_text::TextWord &w : false_alarm_text::text_words(t)) {
                QVector<qsizetype> &in = words[t.mid(w.begin, w.end - w.begin)];
                if (in.isEmpty() || in.back() != i)
                    in.append(i);
            }
        }
        words_ = std::move(words);
    }
    return *words_;
}

quint32 SubtitleIndex::symbol_letters() const
{
    if (!symbol_letters_)
        symbol_letters_ = symbol_letters_in_texts(texts_);
    return *symbol_letters_;
}

} // namespace corvelo
