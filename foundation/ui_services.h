#pragma once

#include <QString>
#include <QStringList>

namespace corvelo {

// Everything the core asks of a person: messages, questions and choices. The window
// installs a widgets implementation; quiet mode and tests install their own, which never
// wait for a click.
class UiServices {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~UiServices() = default;

    // A plain message box with an OK button.
    virtual void show_message(const QString &text) = 0;
    // A question with Yes and No (and Cancel when with_cancel).
    virtual Answer ask(const QString &text, const QString &caption, bool with_cancel = false) = 0;
    // The archive entry chooser: names and their stored paths; the chosen index or -1.
    virtual int choose_archive_entry(const QStringList &names, const QStringList &paths) = 0;
    // A short text for the status bar.
    virtual void show_status(const QString &text) = 0;
    // A message box with its own caption, the information icon and OK.
    virtual void show_information(const QString &text, const QString &caption);
    // The same with OK and Cancel; true for OK. Implementations that cannot ask say Cancel.
    virtual bool confirm(const QString &text, const QString &caption);
};

// The services in force. Before any is installed, a quiet one that writes messages to
// standard error, answers No and chooses the first entry.
UiServices &ui();
// Installs services (not owned); nullptr goes back to the quiet default.
void set_ui(UiServices *services);

// The quiet implementation, also usable by tests that want to read what was said.
class QuietUiServices : public UiServices {
public:
    void show_message(const QString &text) override;
    Answer ask(const QString &text, const QString &caption, bool with_cancel) override;
    int choose_archive_entry(const QStringList &names, const QStringList &paths) override;
    void show_status(const QString &text) override;
    void show_information(const QString &text, const QString &caption) override;
    bool confirm(const QString &text, const QString &caption) override;

    QStringList messages;           // every message and question, in order
    QStringList captions;           // the captions of information boxes, in order
    Answer next_answer = Answer::No; // what ask() answers; confirm() says OK for Yes
    bool echo_to_stderr = true;
};

} // namespace corvelo
