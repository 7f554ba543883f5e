/*
 * Sorts dropped subtitle files into origin-named sub-folders of their own folders, one file per
 * event-loop turn, without blocking the window. analyse_listed_files takes a snapshot of the list.
 * schedule_next_item posts handle_next_item, tagged with the pass number. handle_next_item either
 * finishes the item at once or starts a quiet child process. The child's finished or errorOccurred
 * signal, or the time-out, later leads to finish_item, which moves the file, logs it, deletes the
 * report and schedules the next file. The shared state is item_, quiet_ and pass_running_.
 * abort_pass, reached from closing and from the destructor, kills a running child synchronously.
 */
#include "tools/varias_legendas.h"

#include "analysis/translator_origin.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "tools/file_dropper.h"
#include "tools/multi_file_sort.h"
#include "tools/varias_legendas_texts.h"
#include "widgets/program_flags.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace corvelo {

namespace {

// Sets the object name and hands back the same pointer, so creating and naming a control fit in
// one expression.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The last non-empty line of a child's output.
QString last_line(const QByteArray &bytes)
{
    // Used for the report path a quiet run prints. Lines are trimmed, so a trailing CR from CRLF
    // output is dropped; output with no non-blank line gives "".
    const QStringList lines = QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'));
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (!line.isEmpty())
            return line;
    }
    return QString();
}

// Takes the first non-blank line of a child's standard error, used as the reason when a quiet run
// fails.
QString first_line(const QByteArray &bytes)
{
    const QStringList lines = QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'));
    for (const QString &l : lines) {
        if (!l.trimmed().isEmpty())
            return l.trimmed();
    }
    return QString();
}

QString file_name_of(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

TfrmVariasLegendas::TfrmVariasLegendas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVariasLegendas"));
    setWindowTitle(to_qstring(texts::varias_legendas_title));
    // Defaults to this program's own executable; the member is public, so it can be replaced
    // before a pass starts.
    quiet_program = QCoreApplication::applicationFilePath();
    quiet_timer_ = new QTimer(this);
    // One time-out per quiet run: start_quiet_run starts it, and both end handlers stop it.
    quiet_timer_->setSingleShot(true);
    connect(quiet_timer_, &QTimer::timeout, this, &TfrmVariasLegendas::quiet_run_timed_out);
    build_controls();
    resize(642, 536);
    // Runs after build_controls because it uses Memo1, ListBox1 and FileDropper1.
    FormCreate();
}

TfrmVariasLegendas::~TfrmVariasLegendas()
{
    // Stops a running pass, killing its child and deleting its report, while the timer and the
    // widgets still exist.
    abort_pass();
}

void TfrmVariasLegendas::build_controls()
{
    auto *layout = new QVBoxLayout(this);
    Label1 = named(new QLabel(to_qstring(texts::varias_label1_caption), this), "Label1");
    ListBox1 = named(new QListWidget(this), "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SpeedButton1 = named(new QPushButton(to_qstring(texts::varias_analisar_caption), this), "SpeedButton1");
    SpeedButton1->setToolTip(to_qstring(texts::varias_analisar_hint));
    SpeedButton2 = named(new QPushButton(to_qstring(texts::varias_limpar_caption), this), "SpeedButton2");
    SpeedButton2->setToolTip(to_qstring(texts::varias_limpar_hint));
    // Keeps either button from acting as the dialog's default button, so Enter does not start or
    // clear anything.
    for (QPushButton *b : {SpeedButton1, SpeedButton2})
        b->setAutoDefault(false);
    chkAnaliseRapida = named(new QCheckBox(to_qstring(texts::varias_analise_completa_caption), this), "chkAnaliseRapida");
    chkAnaliseRapida->setToolTip(to_qstring(texts::varias_analise_completa_hint));
    chkAnaliseRapida->setChecked(false);
    cbCC = named(new QCheckBox(to_qstring(texts::varias_separa_cc_caption), this), "cbCC");
    cbCC->setToolTip(to_qstring(texts::varias_separa_cc_hint));
    cbCC->setChecked(true);
    pbFicheiros = named(new QProgressBar(this), "pbFicheiros");
    pbFicheiros->setTextVisible(true);
    show_progress_idle();
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    FileDropper1 = named(new TFileDropper(this), "FileDropper1");
    // Every dropped file goes through list_dropped_file, which decides whether it is listed.
    FileDropper1->OnAddFile = [this](const QString &f) { return list_dropped_file(f); };

    auto *row = new QHBoxLayout;
    row->addWidget(SpeedButton1);
    row->addWidget(SpeedButton2);
    row->addSpacing(12);
    row->addWidget(chkAnaliseRapida);
    row->addWidget(cbCC);
    row->addStretch(1);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 3);
    layout->addLayout(row);
    layout->addWidget(pbFicheiros);
    layout->addWidget(Memo1, 2);

    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmVariasLegendas::analyse_listed_files);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmVariasLegendas::clear_file_list);
}

void TfrmVariasLegendas::FormCreate()
{
    Memo1->clear();
    Memo1->setReadOnly(true);
    if (FileDropper1)
        FileDropper1->SetTarget(ListBox1);
}

bool TfrmVariasLegendas::list_dropped_file(const QString &filename)
{
    // Names are not checked for duplicates. A file dropped twice is listed twice, and in a pass
    // its second entry no longer exists once the first has moved it, so it is skipped without a
    // log line.
    if (accepted_drop_name(filename))
        ListBox1->addItem(filename);
    return false;
}

void TfrmVariasLegendas::clear_file_list()
{
    // Refused while a pass runs; both buttons are also disabled then.
    if (pass_running_)
        return;
    ListBox1->clear();
    Memo1->clear();
    show_progress_idle();
}

void TfrmVariasLegendas::show_progress_idle()
{
    // A 0..1 range at value 0 shows an empty bar with the idle text rather than a percentage.
    pbFicheiros->setRange(0, 1);
    pbFicheiros->setValue(0);
    pbFicheiros->setFormat(to_qstring(texts::varias_progress_idle));
}

bool TfrmVariasLegendas::FormCloseQuery()
{
    // Can run twice (done, then the destructor); nulling FileDropper1 and abort_pass's own guard
    // make the second call do nothing.
    abort_pass();
    if (FileDropper1) {
        FileDropper1->SetTarget(nullptr);
        delete FileDropper1;
        FileDropper1 = nullptr;
    }
    return true;
}

void TfrmVariasLegendas::done(int result)
{
    // Accept, reject and Escape all end here, so a pass is stopped before the dialog closes.
    FormCloseQuery();
    QDialog::done(result);
}

void TfrmVariasLegendas::set_pass_controls(bool running)
{
    SpeedButton1->setEnabled(!running);
    SpeedButton2->setEnabled(!running);
}

void TfrmVariasLegendas::log_line(const QString &line)
{
    Memo1->appendPlainText(line);
}

// ---- The pass ----------------------------------------------------------------------------

void TfrmVariasLegendas::analyse_listed_files()
{
    if (pass_running_)
        return;
    // The pass reads its own copy of the list.
    pass_files_.clear();
    for (int i = 0; i < ListBox1->count(); ++i)
        pass_files_ << ListBox1->item(i)->text();
    pass_index_ = 0;
    // A new number makes callbacks still queued from an earlier pass see a mismatch and do
    // nothing.
    ++pass_number_;
    pass_running_ = true;
    set_pass_controls(true);
    // At least 1, because a 0..0 range would turn the bar into a busy indicator. With 3 files, "%v
    // of %m" reads 1 of 3 after the first file is taken.
    pbFicheiros->setRange(0, int(qMax<qsizetype>(1, pass_files_.size())));
    pbFicheiros->setValue(0);
    pbFicheiros->setFormat(to_qstring(texts::varias_progress_format));
    schedule_next_item();
}

void TfrmVariasLegendas::schedule_next_item()
{
    // One file per turn of the event loop; a call left from a stopped pass does nothing.
    QTimer::singleShot(0, this, [this, pass = pass_number_] {
        // The pass number was captured by value when the callback was posted.
        if (pass == pass_number_)
            handle_next_item();
    });
}

void TfrmVariasLegendas::handle_next_item()
{
    // While a child runs, no other file starts; the next one is scheduled by finish_item once the
    // run ends.
    if (!pass_running_ || quiet_)
        return;
    // With an empty list the first call lands here and ends the pass at once.
    if (pass_index_ >= pass_files_.size()) {
        end_pass();
        return;
    }
    item_ = Item{};
    item_.listed = pass_files_[pass_index_++];
    // The index has already been advanced, so the k-th file (counting from 1) shows k.
    pbFicheiros->setValue(pass_index_);

    // Missing and empty files are passed over without a word.
    if (!QFileInfo::exists(item_.listed) || get_file_size(item_.listed) <= 0) {
        schedule_next_item();
        return;
    }
    item_.base = QFileInfo(item_.listed).absolutePath() + QLatin1Char('/');
    // Gives the listed path or a copy of an archive's subtitle; "" means the copy could not be
    // made.
    item_.working = multi_file_working_file(item_.listed);
    if (item_.working.isEmpty()) {
        log_unclassified(to_qstring(texts::multi_file_copy_failed));
        schedule_next_item();
        return;
    }
    // A file that is no subtitle has no origin, no closed captions and no quiet run to make.
    if (get_file_size(item_.working) > 0 && !looks_like_subrip(item_.working)) {
        log_unclassified(to_qstring(texts::multi_file_reason_not_subtitle));
        item_ = Item{};
        schedule_next_item();
        return;
    }
    // The mode is read again for each file, so a change made during a pass applies to the next
    // file.
    signature_database_.mode = flags().mode();
    item_.origin = analisa_tradutores_db(item_.working, signature_database_);
    // The label is set only for a signature. Origins from a quiet run are logged with an empty
    // label.
    if (!item_.origin.isEmpty())
        item_.label = to_qstring(texts::multi_file_signature_label);
    else if (chkAnaliseRapida->isChecked()) {
        // An archive without a SubRip entry has nothing for a quiet run to read.
        if (item_.working != item_.listed && get_file_size(item_.working) <= 0) {
            log_unclassified(to_qstring(texts::multi_file_reason_no_subrip));
        } else {
            start_quiet_run();
            // finish_item is not called here; the child's signals finish the item later.
            return;
        }
    }
    finish_item();
}

void TfrmVariasLegendas::start_quiet_run()
{
    // Counted even when the process later fails to start.
    ++quiet_runs_started_;
    quiet_timed_out_ = false;
    auto *process = new QProcess(this);
    quiet_ = process;
    process->setProgram(quiet_program);
    // Standard input comes from the null device, so the child cannot wait on input.
    process->setArguments({item_.working, QStringLiteral("-q")});
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        // Capturing process lets each handler ignore signals from a child that is no longer
        // quiet_.
        quiet_run_ended(process, status == QProcess::NormalExit, code);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Only a failed start is handled here. A crash or a kill is followed by finished, which
        // quiet_run_ended handles.
        if (error == QProcess::FailedToStart)
            quiet_run_not_started(process);
    });
    // The timer starts before the process, so a run that hangs while starting is still cut off.
    quiet_timer_->start(quiet_run_timeout_ms);
    process->start();
}

void TfrmVariasLegendas::quiet_run_timed_out()
{
    if (!quiet_)
        return;
    quiet_timed_out_ = true;
    // The flag makes quiet_run_ended log the time-out instead of the crash that the kill causes.
    quiet_->kill(); // finished() follows
}

void TfrmVariasLegendas::quiet_run_not_started(QProcess *process)
{
    if (process != quiet_)
        return;
    quiet_timer_->stop();
    // Clearing quiet_ before finish_item lets handle_next_item run again, and makes any later
    // signal from this process be ignored.
    quiet_ = nullptr;
    const QString why = process->errorString();
    // Deferred deletion, since this runs inside the process's own signal.
    process->deleteLater();
    log_unclassified(to_qstring(texts::multi_file_reason_not_started).arg(why));
    finish_item();
}

void TfrmVariasLegendas::quiet_run_ended(QProcess *process, bool normal_exit, int exit_code)
{
    if (process != quiet_)
        return;
    quiet_timer_->stop();
    quiet_ = nullptr;
    const QByteArray out = process->readAllStandardOutput();
    const QByteArray err = process->readAllStandardError();
    process->deleteLater();

    // Only a file that the child named and that has a report's name is read and deleted.
    const QString named_report = last_line(out);
    if (looks_like_quiet_report(named_report) && QFileInfo(named_report).isFile())
        item_.report = named_report;

    if (quiet_timed_out_) {
        // The default 120000 ms is shown as 120 s.
        log_unclassified(to_qstring(texts::multi_file_reason_timeout).arg(quiet_run_timeout_ms / 1000));
    } else if (!normal_exit || exit_code != 0 || item_.report.isEmpty()) {
        const QString said = first_line(err);
        log_unclassified(said.isEmpty() ? to_qstring(texts::multi_file_reason_no_report)
                                        : to_qstring(texts::multi_file_reason_said).arg(said));
    } else {
        item_.origin = origin_from_quiet_report(load_text_file(item_.report));
        // The report was read but named no origin: the line carries only the unclassified text and
        // the file name.
        if (item_.origin.isEmpty())
            log_unclassified(QString());
    }
    finish_item();
}

void TfrmVariasLegendas::log_unclassified(const QString &reason)
{
    // The reason follows the name directly, so each reason text begins with its own space.
    log_line(to_qstring(texts::multi_file_unclassified_text) + file_name_of(item_.listed) + reason);
}

void TfrmVariasLegendas::finish_item()
{
    // Runs for every item with a working file, including unclassified ones, so a closed-caption
    // file can be filed by with_cc's result alone.
    if (cbCC->isChecked() && !item_.working.isEmpty() && detect_cc_subtitle(item_.working) == to_qstring(texts::cc_origin))
        item_.origin = with_cc(item_.origin);
    if (!item_.origin.isEmpty()) {
        // The folder sits beside the listed file: "/x/a.zip" with origin "pt" is moved to
        // "/x/pt/", so an archive itself is moved, not its copy.
        const QString folder = item_.base + item_.origin + QLatin1Char('/');
        const MoveOutcome moved = move_into_folder(item_.listed, folder);
        QString line = item_.label + item_.origin + QLatin1Char(' ') + file_name_of(item_.listed);
        // A name already taken leaves the file where it was; the note gives the folder in native
        // separators.
        if (moved.kind == MoveOutcome::NameTaken)
            line += to_qstring(texts::multi_file_note_stayed).arg(QDir::toNativeSeparators(folder));
        else if (moved.kind == MoveOutcome::Failed)
            line += to_qstring(texts::multi_file_note_move_failed).arg(moved.reason);
        log_line(line);
    }
    // The report is deleted after every item, filed or not.
    delete_file_if_exists(item_.report);
    item_ = Item{};
    schedule_next_item();
}

void TfrmVariasLegendas::end_pass()
{
    pass_running_ = false;
    set_pass_controls(false);
    // Fills the bar. For one or more files the maximum equals the count, so "%m" in the many-files
    // text shows it, e.g. 4 for four files.
    pbFicheiros->setValue(pbFicheiros->maximum());
    const qsizetype count = pass_files_.size();
    pbFicheiros->setFormat(to_qstring(count == 0   ? texts::varias_progress_done_none
                              : count == 1 ? texts::varias_progress_done_one
                                           : texts::varias_progress_done_many));
    // Also emitted by abort_pass, so listeners see one signal however the pass ends.
    emit pass_finished();
}

// The window closes during a pass: the quiet run is ended and its report removed.
void TfrmVariasLegendas::abort_pass()
{
    // A second call, such as from the destructor after done, does nothing and logs nothing.
    if (!pass_running_)
        return;
    pass_running_ = false;
    quiet_timer_->stop();
    if (QProcess *process = quiet_) {
        quiet_ = nullptr;
        // Disconnecting keeps the finished signal from the kill from reaching quiet_run_ended
        // after item_ is reset. waitForFinished blocks for up to 5 s, so the output naming the
        // report can still be read.
        process->disconnect(this);
        process->kill();
        process->waitForFinished(5000);
        const QString named_report = last_line(process->readAllStandardOutput());
        if (looks_like_quiet_report(named_report))
            delete_file_if_exists(named_report);
        // Deleted at once: no signal of this process is being handled here.
        delete process;
    }
    delete_file_if_exists(item_.report);
    item_ = Item{};
    // Logged even though the window is closing.
    log_line(to_qstring(texts::multi_file_pass_stopped));
    set_pass_controls(false);
    emit pass_finished();
}

} // namespace corvelo
