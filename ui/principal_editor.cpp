// The main window's editor: its key, mouse and wheel events, its pop-up and the web search
// of its selection.

#include "ui/principal.h"

#include "foundation/ansi_codec.h"
#include "foundation/fixed_text.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace corvelo {

using namespace window_parts;

// ---------------------------------------------------------------------------------------------
// The editor's events

void TfrmPrincipal::editor_key_pressed()
{
    if (!btnCorrigir->isEnabled())
        return;
    show_no_suggestion_notice();
    set_ignore_buttons_enabled(false);
}

void TfrmPrincipal::editor_mouse_released()
{
    if (selecting_error_word_ || settings.translation_mode != 1)
        return;
    if (editor->selection_length() > 1)
        open_add_word_frame(obter_palavra_txt());
}

void TfrmPrincipal::Botoes_de_Corrigir_Desactivados()
{
    btnCorrigir->setEnabled(false);
    lstsugestoes->setEnabled(false);
    set_ignore_buttons_enabled(false);
    cmbautocorrigir->setEnabled(false);
}

void TfrmPrincipal::editor_wheel_down()
{
    Botoes_de_Corrigir_Desactivados();
    if (selected_subtitle_row() + 1 < lvEditorLegendas->topLevelItemCount())
        rato_meter(1);
}

void TfrmPrincipal::editor_wheel_up()
{
    Botoes_de_Corrigir_Desactivados();
    if (lvEditorLegendas->topLevelItemCount() > 0 && selected_subtitle_row() != 0)
        rato_meter(2);
}

void TfrmPrincipal::rato_meter(int direccao)
{
    // The subtitle left keeps its edit, marked and re-checked (nothing while the worker reads
    // the lists: the edit stays in the editor then).
    leave_shown_subtitle();
    clear_suggestion_box();
    if (selected_subtitle_row() < 0) {
        // No row selected: the row of the subtitle in the editor becomes the selected one.
        select_and_scroll_list_row(lvEditorLegendas, workflow_.shown_number() - 1);
        lvEditorLegendas->viewport()->update();
        return;
    }
    linha_ir_para(direccao);
    select_and_scroll_list_row(lvEditorLegendas, workflow_.shown_number() - 1);
    lvEditorLegendas->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// The editor's pop-up and "Pesquisar"

void TfrmPrincipal::copy_editor_selection()
{
    QApplication::clipboard()->setText(editor->selected_text());
}

QUrl TfrmPrincipal::web_search_url(const QString &selected_text)
{
    // The text goes through the ANSI code page first: what it cannot hold becomes "?" (one
    // per UTF-16 unit).
    QString ansi;
    for (const QChar ch : selected_text)
        ansi += decode_ansi(encode_ansi(QString(ch)));
    const QByteArray encoded = QUrl::toPercentEncoding(ansi);
    return QUrl(QStringLiteral("https://duckduckgo.com/?kl=pt-pt&q=")
                    + QString::fromLatin1(encoded),
                QUrl::StrictMode);
}

void TfrmPrincipal::search_web_for_selection()
{
    if (!QDesktopServices::openUrl(web_search_url(editor->selected_text())))
        ui_services.show_message(to_qstring(texts::web_search_failed));
}

} // namespace corvelo
