// The main window's files: opening through the dialog, the command line and drops; saving;
// the modified state, the question before edits are lost, and the reset before an open.

#include "ui/principal.h"
#include "analysis/translator_origin.h"
#include "foundation/program_flags.h"
#include "subtitles/archive_open.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

namespace corvelo {

using namespace window_parts;

// ---------------------------------------------------------------------------------------------
// Opening

void TfrmPrincipal::btnSeleccionarClick()
{
    if (pergunta_legenda_alterada_avancar(tr8(texts::lose_edits_selector)))
        open_subtitle_dialog();
}

void TfrmPrincipal::open_subtitle_dialog()
{
    QFileDialog dialog(this, tr8(texts::open_dialog_title), QString(), tr8(texts::open_dialog_filter));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, tr8(texts::open_dialog_look_in));
    dialog.setLabelText(QFileDialog::FileName, tr8(texts::open_dialog_file_name));
    dialog.setLabelText(QFileDialog::FileType, tr8(texts::open_dialog_file_type));
    dialog.setLabelText(QFileDialog::Accept, tr8(texts::open_dialog_accept));
    dialog.setLabelText(QFileDialog::Reject, tr8(texts::open_dialog_reject));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return;
    open_chosen_subtitle(name);
}

bool TfrmPrincipal::open_chosen_subtitle(const QString &name)
{
    const QString x = name.right(3).toLower();
    if (x == QLatin1String(texts::refused_extension)) {
        ui_services.show_error(tr8(texts::refused_extension_text), tr8(texts::refused_extension_caption));
        return false;
    }
    if (x != QLatin1String(texts::subrip_extension) && x != QLatin1String(texts::microdvd_extension))
        return false;
    if (analysis_running())
        return false;
    limpar_tudo();
    const OpenOutcome outcome = AbrirFicheiroLegenda(name, true);
    esconder_lista_erros();
    ajudar_numeros_with();
    subtitle.subtitle_file_path = name;
    return outcome.opened();
}

OpenContext TfrmPrincipal::open_context()
{
    OpenContext ctx;
    ctx.open_video = open_video;
    ctx.prepare_window = [this] {
        EsconderOpcoesAvancadas();
        esconder_lista_erros();
        limpar_tudo();
    };
    ctx.analysis_running = analysis_running();
    return ctx;
}

OpenOutcome TfrmPrincipal::AbrirFicheiroLegenda(const QString &file, bool interfase)
{
    if (interfase)
        editor->clear();
    const OpenOutcome outcome = corvelo::AbrirFicheiroLegenda(file, interfase, subtitle, open_context());
    show_open_outcome(outcome, interfase);
    return outcome;
}

OpenOutcome TfrmPrincipal::open_file_by_extension(const QString &file, bool interfase)
{
    const OpenOutcome outcome = open_file_with_archives(file, interfase, subtitle, open_context());
    if (outcome.kind == OpenOutcome::Kind::Opened || outcome.kind == OpenOutcome::Kind::Refused)
        show_open_outcome(outcome, interfase);
    if (outcome.opened() && interfase && lvEditorLegendas->topLevelItemCount() > 0) {
        ajudar_numeros_with();
        select_and_scroll_list_row(lvEditorLegendas, 0);
        linha_ir_para(0);
    }
    return outcome;
}

void TfrmPrincipal::show_open_outcome(const OpenOutcome &outcome, bool interfase)
{
    if (outcome.opened()) {
        if (interfase) {
            limpar_legendas_menu(0);
            lblformato->setText(tr8(texts::format_caption));
            lblformato2->setText(outcome.format_text);
        }
        fill_subtitle_list();
        lblCharSet->setText(tr8(texts::charset_caption));
        lblCharSet2->setText(outcome.charset_text);
        lblTamanho->setText(tr8(texts::size_caption));
        lblTamanho2->setText(outcome.size_text);
        lblTotalLinhas->setText(tr8(texts::count_caption));
        lblTotalLinhas2->setText(outcome.count_text);
        GroupBox11->show();
        setWindowTitle(outcome.window_caption);
        cmdExaminar->setEnabled(true);
        application_title_text = outcome.application_title;
        setWindowIconText(application_title_text);
        // The panel starts over for each file, so notices of earlier files do not pile up.
        nothing_detected_panel->setPalette(QPalette());
        nothing_detected_panel->setText(tr8(texts::nothing_detected_notice));
        if (settings.show_translator_origin_on_open)
            show_translator_origin(subtitle.subtitle_file_path);
        if (!outcome.notice.isEmpty())
            nothing_detected_panel->setText(nothing_detected_panel->text() + QLatin1Char('\n')
                                            + outcome.notice);
    } else if (outcome.kind == OpenOutcome::Kind::Refused) {
        // The loaded subtitle is empty after a refusal: the window shows it so.
        limpar_legendas_menu(0);
        limpar_tudo();
    }
    if (!subtitle.other_errors_report.isEmpty())
        lblOutrosErros->show();
}

void TfrmPrincipal::show_translator_origin(const QString &file)
{
    const OriginDisplay d = corvelo::show_translator_origin(file, error_database);
    const QColor colour(QRgb(0xFF000000u | d.rgb));
    QPalette p = nothing_detected_panel->palette();
    p.setColor(QPalette::WindowText, colour);
    nothing_detected_panel->setPalette(p);
    nothing_detected_panel->setText(d.text);
}

// ---------------------------------------------------------------------------------------------
// Drops

void TfrmPrincipal::handle_dropped_files(const QStringList &names)
{
    // The subtitle lists must not change while the analysis reads them.
    if (analysis_running()) {
        ui_services.show_status(tr8(texts::status_drop_refused_running));
        return;
    }
    if (!pergunta_legenda_alterada_avancar(QString()))
        return;
    for (const QString &file : files_to_open_from_drop(names))
        open_file_by_extension(file, true);
}

void TfrmPrincipal::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TfrmPrincipal::dropEvent(QDropEvent *e)
{
    QStringList names;
    for (const QUrl &url : e->mimeData()->urls())
        if (url.isLocalFile())
            names << url.toLocalFile();
    e->acceptProposedAction();
    // Opening may show dialogs: leave the drop first.
    QMetaObject::invokeMethod(this, [this, names] { handle_dropped_files(names); },
                              Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------
// Saving

void TfrmPrincipal::guardar_alteracoes2(int linha)
{
    const int i = linha - 1;
    if (i < 0 || i >= lvEditorLegendas->topLevelItemCount() || i >= subtitle.subtitle_texts.size())
        return;
    const QString text = EditorAdapter::read_back_to_stored(editor->text());
    lvEditorLegendas->topLevelItem(i)->setText(3, text);
    subtitle.subtitle_texts[i] = text;
}

bool TfrmPrincipal::btnGuardarClick()
{
    // The worker reads the lists while it runs: they are not written to until it has ended.
    if (analysis_running()) {
        ui_services.show_status(tr8(texts::status_save_refused_running));
        return false;
    }
    if (subtitle.empty())
        return false;
    guardar_alteracoes2(current_subtitle_number);
    BackupOptions backup;
    backup.enabled = settings.backup_enabled;
    backup.in_subtitle_folder = settings.backup_in_subtitle_folder;
    backup.in_other_folder = settings.backup_in_other_folder;
    backup.folder = settings.backup_folder;
    const SaveOutcome outcome = save_loaded_subtitle(subtitle, backup);
    // Only a subtitle that was written counts as saved; a failed write keeps the edits marked.
    if (outcome.ok)
        guardado_mgs();
    return outcome.ok;
}

// ---------------------------------------------------------------------------------------------
// Modified state, the question before losing edits, reset

void TfrmPrincipal::para_guardar_mgs()
{
    btnGuardar->setText(tr8(texts::guardar_to_save_caption));
    btnGuardar->setEnabled(true);
    subtitle_modified = true;
}

void TfrmPrincipal::guardado_mgs()
{
    btnGuardar->setText(tr8(texts::guardar_saved_caption));
    subtitle_modified = false;
}

bool TfrmPrincipal::pergunta_legenda_alterada_avancar(const QString &msg)
{
    if (!settings.ask_to_save_on_close || !subtitle_modified)
        return true;
    const QString question = msg == tr8(texts::lose_edits_selector)
                                 ? tr8(texts::lose_edits_question)
                                 : tr8(texts::lose_edits_drop_question);
    return ui().ask(question, tr8(texts::lose_edits_caption)) == UiServices::Answer::Yes;
}

void TfrmPrincipal::clear_suggestion_box()
{
    set_hint(lstsugestoes, QString());
    lstsugestoes->clear();
    lblSugestao3->clear();
    btnCorrigir->setEnabled(false);
    btnIgnorar->setEnabled(false);
}

void TfrmPrincipal::limpar_tudo()
{
    pbGeral->setValue(0);
    lblresultado->show();
    lblresultado->clear();
    for (QLabel *l : {lblformato, lblformato2, lblTamanho, lblTamanho2, lblSugestao3, lblCharSet,
                      lblCharSet2, lblTotalLinhas, lblTotalLinhas2})
        l->clear();
    repaint();
    clear_suggestion_box();
    cmbErro_anterior->setEnabled(false);
    cmbErro_proximo->setEnabled(false);
    lvEditorLegendas->clear();
    editor->clear();
    guardado_mgs();
    // Nothing loaded, nothing to save: "Examinar" or an edit enables it again.
    btnGuardar->setEnabled(false);
    btnPlay->show();
    flags().stop_analysis_requested = false;
    lblOutrosErros->hide();
}

} // namespace corvelo
