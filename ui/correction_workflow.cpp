#include "ui/correction_workflow.h"

#include "analysis/recheck.h"

namespace corvelo {

void CorrectionWorkflow::show_subtitle(int number, const QString &stored)
{
    shown_number_ = number;
    attached_ = true;
    checked_text_ = stored;
}

void CorrectionWorkflow::forget_editor()
{
    attached_ = false;
    checked_text_.clear();
}

bool CorrectionWorkflow::typed_unsaved(const QString &editor_text) const
{
    const int n = shown_number_;
    return attached_ && n >= 1 && n <= subtitle_.subtitle_texts.size()
           && subtitle_.subtitle_texts.at(n - 1) != editor_text;
}

bool CorrectionWorkflow::store_editor_text(const QString &editor_text)
{
    const int i = shown_number_ - 1;
    if (!attached_ || i < 0 || i >= subtitle_.subtitle_texts.size())
        return false;
    subtitle_.subtitle_texts[i] = editor_text;
    return true;
}

bool CorrectionWorkflow::write_back(const QString &editor_text)
{
    if (!typed_unsaved(editor_text))
        return false;
    store_editor_text(editor_text);
    modified_ = true;
    return true;
}

bool CorrectionWorkflow::needs_recheck(const QString &editor_text) const
{
    return editor_text != checked_text_;
}

void CorrectionWorkflow::recheck(const QString &editor_text, const ErrorDatabase *database,
                                 const AnalysisOptions &options)
{
    RecheckState state;
    state.current_subtitle_number = shown_number_;
    state.current_error = shown_error_;
    erros_check_pos(rows_, subtitle_, database, options, state, attached_ ? &editor_text : nullptr);
    shown_number_ = state.current_subtitle_number;
    shown_error_ = state.current_error;
    if (attached_) {
        store_editor_text(editor_text);
        checked_text_ = editor_text;
    }
}

void CorrectionWorkflow::take_as_checked(const QString &editor_text)
{
    if (attached_)
        checked_text_ = editor_text;
}

bool CorrectionWorkflow::error_in_editor() const
{
    return attached_ && shown_number_ == shown_error_.linha.toInt();
}

} // namespace corvelo
