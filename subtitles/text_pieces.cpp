/*
 * Carves many strings out of a few shared blocks. room() hands out space at next_, the caller
 * writes into it, and take() turns the written units into a QString that holds one more reference
 * on the block. take() then moves next_ past the piece and its null. A new block is allocated only
 * when the current one has fewer than units + 1 free units.
 */
#include "subtitles/text_pieces.h"

#include "subtitles/large_buffers.h"

#include <algorithm>

namespace corvelo {

TextPieces::TextPieces(qsizetype block_units) : block_units_(std::max<qsizetype>(block_units, 64)) {}

TextPieces::TextPieces(QString &&room, qsizetype block_units) : TextPieces(block_units)
{
    // A block shared with other strings would be changed under them, so only a detached room is
    // taken over; `room` is left empty either way.
    if (room.isDetached() && room.capacity() > 1) {
        block_ = std::move(room);
        next_ = block_.data();
        left_ = block_.capacity();
        ready_ = WrittenAhead(next_, next_ + left_);
    }
    room = QString();
}

QChar *TextPieces::room(qsizetype units)
{
    // The + 1 leaves space for the null that take() writes; e.g. block_units 64 and a piece of 100
    // units gives a new block of 101 units.
    if (left_ < units + 1) {
        const qsizetype size = std::max(block_units_, units + 1);
        block_ = QString(size, Qt::Uninitialized);
        next_ = block_.data();
        prefer_large_pages(next_, std::size_t(size) * sizeof(QChar));
        left_ = size;
        ready_ = WrittenAhead(next_, next_ + left_);
    }
    ready_.reach(next_ + units + 1);
    return next_;
}

QString TextPieces::take(qsizetype units)
{
    if (units == 0)
        return QString(reinterpret_cast<const QChar *>(u""), 0);
    Q_ASSERT(units + 1 <= left_);
    next_[units] = QChar(u'\0');
    QStringPrivate &block = block_.data_ptr();
    // The extra reference keeps the block alive after block_ is replaced or dropped, for as long
    // as this piece or its copies live.
    block.d_ptr()->ref();
    QString piece(QStringPrivate(block.d_ptr(), reinterpret_cast<char16_t *>(next_), units));
    next_ += units + 1;
    left_ -= units + 1;
    return piece;
}

QString TextPieces::copy(QStringView text)
{
    if (text.isNull())
        return QString();
    std::copy(text.begin(), text.end(), room(text.size()));
    return take(text.size());
}

void TextPieces::skip_to(QChar *at)
{
    Q_ASSERT(at >= next_ && at - next_ <= left_);
    left_ -= at - next_;
    next_ = at;
}

QString TextPieces::give_back()
{
    QString block;
    // A block that some piece still references is not handed back; block_ only drops its own
    // reference.
    if (block_.isDetached())
        block = std::move(block_);
    block_ = QString();
    next_ = nullptr;
    left_ = 0;
    ready_ = WrittenAhead();
    return block;
}

void TextPieces::release_unused()
{
    if (left_ > 0)
        release_pages(next_, std::size_t(left_) * sizeof(QChar));
}

} // namespace corvelo
