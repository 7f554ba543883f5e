/*
 * Wraps a QTextEdit so that the rest of the program can work with two forms of text: the stored
 * form, with "|" between lines, and the read-back form, with CRLF. The widget itself holds "\n".
 * Each getter and setter converts between these forms. Selections are clamped to the document, and
 * colour and weight formats mark text. An event filter on both the edit and its viewport turns key
 * presses with text, mouse releases and wheel direction into signals. The static helpers map a
 * 1-based position in stored text to offsets in the editor's text.
 */
#include "ui/editor_adapter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QWheelEvent>

namespace corvelo {

EditorAdapter::EditorAdapter(QTextEdit *edit, QObject *parent)
    : QObject(parent), edit_(edit)
{
    // Only plain text is accepted, so pasted text brings no formats other than those set here.
    edit_->setAcceptRichText(false);
    edit_->installEventFilter(this);
    // Mouse and wheel events are delivered to the viewport, not to the QTextEdit, so the filter is
    // installed on both.
    edit_->viewport()->installEventFilter(this);
}

QString EditorAdapter::stored_to_read_back(const QString &stored)
{
    QString t = stored;
    return t.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

QString EditorAdapter::read_back_to_stored(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    return t;
}

// Turns a 1-based position into a 0-based one: position 1 gives 0.
int EditorAdapter::selection_start_of(int posicao)
{
    return posicao - 1;
}

int EditorAdapter::line_breaks_up_to(const QString &stored, int posicao)
{
    int k = 0;
    // Only the first posicao characters are scanned, clamped to the text's length.
    const int end = qMin(posicao, int(stored.size()));
    for (int i = 0; i < end; ++i)
        if (stored.at(i) == QLatin1Char('|'))
            ++k;
    return k;
}

int EditorAdapter::text_offset_of(const QString &stored, int posicao)
{
    // Each "|" before the position becomes two characters in CRLF text. For "ab|cd" and posicao 4
    // (the "c"), the result is 3 + 1 = 4, which is the index of "c" in "ab\r\ncd".
    return posicao - 1 + line_breaks_up_to(stored, posicao);
}

QString EditorAdapter::text() const
{
    // toPlainText separates lines with "\n", which are turned into CRLF here.
    QString t = edit_->toPlainText();
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString EditorAdapter::stored_text() const
{
    QString t = edit_->toPlainText();
    return t.replace(QLatin1Char('\n'), QLatin1Char('|'));
}

void EditorAdapter::put_plain_text(const QString &text)
{
    // QTextEdit gives new plain text the caret's character format, which may still be the
    // marking of the previous error: start from a plain format.
    QTextCursor c = edit_->textCursor();
    c.clearSelection();
    c.setCharFormat(QTextCharFormat());
    edit_->setTextCursor(c);
    edit_->setPlainText(text);
    edit_->setCurrentCharFormat(QTextCharFormat());
}

void EditorAdapter::set_stored_text(const QString &stored)
{
    QString t = stored;
    put_plain_text(t.replace(QLatin1Char('|'), QLatin1Char('\n')));
}

void EditorAdapter::set_text(const QString &read_back)
{
    QString t = read_back;
    // CRLF pairs are replaced first, so each pair becomes one line break rather than two, before
    // any lone CR is handled.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    put_plain_text(t);
}

void EditorAdapter::clear()
{
    put_plain_text(QString());
}

int EditorAdapter::selection_start() const
{
    return edit_->textCursor().selectionStart();
}

int EditorAdapter::selection_length() const
{
    const QTextCursor c = edit_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void EditorAdapter::set_selection(int start, int length)
{
    QTextCursor c(edit_->document());
    // characterCount includes the final paragraph separator, so the last position is count - 1.
    // The start and end are clamped to that, and a negative length gives an empty selection.
    const int last = qMax(0, edit_->document()->characterCount() - 1);
    start = qBound(0, start, last);
    const int end = qBound(start, start + qMax(0, length), last);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

QString EditorAdapter::selected_text() const
{
    QString t = edit_->textCursor().selectedText();
    // selectedText puts U+2029 between paragraphs; converting it to CRLF matches the form that
    // text() returns.
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    t.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return t;
}

void EditorAdapter::replace_selection(const QString &text)
{
    QTextCursor c = edit_->textCursor();
    // The inserted text takes the cursor's current character format, so text that replaces a
    // marked selection stays marked.
    const QTextCharFormat format = c.charFormat();
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.insertText(t, format);
    edit_->setTextCursor(c);
}

static QTextCharFormat format_of(const QColor &colour, bool bold)
{
    QTextCharFormat f;
    f.setForeground(colour);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

void EditorAdapter::set_selection_format(const QColor &colour, bool bold)
{
    QTextCursor c = edit_->textCursor();
    // Merging changes only the colour and weight, and leaves other attributes as they are.
    if (c.hasSelection())
        c.mergeCharFormat(format_of(colour, bold));
    // Text typed at the caret takes the same attributes.
    edit_->setCurrentCharFormat(format_of(colour, bold));
}

void EditorAdapter::set_whole_format(const QColor &colour, bool bold)
{
    QTextCursor c(edit_->document());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(format_of(colour, bold));
}

QColor EditorAdapter::colour_at(int start) const
{
    QTextCursor c(edit_->document());
    // QTextCursor::charFormat describes the character before the cursor, so position start + 1
    // reads the character at the 0-based start. It is clamped to the last position.
    c.setPosition(qMin(start + 1, edit_->document()->characterCount() - 1));
    return c.charFormat().foreground().color();
}

bool EditorAdapter::bold_at(int start) const
{
    QTextCursor c(edit_->document());
    c.setPosition(qMin(start + 1, edit_->document()->characterCount() - 1));
    return c.charFormat().fontWeight() >= QFont::Bold;
}

void EditorAdapter::set_focus()
{
    edit_->setFocus(Qt::OtherFocusReason);
}

bool EditorAdapter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == edit_) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Only keys that produce text are reported; arrow and modifier keys are not. The event
            // is never consumed.
            if (!key->text().isEmpty())
                emit key_pressed(key);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == edit_->viewport())
            emit mouse_released();
        break;
    case QEvent::Wheel:
        if (watched == edit_->viewport()) {
            // A negative vertical delta means rolling down. A delta of zero, as from a purely
            // horizontal scroll, emits nothing.
            const int dy = static_cast<QWheelEvent *>(event)->angleDelta().y();
            if (dy < 0)
                emit wheel_down();
            else if (dy > 0)
                emit wheel_up();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvelo
