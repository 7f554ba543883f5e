#pragma once

#include "subtitles/loaded_subtitle.h"

#include <QString>

namespace corvelo {

// The word index and the lower-case text of a loaded subtitle: for every subtitle, in order,
// one space and its text without markup tokens, lower-cased (the index with its punctuation
// blanked as well). What the error-database rebuild and the dictionary search read.

// Appends one subtitle text to subtitle_word_index and subtitle_lowercase_text.
void index_subtitle_words(LoadedSubtitle &sub, const QString &text);

// A reader's word index and lower-case text are made at the end of the read from the texts it
// stored, text by text (no markup token holds a space, so this gives what blanking all the
// lower-case text at once gives; the tests hold the two against each other): " " + the forms
// of each text, sized first, then written in one pass.
class BatchIndex {
public:
    explicit BatchIndex(LoadedSubtitle &sub)
        : sub_(sub), first_(sub.subtitle_texts.size()), from_(sub.subtitle_lowercase_text.size())
    {
    }
    // The text stored last goes into the index.
    void add() { ++added_; }
    // room: memory to hold the two (see TextPieces), when nothing needs it any more.
    void finish(QString &&room = QString());
    ~BatchIndex() { finish(); }

private:
    // " " + the forms of every text, written at lower and at index while each fits in `units`
    // units; false when they do not (what was written is then of no use).
    bool write_within(QChar *lower, QChar *index, qsizetype units, qsizetype &lower_units,
                      qsizetype &index_units) const;

    LoadedSubtitle &sub_;
    qsizetype first_, from_;
    qsizetype added_ = 0;
    bool finished_ = false;
};

} // namespace corvelo
