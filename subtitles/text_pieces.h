#pragma once

#include "subtitles/large_buffers.h"

#include <QString>
#include <QStringView>

namespace corvelo {

// Makes many small strings that share a few large blocks instead of one allocation each: a
// piece is an ordinary QString whose characters lie in a block, which lives while any piece of
// it does. Copies share the block as copies of any QString share their data, and a piece that is
// changed gets its own copy first, as a shared string does; each piece ends with a null
// character, as every QString does. A reader of thousands of lines then allocates a handful of
// times instead of once a string.
class TextPieces {
public:
    // block_units: the size of the first block (later ones are as large, or as large as the
    // piece that needs them).
    explicit TextPieces(qsizetype block_units);
    // The same, the first block being `room`'s memory when no one else holds it: a buffer
    // whose contents are no longer needed is filled again instead of new memory.
    TextPieces(QString &&room, qsizetype block_units);

    // Room for a piece of up to `units` units, to be written and then handed out by take().
    QChar *room(qsizetype units);
    // The first `units` units written at room() as a string (units 0: an empty string, not a
    // null one).
    QString take(qsizetype units);
    // A piece holding a copy of the text; a null view gives a null string, as toString() does.
    QString copy(QStringView text);
    // The next piece begins at `at`, within the room last asked for (the units before it are
    // left out).
    void skip_to(QChar *at);
    // The block being filled, when no piece was cut from it (else an empty string): to be
    // filled another way.
    QString give_back();
    // Gives back the memory of the block's unused part (see release_pages) once no more
    // pieces are made.
    void release_unused();

private:
    QString block_;       // the block being filled (one reference to it)
    QChar *next_ = nullptr; // where the next piece goes
    qsizetype left_ = 0;  // units free from next_ on
    qsizetype block_units_;
    WrittenAhead ready_;  // the block's pages made ready ahead of the pieces
};

} // namespace corvelo
