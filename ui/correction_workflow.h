#pragma once

// The correction workflow of the main window without its widgets (QtCore only): the open
// subtitle, its error rows, the error shown, the subtitle in the editor, the modified state,
// ignoring, the remembered corrections, deleting subtitles and saving. The window shows this
// state and forwards the user's actions; the tests drive it directly.
//
// Its rules:
//  - the editor's text reaches the subtitle only while the editor holds one of its subtitles
//    (attached) and only when it differs; such a write marks the subtitle modified;
//  - a subtitle left whose text is no longer the one its rows were found in is re-checked;
//  - a correction applies only while the editor holds the subtitle of the error shown;
//  - deleting keeps one subtitle at least; the rest, their rows and the error shown are
//    renumbered;
//  - a subtitle read from an archive or lying in the private temporary folder is saved
//    elsewhere (beside the archive when that name is free), never into that folder; only a
//    written subtitle counts as saved.
// The editor's texts are in stored form ("|" between lines). Row indices are 0-based,
// subtitle numbers 1-based.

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
    CorrectionWorkflow(const CorrectionWorkflow &) = delete;
    CorrectionWorkflow &operator=(const CorrectionWorkflow &) = delete;

    // ---- What is open ------------------------------------------------------------------
    const LoadedSubtitle &subtitle() const { return subtitle_; }
    const ErrorRows &rows() const { return rows_; }
    const QString &archive_source() const { return archive_; } // "" for a plain file
    void open(LoadedSubtitle &&read, const QString &archive);
    void clear_other_errors_report() { subtitle_.other_errors_report.clear(); }
    // The analysis run (and the tools that read or rebuild as it does) work on these in place.
    struct Workspace { LoadedSubtitle &subtitle; ErrorRows &rows; };
    Workspace analysis_workspace() { return {subtitle_, rows_}; }
    // Before a run: the database rebuilt from the boxes (not in dictionary mode) and the
    // subtitle's ignored errors read. False with *why when the rebuild failed.
    bool prepare_run(ErrorDatabase &db, const DatabaseCategoryBoxes &boxes, bool dictionary,
                     QString *why);

    // ---- The subtitle in the editor -------------------------------------------------------
    int shown_number() const { return shown_number_; }
    bool editor_attached() const { return attached_; }
    void show_subtitle(int number, const QString &stored); // attached; `stored` is checked
    void detach_editor() { attached_ = false; }
    void forget_editor(); // detached, and no text checked
    void set_shown_number(int number) { shown_number_ = number; }
    bool write_back(const QString &editor_text);        // true when written (and modified)
    bool store_editor_text(const QString &editor_text); // modified state unchanged
    bool typed_unsaved(const QString &editor_text) const;
    bool needs_recheck(const QString &editor_text) const;
    // The shown subtitle's rows found again in its text; the error shown follows its row.
    void recheck(const QString &editor_text, const ErrorDatabase *database,
                 const AnalysisOptions &options);
    void take_as_checked(const QString &editor_text); // a new analysis starts from it

    // ---- Rows and the error shown ---------------------------------------------------------
    const Tlinhas_erro &shown_error() const { return shown_error_; }
    void show_error(const Tlinhas_erro &row) { shown_error_ = row; }
    bool error_in_editor() const; // a correction may apply
    void list_rows(const QVector<Tlinhas_erro> &rows) { rows_.rows = rows; }
    void remove_row(int i);
    void clear_listed_rows() { rows_.rows.clear(); }
    void clear_rows() { rows_.clear(); }
    void sort_rows() { rows_.tratar_lista_erros(); }
    void on_row_listed(std::function<void(const Tlinhas_erro &)> told) { rows_.row_listed = std::move(told); }

    // ---- Ignoring -----------------------------------------------------------------------
    const QStringList &ignored_words() const { return ignored_words_; }
    void load_ignored_words(bool advanced_mode) { load_ignored_words_file(ignored_words_, advanced_mode); }
    // Row i stored as ignored for this subtitle and removed; false with *why when not stored.
    bool ignore_error(int i, QString *why);
    // The word ignored in this subtitle: the indices of its rows, removed (highest first).
    QList<int> ignore_word(const QString &word);
    // The word added to the file of words always ignored; false with *why.
    static bool ignore_word_always(const QString &word, QString *why);

    // ---- Remembered corrections -----------------------------------------------------------
    bool load_auto_corrections(const QString &file, QString *why);
    void remember_auto_correction(const QString &word, const QString &replacement);
    const QStringList &auto_correction_words() const { return auto_words_; }
    QStringList auto_corrections_for(const QString &word) const; // in the order remembered

    // ---- Deleting subtitles -----------------------------------------------------------------
    // Subtitles at `rows` (0-based, highest first) deleted while more than one is left: the
    // numbers deleted (1-based, as before), highest first.
    QList<int> delete_subtitles(const QList<int> &rows);
    // `row` renumbered after the deletion of `deleted` (an empty line when its subtitle went).
    Tlinhas_erro renumbered(Tlinhas_erro row, const QList<int> &deleted) const;

    // ---- Modified state and saving ----------------------------------------------------------
    bool modified() const { return modified_; }
    void mark_modified() { modified_ = true; }
    void mark_saved() { modified_ = false; }
    bool must_move() const; // the next save needs a place outside the temporary folder
    // Where a subtitle that must move goes: `ask` when the user must choose (from `path`).
    struct SavePlace { QString path; bool ask = false; };
    SavePlace save_place() const;
    enum class SaveKind { Saved, Cancelled, InTemporaryFolder, Failed };
    struct SaveResult { SaveKind kind = SaveKind::Failed; QString backup_path; bool moved = false; };
    // Written to its path, or to `target` when it must move (later saves keep it there).
    SaveResult save(const QString &target, const BackupOptions &backup);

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
