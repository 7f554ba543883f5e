#pragma once

// The main window's correction workflow without its widgets (QtCore only): the open subtitle,
// its error rows, the error shown, the subtitle in the editor, the modified state, and what a
// user does to them. The window shows this state and forwards the user's actions; tests drive it
// directly. Its rules:
//  - the editor's text reaches its subtitle only while the editor holds it (attached) and only
//    when it differs; such a write marks the subtitle modified;
//  - a subtitle left whose text is no longer the one its rows were found in is re-checked;
//  - a correction applies only while the editor holds the subtitle of the error shown;
//  - deleting keeps one subtitle at least, and renumbers the rest, their rows and the error;
//  - a subtitle from an archive or the private temporary folder is saved elsewhere (beside the
//    archive when that name is free), never into that folder; only a write counts as saved.
// Texts are in stored form ("|" between lines); rows 0-based, subtitle numbers 1-based.

#include "analysis/analysis_options.h"
#include "analysis/error_rows.h"
#include "database/error_database.h"
#include "database/ignored_errors.h"
#include "database/rebuild.h"
#include "subtitles/subtitle_save.h"

namespace corvelo {

class CorrectionWorkflow {
public:
    CorrectionWorkflow();
    Q_DISABLE_COPY(CorrectionWorkflow)

    // ---- Open a subtitle, show one in the editor, leave it -----------------------------------
    void open(LoadedSubtitle &&read, const QString &archive);
    const LoadedSubtitle &subtitle() const { return subtitle_; }
    const QString &archive_source() const { return archive_; } // "" for a plain file
    int shown_number() const { return shown_number_; }
    bool editor_attached() const { return attached_; }
    void set_shown_number(int number) { shown_number_ = number; }
    void show_subtitle(int number, const QString &stored); // attached; `stored` is checked
    void detach_editor() { attached_ = false; }
    void forget_editor(); // detached, and no text checked
    bool write_back(const QString &editor_text);        // true when written (and modified)
    bool store_editor_text(const QString &editor_text); // modified state unchanged
    bool typed_unsaved(const QString &editor_text) const;
    bool needs_recheck(const QString &editor_text) const;
    // The shown subtitle's rows found again in its text; the error shown follows its row.
    void recheck(const QString &editor_text, const ErrorDatabase *database, const AnalysisOptions &options);

    // ---- Show an error, correct it, ignore it --------------------------------------------------
    const ErrorRows &rows() const { return rows_; }
    const Tlinhas_erro &shown_error() const { return shown_error_; }
    void show_error(const Tlinhas_erro &row) { shown_error_ = row; }
    bool error_in_editor() const; // a correction may apply
    void remove_row(int i);
    bool ignore_error(int i, QString *why); // stored as ignored for this subtitle, removed
    QList<int> ignore_word(const QString &word); // its rows' indices, removed (highest first)
    static bool ignore_word_always(const QString &word, QString *why); // to the file of words
    const QStringList &ignored_words() const { return ignored_words_; }
    void load_ignored_words(bool advanced_mode) { load_ignored_words_file(ignored_words_, advanced_mode); }

    // ---- Remembered corrections ----------------------------------------------------------------
    bool load_auto_corrections(const QString &file, QString *why);
    void remember_auto_correction(const QString &word, const QString &replacement);
    const QStringList &auto_correction_words() const { return auto_words_; }
    QStringList auto_corrections_for(const QString &word) const; // in the order remembered

    // ---- Delete subtitles ----------------------------------------------------------------------
    // Subtitles at `rows` (highest first) deleted while more than one is left: their numbers.
    QList<int> delete_subtitles(const QList<int> &rows);
    // `row` renumbered after the deletion of `deleted` (an empty line when its subtitle went).
    Tlinhas_erro renumbered(Tlinhas_erro row, const QList<int> &deleted) const;

    // ---- Save ----------------------------------------------------------------------------------
    bool modified() const { return modified_; }
    void mark_modified() { modified_ = true; }
    void mark_saved() { modified_ = false; }
    bool must_move() const; // the next save needs a place outside the temporary folder
    struct SavePlace { QString path; bool ask = false; }; // `ask`: the user chooses from `path`
    SavePlace save_place() const;
    enum class SaveKind { Saved, Cancelled, InTemporaryFolder, Failed };
    struct SaveResult { SaveKind kind = SaveKind::Failed; QString backup_path; bool moved = false; };
    // Written to its path, or to `target` when it must move (later saves keep it there).
    SaveResult save(const QString &target, const BackupOptions &backup);

    // ---- The analysis run's side (not a user's action) -----------------------------------------
    // Before a run: the database rebuilt from the boxes (not in dictionary mode) and the
    // subtitle's ignored errors read. False with *why when the rebuild failed.
    bool prepare_run(ErrorDatabase &db, const DatabaseCategoryBoxes &boxes, bool dictionary, QString *why);
    struct Workspace { LoadedSubtitle &subtitle; ErrorRows &rows; }; // the run works in place
    Workspace analysis_workspace() { return {subtitle_, rows_}; }
    void take_as_checked(const QString &editor_text); // a new analysis starts from it
    void clear_other_errors_report() { subtitle_.other_errors_report.clear(); }
    void list_rows(const QVector<Tlinhas_erro> &rows) { rows_.rows = rows; }
    void clear_listed_rows() { rows_.rows.clear(); }
    void clear_rows() { rows_.clear(); }
    void sort_rows() { rows_.tratar_lista_erros(); }
    void on_row_listed(std::function<void(const Tlinhas_erro &)> told) { rows_.row_listed = std::move(told); }

private:
    LoadedSubtitle subtitle_;
    ErrorRows rows_;
    QString archive_;
    Tlinhas_erro shown_error_;
    int shown_number_ = 1;
    bool attached_ = false;
    QString checked_text_; // the stored text the shown subtitle's rows were last found in
    bool modified_ = false;
    IgnoredErrors ignored_errors_; // of the subtitle examined last
    QStringList ignored_words_;
    QStringList auto_words_, auto_replacements_; // word i is corrected to replacement i
};

} // namespace corvelo
