// Dictionary mode in the main window: loading the dictionaries before a dictionary-mode run
// (carrega_dic), the buttons of "Dicionário" that add the word of the selected error to a
// dictionary file, the external dictionary program, and the verbs list.

#include "ui/principal.h"
#include "foundation/fixed_text.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"

#include "analysis/dictionary_check.h"
#include "database/builtin_lists.h"
#include "database/dictionary_additions.h"
#include "database/dictionary_texts.h"
#include "database/multiword_exceptions.h"
#include "foundation/file_routines.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "widgets/program_flags.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvelo {

using namespace window_parts;

namespace {

// Calls `on_leave` when the mouse leaves the watched control.
class LeaveWatcher : public QObject {
public:
    // The parent owns and deletes the watcher; with btnDicAdd as parent, it lives as long as the
    // button.
    LeaveWatcher(QObject *parent, std::function<void()> on_leave)
        : QObject(parent), on_leave_(std::move(on_leave)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Leave)
            on_leave_();
        // The event is only watched, never consumed, so the control still gets it.
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> on_leave_;
};

// Folding to small letters: A to Z, then the accented capitals.
QString fold_to_small(const QString &word)
{
    // The A-to-Z folding runs first, then the accented capitals are folded.
    return lowercase_with_accents(lowercase_a_to_z(word));
}

} // namespace

// load_dictionaries is the hook that start_analysis_run calls when a run is in dictionary mode.
// The six buttons fill a two-column grid in table order, row i/2 and column i%2, so entry 3 lands
// at row 1, column 1. The check box goes in row 3, below them.
void TfrmPrincipal::install_dictionary_mode()
{
    dictionary_run = std::make_shared<DictionaryRun>();
    load_dictionaries = [](TfrmPrincipal *w) { w->carrega_dic(); };

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    btnDicAdd = make_button(gpDicionario, "btnDicAdd", texts::btnDicAdd_caption);
    btnDicAddNome = make_button(gpDicionario, "btnDicAddNome", texts::btnDicAddNome_caption);
    btnDicAddExt = make_button(gpDicionario, "btnDicAddExt", texts::btnDicAddExt_caption);
    btnDicAddExtNome = make_button(gpDicionario, "btnDicAddExtNome", texts::btnDicAddExtNome_caption);
    SpeedButton1 = make_button(gpDicionario, "SpeedButton1", texts::SpeedButton1_caption);
    SpeedButton2 = make_button(gpDicionario, "SpeedButton2", texts::SpeedButton2_caption);
    cbBr = new QCheckBox(to_qstring(texts::cbBr_caption), gpDicionario);
    cbBr->setObjectName(QStringLiteral("cbBr"));
    set_hint(cbBr, to_qstring(texts::cbBr_hint));
    const struct {
        QPushButton *button;
        const char *hint;
        void (TfrmPrincipal::*click)();
    } buttons[] = {
        {btnDicAdd, texts::btnDicAdd_hint, &TfrmPrincipal::btnDicAddClick},
        {btnDicAddNome, texts::btnDicAddNome_hint, &TfrmPrincipal::btnDicAddNomeClick},
        {btnDicAddExt, texts::btnDicAddExt_hint, &TfrmPrincipal::btnDicAddExtClick},
        {btnDicAddExtNome, texts::btnDicAddExtNome_hint, &TfrmPrincipal::btnDicAddExtNomeClick},
        {SpeedButton1, texts::SpeedButton1_hint, &TfrmPrincipal::add_word_to_brazilian_dictionary},
        {SpeedButton2, texts::SpeedButton2_hint, &TfrmPrincipal::add_name_to_brazilian_dictionary},
    };
    int i = 0;
    for (const auto &b : buttons) {
        set_hint(b.button, to_qstring(b.hint));
        // The buttons never take keyboard focus.
        b.button->setFocusPolicy(Qt::NoFocus);
        connect(b.button, &QPushButton::clicked, this, b.click);
        grid->addWidget(b.button, i / 2, i % 2);
        ++i;
    }
    grid->addWidget(cbBr, 3, 0);
    // The grid goes to the top of gpDicionario only when that group's layout is a QVBoxLayout;
    // otherwise it is not placed.
    if (auto *box = qobject_cast<QVBoxLayout *>(gpDicionario->layout()))
        box->insertLayout(0, grid);
    btnDicAdd->installEventFilter(new LeaveWatcher(btnDicAdd, [this] { btnDicAddMouseLeave(); }));

    // The single-shot 500 ms timer re-enables the buttons that press_dictionary_button disables.
    tmrAdd = new QTimer(this);
    tmrAdd->setObjectName(QStringLiteral("tmrAdd"));
    tmrAdd->setInterval(500);
    tmrAdd->setSingleShot(true);
    connect(tmrAdd, &QTimer::timeout, this, &TfrmPrincipal::tmrAddTimer);
}

// ---------------------------------------------------------------------------------------------
// Loading

void TfrmPrincipal::carrega_dic()
{
    // The error database is cleared both before and after the load, so a dictionary run starts
    // with it empty. An incomplete load is reported in a box, while a complete load without the
    // shipped folder only gets a status line. The count text is later passed to the run's job.
    DictionaryRun &run = *dictionary_run;
    // The listed built-in lists are offered whole; the error database is empty afterwards.
    error_database.mode = flags().mode();
    error_database.limpar_db();
    error_database.load_all_entries = true;
    const DictionaryLoadResult loaded = load_dictionary_run(run, workflow_.subtitle(), dictionary_folders,
                                                            cbBr->isChecked(), flags().advanced_mode, program_folder());
    // A file that cannot be read is left out and named; every other list is kept.
    if (!loaded.complete())
        ui().show_message(dictionary_load_message(loaded));
    else if (!loaded.shipped_folder_found)
        ui().show_status(to_qstring(texts::dictionary_folder_missing_text)
                             .arg(QDir::toNativeSeparators(dictionary_folders.shipped)));
    error_database.limpar_db();
    dictionary_verdict_text = dictionary_count_text(run.buckets.total());
}

// Does nothing while no DictionaryRun exists.
void TfrmPrincipal::discard_dictionaries()
{
    if (dictionary_run)
        dictionary_run->clear();
}

// ---------------------------------------------------------------------------------------------
// The buttons

void TfrmPrincipal::add_word_to_dictionary_file(const QString &word, DictionaryKind kind,
                                                bool name_variant, bool remove_rows)
{
    // A write failure is shown in a box and stops here. Any other non-empty message goes to the
    // status bar. Rows are removed only when the word was actually added and the caller asked for
    // it.
    const DictionaryAddResult r = corvelo::add_word_to_dictionary_file(word, kind, name_variant,
                                                                       dictionary_folders);
    const QString message = dictionary_addition_message(r, word);
    if (r.outcome == DictionaryAddition::WriteFailed) {
        ui().show_message(message);
        return;
    }
    if (!message.isEmpty())
        ui().show_status(message);
    if (r.outcome != DictionaryAddition::Added || !remove_rows)
        return;

    // Every row of the word goes, whatever its case and wherever it stands.
    const QString folded = fold_to_small(word);
    const int old = selected_error_row();
    // Rows are walked from the end, so removing row i leaves the indices still to be visited
    // unchanged. Comparing folded text removes "Casa" and "casa" alike.
    for (int i = lvErros->topLevelItemCount() - 1; i >= 0; --i)
        if (fold_to_small(lvErros->topLevelItem(i)->text(3)) == folded)
            remove_error_row(i);
    // The selection is set relative to the row that was selected before. An emptied list clears
    // the editor; otherwise the next error is shown.
    select_row_before_removed(old);
    if (lvErros->topLevelItemCount() == 0) {
        editor->clear();
        return;
    }
    cmbErro_proximoClick();
}

void TfrmPrincipal::press_dictionary_button(QPushButton *button, DictionaryKind kind, bool name_variant)
{
    const int row = selected_error_row();
    // Does nothing when no error is selected.
    if (row < 0)
        return;
    // The button is disabled and the timer started before the word is added, so repeated clicks
    // within 500 ms are ignored.
    button->setEnabled(false);
    tmrAdd->start();
    QString word = lvErros->topLevelItem(row)->text(3);
    // The word comes from column 3. The name buttons keep it as written; the others fold it to
    // small letters.
    if (!name_variant)
        word = fold_to_small(word);
    add_word_to_dictionary_file(word, kind, name_variant, true);
}

void TfrmPrincipal::btnDicAddClick()
{
    press_dictionary_button(btnDicAdd, DictionaryKind::Plain, false);
}

void TfrmPrincipal::btnDicAddExtClick()
{
    press_dictionary_button(btnDicAddExt, DictionaryKind::Extended, false);
}

void TfrmPrincipal::add_word_to_brazilian_dictionary()
{
    press_dictionary_button(SpeedButton1, DictionaryKind::Brazilian, false);
}

void TfrmPrincipal::btnDicAddNomeClick()
{
    press_dictionary_button(btnDicAddNome, DictionaryKind::Plain, true);
}

void TfrmPrincipal::btnDicAddExtNomeClick()
{
    press_dictionary_button(btnDicAddExtNome, DictionaryKind::Extended, true);
}

void TfrmPrincipal::add_name_to_brazilian_dictionary()
{
    press_dictionary_button(SpeedButton2, DictionaryKind::Brazilian, true);
}

void TfrmPrincipal::tmrAddTimer()
{
    tmrAdd->stop();
    // All six buttons are re-enabled, whichever one was pressed.
    for (QPushButton *b : {btnDicAdd, btnDicAddExt, SpeedButton1, btnDicAddNome, btnDicAddExtNome, SpeedButton2})
        b->setEnabled(true);
}

void TfrmPrincipal::btnDicAddMouseLeave()
{
    // Leaving btnDicAdd re-enables only that button, without waiting for the timer.
    btnDicAdd->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// The external dictionary program and the verbs list

void TfrmPrincipal::open_word_in_dictionary_tool(const QString &word)
{
    // The empty check also protects word.at(0) further down.
    if (word.isEmpty())
        return;
    const QString program = executable_folder() + to_qstring(texts::dictionary_tool_program);
    const QFileInfo info(program);
    // A missing or non-executable program is reported once per window; the flag is set either way.
    if (!info.isFile() || !info.isExecutable()) {
        // Said once: every error shown would say it again over the other messages.
        if (!dictionary_tool_missing_told_)
            ui().show_status(to_qstring(texts::dictionary_tool_missing).arg(QDir::toNativeSeparators(program)));
        dictionary_tool_missing_told_ = true;
        return;
    }
    // The word in small letters; a capitalised word also as written, after the option.
    const QString folded = lowercase_with_accents(word);
    QStringList arguments{folded};
    // "Lisboa" folds to "lisboa"; since the first letters differ, the arguments are "lisboa", the
    // option, then "Lisboa". "casa" gives only "casa".
    if (word.at(0) != folded.at(0))
        arguments << to_qstring(texts::dictionary_tool_name_option) << word;
    shell_open(program, arguments);
}

void TfrmPrincipal::criar_lista_verbos()
{
    // Lines already in the file are kept, except blank ones and words in the built-in list. New
    // verbs are appended after them, and the whole file is rewritten.
    const QString file = program_folder() + to_qstring(texts::verbs_file_name);
    const QStringList known = builtin_word_file(QStringLiteral("builtin_word_list"));
    QStringList verbs;
    if (QFileInfo::exists(file))
        for (const QString &line : split_text_lines(load_text_file(file)))
            if (!line.isEmpty() && !known.contains(line))
                verbs << line;
    QStringList excluded;
    for (const char *w : texts::verbs_excluded_words)
        excluded << to_qstring(w);
    for (const QString &text : workflow_.subtitle().subtitle_texts) {
        const QString scan =
            blank_punctuation_for_scan(text, false, workflow_.subtitle().subtitle_encoding).toLower()
            + QLatin1Char(' ');
        for (const char *e : texts::verbs_pronoun_endings) {
            const QString ending = to_qstring(e);
            // Each search restarts one character after the last hit, so every occurrence is found,
            // overlapping ones included; the loop ends when indexOf returns -1.
            for (qsizetype at = scan.indexOf(ending); at >= 0; at = scan.indexOf(ending, at + 1)) {
                QStringList found;
                word_at_position(scan, int(at), found);
                // The verb is the first found word's part before its first hyphen, in lower case;
                // it is skipped when empty, excluded, already listed or built in.
                const QString verb = found.value(0).section(QLatin1Char('-'), 0, 0).toLower();
                if (!verb.isEmpty() && !excluded.contains(verb) && !verbs.contains(verb)
                    && !known.contains(verb))
                    verbs << verb;
            }
        }
    }
    // Lines are joined with CRLF, with no line break after the last one.
    save_text_ansi(file, verbs.join(QStringLiteral("\r\n")));
}

} // namespace corvelo
