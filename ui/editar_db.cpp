/*
 * A dialog that edits the external error database through a DatabaseEditorModel. It has a list of
 * errors, the suggestions for the selected error and that error's message. The constructor builds
 * the widgets, lays them out, connects them and then calls FormCreate, which loads the model from
 * the ErrorDatabase. ler_linha shows the selected row, and guardar_alteracoes copies the
 * suggestion list back into the model for that row after every change. Nothing reaches disk until
 * save_database writes the model to db_.external_database_file, and closing the dialog clears
 * db_.load_all_entries.
 */
#include "ui/editar_db.h"

#include "database/database_texts.h"
#include "database/error_database.h"
#include "foundation/fixed_text.h"
#include "foundation/ui_services.h"
#include "ui/input_box.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvelo {

namespace {

// Gives each widget an object name, so it can be looked up by that name.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

TfrmEditarDB::TfrmEditarDB(ErrorDatabase &db, QWidget *parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("frmEditarDB"));
    setWindowTitle(to_qstring(texts::editar_db_caption));

    lblErros = named(new QLabel(to_qstring(texts::editar_db_errors_heading), this), "lblErros");
    lstErros = named(new QListWidget(this), "lstErros");
    lblSugestoes = named(new QLabel(to_qstring(texts::editar_db_suggestions_heading), this), "lblSugestoes");
    lstsugestao = named(new QListWidget(this), "lstsugestao");
    // Suggestions show sorted, and guardar_alteracoes reads them in the order shown, so the model
    // also gets them sorted.
    lstsugestao->setSortingEnabled(true);
    lblMensagem = named(new QLabel(to_qstring(texts::editar_db_message_label), this), "lblMensagem");
    lblMensagem->setWordWrap(true);
    cmbad_sugestao = named(new QPushButton(to_qstring(texts::editar_db_add_suggestion), this), "cmbad_sugestao");
    cmdalterar_sugestao =
        named(new QPushButton(to_qstring(texts::editar_db_change_suggestion), this), "cmdalterar_sugestao");
    SpeedButton14 = named(new QPushButton(to_qstring(texts::editar_db_delete_suggestion), this), "SpeedButton14");
    SpeedButton8 = named(new QPushButton(to_qstring(texts::editar_db_delete_word), this), "SpeedButton8");
    gbProcurar = named(new QGroupBox(to_qstring(texts::editar_db_search_group), this), "gbProcurar");
    lblPalavra = named(new QLabel(to_qstring(texts::editar_db_search_label), gbProcurar), "lblPalavra");
    Edit1 = named(new QLineEdit(gbProcurar), "Edit1");
    Button1 = named(new QPushButton(to_qstring(texts::editar_db_search), gbProcurar), "Button1");
    Label14 = named(new QLabel(gbProcurar), "Label14");
    SpeedButton17 = named(new QPushButton(to_qstring(texts::editar_db_save), this), "SpeedButton17");
    SpeedButton3 = named(new QPushButton(to_qstring(texts::editar_db_back), this), "SpeedButton3");
    SpeedButton5 = named(new QPushButton(to_qstring(texts::editar_db_import), this), "SpeedButton5");
    SpeedButton4 = named(new QPushButton(to_qstring(texts::editar_db_export), this), "SpeedButton4");
    // Both buttons stay connected; only their slots, called directly, can run them.
    SpeedButton5->hide();
    SpeedButton4->hide();
    // No button becomes the dialog's default, so Enter in Edit1 reaches returnPressed and searches
    // instead of pressing a button.
    for (QPushButton *b : {cmbad_sugestao, cmdalterar_sugestao, SpeedButton14, SpeedButton8, Button1,
                           SpeedButton17, SpeedButton3, SpeedButton5, SpeedButton4})
        b->setAutoDefault(false);

    auto *search = new QGridLayout(gbProcurar);
    search->addWidget(lblPalavra, 0, 0);
    search->addWidget(Edit1, 0, 1);
    search->addWidget(Button1, 0, 2);
    search->addWidget(Label14, 1, 0, 1, 3);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmbad_sugestao, cmdalterar_sugestao, SpeedButton14, SpeedButton8})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *lists = new QGridLayout;
    lists->addWidget(lblErros, 0, 0);
    lists->addWidget(lblSugestoes, 0, 1);
    lists->addWidget(lstErros, 1, 0);
    lists->addWidget(lstsugestao, 1, 1);
    lists->addLayout(buttons, 1, 2);
    lists->addWidget(lblMensagem, 2, 0, 1, 3);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(SpeedButton5);
    bottom->addWidget(SpeedButton4);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton17);
    bottom->addWidget(SpeedButton3);

    auto *main = new QVBoxLayout(this);
    main->addLayout(lists, 1);
    main->addWidget(gbProcurar);
    main->addLayout(bottom);

    connect(lstErros, &QListWidget::itemClicked, this, [this] { lstErrosClick(); });
    // Calls to setCurrentRow made by the code itself happen without focus on the list and do not
    // re-enter lstErrosClick. Row -1, as set by delete_word, is ignored.
    connect(lstErros, &QListWidget::currentRowChanged, this, [this](int row) {
        // Keyboard moves show the row as a click does.
        if (row >= 0 && lstErros->hasFocus())
            lstErrosClick();
    });
    connect(lstsugestao, &QListWidget::itemDoubleClicked, this, [this] { cmdalterar_sugestaoClick(); });
    connect(cmbad_sugestao, &QPushButton::clicked, this, [this] { cmbad_sugestaoClick(); });
    connect(cmdalterar_sugestao, &QPushButton::clicked, this, [this] { cmdalterar_sugestaoClick(); });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] { delete_suggestion(); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { delete_word(); });
    connect(Button1, &QPushButton::clicked, this, [this] { search_word(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { search_word(); });
    connect(SpeedButton17, &QPushButton::clicked, this, [this] { save_database(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { close_editor(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { start_import(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { export_database(); });
    // A replaceable chooser: export_database calls whatever function is stored here.
    choose_export_file = [](QWidget *parent) {
        return QFileDialog::getSaveFileName(parent, QString(), QString(),
                                            to_qstring(texts::editar_db_export_filter));
    };
    // Lets eventFilter store the suggestion list before typing in the search box.
    Edit1->installEventFilter(this);

    FormCreate();
}

void TfrmEditarDB::FormCreate()
{
    Edit1->clear();
    Label14->clear();
    ler_db_externa_editor();
}

void TfrmEditarDB::ler_db_externa_editor()
{
    lstErros->clear();
    lstsugestao->clear();
    if (!model.load(db_))
        ui().show_message(to_qstring(texts::editor_read_failed).arg(model.load_error()));
    else if (!model.unread_message().isEmpty())
        ui().show_message(model.unread_message());
    lstErros->addItems(model.errors);
    // After a load, the first row is selected and its suggestions are shown.
    if (model.row_count() > 0) {
        lstErros->setCurrentRow(0);
        ler_linha(0);
    }
}

int TfrmEditarDB::selected_error_row() const
{
    const int row = lstErros->currentRow();
    // The current row must also be selected. After delete_word clears the selection, every action
    // that uses this function does nothing until a row is chosen again.
    if (row < 0 || row >= model.row_count() || !lstErros->item(row)->isSelected())
        return -1;
    return row;
}

void TfrmEditarDB::ler_linha(int x)
{
    lstsugestao->clear();
    if (x < 0 || x >= model.row_count())
        return;
    // The model holds one string of suggestions per row, which is split here into list items.
    lstsugestao->addItems(split_editor_suggestions(model.suggestions.at(x)));
    lblMensagem->setText(to_qstring(texts::editar_db_message_prefix) + model.messages.at(x));
}

void TfrmEditarDB::guardar_alteracoes(int y)
{
    QStringList items;
    // The row's suggestions are replaced as a whole by the list in its displayed order.
    for (int i = 0; i < lstsugestao->count(); ++i)
        items.append(lstsugestao->item(i)->text());
    model.set_suggestions(y, items);
}

void TfrmEditarDB::apaga_da_lista(int x)
{
    if (x < 0 || x >= model.row_count())
        return;
    // The widget item and the model row are removed at the same index, so the list and the model
    // stay aligned. takeItem hands over the item, which is then freed.
    delete lstErros->takeItem(x);
    model.remove_row(x);
}

bool TfrmEditarDB::FormCloseQuery()
{
    // Closing is always allowed; it only clears the flag.
    db_.load_all_entries = false;
    return true;
}

void TfrmEditarDB::closeEvent(QCloseEvent *e)
{
    FormCloseQuery();
    QDialog::closeEvent(e);
}

bool TfrmEditarDB::eventFilter(QObject *watched, QEvent *e)
{
    // Each key press in Edit1 stores the suggestion list again for the selected row. The event is
    // passed on unchanged, so typing still works.
    if (watched == Edit1 && e->type() == QEvent::KeyPress) {
        const int row = selected_error_row();
        if (row >= 0)
            guardar_alteracoes(row);
    }
    return QDialog::eventFilter(watched, e);
}

void TfrmEditarDB::lstErrosClick()
{
    const int row = selected_error_row();
    if (row >= 0)
        ler_linha(row);
}

void TfrmEditarDB::cmbad_sugestaoClick()
{
    const int row = selected_error_row();
    if (row < 0)
        return;
    const QString answer =
        ask_input(this, to_qstring(texts::editar_db_add_caption), to_qstring(texts::editar_db_add_prompt));
    // A cancelled or empty answer adds nothing.
    if (answer.isEmpty())
        return;
    auto *item = new QListWidgetItem(answer);
    lstsugestao->addItem(item);
    lstsugestao->setCurrentItem(item);
    guardar_alteracoes(row);
}

void TfrmEditarDB::cmdalterar_sugestaoClick()
{
    QListWidgetItem *item = lstsugestao->currentItem();
    if (!item || !item->isSelected()) {
        // With no suggestion selected, the first entry of db_.message_list is shown, or the fixed
        // text when that list is empty.
        ui().show_message(db_.message_list.isEmpty()
                              ? to_qstring(texts::message_no_suggestion_selected)
                              : db_.message_list.first());
        return;
    }
    const QString answer = ask_input(this, to_qstring(texts::editar_db_change_caption),
                                     to_qstring(texts::editar_db_change_prompt), item->text());
    if (answer.isEmpty())
        return;
    item->setText(answer);
    // Re-sorting after the rename keeps the order that guardar_alteracoes stores.
    lstsugestao->sortItems();
    const int row = selected_error_row();
    if (row >= 0)
        guardar_alteracoes(row);
}

void TfrmEditarDB::delete_suggestion()
{
    QListWidgetItem *item = lstsugestao->currentItem();
    if (!item || !item->isSelected())
        return;
    delete lstsugestao->takeItem(lstsugestao->row(item));
    const int row = selected_error_row();
    if (row >= 0)
        guardar_alteracoes(row);
    // The deletion is stored before asking. Only when the last suggestion has gone does the
    // question below follow.
    if (lstsugestao->count() > 0)
        return;
    const auto answer = ui().ask(to_qstring(texts::editar_db_no_suggestion_question),
                                 to_qstring(texts::editar_db_no_suggestion_caption));
    // Yes opens the add prompt, and the word is still deleted if nothing is added. Any other
    // answer deletes the word.
    if (answer == UiServices::Answer::Yes) {
        cmbad_sugestaoClick();
        if (lstsugestao->count() == 0)
            delete_word();
    } else {
        delete_word();
    }
}

void TfrmEditarDB::delete_word()
{
    const int row = selected_error_row();
    if (row < 0)
        return;
    apaga_da_lista(row);
    lstsugestao->clear();
    lblMensagem->clear();
    // Afterwards no row is current or selected, so selected_error_row returns -1.
    lstErros->setCurrentRow(-1);
    lstErros->clearSelection();
}

void TfrmEditarDB::search_word()
{
    // A negative row means the word was not found. Label14 reports the result in both cases.
    const int row = model.find(Edit1->text());
    if (row < 0) {
        Label14->setText(to_qstring(texts::editar_db_not_found));
        return;
    }
    lstErros->setCurrentRow(row);
    // Selecting the row explicitly makes selected_error_row accept it, even after an earlier
    // clearSelection.
    lstErros->item(row)->setSelected(true);
    ler_linha(row);
    Label14->setText(to_qstring(texts::editar_db_found));
}

bool TfrmEditarDB::save_database()
{
    QString why;
    // Writes the model's rows, not the entries held in db_.
    if (model.save(db_.external_database_file, &why))
        return true;
    ui().show_message(to_qstring(texts::editor_write_failed).arg(why));
    return false;
}

void TfrmEditarDB::close_editor()
{
    close();
}

void TfrmEditarDB::start_import()
{
    flags().messages_suppressed = true;
    if (parentWidget())
        parentWidget()->window()->hide();
}

void TfrmEditarDB::export_database()
{
    // The name given at the previous export of this run.
    static QString last_export_name;
    ui().show_message(to_qstring(texts::editar_db_export_start));
    // Without a chooser, or when the dialog is cancelled, nothing is exported.
    const QString chosen = choose_export_file ? choose_export_file(this) : QString();
    if (chosen.isEmpty())
        return;
    // The name is asked for only after a file has been chosen. An empty answer is stored and
    // passed on as it is.
    last_export_name = ask_input(this, to_qstring(texts::editar_db_export_name_caption),
                                 to_qstring(texts::editar_db_export_name_prompt), last_export_name);
    QString why;
    // The export has two steps. A failure in the first step stops before finish_export runs, and
    // the "written" message comes between the two steps.
    if (!model.export_rows(chosen, &why)) {
        ui().show_message(to_qstring(texts::editar_db_export_failed).arg(why));
        return;
    }
    ui().show_message(to_qstring(texts::editar_db_export_written));
    if (!model.finish_export(chosen, last_export_name, &why))
        ui().show_message(to_qstring(texts::editar_db_export_failed).arg(why));
}

} // namespace corvelo
