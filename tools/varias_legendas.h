#pragma once

// TfrmVariasLegendas, "Analisar várias legendas": the user drops SubRip files and zip archives
// on its list, and "Analisar" files each one into a sub-folder of its own folder named by its
// origin ("br", "pt", "cc", or an origin and "_cc"), logging each in the memo.
//
// A pass runs on the main thread one listed file per turn of the event loop. The origin comes
// from the translator signatures; with "Análise completa" ticked a file without one is
// examined by a quiet run of this program (a separate process, with a time-out), whose verdict
// is read from the report it names on standard output; the window stays responsive meanwhile
// and its progress bar tells which file of how many is being handled.

#include "database/error_database.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProcess;
class QProgressBar;
class QPushButton;
class QTimer;

namespace corvelo {

class TFileDropper;

class TfrmVariasLegendas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVariasLegendas(QWidget *parent = nullptr);
    ~TfrmVariasLegendas() override;

    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr; // the dropped files, full paths, in drop order
    QPushButton *SpeedButton1 = nullptr; // "Analisar"
    QPushButton *SpeedButton2 = nullptr; // "Limpar"
    QCheckBox *chkAnaliseRapida = nullptr; // "Análise completa"
    QCheckBox *cbCC = nullptr;             // "Separa legendas CC"
    QPlainTextEdit *Memo1 = nullptr;       // the log
    QProgressBar *pbFicheiros = nullptr;   // which file of how many
    TFileDropper *FileDropper1 = nullptr;

    void FormCreate();
    // A file dropped on FileDropper1: listed when it is a ".srt" or ".zip" (as written). Answers false.
    bool list_dropped_file(const QString &filename);
    // "Analisar" (SpeedButton1): starts a pass over the listed files; nothing while one runs.
    void analyse_listed_files();
    // "Limpar" (SpeedButton2): the list and the memo emptied (not during a pass).
    void clear_file_list();
    // Closing: a pass is stopped (its quiet run ended), the drop target released. Never refuses.
    bool FormCloseQuery();

    bool pass_running() const { return pass_running_; }
    // The program a quiet run starts: this program's own executable.
    QString quiet_program;
    // After this long a quiet run is ended and its file left unclassified.
    int quiet_run_timeout_ms = 2 * 60 * 1000;
    // Quiet runs started since the window opened (each stores "Rápida" in the settings file).
    int quiet_runs_started() const { return quiet_runs_started_; }

signals:
    // A pass ended: every listed file handled, or the window closed.
    void pass_finished();

public:
    void done(int result) override;

private:
    // One listed file on its way through the pass.
    struct Item {
        QString listed;  // the path in the list
        QString working; // what the checks read: the path, or an archive's copy
        QString base;    // the listed file's folder, with "/"
        QString origin;
        QString label;
        QString report; // the quiet run's report, deleted after the item
    };

    void build_controls();
    void set_pass_controls(bool running);
    void show_progress_idle();
    void schedule_next_item();
    void handle_next_item();
    void start_quiet_run();
    void quiet_run_ended(QProcess *process, bool normal_exit, int exit_code);
    void quiet_run_not_started(QProcess *process);
    void quiet_run_timed_out();
    void log_unclassified(const QString &reason);
    void finish_item();
    void end_pass();
    void abort_pass();
    void log_line(const QString &line);

    ErrorDatabase signature_database_; // the signature check's own table
    QStringList pass_files_;
    int pass_index_ = 0;
    int pass_number_ = 0;
    bool pass_running_ = false;
    Item item_;
    QProcess *quiet_ = nullptr;
    QTimer *quiet_timer_ = nullptr;
    bool quiet_timed_out_ = false;
    int quiet_runs_started_ = 0;
};

} // namespace corvelo
