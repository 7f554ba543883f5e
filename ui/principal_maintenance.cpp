// The error database's maintenance tools on the main window: the daily count at an
// advanced-mode start, the hidden group "Base de dados" and the methods nothing calls.
#include "database/maintenance.h"
#include "database/maintenance_texts.h"
#include "database/rebuild.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"
#include "foundation/ui_services.h"
#include "ui/principal.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvelo {

using namespace window_parts;
namespace mt = maintenance_texts;

// The table rebuilt for the open subtitle in the mode; not while the worker walks it.
void TfrmPrincipal::rebuild_database_for_tools(int mode)
{
    // The rebuild is skipped while the analysis worker reads the database; the same guard is the
    // only check before each tool's rebuild.
    if (analysis_running())
        return;
    // The database carries the mode flag it is built for, so the current mode is copied in before
    // each rebuild, as the other tools here also do.
    error_database.mode = flags().mode();
    QString why;
    // With no subtitle loaded a null pointer goes in, so only the database itself is rebuilt; on
    // failure the reason the call wrote into why is shown in the message.
    if (!rebuild_error_database(error_database, workflow().subtitle().empty() ? nullptr : &workflow().subtitle(),
                                options.category_boxes(), workflow().analysis_workspace().rows.error_log, mode, &why))
        ui().show_message(to_qstring(mt::verify_failed).arg(why));
}

void TfrmPrincipal::build_database_group()
{
    GroupBox5 = new QGroupBox(to_qstring(mt::group_caption), centralWidget());
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    Label8 = make_label(GroupBox5, "Label8", to_qstring(mt::word_label));
    Edit10 = new QLineEdit(GroupBox5);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    CheckBox1 = new QCheckBox(to_qstring(mt::external_only), GroupBox5);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpeedButton20 = make_button(GroupBox5, "SpeedButton20", mt::verify_button);
    Label7 = make_label(GroupBox5, "Label7", to_qstring(mt::result_label));
    // The result label is the window's Label9, cleared at start-up.
    Label9->setParent(GroupBox5);
    Label9->show();
    // The grid puts the word field and its button on row 0, the check box under the field, and the
    // result label across columns 1 and 2 of row 2.
    auto *grid = new QGridLayout(GroupBox5);
    grid->addWidget(Label8, 0, 0);
    grid->addWidget(Edit10, 0, 1);
    grid->addWidget(SpeedButton20, 0, 2);
    grid->addWidget(CheckBox1, 1, 1);
    grid->addWidget(Label7, 2, 0);
    grid->addWidget(Label9, 2, 1, 1, 2);
    // Never shown: no routine makes the group visible.
    GroupBox5->hide();
    // A click saves the settings, rebuilds the table when CheckBox1 is ticked, then writes found
    // or not found into Label9.
    QObject::connect(SpeedButton20, &QPushButton::clicked, this, [this] { check_word_against_suggestions(); });
}

void TfrmPrincipal::install_hidden_tools()
{
    build_database_group();
    connect(btnConverter, &QPushButton::clicked, this, [this] { btnConverterClick(); });
    install_developer_tools();
}

void TfrmPrincipal::log_daily_db_entry_count()
{
    QString why;
    const QString folder = program_folder();
    // The count is read from the database in the current mode.
    error_database.mode = flags().mode();
    // Only WriteFailed is reported; the message names the file that daily_entry_count_file gives
    // for the program folder and the current time.
    if (corvelo::log_daily_db_entry_count(error_database, folder, QDateTime::currentDateTime(), &why)
        == DailyCount::WriteFailed)
        ui().show_message(
            to_qstring(mt::daily_count_write_failed)
                .arg(daily_entry_count_file(folder, QDateTime::currentDateTime()), why));
}

void TfrmPrincipal::refrescar_db()
{
    // Unticked, the word is looked up in the database as it stands, with no rebuild.
    if (!CheckBox1->isChecked())
        return;
    rebuild_database_for_tools(2);
}

void TfrmPrincipal::check_word_against_suggestions()
{
    // write_settings stays empty until FormCreate sets it, hence the test before the call.
    if (options.write_settings)
        options.write_settings();
    // An empty word stops here, leaving the earlier result in Label9.
    if (Edit10->text().isEmpty()) {
        ui().show_message(to_qstring(mt::word_missing));
        return;
    }
    refrescar_db();
    Label9->clear();
    // The second argument of the lookup is passed empty.
    Label9->setText(error_database.procurar_duplicados(Edit10->text(), QString())
                        ? to_qstring(texts::editar_db_found)
                        : to_qstring(texts::editar_db_not_found));
}

void TfrmPrincipal::tira_palavras_duplicadas()
{
    // Runs only in advanced mode and never while the analysis worker reads the database.
    if (!flags().advanced_mode || analysis_running())
        return;
    error_database.mode = flags().mode();
    const AgreementListing found = list_spelling_agreement_entries(error_database);
    // Each repeated error goes to the clipboard in single quotes and then into its own message, so
    // after the loop the clipboard holds the last one.
    for (const QString &erro : found.repeated_errors) {
        QApplication::clipboard()->setText(QLatin1Char('\'') + erro + QLatin1Char('\''));
        ui().show_message(erro);
    }
    const QDir folder(program_folder());
    save_text_ansi(folder.filePath(to_qstring(mt::listing_file)), found.listing);
    // The suggestions are joined with CRLF and end with one more, so the file's last line is
    // terminated too.
    save_text_ansi(folder.filePath(to_qstring(mt::suggestions_file)),
                   found.suggestions.join(crlf()) + crlf());
}

void TfrmPrincipal::procurar_duplicados_bd(QStringList &lista)
{
    Q_UNUSED(lista);
}

void TfrmPrincipal::adicionar_dicionario(const QString &palavra, const QString &opcoes,
                                         const QString &verbo)
{
    error_database.dictionary_entries.append(TlstLegendas{palavra, opcoes, verbo});
    // The count is set from the list's size after each append, so the two always agree.
    error_database.dictionary_entries_count = qint32(error_database.dictionary_entries.size());
}

void TfrmPrincipal::esconder_editar_db_externa()
{
    rebuild_database_for_tools(0);
}

} // namespace corvelo
