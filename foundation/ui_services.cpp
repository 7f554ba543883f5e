/*
 * Keeps the installed UiServices pointer and hands out either it or a function-local
 * QuietUiServices, so ui() always has services to return. The quiet implementation records every
 * message and question in its lists and answers from next_answer without waiting, and the base
 * class gives show_information and confirm fallbacks built on show_message.
 */
#include "foundation/ui_services.h"

#include "foundation/text_routines.h"

#include <cstdio>

namespace corvelo {

namespace {
// Not owned: set_ui only swaps the pointer, so whatever is installed must outlive every later call
// through ui().
UiServices *installed = nullptr;

QuietUiServices &quiet_default()
{
    static QuietUiServices instance;
    return instance;
}
} // namespace

UiServices &ui()
{
    return installed ? *installed : quiet_default();
}

void set_ui(UiServices *services)
{
    installed = services;
}

void QuietUiServices::show_message(const QString &text)
{
    messages << text;
    // With keep_line_breaks true, CR and LF reach standard error as they are while every other
    // control character is escaped.
    if (echo_to_stderr)
        std::fprintf(stderr, "%s\n", escape_control_characters(text, true).toLocal8Bit().constData());
}

UiServices::Answer QuietUiServices::ask(const QString &text, const QString &, bool)
{
    messages << text;
    return next_answer;
}

int QuietUiServices::choose_archive_entry(const QStringList &names, const QStringList &)
{
    // Always the first entry, or -1 when there is nothing to choose.
    return names.isEmpty() ? -1 : 0;
}

void QuietUiServices::show_status(const QString &) {}

void QuietUiServices::show_information(const QString &text, const QString &caption)
{
    captions << caption;
    show_message(text);
}

bool QuietUiServices::confirm(const QString &text, const QString &caption)
{
    captions << caption;
    messages << text;
    return next_answer == Answer::Yes;
}

void UiServices::show_information(const QString &text, const QString &)
{
    show_message(text);
}

bool UiServices::confirm(const QString &text, const QString &)
{
    show_message(text);
    // Cannot ask, so always the Cancel answer, after the text has been shown.
    return false;
}

} // namespace corvelo
