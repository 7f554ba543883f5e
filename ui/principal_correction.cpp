// The correction workflow of the main window: correcting, ignoring, automatic corrections
// and moving between errors.

#include "ui/principal.h"

#include "analysis/recheck.h"
#include "database/context_phrases.h"
#include "database/database_texts.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "ui/correction_steps.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace corvelo {

using namespace window_parts;

namespace {

// A missing item and text that is not a number both give 0: a column holding "12" gives 12, an
// empty one gives 0.
int item_number(QTreeWidgetItem *item, int column)
{
    return item ? item->text(column).toInt() : 0;
}

// Row `row` becomes the only selected row (none for a row that does not exist), without
// moving the view.
void select_only(QTreeWidget *list, int row)
{
    // The selection is cleared first, so that only one row is selected afterwards, and a row index
    // of -1 or past the end leaves nothing selected.
    list->clearSelection();
    if (QTreeWidgetItem *item = list->topLevelItem(row)) {
        item->setSelected(true);
        // NoUpdate makes the item current without touching the selection model, so the selection
        // just set is kept as it is.
        list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
}

} // namespace

// Wires the correction controls of the window. Each of the three buttons gets its own one-action
// context menu, and the editor's key, mouse and wheel signals are routed to the window's handlers.
void TfrmPrincipal::install_correction_workflow()
{
    auto *steps = new WindowCorrectionSteps(this);
    correction_steps = steps;
    // The steps live as long as the window.
    connect(this, &QObject::destroyed, [steps] { delete steps; });

    connect(btnCorrigir, &QPushButton::clicked, this, &TfrmPrincipal::btnCorrigirClick);
    // The clicked item is not passed on; btnCorrigirClick reads the list's current item instead.
    connect(lstsugestoes, &QListWidget::itemDoubleClicked, this,
            [this] { lstsugestoesDblClick(); });
    connect(btnIgnorar, &QPushButton::clicked, this, &TfrmPrincipal::btnIgnorarClick);
    connect(btnIgnorarSempre, &QPushButton::clicked, this, &TfrmPrincipal::btnIgnorarSempreClick);
    connect(cmbErro_proximo, &QPushButton::clicked, this, &TfrmPrincipal::cmbErro_proximoClick);
    connect(cmbErro_anterior, &QPushButton::clicked, this, &TfrmPrincipal::cmbErro_anteriorClick);
    connect(cmbautocorrigir, &QPushButton::clicked, this, &TfrmPrincipal::cmbautocorrigirClick);

    // With this policy a right-click emits customContextMenuRequested with a point local to the
    // button, and the lambda maps it to screen coordinates for the popup; the same pattern is
    // repeated for the other two buttons.
    btnCorrigir->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_corrigir = new QMenu(this);
    Corrigesempreesteerronalegenda1 = popup_corrigir->addAction(to_qstring(texts::corrige_sempre_item));
    Corrigesempreesteerronalegenda1->setObjectName(QStringLiteral("Corrigesempreesteerronalegenda1"));
    connect(Corrigesempreesteerronalegenda1, &QAction::triggered, this,
            &TfrmPrincipal::remember_auto_correction);
    connect(btnCorrigir, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        popup_corrigir->popup(btnCorrigir->mapToGlobal(p));
    });

    btnIgnorar->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_ignorar = new QMenu(this);
    Ignorartodos1 = popup_ignorar->addAction(to_qstring(texts::ignorar_este_erro_item));
    Ignorartodos1->setObjectName(QStringLiteral("Ignorartodos1"));
    connect(Ignorartodos1, &QAction::triggered, this, &TfrmPrincipal::ignore_word_in_subtitle);
    connect(btnIgnorar, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        popup_ignorar->popup(btnIgnorar->mapToGlobal(p));
    });

    btnIgnorarSempre->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_ignorar_sempre = new QMenu(this);
    Ocultar1 = popup_ignorar_sempre->addAction(to_qstring(texts::ocultar_item));
    Ocultar1->setObjectName(QStringLiteral("Ocultar1"));
    connect(Ocultar1, &QAction::triggered, this, &TfrmPrincipal::hide_ignore_always_button);
    connect(btnIgnorarSempre, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popup_ignorar_sempre->popup(btnIgnorarSempre->mapToGlobal(p)); });

    connect(editor, &EditorAdapter::key_pressed, this, [this] { editor_key_pressed(); });
    connect(editor, &EditorAdapter::mouse_released, this, &TfrmPrincipal::editor_mouse_released);
    connect(editor, &EditorAdapter::wheel_down, this, &TfrmPrincipal::editor_wheel_down);
    connect(editor, &EditorAdapter::wheel_up, this, &TfrmPrincipal::editor_wheel_up);
    // Typed text is something to save before any move marks it.
    connect(TntRichEdit1, &QTextEdit::textChanged, this, &TfrmPrincipal::update_save_button);
}

// The auto-correction file is looked for in the program folder. A load failure only shows the
// reason the workflow gives back, and the window carries on.
void TfrmPrincipal::load_auto_corrections()
{
    const QString file =
        QDir(program_folder()).filePath(to_qstring(texts::auto_correction_file_name));
    QString why;
    if (!workflow_.load_auto_corrections(file, &why))
        ui().show_message(why);
}

// ---------------------------------------------------------------------------------------------
// The suggestion box

void TfrmPrincipal::show_no_suggestion_notice()
{
    // The list is disabled and holds only the notice row. btnCorrigirClick refuses a disabled
    // list, so the notice can never be applied, while the ignore buttons stay usable.
    lstsugestoes->setEnabled(false);
    lstsugestoes->clear();
    lstsugestoes->addItem(to_qstring(texts::no_suggestion_notice));
    lstsugestoes->setCurrentRow(0);
    cmbautocorrigir->setEnabled(false);
    lblSugestao3->clear();
    btnCorrigir->setEnabled(false);
    set_ignore_buttons_enabled(true);
}

void TfrmPrincipal::enable_suggestion_box()
{
    lstsugestoes->setEnabled(true);
    cmbautocorrigir->setEnabled(true);
    set_ignore_buttons_enabled(true);
    btnCorrigir->setEnabled(true);
}

void TfrmPrincipal::show_btn_remove_space()
{
    // Mode 1 makes the next Corrigir click collapse repeated spaces in the editor instead of
    // applying a suggestion; that click resets the mode to 0.
    correction_mode_ = 1;
}

// ---------------------------------------------------------------------------------------------
// Correcting

void TfrmPrincipal::btnCorrigirClick()
{
    // Runs before the checks below, so it happens even when nothing ends up corrected.
    para_guardar_mgs();
    // The editor shows another subtitle (chosen in the subtitle list): the error's place is
    // not in it, and nothing there is replaced.
    if (!workflow_.error_in_editor())
        return;
    if (correction_mode_ == 1) {
        CorrigeEspacosEmBranco();
        correction_mode_ = 0;
        lstsugestoes->clear();
        return;
    }
    // The no-suggestion notice is never applied as a correction.
    QListWidgetItem *item = lstsugestoes->currentItem();
    // A current item alone is not enough: it must also be selected, and the list must be enabled.
    if (!item || !item->isSelected() || !lstsugestoes->isEnabled())
        return;
    // The marker is non-empty only while a double-click is being handled, so that is the only case
    // in which apply_suggestion_to_editor may advance.
    apply_suggestion_to_editor(item->text(), suggestion_dblclick_marker_);
}

void TfrmPrincipal::lstsugestoesDblClick()
{
    // The marker is set only for the length of this call and cleared afterwards, so a later plain
    // button click sees it empty.
    suggestion_dblclick_marker_ = to_qstring(texts::suggestion_dblclick_marker);
    btnCorrigirClick();
    suggestion_dblclick_marker_.clear();
}

void TfrmPrincipal::apply_suggestion_to_editor(const QString &suggestion, const QString &marker)
{
    QString s = suggestion;
    // This special suggestion is matched case-insensitively and replaces the error's span with
    // nothing, which deletes the selected text.
    if (s.compare(to_qstring(texts::remove_spaces_between_numbers_suggestion), Qt::CaseInsensitive) == 0)
        s.clear();
    // The flag is true only while the editor is being changed below.
    selecting_error_word_ = true;
    // The whole text is first reset to black; then only the error's span, starting at
    // error_sel_start_ with length error_word_length_, gets the blue format before it is replaced.
    editor->set_whole_format(Qt::black, false);
    editor->set_selection(error_sel_start_, error_word_length_);
    editor->set_selection_format(Qt::blue, true);
    editor->replace_selection(s);
    selecting_error_word_ = false;
    // Once the editor has changed, the row of the corrected error leaves the list, and the
    // controls stay disabled until another error is shown.
    remover_palavra_dos_erros();
    btnCorrigir->setEnabled(false);
    lstsugestoes->setEnabled(false);
    set_ignore_buttons_enabled(false);
    // Example: with correct_and_advance on, a double-click on a suggestion corrects it and moves
    // to the next error, whereas the Corrigir button only corrects.
    if (settings.correct_and_advance && !marker.isEmpty())
        Avanca_Recua(1);
}

void TfrmPrincipal::CorrigeEspacosEmBranco()
{
    QString t = editor->text();
    // QString::replace does not overlap matches, so each pass roughly halves a run of spaces: 5
    // spaces become 3, then 2, then 1. Five passes bring any run of up to 32 spaces down to one.
    // The text is written back and read again on each pass, so every pass works on what the editor
    // actually holds.
    for (int pass = 0; pass < 5; ++pass) {
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
        editor->set_text(t);
        t = editor->text();
    }
    editor->set_whole_format(Qt::black, false);
    correction_mode_ = 0;
    remover_palavra_dos_erros();
    btnCorrigir->setEnabled(false);
    lstsugestoes->setEnabled(false);
    set_ignore_buttons_enabled(false);
}

void TfrmPrincipal::remove_error_row(int i)
{
    // An index outside the list is ignored, and the tree item and the workflow's row are removed
    // together so that their indexes stay aligned.
    if (i < 0 || i >= lvErros->topLevelItemCount())
        return;
    delete lvErros->takeTopLevelItem(i);
    workflow_.remove_row(i);
}

// Matches rows on line, position and message (columns 0 to 2) against the workflow's shown error.
// It tries the selected row first, then scans from the top for the first match, and returns -1
// when no row matches.
int TfrmPrincipal::shown_error_row() const
{
    // A single click only selects: the selected row may be another error than the one shown.
    auto is_current = [this](int i) {
        QTreeWidgetItem *item = lvErros->topLevelItem(i);
        return item && item->text(0) == workflow_.shown_error().linha
               && item->text(1) == workflow_.shown_error().posicao
               && item->text(2) == workflow_.shown_error().mensagem_erro;
    };
    // With no selection this is -1, topLevelItem returns null, and is_current is false.
    const int selected = selected_error_row();
    if (is_current(selected))
        return selected;
    for (int i = 0; i < lvErros->topLevelItemCount(); ++i)
        if (is_current(i))
            return i;
    return -1;
}

void TfrmPrincipal::set_ignore_buttons_enabled(bool enabled)
{
    btnIgnorar->setEnabled(enabled);
    btnIgnorarSempre->setEnabled(enabled);
}

void TfrmPrincipal::remover_palavra_dos_erros()
{
    // The row of the error corrected. Already gone (ignored as a word): no other row is taken
    // for it.
    const int p = shown_error_row();
    if (p < 0)
        return;
    // remove_error_row also updates the workflow's rows, not just the tree.
    if (lvErros->topLevelItemCount() > 0)
        remove_error_row(p);
    // The row before takes the selection (none when the first row went).
    select_only(lvErros, p - 1);
    // An emptied list is also cleared in the workflow, so its listed rows do not outlive the tree.
    if (lvErros->topLevelItemCount() == 0) {
        lvErros->clear();
        workflow_.clear_listed_rows();
    }
}

// Pairs the word in column 3 of the selected row (not the shown row) with the selected suggestion.
// Without a usable suggestion it shows a message; without a selected row it does nothing.
void TfrmPrincipal::remember_auto_correction()
{
    QListWidgetItem *item = lstsugestoes->currentItem();
    if (!item || !item->isSelected() || !lstsugestoes->isEnabled()) {
        ui().show_message(to_qstring(texts::corrige_sempre_no_selection));
        return;
    }
    const int row = selected_error_row();
    if (row < 0)
        return;
    workflow_.remember_auto_correction(lvErros->topLevelItem(row)->text(3), item->text());
}

void TfrmPrincipal::cmbautocorrigirClick()
{
    // Moves to the next error before the loop, so the loop starts from a freshly shown error.
    cmbErro_proximoClick();
    const QString excluded1 = to_qstring(texts::autocorrect_excluded_kind_text_1);
    const QString excluded2 = to_qstring(texts::autocorrect_excluded_kind_text_2);
    // Every pass corrects a row or moves on; the bound only guards against a list that the
    // re-checks keep refilling.
    int budget = 4 * lvErros->topLevelItemCount() + 8;
    while (budget-- > 0) {
        int l0 = -1, p0 = -1;
        bool skip = false;
        // With no row selected the item is null, l0 and p0 stay -1, and no row is skipped.
        if (QTreeWidgetItem *item = lvErros->topLevelItem(selected_error_row())) {
            l0 = item_number(item, 0);
            p0 = item_number(item, 1);
            // Rows whose message contains either excluded text are never corrected automatically,
            // only passed over.
            skip = item->text(2).contains(excluded1) || item->text(2).contains(excluded2);
        }
        // A correction is applied only when exactly one suggestion is listed and the list is
        // enabled, which the no-suggestion notice never is.
        if (!skip && lstsugestoes->isEnabled() && lstsugestoes->count() == 1)
            btnCorrigirClick();
        cmbErro_proximoClick();
        QTreeWidgetItem *now = lvErros->topLevelItem(selected_error_row());
        if (!now)
            return;
        // If the move left the selection on the same line and position, there was nothing further
        // to move to, and the loop ends.
        if (item_number(now, 0) == l0 && item_number(now, 1) == p0)
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// Ignoring

void TfrmPrincipal::btnIgnorarClick()
{
    // The error shown is the one ignored, whichever row is selected.
    const int row = shown_error_row();
    if (row < 0)
        return;
    select_only(lvErros, row);
    QString why;
    // The ignore is stored through the workflow, which fills `why` on failure.
    if (!workflow_.ignore_error(row, &why)) {
        // Not stored: the error stays listed, so that it is not taken for ignored.
        ui().show_message(to_qstring(texts::ignore_store_failed).arg(why));
        return;
    }
    delete lvErros->takeTopLevelItem(row);
    // The row that moved into the removed place is selected, or the new last row: removing row 4
    // of 5 leaves 4 rows, and qMin(4, 3) selects row 3. An emptied list gives -1, which selects
    // nothing.
    select_only(lvErros, qMin(row, lvErros->topLevelItemCount() - 1));
    ListaErros();
}

void TfrmPrincipal::ignore_word_in_subtitle()
{
    const int old = shown_error_row();
    if (old < 0)
        return;
    select_only(lvErros, old);
    // Column 3 is the word. The workflow returns the indexes of the rows it drops for that word,
    // and each of them is deleted from the tree.
    const QString word = lvErros->topLevelItem(old)->text(3);
    for (int i : workflow_.ignore_word(word))
        delete lvErros->takeTopLevelItem(i);
    select_row_before_removed(old);
}

void TfrmPrincipal::select_row_before_removed(int old)
{
    // Example: old 5 with 3 rows left selects row 2, the last one; old 2 with 6 rows left selects
    // row 1; old 0 selects nothing.
    const int n = lvErros->topLevelItemCount();
    select_only(lvErros, old >= n ? n - 1 : old - 1);
}

void TfrmPrincipal::btnIgnorarSempreClick()
{
    const int row = shown_error_row();
    if (row < 0)
        return;
    QString why;
    // The word is stored through a static workflow call; only when that succeeds is it removed
    // from this subtitle's list and the next error shown.
    if (!CorrectionWorkflow::ignore_word_always(lvErros->topLevelItem(row)->text(3), &why)) {
        ui().show_message(to_qstring(texts::ignored_word_store_failed).arg(why));
        return;
    }
    ignore_word_in_subtitle();
    cmbErro_proximoClick();
}

void TfrmPrincipal::hide_ignore_always_button()
{
    btnIgnorarSempre->hide();
}

// ---------------------------------------------------------------------------------------------
// Moving between errors

void TfrmPrincipal::cmbErro_proximoClick()
{
    Avanca_Recua(1);
}

void TfrmPrincipal::cmbErro_anteriorClick()
{
    Avanca_Recua(-1);
}

// accao 1 moves forward, and any other value moves backward.
void TfrmPrincipal::Avanca_Recua(int accao)
{
    // The worker reads the subtitle lists and the rows while it runs.
    if (analysis_running()) {
        ui().show_status(to_qstring(texts::status_move_refused_running));
        return;
    }
    // With no subtitle texts loaded there is nothing to move through.
    if (workflow_.subtitle().subtitle_texts.isEmpty())
        return;
    // 0 when no error is shown or its line is not a number; the check below then never replaces P.
    const int handled_line = workflow_.shown_error().linha.toInt();
    // The reference position stays 0 when nothing is selected.
    int P = 0;
    if (QTreeWidgetItem *item = lvErros->topLevelItem(selected_error_row())) {
        P = item_number(item, 1);
        // After a correction the selected row may lie in an earlier subtitle: the position of
        // the error just handled is the reference then.
        if (handled_line > 0 && item_number(item, 0) != handled_line)
            P = workflow_.shown_error().posicao.toInt();
    }

    // The editor text is committed and re-checked before moving, so the search runs on a list that
    // already reflects the edits.
    commit_editor_text();
    recheck_shown_subtitle();

    // The line is read after the re-check, from the error the workflow shows at that point.
    const int L = workflow_.shown_error().linha.toInt();
    if (accao == 1)
        MarcarFocusAvancar(L, P);
    else
        MarcarFocusRecuar(L, P);
    ListaErros();
}

bool TfrmPrincipal::commit_editor_text()
{
    // Nothing is committed while the analysis runs or when write_back turns the text down; the
    // subtitle item and the save state are refreshed only on success.
    if (analysis_running() || !workflow_.write_back(editor_stored_text()))
        return false;
    refresh_subtitle_item(workflow_.shown_number());
    para_guardar_mgs();
    return true;
}

void TfrmPrincipal::recheck_shown_subtitle()
{
    // The selected row, to be selected again once the list has been refilled.
    const int selected = selected_error_row();
    // The row's value is captured before the re-check, because the refilled list may put it at
    // another index; an out-of-range selection gives an empty row that matches nothing.
    const Tlinhas_erro selected_row =
        selected >= 0 && selected < workflow_.rows().rows.size() ? workflow_.rows().rows.at(selected) : Tlinhas_erro{};
    workflow_.recheck(editor_stored_text(), &error_database,
                      options.snapshot(settings.ignore_curly_tags, settings.ignore_angle_tags));
    // The subtitle item is refreshed only while the editor is attached to a subtitle.
    if (workflow_.editor_attached())
        refresh_subtitle_item(workflow_.shown_number());
    rebuild_error_list();
    if (selected >= 0)
        reselect_error_row(selected_row);
}

void TfrmPrincipal::leave_shown_subtitle()
{
    // Does nothing without an attached editor, during analysis or with an empty subtitle;
    // otherwise it always commits, but re-checks only when the workflow says the stored text needs
    // it.
    if (!workflow_.editor_attached() || analysis_running() || workflow_.subtitle().empty())
        return;
    commit_editor_text();
    if (workflow_.needs_recheck(editor_stored_text()))
        recheck_shown_subtitle();
}

void TfrmPrincipal::reselect_error_row(const Tlinhas_erro &before)
{
    // The same row: unchanged, or re-located in its subtitle (same message and word). A row
    // that the re-check removed leaves nothing selected.
    int found = -1;
    for (int i = 0; i < workflow_.rows().rows.size(); ++i) {
        const Tlinhas_erro &r = workflow_.rows().rows.at(i);
        if (r.linha != before.linha || r.mensagem_erro != before.mensagem_erro
            || r.palavra_erro != before.palavra_erro)
            continue;
        // An exact position wins at once; otherwise the first row with the same line, message and
        // word is kept. Example: before at position 10 with matches at 12 and 10 gives 10; with
        // matches only at 12 and 15 it gives 12.
        if (r.posicao == before.posicao) {
            found = i;
            break;
        }
        if (found < 0)
            found = i;
    }
    select_only(lvErros, found);
}

void TfrmPrincipal::MarcarFocusAvancar(int linha, int posicao)
{
    const bool updates = lvErros->updatesEnabled();
    // Repaints are held during the scan, and the earlier state is restored afterwards rather than
    // forced back on.
    lvErros->setUpdatesEnabled(false);
    for (int i = 0; i < lvErros->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvErros->topLevelItem(i);
        const int l = item_number(item, 0);
        if ((l == linha && item_number(item, 1) > posicao) || l > linha) {
            select_only(lvErros, i);
            break;
        }
    }
    lvErros->setUpdatesEnabled(updates);
}

void TfrmPrincipal::MarcarFocusRecuar(int linha, int posicao)
{
    const bool updates = lvErros->updatesEnabled();
    lvErros->setUpdatesEnabled(false);
    bool found = false;
    // The scan runs from the end, so it picks the last row before (linha, posicao) in list order.
    for (int i = lvErros->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = lvErros->topLevelItem(i);
        const int l = item_number(item, 0);
        if ((l == linha && item_number(item, 1) < posicao) || l < linha) {
            select_only(lvErros, i);
            found = true;
            break;
        }
    }
    // Example: moving back from the first error with nothing selected selects row 0, so a row is
    // still selected afterwards.
    if (!found && selected_error_row() < 0)
        select_only(lvErros, 0);
    lvErros->setUpdatesEnabled(updates);
}

} // namespace corvelo
