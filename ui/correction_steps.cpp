/*
 * Runs the suggestion steps of TfrmPrincipal on its widgets. informacoes_erro reads the error of a
 * row and splits its comma-separated suggestion string into lstsugestoes, leaving only the last
 * piece in the shown error. prepare_suggestions_for_error then fits the suggestions to the case of
 * the word found and adds lowercase and capitalised variants. For case errors it also moves a
 * capitalised suggestion to the top when the error starts a sentence. auto_corrigir applies
 * remembered corrections; the re-entry that showing the next error causes is turned into a bounded
 * loop through in_chain_, chain_pending_ and chain_word_.
 */
#include "ui/correction_steps.h"

#include "analysis/detect_layout.h"
#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace corvelo {

namespace {

// ASCII only: accented capitals count as neither capital nor small here.
bool ascii_capital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool ascii_small(QChar c)
{
    return c >= u'a' && c <= u'z';
}

// Only the first character changes, so "isto" becomes "Isto" and the rest is kept as it is.
QString first_upper(QString s)
{
    if (!s.isEmpty())
        s[0] = s.at(0).toUpper();
    return s;
}

} // namespace

// Double quotes blanked, angle-bracket tags removed, trimmed.
static QString clean_line_for_sentence_check(const QString &text)
{
    QString t = text;
    t.replace(u'"', u' ');
    return remove_angle_tags(t).trimmed();
}

// The comparison is exact and case-sensitive, so "Isto" and "isto" can both be in the list.
void WindowCorrectionSteps::add_unique_suggestion(const QString &text)
{
    if (text.isEmpty())
        return;
    QListWidget *list = w_->lstsugestoes;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return;
    list->addItem(text);
}

void WindowCorrectionSteps::hide_btn_remove_space()
{
    // Dictionary mode keeps the list and "Autocorrigir" out of view; outside the advanced
    // mode "Autocorrigir" stays out of view.
    if (!flags().dictionary_mode) {
        w_->lstsugestoes->setVisible(true);
        if (flags().advanced_mode)
            w_->cmbautocorrigir->setVisible(true);
    }
    w_->btnIgnorar->setVisible(true);
    // Mode 0 is set and the first row selected, so a suggestion is current as soon as the list
    // shows.
    w_->correction_mode_ = 0;
    if (w_->lstsugestoes->count() > 0)
        w_->lstsugestoes->setCurrentRow(0);
}

void WindowCorrectionSteps::informacoes_erro(int row)
{
    // Runs before the shown error is read back from the workflow below.
    w_->ler_erros_linha(row);
    QListWidget *list = w_->lstsugestoes;
    list->clear();
    // The suggestions are taken off the error shown one by one; its last one stays.
    Tlinhas_erro e = w_->workflow().shown_error();
    const bool had_suggestion = !e.sugestao.isEmpty();
    if (had_suggestion) {
        // For these two error words the whole remaining string is added on each pass instead of
        // its first piece. With "x, y" that gives the entries "x, y" and then "y".
        const bool whole = e.palavra_erro == QStringLiteral(" ,")
                           || e.palavra_erro == to_qstring(texts::unsplit_suggestion_error_text);
        for (;;) {
            const qsizetype p = e.sugestao.indexOf(u',');
            // Trace for "a, b, c": "a" is added and three characters are removed, leaving "b, c".
            // "b" is added, leaving "c". No comma is left, so the loop ends and "c" is added after
            // it.
            if (p < 0)
                break;
            add_unique_suggestion(whole ? e.sugestao : e.sugestao.left(p));
            // The piece, the comma and the blank after it.
            e.sugestao.remove(0, p + 2);
        }
        // The shown error is stored back holding only its last suggestion;
        // prepare_suggestions_for_error compares that value with the remove-spaces texts.
        w_->workflow().show_error(e);
        add_unique_suggestion(e.sugestao);
        // A blank error word whose first suggestion is the remove-spaces text shows the
        // remove-space button; any other case shows the normal controls.
        if (e.palavra_erro.trimmed().isEmpty() && list->count() > 0
            && list->item(0)->text() == to_qstring(texts::remove_spaces_suggestion))
            w_->show_btn_remove_space();
        else
            hide_btn_remove_space();
    }
    // The tips are set even when there was no suggestion. An empty list then shows the
    // no-suggestion notice instead of enabling the box.
    list->setToolTip(e.mensagem_erro);
    list->setStatusTip(e.mensagem_erro);
    if (list->count() == 0)
        w_->show_no_suggestion_notice();
    else
        w_->enable_suggestion_box();
}

void WindowCorrectionSteps::prepare_suggestions_for_error(const QString &word, int line_index,
                                                          int posicao, const QString &stored_text)
{
    QListWidget *list = w_->lstsugestoes;
    // A list holding only the no-suggestion notice is not treated as suggestions, so its text is
    // never case-changed.
    const bool notice_only =
        list->count() == 1 && list->item(0)->text() == to_qstring(texts::no_suggestion_notice);
    const QString &last = w_->workflow().shown_error().sugestao;
    // Remove-spaces suggestions get no case handling and no reordering.
    if (last == to_qstring(texts::remove_spaces_between_numbers_suggestion)
        || last == to_qstring(texts::remove_spaces_suggestion))
        return;
    const QString &msg = w_->workflow().shown_error().mensagem_erro;
    // For case errors the case-matched forms are added as extra entries and the originals are
    // kept; otherwise each entry is replaced in place. n1 is taken first, so added entries are not
    // visited again.
    const bool case_kind = msg.contains(to_qstring(texts::case_variant_kind_text));
    if (!notice_only) {
        const int n1 = list->count();
        for (int i = 0; i < n1; ++i) {
            const QString m = match_suggestion_case(word, list->item(i)->text());
            if (case_kind)
                add_unique_suggestion(m);
            else
                list->item(i)->setText(m);
        }
        const bool lower_variants = !msg.contains(to_qstring(texts::no_lowercase_variant_kind_text));
        const int n2 = list->count();
        for (int i = 0; i < n2; ++i) {
            const QString s = list->item(i)->text();
            if (s.isEmpty())
                continue;
            if (lower_variants && (s.at(0) == u'L' || s.at(0) == u'I')) {
                const QString lower = s.toLower();
                bool after_sentence = false;
                if (posicao == 1 && line_index > 0) {
                    QTreeWidgetItem *prev = w_->lvEditorLegendas->topLevelItem(line_index - 1);
                    const QString t = prev ? prev->text(3) : QString();
                    after_sentence = t.endsWith(u'.') || t.endsWith(u'?') || t.endsWith(u'!');
                }
                if (lower != s && lower != word && !after_sentence)
                    add_unique_suggestion(lower);
            }
            // For case errors a suggestion starting with small i or l also gets its all-lowercase
            // and first-capital forms. Entries added inside this loop are past n2 and are not
            // visited.
            if (case_kind && (s.at(0) == u'i' || s.at(0) == u'l')) {
                if (s.toLower() != s)
                    add_unique_suggestion(s.toLower());
                if (s != s.toUpper())
                    add_unique_suggestion(first_upper(s));
            }
        }
    }
    if (case_kind) {
        // A reference to the window's member, so the adjusted offset stays for later calls. A
        // stored text that starts with a tag resets it to 0.
        int &offset = w_->error_text_offset_;
        if (offset > 0 && stored_text.startsWith(u'<'))
            offset = 0;
        offset = adjust_error_offset_for_quote(offset, stored_text);
        // Offset 0 checks the end of the previous line, with line_index - 1, which is -1 for the
        // first line. Any other offset is passed on as the 1-based start of the error.
        if (offset == 0)
            selecionar_erro_mais_provavel2(line_index - 1);
        else
            selecionar_erro_mais_provavel(offset + 1, stored_text);
    }
}

int WindowCorrectionSteps::adjust_error_offset_for_quote(int offset, const QString &stored_text) const
{
    if (stored_text.isEmpty() || offset <= 0)
        return offset;
    // Looks at the character two places before the offset, never before the first one. Trace:
    // offset 5 in ab"cd gives pos 3, at(2) is the quote, so 4 is returned.
    const int pos = qMax(1, offset - 2);
    if (pos <= stored_text.size() && stored_text.at(pos - 1) == u'"')
        return offset - 1;
    return offset;
}

void WindowCorrectionSteps::troca_ordem_sugestoes(int i)
{
    QListWidget *list = w_->lstsugestoes;
    // Only the texts of row 0 and row i swap; index 0 or an index out of range does nothing.
    if (i <= 0 || i >= list->count())
        return;
    const QString a = list->item(0)->text();
    list->item(0)->setText(list->item(i)->text());
    list->item(i)->setText(a);
}

void WindowCorrectionSteps::selecionar_erro_mais_provavel(int inicio_erro, const QString &legenda)
{
    bool start = inicio_erro == 1;
    if (inicio_erro > 1) {
        QString t = legenda;
        // A line break marker is widened to two blanks before the scan.
        t.replace(u'|', QStringLiteral("  "));
        // Walks left from the character before the error. Punctuation . ! ? or - met before any
        // letter marks a sentence start; a letter ends the search; blanks and other characters are
        // passed over. Trace: "Ok. isto" with the error at 5: position 4 is a blank, position 3 is
        // '.', so it is a start.
        for (int p = inicio_erro - 1; p >= 1; --p) {
            if (p > t.size())
                continue;
            const QChar c = t.at(p - 1);
            if (c == u'.' || c == u'!' || c == u'?' || c == u'-') {
                start = true;
                break;
            }
            if (is_letter(QString(c)))
                break;
        }
    }
    if (!start)
        return;
    QListWidget *list = w_->lstsugestoes;
    for (int i = 0; i < list->count(); ++i) {
        const QString s = list->item(i)->text();
        // The first suggestion starting with an ASCII capital goes to the top, swapped with the
        // entry that was there.
        if (!s.isEmpty() && ascii_capital(s.at(0))) {
            troca_ordem_sugestoes(i);
            return;
        }
    }
}

void WindowCorrectionSteps::selecionar_erro_mais_provavel2(int linha_anterior)
{
    // A negative index means there is no previous line, which counts as a sentence start.
    bool start = linha_anterior < 0;
    if (!start) {
        QTreeWidgetItem *item = w_->lvEditorLegendas->topLevelItem(linha_anterior);
        const QString t = clean_line_for_sentence_check(item ? item->text(3) : QString());
        const QChar c = t.isEmpty() ? QChar() : t.back();
        // Any last character that is not a small ASCII letter counts, so a line ending in a comma,
        // a digit or an accented letter also starts a sentence.
        start = t.isEmpty() || c == u'.' || c == u'?' || c == u'!' || !ascii_small(c);
    }
    if (!start)
        return;
    QListWidget *list = w_->lstsugestoes;
    for (int i = 0; i < list->count(); ++i) {
        const QString s = list->item(i)->text();
        if (!s.isEmpty() && !ascii_small(s.at(0))) {
            troca_ordem_sugestoes(i);
            return;
        }
    }
}

// Remembered replacements are tried in their stored order. The first one matching a list entry,
// ignoring case, is selected, corrected and followed by a move to the next error.
bool WindowCorrectionSteps::apply_remembered_correction(const QString &word)
{
    QListWidget *list = w_->lstsugestoes;
    for (const QString &fix : w_->workflow().auto_corrections_for(word)) {
        for (int j = 0; j < list->count(); ++j) {
            if (list->item(j)->text().compare(fix, Qt::CaseInsensitive) != 0)
                continue;
            list->setCurrentRow(j);
            w_->btnCorrigirClick();
            w_->cmbErro_proximoClick();
            return true;
        }
    }
    return false;
}

void WindowCorrectionSteps::auto_corrigir(const QString &word)
{
    // The end of a run shows its first error while the worker still holds the lists: no
    // correction is applied from there.
    if (!w_->settings.auto_correction_active || word.isEmpty() || w_->analysis_running())
        return;
    // Showing the next error calls this again: the chain runs here as a loop.
    if (in_chain_) {
        chain_pending_ = true;
        chain_word_ = word;
        return;
    }
    in_chain_ = true;
    // Every correction removes a row; a chain longer than the list cannot make progress.
    int budget = w_->lvErros->topLevelItemCount() + 1;
    QString current = word;
    // chain_pending_ is cleared before each apply; a re-entrant call during it stores the next
    // error's word. The loop stops when nothing was applied, no re-entry came or the budget ran
    // out. Three rows give four tries.
    while (budget-- > 0) {
        chain_pending_ = false;
        if (!apply_remembered_correction(current) || !chain_pending_)
            break;
        current = chain_word_;
    }
    chain_pending_ = false;
    in_chain_ = false;
}

} // namespace corvelo
