// The main window's files: opening through the dialog, the command line and drops; saving;
// the modified state, the question before edits are lost, and the reset before an open.

#include "ui/principal.h"
#include "analysis/translator_origin.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "subtitles/archive_open.h"
#include "subtitles/subtitle_texts.h"
#include "widgets/portuguese_dialogs.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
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
    if (pergunta_legenda_alterada_avancar(to_qstring(texts::lose_edits_selector)))
        open_subtitle_dialog();
}

void TfrmPrincipal::open_subtitle_dialog()
{
    QFileDialog dialog(this, to_qstring(texts::open_dialog_title), QString(), to_qstring(texts::open_dialog_filter));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    label_file_dialog(dialog, to_qstring(texts::open_dialog_accept));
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
    if (x == to_qstring(texts::refused_extension)) {
        ui_services.show_error(to_qstring(texts::refused_extension_text), to_qstring(texts::refused_extension_caption));
        return false;
    }
    const bool archive = x == to_qstring(subtitle_texts::zip_extension) || x == to_qstring(subtitle_texts::rar_extension);
    if (!archive && x != to_qstring(texts::subrip_extension) && x != to_qstring(texts::microdvd_extension))
        return false;
    if (analysis_running()) {
        ui_services.show_status(to_qstring(texts::status_drop_refused_running));
        return false;
    }
    // An archive named in the dialog is opened as a dropped one: its subtitle, chosen among
    // several, or a message that says why not.
    if (archive)
        return open_file_by_extension(name, true).opened();
    // The file is read beside the open subtitle, which it replaces only once it was read.
    LoadedSubtitle read;
    read.subtitle_file_path = name;
    const OpenOutcome outcome = corvelo::AbrirFicheiroLegenda(name, true, read, open_context());
    if (!outcome.opened())
        return false;
    adopt_opened_subtitle(read, outcome, QString(), false);
    return true;
}

OpenContext TfrmPrincipal::open_context()
{
    OpenContext ctx;
    ctx.open_video = open_video;
    // The window is cleared by adopt_opened_subtitle, once a subtitle was read.
    ctx.analysis_running = analysis_running();
    ctx.advanced_mode = flags().advanced_mode;
    ctx.opening_subtitle = [this] { arm_automatic_update_check(); };
    return ctx;
}

void TfrmPrincipal::adopt_opened_subtitle(LoadedSubtitle &read, const OpenOutcome &outcome,
                                          const QString &archive, bool from_dispatcher)
{
    if (from_dispatcher)
        EsconderOpcoesAvancadas();
    esconder_lista_erros();
    limpar_tudo();
    workflow_.open(std::move(read), archive);
    show_open_outcome(outcome, true);
    ajudar_numeros_with();
    if (lvEditorLegendas->topLevelItemCount() > 0) {
        select_and_scroll_list_row(lvEditorLegendas, 0);
        linha_ir_para(0);
    }
}

OpenOutcome TfrmPrincipal::open_file_by_extension(const QString &file, bool interfase)
{
    if (!interfase) {
        // Without the window's part (the merge tool): read straight into the open subtitle.
        const OpenOutcome outcome = open_file_with_archives(file, false, workflow_.analysis_workspace().subtitle,
                                                            open_context());
        if (outcome.kind == OpenOutcome::Kind::Opened || outcome.kind == OpenOutcome::Kind::Refused)
            show_open_outcome(outcome, false);
        return outcome;
    }
    // A refused file or archive (nothing chosen, no subtitle inside, damaged, too large) leaves
    // the open subtitle, its rows and its edits as they were.
    LoadedSubtitle read;
    const OpenOutcome outcome = open_file_with_archives(file, true, read, open_context());
    if (outcome.opened()) {
        const QString last3 = file.right(3).toLower();
        const bool archive = last3 == to_qstring(subtitle_texts::zip_extension) || last3 == to_qstring(subtitle_texts::rar_extension);
        adopt_opened_subtitle(read, outcome, archive ? file : QString(), true);
    }
    return outcome;
}

void TfrmPrincipal::show_open_outcome(const OpenOutcome &outcome, bool interfase)
{
    if (outcome.opened()) {
        if (interfase) {
            limpar_legendas_menu(0);
            lblformato->setText(to_qstring(texts::format_caption));
            lblformato2->setText(outcome.format_text);
        }
        fill_subtitle_list();
        lblCharSet->setText(to_qstring(texts::charset_caption));
        lblCharSet2->setText(outcome.charset_text);
        lblTamanho->setText(to_qstring(texts::size_caption));
        lblTamanho2->setText(outcome.size_text);
        lblTotalLinhas->setText(to_qstring(texts::count_caption));
        lblTotalLinhas2->setText(outcome.count_text);
        GroupBox11->show();
        setWindowTitle(outcome.window_caption);
        cmdExaminar->setEnabled(true);
        application_title_text = outcome.application_title;
        setWindowIconText(application_title_text);
        // The panel starts over for each file, so notices of earlier files do not pile up.
        nothing_detected_panel->setPalette(QPalette());
        nothing_detected_panel->setText(to_qstring(texts::nothing_detected_notice));
        if (settings.show_translator_origin_on_open)
            show_translator_origin(workflow_.subtitle().subtitle_file_path);
        if (!outcome.notice.isEmpty())
            nothing_detected_panel->setText(nothing_detected_panel->text() + QLatin1Char('\n')
                                            + outcome.notice);
    } else if (outcome.kind == OpenOutcome::Kind::Refused && workflow_.subtitle().empty()) {
        // A refusal that emptied the loaded subtitle: the window shows it so.
        limpar_legendas_menu(0);
        limpar_tudo();
    }
    if (!workflow_.subtitle().other_errors_report.isEmpty())
        lblOutrosErros->show();
}

void TfrmPrincipal::show_translator_origin(const QString &file)
{
    error_database.mode = flags().mode();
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
        ui_services.show_status(to_qstring(texts::status_drop_refused_running));
        return;
    }
    if (!pergunta_legenda_alterada_avancar(QString()))
        return;
    deferred_drop_file.clear();
    const QStringList files = files_to_open_from_drop(names);
    for (const QString &file : files)
        if (QLatin1Char('.') + QFileInfo(file).suffix().toLower() == to_qstring(subtitle_texts::rar_extension_with_dot))
            deferred_drop_file = file;
    for (const QString &file : files)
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

QString TfrmPrincipal::editor_stored_text() const
{
    return EditorAdapter::read_back_to_stored(editor->text());
}

void TfrmPrincipal::refresh_subtitle_item(int number)
{
    if (QTreeWidgetItem *item = lvEditorLegendas->topLevelItem(number - 1))
        item->setText(3, workflow_.subtitle().subtitle_texts.value(number - 1));
}

void TfrmPrincipal::guardar_alteracoes2()
{
    // A detached editor holds no subtitle's text: nothing of it is written anywhere.
    if (workflow_.store_editor_text(editor_stored_text()))
        refresh_subtitle_item(workflow_.shown_number());
}

bool TfrmPrincipal::btnGuardarClick()
{
    // The worker reads the lists while it runs: they are not written to until it has ended.
    if (analysis_running()) {
        ui_services.show_status(to_qstring(texts::status_save_refused_running));
        return false;
    }
    if (workflow_.subtitle().empty())
        return false;
    guardar_alteracoes2();
    // A subtitle from an archive lives in the temporary folder, which goes when the program
    // ends: it is saved where the user finds it, and stays there for later saves.
    const QString target = workflow_.must_move() ? save_path_for_archive_copy() : QString();
    BackupOptions backup;
    backup.enabled = settings.backup_enabled;
    backup.in_subtitle_folder = settings.backup_in_subtitle_folder;
    backup.in_other_folder = settings.backup_in_other_folder;
    backup.folder = settings.backup_folder;
    const CorrectionWorkflow::SaveResult outcome = workflow_.save(target, backup);
    switch (outcome.kind) {
    case CorrectionWorkflow::SaveKind::Cancelled:
        ui_services.show_status(to_qstring(texts::status_save_cancelled));
        return false;
    case CorrectionWorkflow::SaveKind::InTemporaryFolder:
        ui_services.show_status(to_qstring(texts::status_save_in_temporary_refused));
        return false;
    case CorrectionWorkflow::SaveKind::Failed:
        return false;
    case CorrectionWorkflow::SaveKind::Saved:
        break;
    }
    guardado_mgs();
    const QString path = QDir::toNativeSeparators(workflow_.subtitle().subtitle_file_path);
    if (outcome.moved) {
        const QString name = QFileInfo(workflow_.subtitle().subtitle_file_path).fileName();
        setWindowTitle(to_qstring(subtitle_texts::window_caption_prefix) + name);
        form_title(name);
    }
    ui_services.show_status(outcome.backup_path.isEmpty()
                                ? to_qstring(texts::status_saved_to).arg(path)
                                : to_qstring(texts::status_saved_with_backup)
                                      .arg(path, QDir::toNativeSeparators(outcome.backup_path)));
    return true;
}

QString TfrmPrincipal::save_path_for_archive_copy()
{
    const CorrectionWorkflow::SavePlace place = workflow_.save_place();
    if (!place.ask)
        return place.path;
    return choose_save_path ? choose_save_path(place.path) : choose_subtitle_save_path(this, place.path);
}

// ---------------------------------------------------------------------------------------------
// Modified state, the question before losing edits, reset

void TfrmPrincipal::para_guardar_mgs()
{
    btnGuardar->setText(to_qstring(texts::guardar_to_save_caption));
    btnGuardar->setEnabled(true);
    workflow_.mark_modified();
}

void TfrmPrincipal::guardado_mgs()
{
    workflow_.mark_saved();
    update_save_button();
}

void TfrmPrincipal::update_save_button()
{
    // Something to save: a marked edit, or text typed in the editor that its subtitle does
    // not hold yet.
    const bool something = !workflow_.subtitle().empty()
                           && (workflow_.modified() || workflow_.typed_unsaved(editor_stored_text()));
    btnGuardar->setEnabled(something);
    btnGuardar->setText(to_qstring(something ? texts::guardar_to_save_caption : texts::guardar_saved_caption));
}

bool TfrmPrincipal::pergunta_legenda_alterada_avancar(const QString &msg)
{
    // An edit still in the editor counts as an edit of the subtitle.
    commit_editor_text();
    if (!settings.ask_to_save_on_close || !workflow_.modified())
        return true;
    const QString question = msg == to_qstring(texts::lose_edits_selector)
                                 ? to_qstring(texts::lose_edits_question)
                                 : to_qstring(texts::lose_edits_drop_question);
    switch (ui().ask(question, to_qstring(texts::lose_edits_caption), true)) {
    case UiServices::Answer::Yes:
        // Go on only once the edits are written; a cancelled or failed save keeps everything.
        return btnGuardarClick();
    case UiServices::Answer::No:
        return true; // the edits are given up
    case UiServices::Answer::Cancel:
        break;
    }
    return false;
}

void TfrmPrincipal::clear_suggestion_box()
{
    set_hint(lstsugestoes, QString());
    lstsugestoes->clear();
    lblSugestao3->clear();
    btnCorrigir->setEnabled(false);
    set_ignore_buttons_enabled(false);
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
    workflow_.forget_editor();
    // The list it worked on is gone.
    cmbautocorrigir->setEnabled(false);
    guardado_mgs();
    btnPlay->show();
    flags().stop_analysis_requested = false;
    lblOutrosErros->hide();
}

} // namespace corvelo
