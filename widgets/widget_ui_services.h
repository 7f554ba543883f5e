#pragma once

#include "foundation/ui_services.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>


namespace corvelo {

// The UI services of the window: message boxes, questions, the archive entry chooser and the
// status bar text.
class WidgetUiServices : public UiServices {
public:
    explicit WidgetUiServices(QWidget *parent_window = nullptr);

    void show_message(const QString &text) override;
    Answer ask(const QString &text, const QString &caption, bool with_cancel = false) override;
    int choose_archive_entry(const QStringList &names, const QStringList &paths) override;
    void show_status(const QString &text) override;
    void show_information(const QString &text, const QString &caption) override;
    bool confirm(const QString &text, const QString &caption) override;

    // An error box (error icon) with its own caption.
    void show_error(const QString &text, const QString &caption);

    void set_parent_window(QWidget *w) { parent_ = w; }
    // Where show_status writes (panel 0 of the window's status bar).
    void set_status_label(QLabel *label) { status_label_ = label; }

private:
    QPointer<QWidget> parent_;
    QPointer<QLabel> status_label_;
};

} // namespace corvelo
