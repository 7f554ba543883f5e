#pragma once

// What detectors ask of the whole subtitle again for every subtitle they examine: which whole
// words with a digit stand in which subtitles, and which small letters the subtitle uses as
// symbols. One
// index serves one run over one list of texts, which must not change while the index is in
// use; each part is worked out once, when it is first asked for or beforehand by work_out, and
// several threads may ask at once. The run makes it and hands it to the detectors through
// ErrorRows::subtitle_index; without one they work it out from the texts.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <mutex>
#include <optional>

namespace corvelo {

class SubtitleIndex {
public:
    // Keys view the texts.
    using WordSubtitles = QHash<QStringView, QVector<qsizetype>>;

    explicit SubtitleIndex(const QStringList &texts) : texts_(texts) {}
    SubtitleIndex(const SubtitleIndex &) = delete;
    SubtitleIndex &operator=(const SubtitleIndex &) = delete;

    // The texts it indexes (the same object, not a copy).
    const QStringList &texts() const { return texts_; }
    // Every whole word (run of letters and digits) of the texts that holds a digit 0-9, with
    // the 0-based subtitles it stands in, in order.
    const WordSubtitles &digit_word_subtitles() const;
    // Bit k, for the letters that the lone-letter search reports (reported_lone_letters, the
    // others are 0): the small letter "a" + k is used as a symbol somewhere in the texts.
    quint32 symbol_letters() const;
    // Works out the parts asked for now, on `threads` threads (parts already worked out stay).
    void work_out(int threads, bool words, bool symbols) const;

private:
    // The words with a digit of the texts first .. end-1 and the subtitles of the range they
    // stand in.
    WordSubtitles words_of(qsizetype first, qsizetype end) const;

    const QStringList &texts_;
    mutable std::once_flag words_made_, symbol_letters_made_;
    mutable std::optional<WordSubtitles> words_;
    mutable std::optional<quint32> symbol_letters_;
};

} // namespace corvelo
