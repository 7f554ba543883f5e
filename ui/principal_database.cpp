// The main window's side of the external database: the editor and the add-word frame.
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/ui_services.h"
#include "ui/add_palavra.h"
#include "ui/editar_db.h"
#include "ui/principal.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QAction>
#include <QMenu>

#include <QTextCursor>
#include <QTextEdit>

namespace corvelo {

// Each part is installed only once: the database's folder and message list are filled only while
// still empty, and the pop-up item is added only if no action with its object name exists yet. The
// options-frame hook is wrapped rather than replaced, so an earlier hook still runs first, and
// Qt::UniqueConnection keeps a frame passed twice from opening the editor twice.
void TfrmPrincipal::install_database_editor()
{
    if (error_database.external_database_file.isEmpty())
        error_database.set_program_folder(program_folder());
    if (error_database.message_list.isEmpty())
        error_database.fill_message_list();
    // The editor's pop-up item "&Adicionar", before "&Copiar".
    if (popup_editor && !popup_editor->findChild<QAction *>(QStringLiteral("Adicionarnadb1"))) {
        auto *item = new QAction(to_qstring(texts::editor_popup_add_word), popup_editor);
        item->setObjectName(QStringLiteral("Adicionarnadb1"));
        // insertAction places the new item just ahead of Copiar3 in the pop-up.
        popup_editor->insertAction(Copiar3, item);
        connect(item, &QAction::triggered, this, [this] {
            // The selected error row is stored before the frame opens; analysis_after_run_cleanup
            // restores it after a run in reexamine_added_only mode.
            remember_selected_error(selected_error_row());
            adicionar_na_db_editor();
        });
    }
    auto earlier = options_frame_created;
    // The lambda captures the previous hook by value, so installing again chains hooks instead of
    // losing one.
    options_frame_created = [this, earlier](TFrame2 *frame) {
        if (earlier)
            earlier(frame);
        connect(frame, &TFrame2::database_editor_requested, this, &TfrmPrincipal::btnAbreDbClick,
                Qt::UniqueConnection);
    };
}

// Refused while a run is active. load_all_entries stays true for as long as the editor is open and
// is set back to false inside the block, before the editor is destroyed.
void TfrmPrincipal::btnAbreDbClick()
{
    // The worker reads the error database until it ends; the editor refills it.
    if (analysis_running())
        return;
    error_database.mode = flags().mode();
    error_database.load_all_entries = true;
    if (options.write_settings)
        options.write_settings();
    error_database.limpar_lista_palavras_add();
    error_database.load_all_entries = true;
    {
        // The editor lives on the stack: exec() blocks until it closes, and the block's end
        // destroys it before the main window is shown again.
        TfrmEditarDB editor(error_database, this);
        // A window of its own in the main window's place.
        editor.setWindowFlag(Qt::Window, true);
        // The geometry is read before hide(); the editor takes the window's left, top and width
        // but keeps its own preferred height.
        const QRect g = geometry();
        hide();
        editor.setGeometry(g.left(), g.top(), g.width(), editor.sizeHint().height());
        editor.exec();
        error_database.load_all_entries = false;
    }
    show();
}

QString TfrmPrincipal::obter_palavra_txt() const
{
    QString text = TntRichEdit1->textCursor().selectedText();
    text.replace(QChar(0x2029), u' ');
    return text.trimmed();
}

void TfrmPrincipal::adicionar_na_db_editor()
{
    open_add_word_frame(obter_palavra_txt());
}

// Only one frame exists at a time: any open one is closed first. ask_add_more is passed by
// address, so the frame writes the window's own flag. analysis_after_run_cleanup resets that flag
// to false.
void TfrmPrincipal::open_add_word_frame(const QString &word)
{
    // An entry reloads the error database, which the worker reads until it ends.
    if (analysis_running())
        return;
    ask_add_more = true;
    if (add_word_frame)
        fechar_frame();
    error_database.mode = flags().mode();
    auto *frame = new TFrame1(error_database, word, this);
    frame->ask_add_more = &ask_add_more;
    // The frame can ask later, at its own time, whether a run has started since it opened.
    frame->database_busy = [this] { return analysis_running(); };
    // Queued connections make fechar_frame and cmdExaminarClick run after the frame's emitting
    // code has returned.
    connect(frame, &TFrame1::close_requested, this, [this] { fechar_frame(); }, Qt::QueuedConnection);
    connect(frame, &TFrame1::reexamine_requested, this, [this] { cmdExaminarClick(); },
            Qt::QueuedConnection);
    frame->setAutoFillBackground(true);
    frame->adjustSize();
    // The frame is centred horizontally and clamped at 0, with its top 20 pixels down: an 800-wide
    // window and a 300-wide frame give x = 250, and a 900-wide frame gives -50, clamped to 0.
    frame->move(qMax(0, (width() - frame->width()) / 2), 20);
    add_word_frame = frame;
    frame->show();
    frame->raise();
}

} // namespace corvelo
