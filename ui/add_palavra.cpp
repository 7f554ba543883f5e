/*
 * Builds a frame for adding a wrong word, an error message and a suggestion as a new entry of the
 * external error database. The constructor lays out the widgets in one group box, wires the three
 * buttons and fills the word field. The add button lowercases both text fields, validates them
 * with check_add_word, refuses while database_busy reports true, and writes with
 * adicionar_db_externa. After a write, the frame either clears itself for another entry or marks
 * the database for re-examination and asks to be closed. Closing only clears, hides the group and
 * emits close_requested; the receiver of that signal does the removal.
 */
#include "ui/add_palavra.h"

#include "database/database_editor_model.h"
#include "database/error_database.h"
#include "database/external_database.h"
#include "foundation/fixed_text.h"
#include "foundation/ui_services.h"
#include "ui/input_box.h"
#include "ui/ui_texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvelo {

namespace {

// Sets the object name and hands back the same pointer, so each widget is made, named and stored
// in one expression and can later be looked up by that name.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

TFrame1::TFrame1(ErrorDatabase &db, const QString &word, QWidget *parent) : QWidget(parent), db_(db)
{
    setObjectName(QStringLiteral("Frame1"));
    gbadicionar_db_externa =
        named(new QGroupBox(to_qstring(texts::add_word_group), this), "gbadicionar_db_externa");
    QWidget *g = gbadicionar_db_externa;
    // Opaque over the window below.
    setAutoFillBackground(true);
    g->setAutoFillBackground(true);
    lblpalavra_erro = named(new QLabel(to_qstring(texts::add_word_word_label), g), "lblpalavra_erro");
    txtpalavra_erro = named(new QLineEdit(g), "txtpalavra_erro");
    lblmensagem_de_erro = named(new QLabel(to_qstring(texts::add_word_message_label), g), "lblmensagem_de_erro");
    cbomensagem_de_erro = named(new QComboBox(g), "cbomensagem_de_erro");
    // Editable with NoInsert: typed text is never added as an item. Index -1 with the placeholder
    // shown means nothing is chosen at the start, which the add button treats as no chosen
    // message.
    cbomensagem_de_erro->setEditable(true);
    cbomensagem_de_erro->setInsertPolicy(QComboBox::NoInsert);
    for (const char *m : texts::add_word_messages)
        cbomensagem_de_erro->addItem(to_qstring(m));
    cbomensagem_de_erro->setCurrentIndex(-1);
    cbomensagem_de_erro->setEditText(to_qstring(texts::add_word_message_placeholder));
    Button9 = named(new QPushButton(to_qstring(texts::add_word_own_message), g), "Button9");
    lblpalavra_sugestao = named(new QLabel(to_qstring(texts::add_word_suggestion_label), g), "lblpalavra_sugestao");
    txtpalavra_sugestao = named(new QLineEdit(g), "txtpalavra_sugestao");
    // The "done" notice, hidden until a write succeeds; clearing the fields for another entry does
    // not hide it again.
    Label4 = named(new QLabel(to_qstring(texts::add_word_done), g), "Label4");
    Label4->setStyleSheet(QStringLiteral("color: blue;"));
    Label4->hide();
    cmdadicionar_db_externa = named(new QPushButton(to_qstring(texts::add_word_add), g), "cmdadicionar_db_externa");
    cmdvoltar_bde = named(new QPushButton(to_qstring(texts::add_word_back), g), "cmdvoltar_bde");

    auto *grid = new QGridLayout(g);
    grid->addWidget(lblpalavra_erro, 0, 0);
    grid->addWidget(txtpalavra_erro, 0, 1, 1, 2);
    grid->addWidget(lblmensagem_de_erro, 1, 0);
    grid->addWidget(cbomensagem_de_erro, 1, 1);
    grid->addWidget(Button9, 1, 2);
    grid->addWidget(lblpalavra_sugestao, 2, 0);
    grid->addWidget(txtpalavra_sugestao, 2, 1, 1, 2);
    grid->addWidget(Label4, 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdadicionar_db_externa);
    buttons->addWidget(cmdvoltar_bde);
    grid->addLayout(buttons, 4, 0, 1, 3);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(gbadicionar_db_externa);

    // The slots are plain public methods reached through lambdas, so they can also be called
    // directly.
    connect(cmdadicionar_db_externa, &QPushButton::clicked, this, [this] { cmdadicionar_db_externaClick(); });
    connect(Button9, &QPushButton::clicked, this, [this] { add_own_message(); });
    connect(cmdvoltar_bde, &QPushButton::clicked, this, [this] { cmdvoltar_bdeClick(); });

    txtpalavra_erro->setText(word);
}

void TFrame1::cmdadicionar_db_externaClick()
{
    // Both fields are rewritten with their lowercased form before being read, so the user sees
    // exactly what is stored.
    txtpalavra_erro->setText(add_word_lowercase(txtpalavra_erro->text()));
    txtpalavra_sugestao->setText(add_word_lowercase(txtpalavra_sugestao->text()));
    const QString word = txtpalavra_erro->text();
    const QString suggestion = txtpalavra_sugestao->text();
    // A text typed into the box is no chosen message.
    const int index = cbomensagem_de_erro->currentIndex();
    // An editable box can keep an index while its text is typed over. With item 2 chosen, the text
    // equals itemText(2) and counts as chosen; editing it leaves index 2 but a different text, so
    // chosen is false.
    const bool chosen = index >= 0 && cbomensagem_de_erro->currentText() == cbomensagem_de_erro->itemText(index);
    // Checks run in a fixed order: the fields first, then the busy state, then the write. A failed
    // write shows the reason returned in `why`.
    const AddWordCheck check = check_add_word(db_, chosen, word, suggestion);
    if (check != AddWordCheck::Ok) {
        mostrar_mensagem(add_word_check_message(check));
        return;
    }
    if (database_busy && database_busy()) {
        mostrar_mensagem(to_qstring(texts::add_word_busy));
        return;
    }
    QString why;
    if (!adicionar_db_externa(db_, word, cbomensagem_de_erro->currentText(), suggestion, &why)) {
        ui().show_message(to_qstring(texts::add_word_write_failed).arg(why));
        return;
    }
    Label4->show();
    // With no flag pointer, or the flag false, the frame simply stays open with the notice shown.
    if (!ask_add_more || !*ask_add_more)
        return;
    // "Yes" clears both fields for the next entry and keeps the chosen message.
    if (ui().ask(to_qstring(texts::add_word_more_question), to_qstring(texts::add_word_more_caption)) ==
        UiServices::Answer::Yes) {
        txtpalavra_erro->clear();
        txtpalavra_sugestao->clear();
        return;
    }
    // Any other answer sets the flag before closing and before reexamine_requested, so its handler
    // already sees reexamine_added_only. close_requested is emitted first, inside
    // cmdvoltar_bdeClick.
    db_.reexamine_added_only = true;
    cmdvoltar_bdeClick();
    emit reexamine_requested();
}

void TFrame1::add_own_message()
{
    const QString answer = ask_input(this, to_qstring(texts::add_word_own_message_caption),
                                     to_qstring(texts::add_word_own_message_prompt));
    // An empty answer, whether cancelled or nothing typed, leaves the list unchanged.
    if (answer.isEmpty())
        return;
    cbomensagem_de_erro->addItem(answer);
    // The new item is made current so that it counts as a chosen message when adding.
    cbomensagem_de_erro->setCurrentIndex(cbomensagem_de_erro->count() - 1);
}

void TFrame1::cmdvoltar_bdeClick()
{
    txtpalavra_erro->clear();
    txtpalavra_sugestao->clear();
    // Only the group box is hidden; the frame itself stays until the close_requested receiver
    // removes it.
    gbadicionar_db_externa->hide();
    emit close_requested();
}

} // namespace corvelo
