/*
 * Holds the loaded subtitle, its error rows, the ignored words and errors, and the remembered
 * auto-corrections. It keeps the editor's view of one subtitle in step with them. show_subtitle
 * attaches the editor to a 1-based subtitle number; write_back, recheck and take_as_checked then
 * compare the editor text with the stored and last-checked texts until forget_editor detaches it.
 * Deleting subtitles renumbers the rows and the shown error. save writes the file; a subtitle from
 * an archive or the private temporary folder is first moved to a target the caller chose.
 */
#include "ui/correction_workflow.h"

#include "analysis/examine.h"
#include "analysis/recheck.h"
#include "database/context_phrases.h"
#include "foundation/file_routines.h"

#include <QDir>
#include <QFileInfo>

namespace corvelo {

namespace {

// `path` when no file has that name, else the first free "name (n).ext" beside it.
QString free_file_name(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString base = info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // There is no upper bound; the first free number wins. "film.srt" gives "film (2).srt", then
    // "film (3).srt". completeBaseName keeps inner dots, and a name without a suffix gets no dot.
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(ext));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

CorrectionWorkflow::CorrectionWorkflow()
{
    // The drop rules of the rows read the subtitle, the ignored words and ignored errors.
    wire_error_rows(rows_, subtitle_, ignored_words_, ignored_errors_);
}

void CorrectionWorkflow::open(LoadedSubtitle &&read, const QString &archive)
{
    // Only the subtitle and the archive are replaced; the rows and the modified flag are left as
    // they are. An empty archive means must_move depends on the folder alone.
    subtitle_ = std::move(read);
    archive_ = archive;
}

bool CorrectionWorkflow::prepare_run(ErrorDatabase &db, const DatabaseCategoryBoxes &boxes,
                                     bool dictionary, QString *why)
{
    // Dictionary mode only loads the ignored errors of the file and always succeeds; no
    // examination is prepared.
    if (dictionary) {
        ignored_errors_.load_ignored_errors(subtitle_.subtitle_file_path);
        return true;
    }
    return prepare_examine(subtitle_, db, rows_, ignored_errors_, ignored_words_, boxes, why);
}

void CorrectionWorkflow::show_subtitle(int number, const QString &stored)
{
    shown_number_ = number;
    attached_ = true;
    // The stored text counts as already checked, so needs_recheck stays false until the editor
    // text changes.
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
    // shown_number_ is 1-based: number 3 compares with subtitle_texts[2]. A detached editor or a
    // number out of range is never unsaved.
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
    // Only this path sets modified_; recheck stores the text without marking the subtitle
    // modified.
    store_editor_text(editor_text);
    modified_ = true;
    return true;
}

bool CorrectionWorkflow::needs_recheck(const QString &editor_text) const
{
    // Compares with the last checked text, not with the stored one.
    return editor_text != checked_text_;
}

void CorrectionWorkflow::recheck(const QString &editor_text, const ErrorDatabase *database,
                                 const AnalysisOptions &options)
{
    RecheckState state;
    state.current_subtitle_number = shown_number_;
    state.current_error = shown_error_;
    // erros_check_pos may move the shown number and error through the state. The editor text is
    // passed only while attached; otherwise null.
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
    // An empty or non-numeric line text parses to 0.
    return attached_ && shown_number_ == shown_error_.linha.toInt();
}

void CorrectionWorkflow::remove_row(int i)
{
    if (i >= 0 && i < rows_.rows.size())
        rows_.rows.removeAt(i);
}

bool CorrectionWorkflow::ignore_error(int i, QString *why)
{
    if (i < 0 || i >= rows_.rows.size())
        return false;
    const Tlinhas_erro &row = rows_.rows.at(i);
    // Not stored: the row stays, so that it is not taken for ignored.
    if (!ignored_errors_.add_ignored_error(subtitle_.subtitle_file_path, row.linha, row.posicao,
                                           row.palavra_erro, why))
        return false;
    rows_.rows.removeAt(i);
    return true;
}

QList<int> CorrectionWorkflow::ignore_word(const QString &word)
{
    ignored_words_ << word;
    QList<int> removed;
    // Walking from the back keeps the remaining indices valid, so each returned index is the row's
    // position before any removal, in descending order. Only the session list grows;
    // ignore_word_always neither adds to it nor removes rows.
    for (int i = rows_.rows.size() - 1; i >= 0; --i)
        if (rows_.rows.at(i).palavra_erro == word) {
            rows_.rows.removeAt(i);
            removed << i;
        }
    return removed;
}

bool CorrectionWorkflow::ignore_word_always(const QString &word, QString *why)
{
    return append_ignored_word(word, why);
}

bool CorrectionWorkflow::load_auto_corrections(const QString &file, QString *why)
{
    return load_auto_correction_memory(file, auto_words_, auto_replacements_, why);
}

void CorrectionWorkflow::remember_auto_correction(const QString &word, const QString &replacement)
{
    // Two parallel lists: a word and its replacement share one index.
    auto_words_ << word;
    auto_replacements_ << replacement;
}

QStringList CorrectionWorkflow::auto_corrections_for(const QString &word) const
{
    QStringList found;
    // Only whole pairs count, up to the shorter list. Every match, ignoring case, is returned in
    // stored order.
    const int pairs = int(qMin(auto_words_.size(), auto_replacements_.size()));
    for (int i = 0; i < pairs; ++i)
        if (auto_words_.at(i).compare(word, Qt::CaseInsensitive) == 0)
            found << auto_replacements_.at(i);
    return found;
}

QList<int> CorrectionWorkflow::delete_subtitles(const QList<int> &rows)
{
    QList<int> deleted;
    // Indices are 0-based and handled in the given order. Each removal shifts the later subtitles,
    // so [2, 2] deletes two neighbours. The last remaining subtitle is never deleted, and the
    // returned numbers are 1-based.
    for (int i : rows) {
        if (subtitle_.count() <= 1)
            break;
        if (i < 0 || i >= subtitle_.count())
            continue;
        if (i < subtitle_.subtitle_start_times.size())
            subtitle_.subtitle_start_times.removeAt(i);
        if (i < subtitle_.subtitle_end_times.size())
            subtitle_.subtitle_end_times.removeAt(i);
        subtitle_.subtitle_texts.removeAt(i);
        if (i < subtitle_.row_captions.size())
            subtitle_.row_captions.removeAt(i);
        deleted << i + 1;
    }
    // Captions are renumbered 1..n even when nothing was deleted.
    for (int i = 0; i < qMin(subtitle_.count(), int(subtitle_.row_captions.size())); ++i)
        subtitle_.row_captions[i] = QString::number(i + 1);
    if (deleted.isEmpty())
        return deleted;
    // The rows of the deleted subtitles go, later rows take the numbers of their subtitles
    // now; the error shown follows.
    subtitle_.subtitle_count_text = QString::number(subtitle_.count());
    shown_error_ = renumbered(shown_error_, deleted);
    rows_.remove_subtitles(deleted, subtitle_.subtitle_count_text);
    return deleted;
}

Tlinhas_erro CorrectionWorkflow::renumbered(Tlinhas_erro row, const QList<int> &deleted) const
{
    const int now = number_after_deletion(row.linha.toInt(), deleted);
    // A result of 0 leaves the line text empty.
    row.linha = now == 0 ? QString() : line_number_text(now, subtitle_.subtitle_count_text);
    return row;
}

bool CorrectionWorkflow::must_move() const
{
    return !archive_.isEmpty() || lies_in_private_temp_folder(subtitle_.subtitle_file_path);
}

CorrectionWorkflow::SavePlace CorrectionWorkflow::save_place() const
{
    const QString name = QFileInfo(subtitle_.subtitle_file_path).fileName();
    const QString folder = archive_.isEmpty() ? QDir::homePath() : QFileInfo(archive_).absolutePath();
    const QString beside = QDir(folder).filePath(name);
    // The file goes beside the archive without asking only when it came from an archive, no file
    // there has its name and the folder can be written. Otherwise the home folder or the archive
    // folder gets a free name and the flag true.
    if (!archive_.isEmpty() && !QFileInfo::exists(beside) && QFileInfo(folder).isWritable())
        return {beside, false};
    // The name is taken (never replaced unasked) or the folder cannot be written: the user
    // chooses, starting from a free name there.
    return {free_file_name(beside), true};
}

CorrectionWorkflow::SaveResult CorrectionWorkflow::save(const QString &target, const BackupOptions &backup)
{
    SaveResult result;
    // The temporary folder goes when the program ends: a subtitle there is saved where the
    // user finds it.
    const QString previous_path = subtitle_.subtitle_file_path;
    result.moved = must_move();
    if (result.moved) {
        if (target.isEmpty()) {
            result.kind = SaveKind::Cancelled;
            return result;
        }
        // An empty target is a cancel, and a target inside the temporary folder is refused.
        if (lies_in_private_temp_folder(target)) {
            result.kind = SaveKind::InTemporaryFolder;
            return result;
        }
        QString path = target;
        const QString ext = subtitle_.subtitle_extension.toLower();
        // The subtitle's extension is added when the suffix differs, ignoring case: "out" becomes
        // "out.srt", while "OUT.SRT" is kept.
        if (QFileInfo(path).suffix().toLower() != ext)
            path += QLatin1Char('.') + ext;
        subtitle_.subtitle_file_path = path;
    }
    const SaveOutcome outcome = save_loaded_subtitle(subtitle_, backup);
    // Only a subtitle that was written counts as saved; a failed write keeps the edits marked.
    if (!outcome.ok) {
        // The old path comes back, so must_move still holds and the next save asks for a target
        // again.
        subtitle_.subtitle_file_path = previous_path;
        result.kind = SaveKind::Failed;
        return result;
    }
    modified_ = false;
    // With the archive cleared, later saves write in place unless the file lies in the temporary
    // folder.
    if (result.moved)
        archive_.clear();
    result.kind = SaveKind::Saved;
    result.backup_path = outcome.backup_path;
    return result;
}

} // namespace corvelo
