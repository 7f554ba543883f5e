/*
 * Implements UiServices with modal toolkit message boxes built on the stack over parent_, mapping
 * each box's exec() result to the interface's return values. parent_ and status_label_ are guarded
 * pointers that become null when their widget is destroyed.
 */
#include "widgets/widget_ui_services.h"

#include "foundation/fixed_text.h"
#include "widgets/listagem_zip.h"
#include "widgets/widget_texts.h"

#include <QLabel>
#include <QMessageBox>

namespace corvelo {

WidgetUiServices::WidgetUiServices(QWidget *parent_window) : parent_(parent_window) {}

void WidgetUiServices::show_message(const QString &text)
{
    // Plain messages carry the program's fixed caption and no icon, while the other boxes take the
    // caller's caption.
    QMessageBox box(QMessageBox::NoIcon, to_qstring(texts::message_caption), text,
                    QMessageBox::Ok, parent_);
    box.exec();
}

void WidgetUiServices::show_information(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}

bool WidgetUiServices::confirm(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent_);
    box.setDefaultButton(QMessageBox::Ok);
    // Only Ok gives true; Cancel or any other result gives false.
    return box.exec() == QMessageBox::Ok;
}

void WidgetUiServices::show_error(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}

UiServices::Answer WidgetUiServices::ask(const QString &text, const QString &caption,
                                         bool with_cancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel)
        buttons |= QMessageBox::Cancel;
    // An empty caption falls back to the fixed question caption.
    QMessageBox box(QMessageBox::Question,
                    caption.isEmpty() ? to_qstring(texts::question_caption) : caption,
                    text, buttons, parent_);
    // With Cancel the question guards work: Enter keeps it (Yes), Escape changes nothing.
    box.setDefaultButton(with_cancel ? QMessageBox::Yes : QMessageBox::No);
    if (with_cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // No and any other result count as No, except that when Cancel is offered, a box closed
        // without any button clicked counts as Cancel.
        return with_cancel && box.clickedButton() == nullptr ? Answer::Cancel : Answer::No;
    }
}

int WidgetUiServices::choose_archive_entry(const QStringList &names, const QStringList &paths)
{
    // An empty list returns -1 at once, with no dialog shown.
    if (names.isEmpty())
        return -1;
    return choose_archive_entry_dialog(names, paths, parent_);
}

void WidgetUiServices::show_status(const QString &text)
{
    // With no label set, or after it is destroyed, the text is dropped.
    if (status_label_)
        status_label_->setText(text);
}

} // namespace corvelo
