#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class QTextEdit;
class QKeyEvent;

namespace corvelo {

// The one-subtitle editor behind the operations the correction workflow needs. Three forms
// of one subtitle text meet here, and every conversion between them is made in this class:
//  - the stored form: lines joined by "|" (positions of the error rows count in it, 1-based);
//  - selection coordinates: a line break counts as one character, so the character at
//    stored position p starts a selection at p - 1;
//  - the text as read back: a line break is CR LF, so stored position p lies at 0-based
//    offset p - 1 + k, k being the number of "|" at positions 1 to p.
class EditorAdapter : public QObject {
    Q_OBJECT
public:
    explicit EditorAdapter(QTextEdit *edit, QObject *parent = nullptr);

    QTextEdit *widget() const { return edit_; }

    // Conversions.
    static QString stored_to_read_back(const QString &stored); // "|" -> CR LF
    static QString read_back_to_stored(const QString &text);   // CR LF -> "|"
    static int selection_start_of(int posicao);                 // p - 1
    static int text_offset_of(const QString &stored, int posicao); // p - 1 + k
    static int line_breaks_up_to(const QString &stored, int posicao); // k

    // Whole text.
    QString text() const;        // as read back, CR LF between lines
    QString stored_text() const; // "|" between lines
    void set_stored_text(const QString &stored);
    void set_text(const QString &read_back); // CR LF (or LF) between lines
    void clear();

    // Selection, in selection coordinates.
    int selection_start() const;
    int selection_length() const;
    void set_selection(int start, int length);
    QString selected_text() const; // line breaks as CR LF
    // Replaces the selection; the inserted text takes the selection's current colour and
    // weight.
    void replace_selection(const QString &text);

    // Attributes of the selected text, and of the whole text.
    void set_selection_format(const QColor &colour, bool bold);
    void set_whole_format(const QColor &colour, bool bold);
    // Of the character just after `start` (selection coordinates).
    QColor colour_at(int start) const;
    bool bold_at(int start) const;

    void set_focus();

signals:
    // A character was typed (it still reaches the editor).
    void key_pressed(QKeyEvent *event);
    void mouse_released();
    void wheel_down();
    void wheel_up();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void put_plain_text(const QString &text); // '\n' between lines, plain attributes

    QTextEdit *edit_;
};

} // namespace corvelo
