// The main window's two lists: the error list and showing its errors in the editor; the
// subtitle list, moving in it and deleting subtitles.

#include "ui/principal.h"
#include "foundation/fixed_text.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"

#include "widgets/program_flags.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace corvelo {

using namespace window_parts;

namespace {

// One row of lvErros; the message and the word also as tooltips, for a column cut short.
QTreeWidgetItem *error_item(const Tlinhas_erro &row)
{
    auto *item = new QTreeWidgetItem(
        QStringList{row.linha, row.posicao, row.mensagem_erro, row.palavra_erro, row.sugestao});
    item->setToolTip(2, row.mensagem_erro);
    item->setToolTip(3, row.palavra_erro);
    return item;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The error list and showing an error

int TfrmPrincipal::selected_error_row() const
{
    const QList<QTreeWidgetItem *> sel = lvErros->selectedItems();
    return sel.isEmpty() ? -1 : lvErros->indexOfTopLevelItem(sel.first());
}

void TfrmPrincipal::append_error_item(const Tlinhas_erro &row)
{
    lvErros->addTopLevelItem(error_item(row));
}

void TfrmPrincipal::rebuild_error_list(bool fit_columns)
{
    const bool updates = lvErros->updatesEnabled();
    lvErros->setUpdatesEnabled(false);
    lvErros->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(workflow_.rows().rows.size());
    for (const Tlinhas_erro &row : std::as_const(workflow_.rows().rows))
        items << error_item(row);
    lvErros->addTopLevelItems(items);
    if (fit_columns)
        fit_error_list_columns();
    lvErros->setUpdatesEnabled(updates);
}

void TfrmPrincipal::fit_error_list_columns()
{
    const int n = lvErros->columnCount();
    int total = 0;
    for (int c = 0; c < n; ++c) {
        lvErros->resizeColumnToContents(c);
        total += lvErros->columnWidth(c);
    }
    // Too wide for the list: "Tipo de Erro", then "Erro", give up width down to their headers,
    // so that the suggestions stay whole; the cells cut short show their text as a tooltip.
    int excess = total - lvErros->viewport()->width();
    const QFontMetrics fm = lvErros->header()->fontMetrics();
    for (int c : {2, 3}) {
        if (excess <= 0 || c >= n)
            break;
        const int least = fm.horizontalAdvance(lvErros->headerItem()->text(c)) + 24;
        const int give = qMin(excess, lvErros->columnWidth(c) - least);
        if (give > 0) {
            lvErros->setColumnWidth(c, lvErros->columnWidth(c) - give);
            excess -= give;
        }
    }
}

void TfrmPrincipal::ListaErros()
{
    if (selected_error_row() < 0)
        return;
    // The subtitle shown is left: its edit goes into the lists first, and its rows follow it
    // (the re-check keeps the chosen row selected).
    leave_shown_subtitle();
    if (selected_error_row() < 0)
        return;
    abrir_editor_legendas();
}

void TfrmPrincipal::abrir_editor_legendas()
{
    current_error_index_ = selected_error_row();
    ir_para_erro_anterior_ou_proximo(1);
    editor->set_focus();
}

void TfrmPrincipal::ler_erros_linha(int iPosicao)
{
    QTreeWidgetItem *item = lvErros->topLevelItem(iPosicao);
    if (!item)
        return;
    Tlinhas_erro e = workflow_.shown_error();
    e.linha = item->text(0);
    e.posicao = item->text(1);
    e.mensagem_erro = item->text(2);
    e.palavra_erro.clear();
    e.sugestao.clear();
    if (e.mensagem_erro != to_qstring(texts::more_than_two_lines_message) && !e.mensagem_erro.isEmpty()) {
        e.palavra_erro = item->text(3);
        e.sugestao = item->text(4);
    }
    workflow_.show_error(e);
}

void TfrmPrincipal::ir_para_erro_anterior_ou_proximo(int)
{
    if (lvErros->topLevelItemCount() == 0)
        return;
    if (correction_steps)
        correction_steps->hide_btn_remove_space();

    QTreeWidgetItem *item = lvErros->topLevelItem(current_error_index_);
    lvErros->clearSelection();
    if (item)
        item->setSelected(true);
    if (selected_error_row() < 0)
        lvErros->topLevelItem(0)->setSelected(true);
    const int row = selected_error_row();
    lvErros->setCurrentItem(lvErros->topLevelItem(row));

    set_hint(lstsugestoes, QString());
    if (correction_steps)
        correction_steps->informacoes_erro(row);
    else
        ler_erros_linha(row);

    bool ok = false;
    const int L = workflow_.shown_error().linha.toInt(&ok);
    editor->clear();
    // A row that points past the subtitle list (after subtitles were deleted) shows nothing.
    if (!ok || L < 1 || L > lvEditorLegendas->topLevelItemCount()) {
        workflow_.detach_editor();
        select_and_scroll_list_row(lvErros, row);
        return;
    }
    const QString stored = lvEditorLegendas->topLevelItem(L - 1)->text(3);
    const int posicao = workflow_.shown_error().posicao.toInt();

    workflow_.set_shown_number(L);
    select_and_scroll_list_row(lvEditorLegendas, L - 1);
    select_and_scroll_list_row(lvErros, row);

    editor->set_stored_text(stored);
    workflow_.show_subtitle(L, stored);

    selecting_error_word_ = true;
    error_text_offset_ = EditorAdapter::text_offset_of(stored, posicao);
    error_sel_start_ = EditorAdapter::selection_start_of(posicao);
    error_word_length_ = int(workflow_.shown_error().palavra_erro.size());
    editor->set_selection(error_sel_start_, error_word_length_);
    if (error_word_length_ > 0)
        editor->set_selection_format(Qt::red, true);

    lblSugestao3->clear();

    const QString word = editor->text().mid(error_text_offset_, error_word_length_);
    selecting_error_word_ = false;

    if (correction_steps) {
        correction_steps->prepare_suggestions_for_error(word, L - 1, posicao, stored);
        correction_steps->auto_corrigir(word);
    }
    if (flags().advanced_mode && options.box(OptionBox::chkDicionario))
        open_word_in_dictionary_tool(workflow_.shown_error().palavra_erro);
}

void TfrmPrincipal::select_and_scroll_list_row(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    if (!item)
        return;
    list->clearSelection();
    item->setSelected(true);
    list->setCurrentItem(item);
    // The row about 60 pixels below the top; the lists scroll by whole rows.
    const int row_height = qMax(1, list->visualItemRect(item).height());
    list->verticalScrollBar()->setValue(qMax(0, row - 60 / row_height));
}

void TfrmPrincipal::mostrar_lista_erros()
{
    cmbErro_proximo->setEnabled(true);
    cmbErro_anterior->setEnabled(true);
    cmbautocorrigir->setEnabled(true);
    nothing_detected_panel->hide();
}

void TfrmPrincipal::esconder_lista_erros()
{
    lvErros->hide();
    nothing_detected_panel->show();
    nothing_detected_panel->raise();
}

void TfrmPrincipal::remember_selected_error(int row)
{
    QTreeWidgetItem *item = row < 0 ? nullptr : lvErros->topLevelItem(row);
    if (!item)
        return;
    remembered_error_key_ = item->text(0) + QLatin1Char('-') + item->text(1);
}

void TfrmPrincipal::restore_selected_error()
{
    const QStringList parts = remembered_error_key_.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return;
    bool ok1 = false, ok2 = false;
    const int L = parts.at(0).toInt(&ok1);
    const int P = parts.at(1).toInt(&ok2);
    if (!ok1 || !ok2)
        return;
    int candidate = -1;
    for (int i = 0; i < lvErros->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvErros->topLevelItem(i);
        const int line = item->text(0).toInt();
        const int pos = item->text(1).toInt();
        if (line > L)
            break;
        candidate = i;
        if (line == L && pos <= P)
            break;
    }
    if (candidate < 0)
        return;
    lvErros->clearSelection();
    lvErros->topLevelItem(candidate)->setSelected(true);
    lvErros->setCurrentItem(lvErros->topLevelItem(candidate));
    ListaErros();
}

// ---------------------------------------------------------------------------------------------
// The subtitle list

int TfrmPrincipal::selected_subtitle_row() const
{
    const QList<QTreeWidgetItem *> sel = lvEditorLegendas->selectedItems();
    return sel.isEmpty() ? -1 : lvEditorLegendas->indexOfTopLevelItem(sel.first());
}

void TfrmPrincipal::add_list_view_row(QTreeWidget *list, const QString &caption, const QString &a,
                                      const QString &b, const QString &c)
{
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{caption, a, b, c}));
}

void TfrmPrincipal::fill_subtitle_list()
{
    lvEditorLegendas->setUpdatesEnabled(false);
    lvEditorLegendas->clear();
    QList<QTreeWidgetItem *> items;
    const int n = workflow_.subtitle().count();
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString caption = i < workflow_.subtitle().row_captions.size() ? workflow_.subtitle().row_captions.at(i)
                                                                 : QString::number(i + 1);
        items << new QTreeWidgetItem(QStringList{caption, workflow_.subtitle().subtitle_start_times.value(i),
                                                 workflow_.subtitle().subtitle_end_times.value(i),
                                                 workflow_.subtitle().subtitle_texts.at(i)});
    }
    lvEditorLegendas->addTopLevelItems(items);
    lvEditorLegendas->setUpdatesEnabled(true);
    // A new file starts at its first subtitle, whatever the list showed before.
    lvEditorLegendas->scrollToTop();
}

void TfrmPrincipal::ajudar_numeros_with()
{
    for (int c = 0; c < lvEditorLegendas->columnCount(); ++c)
        lvEditorLegendas->resizeColumnToContents(c);
}

void TfrmPrincipal::linha_ir_para(int direccao)
{
    int row = selected_subtitle_row();
    if (row < 0)
        return;
    editor->set_selection_format(Qt::black, false);
    // A subtitle loaded without an error: no suggestion applies to it.
    clear_suggestion_box();
    if (direccao == 2 && row > 0)
        --row;
    else if (direccao == 1 && row + 1 < lvEditorLegendas->topLevelItemCount())
        ++row;
    QTreeWidgetItem *item = lvEditorLegendas->topLevelItem(row);
    lvEditorLegendas->clearSelection();
    item->setSelected(true);
    lvEditorLegendas->setCurrentItem(item);
    workflow_.set_shown_number(row + 1);
    editor->clear();
    editor->set_stored_text(item->text(3));
    workflow_.show_subtitle(row + 1, item->text(3));
}

void TfrmPrincipal::lvEditorLegendasClick()
{
    if (selected_subtitle_row() >= 0) {
        leave_shown_subtitle();
        linha_ir_para(0);
    }
    editor->set_focus();
}

void TfrmPrincipal::delete_selected_subtitles()
{
    // The analysis reads the subtitle lists while it runs: they must not change under it.
    if (analysis_running()) {
        ui_services.show_status(to_qstring(texts::status_delete_refused_running));
        return;
    }
    if (lvEditorLegendas->topLevelItemCount() < 2)
        return;
    // The edit of the subtitle shown goes into the lists while the numbers still hold.
    leave_shown_subtitle();
    const QList<QTreeWidgetItem *> selected_before = lvEditorLegendas->selectedItems();
    // The rows to delete are read before any goes: taking a row moves the view's selection to
    // a neighbour, which must not be taken for a selected row.
    QList<int> chosen;
    for (int i = lvEditorLegendas->topLevelItemCount() - 1; i >= 0; --i)
        if (lvEditorLegendas->topLevelItem(i)->isSelected())
            chosen << i;
    // The selected error row, to be selected again under its new number.
    const int selected_error = selected_error_row();
    const Tlinhas_erro selected_error_before = workflow_.rows().rows.value(selected_error);
    const QList<int> deleted = workflow_.delete_subtitles(chosen); // 1-based, as numbered before
    QList<QTreeWidgetItem *> taken;
    for (int n : deleted)
        taken << lvEditorLegendas->takeTopLevelItem(n - 1);
    for (int i = 0; i < lvEditorLegendas->topLevelItemCount(); ++i)
        lvEditorLegendas->topLevelItem(i)->setText(0, QString::number(i + 1));
    // A selected row left over keeps the selection; otherwise the subtitle that took the
    // place of the (first) deleted one, or the last one when the deleted one was last, so
    // that the user stays where he was working.
    QTreeWidgetItem *kept = nullptr;
    for (QTreeWidgetItem *item : std::as_const(selected_before))
        if (lvEditorLegendas->indexOfTopLevelItem(item) >= 0)
            kept = item;
    const int count = lvEditorLegendas->topLevelItemCount();
    if (!kept && count > 0)
        kept = lvEditorLegendas->topLevelItem(deleted.isEmpty() ? 0 : qMin(deleted.last() - 1, count - 1));
    lvEditorLegendas->clearSelection();
    if (kept) {
        lvEditorLegendas->setCurrentItem(kept);
        kept->setSelected(true);
    }
    qDeleteAll(taken);
    if (!deleted.isEmpty()) {
        lblTotalLinhas2->setText(workflow_.subtitle().subtitle_count_text);
        rebuild_error_list();
        const Tlinhas_erro selected_row = workflow_.renumbered(selected_error_before, deleted);
        if (selected_error >= 0 && !selected_row.linha.isEmpty())
            reselect_error_row(selected_row);
    }
    linha_ir_para(0);
    if (kept)
        select_and_scroll_list_row(lvEditorLegendas, lvEditorLegendas->indexOfTopLevelItem(kept));
    lvEditorLegendas->viewport()->update();
    if (!deleted.isEmpty())
        para_guardar_mgs();
}

} // namespace corvelo
