// "Examinar": starting an analysis on the worker thread and showing what it finds.

#include "ui/principal.h"

#include "analysis/detectors.h"
#include "analysis/examine.h"
#include "analysis/th_analisar.h"
#include "database/rebuild.h"
#include "widgets/program_flags.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace corvelo {

bool TfrmPrincipal::analysis_running() const
{
    // After a stop the button is idle at once, but the worker reads the lists until it
    // notices the stop: it counts as running until it has ended.
    return examine_tag == 1
           || (analysis_thread && analysis_thread->isRunning() && !worker_cleaned_up_);
}

void TfrmPrincipal::cmdExaminarClick()
{
    if (!analysis_running()) {
        // The edit in the editor is part of the subtitle examined; the new rows are found in
        // its text as it stands.
        commit_editor_text();
        workflow_.take_as_checked(editor_stored_text());
    }
    workflow_.clear_other_errors_report();
    lblOutrosErros->hide();
    EsconderOpcoesAvancadas();
    if (analysis_running())
        stop_analysis();
    else
        start_analysis_run();
    update_save_button();
}

void TfrmPrincipal::start_analysis_run()
{
    // The worker of the last run has ended; its clean-up, when still queued, runs now, before
    // anything of the new run is set.
    delete analysis_thread.data();
    analysis_clock.start();
    lvErros->hide();
    btnSeleccionar->setEnabled(false);
    set_examine_button_running();
    error_database.load_all_entries = false;

    const bool dictionary = options.box(OptionBox::chkDicionario);
    flags().dictionary_mode = dictionary;
    error_database.mode = flags().mode();
    QString rebuild_error;
    if (dictionary) {
        gpDicionario->show();
        lstsugestoes->hide();
        lblsugestao->hide();
        cmbautocorrigir->hide();
        if (load_dictionaries)
            load_dictionaries(this);
    } else {
        gpDicionario->hide();
        lstsugestoes->show();
        lblsugestao->show();
        if (flags().advanced_mode)
            cmbautocorrigir->show();
    }

    lblresultado->clear();
    esconder_lista_erros();
    // A list file that cannot be read is named in a box (the status bar is soon written over);
    // the run goes on with the other lists.
    if (!workflow_.prepare_run(error_database, options.category_boxes(), dictionary, &rebuild_error))
        ui_services.show_message(rebuild_error);

    pbGeral->show();
    pbGeral->setMaximum(qMax(1, lvEditorLegendas->topLevelItemCount()));
    pbGeral->setValue(0);

    const CorrectionWorkflow::Workspace work = workflow_.analysis_workspace();
    AnalysisJob job;
    job.subtitle = &work.subtitle;
    job.database = &error_database;
    job.rows = &work.rows;
    job.options = options.snapshot(settings.ignore_curly_tags, settings.ignore_angle_tags);
    job.post_pass_options = options.post_pass_options();
    job.quiet_mode = flags().quiet_mode;
    job.quiet_report_file = flags().quiet_mode ? quiet_report_path() : QString();
    job.replay_mode = error_database.reexamine_added_only;
    job.dictionary_verdict_text = dictionary_verdict_text;
    job.dictionary = dictionary ? dictionary_run.get() : nullptr;
    job.started = analysis_clock;
    job.stop = &flags().stop_analysis_requested;

    AnalysisHooks hooks;
    hooks.rows_cleared = [this] { lvErros->clear(); };
    hooks.progress = [this](int) { analise_progresso(); };
    hooks.post_pass = [this] {
        // The post-pass reads its boxes now, at the end of the run.
        const DetectorTable &table = builtin_detectors();
        if (table.detect_other_errors) {
            const CorrectionWorkflow::Workspace work = workflow_.analysis_workspace();
            PostPassContext ctx{work.rows, work.subtitle, error_database, options.post_pass_options()};
            table.detect_other_errors(ctx);
        }
    };
    hooks.verdict_ready = [this](const Verdict &v) { resultado_analise(v); };
    hooks.sort_and_merge = [this] {
        workflow_.sort_rows();
        // The columns are fitted once the run has ended (on_analysis_finished).
        rebuild_error_list(false);
        pbGeral->hide();
        esconder_lista_erros();
        if (lvErros->topLevelItemCount() > 0)
            mostrar_lista_erros();
    };
    hooks.finished = [this](const AnalysisResult &r) { on_analysis_finished(r); };

    worker_cleaned_up_ = false;
    analysis_thread = new ThAnalisar(this);
    analysis_thread->set_job(job, hooks);
    analysis_thread->after_run = [this](const AnalysisResult &r) { analysis_after_run_cleanup(r); };

    // The lists take their rows without a repaint a row.
    lvErros->setUpdatesEnabled(false);
    lvEditorLegendas->setUpdatesEnabled(false);
    analysis_thread->start();
}

void TfrmPrincipal::analise_progresso()
{
    // After a stop the bar stays at 0, also for the subtitle the worker is finishing.
    if (!flags().stop_analysis_requested)
        pbGeral->setValue(pbGeral->value() + 1);
}

void TfrmPrincipal::resultado_analise(const Verdict &verdict)
{
    QPalette p = lblresultado->palette();
    p.setColor(QPalette::WindowText, verdict.colour == VerdictColour::Red ? Qt::red : Qt::blue);
    lblresultado->setPalette(p);
    lblresultado->setText(verdict.text);
}

void TfrmPrincipal::on_analysis_finished(const AnalysisResult &result)
{
    cmdExaminar->setEnabled(true);
    set_examine_button_idle();
    lvErros->setUpdatesEnabled(true);
    lvEditorLegendas->setUpdatesEnabled(true);
    const QString caption = result.final_caption();
    lblresultado->setText(caption);
    if (flags().quiet_mode) {
        QString error;
        if (!append_quiet_report_caption(quiet_report_path(), caption, &error))
            ui_services.show_status(error);
    }
    if (lvErros->topLevelItemCount() > 0) {
        lvErros->show();
        lvErros->setEnabled(true);
        lvErros->clearSelection();
        lvErros->topLevelItem(0)->setSelected(true);
        ListaErros();
        if (gpEditor->isVisible())
            editor->set_focus();
    }
    fit_error_list_columns();
}

void TfrmPrincipal::analysis_after_run_cleanup(const AnalysisResult &result)
{
    // From here on the worker reads nothing more.
    worker_cleaned_up_ = true;
    discard_dictionaries();
    flags().stop_analysis_requested = false;
    btnSeleccionar->setEnabled(true);
    if (result.end == RunEnd::Failed) {
        // A run ended by a fault shows no list: the window goes back to its idle state.
        cmdExaminar->setEnabled(true);
        pbGeral->setValue(0);
        lvErros->setUpdatesEnabled(true);
        lvEditorLegendas->setUpdatesEnabled(true);
        set_examine_button_idle();
        if (!result.failure.isEmpty())
            ui_services.show_status(result.failure);
    }
    if (error_database.reexamine_added_only)
        restore_selected_error();
    error_database.reexamine_added_only = false;
    ask_add_more = false;
    if (analysis_ended)
        analysis_ended(result);
}

} // namespace corvelo
