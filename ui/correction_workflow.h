#pragma once

// The correction workflow of the main window without its widgets: the open subtitle, its
// error rows, the error shown, which subtitle the editor holds and whether the subtitle holds
// edits not saved yet. QtCore only; the window shows this state and forwards the user's
// actions, the tests drive it directly.
//
// The rules it keeps:
//  - the editor's text reaches the subtitle only while the editor holds one of its subtitles
//    (attached) and only when it differs from the stored text; such a write marks it modified;
//  - a subtitle left whose text is no longer the one its rows were found in is re-checked
//    (its rows found again in the new text);
//  - a correction applies only while the editor holds the subtitle of the error shown;
//  - a new subtitle starts unmodified with a detached editor.
// The editor's texts are given in stored form ("|" between lines).

#include "analysis/analysis_options.h"
#include "analysis/error_row.h"
#include "analysis/error_rows.h"
#include "database/error_database.h"
#include "subtitles/loaded_subtitle.h"

#include <QString>

namespace corvelo {

class CorrectionWorkflow {
public:
    CorrectionWorkflow() { rows_.subtitle_texts = &subtitle_.subtitle_texts; }
    CorrectionWorkflow(const CorrectionWorkflow &) = delete;
    CorrectionWorkflow &operator=(const CorrectionWorkflow &) = delete;

    // ---- What is open ------------------------------------------------------------------
    const LoadedSubtitle &subtitle() const { return subtitle_; }
    const ErrorRows &rows() const { return rows_; }
    // The analysis run, the opening and the deletion work on these in place.
    LoadedSubtitle &subtitle_in_place() { return subtitle_; }
    ErrorRows &rows_in_place() { return rows_; }

    // ---- The subtitle in the editor -------------------------------------------------------
    int shown_number() const { return shown_number_; } // 1-based
    bool editor_attached() const { return attached_; }
    // Subtitle `number` was loaded into the editor with `stored`: attached, that text the one
    // its rows were found in.
    void show_subtitle(int number, const QString &stored);
    // The editor holds no subtitle (a new file, a row past the subtitle list).
    void detach_editor() { attached_ = false; }
    void forget_editor(); // detached, and no text checked
    void set_shown_number(int number) { shown_number_ = number; }
    // The editor's text written into its subtitle when it differs, marked modified; true when
    // written.
    bool write_back(const QString &editor_text);
    // The editor's text written into its subtitle, the modified state left as it is (a save
    // follows); false for a detached editor.
    bool store_editor_text(const QString &editor_text);
    // Text typed in the editor that its subtitle does not hold yet.
    bool typed_unsaved(const QString &editor_text) const;
    // The editor's text is no longer the one the rows were last found in.
    bool needs_recheck(const QString &editor_text) const;
    // The rows of the subtitle in the editor found again in its text (stored first when
    // attached); the error shown follows its row.
    void recheck(const QString &editor_text, const ErrorDatabase *database,
                 const AnalysisOptions &options);
    // The editor's text taken as the one the rows are found in (a new analysis starts).
    void take_as_checked(const QString &editor_text);

    // ---- The error shown -----------------------------------------------------------------
    const Tlinhas_erro &shown_error() const { return shown_error_; }
    void show_error(const Tlinhas_erro &row) { shown_error_ = row; }
    // The editor holds the subtitle of the error shown: a correction may apply.
    bool error_in_editor() const;

    // ---- Modified state ------------------------------------------------------------------
    bool modified() const { return modified_; }
    void mark_modified() { modified_ = true; }
    void mark_saved() { modified_ = false; }

private:
    LoadedSubtitle subtitle_;
    ErrorRows rows_;
    Tlinhas_erro shown_error_;
    int shown_number_ = 1;
    bool attached_ = false;
    QString checked_text_; // the stored text the shown subtitle's rows were last found in
    bool modified_ = false;
};

} // namespace corvelo
