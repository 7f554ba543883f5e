// The main window's creation sequence, the command line, and the close sequence.
#include "database/ignored_errors.h"
#include "foundation/fixed_text.h"
#include "foundation/ui_services.h"
#include "ui/principal.h"
#include "ui/settings_file.h"
#include "ui/ui_settings_texts.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace corvelo {

namespace {

// Something other than a folder: a FIFO or a device goes on to the open, which refuses it
// with its own message.
bool names_a_file(const QString &param)
{
    const QFileInfo info(param);
    return info.exists() && !info.isDir();
}

} // namespace

void TfrmPrincipal::apply_command_line(const QStringList &params)
{
    if (params.size() == 2) {
        if (names_a_file(params[0]))
            open_file_by_extension(params[0], true);
        cboPerfil->setCurrentIndex(profile_rapida);
        options.set_profile_index(profile_rapida);
        options.perfil();
        cmdExaminarClick();
    } else if (params.size() == 1 && names_a_file(params[0])) {
        open_file_by_extension(params[0], true);
    }
}

// The settings into the option state, the flags and the controls.
void TfrmPrincipal::read_settings_file()
{
    settings = ler_ini(settings_file_path());
    const ProgramSettings &s = settings;
    options.set_profile_index(s.profile_index);
    options.load_stored_boxes(s.boxes);
    flags().advanced_mode = s.advanced_mode;
    flags().ignore_curly_tags = s.ignore_curly_tags;
    flags().ignore_angle_tags = s.ignore_angle_tags;
    if (s.advanced_mode)
        show_advanced_controls();
}

// Writes the whole settings file; a failure (read-only file or folder) is told once per run.
void TfrmPrincipal::write_settings_file()
{
    if (!options.ready())
        return;
    static bool told = false;
    settings.boxes = options.stored_boxes();
    settings.profile_index = options.profile_index();
    const QString path = settings_file_path();
    QString why;
    if (!guardar_ini(path, settings, &why) && !told) {
        told = true;
        ui().show_message(to_qstring(texts::settings_write_failed).arg(path, why));
    }
}

void TfrmPrincipal::FormCreate()
{
    options.set_ready(false);
    workflow_.clear_other_errors_report();
    CriarPanelNadaDetectado();
    lvErros->hide();
    hits();
    barraProgresso();
    resize(620, 564);
    Label9->clear();
    workflow_.set_shown_number(1);
    lblresultado->clear();

    load_auto_corrections();
    options.write_settings = [this] { write_settings_file(); };
    install_database_editor();
    install_side_windows();
    read_settings_file();
    install_multi_file_menu();
    if (flags().advanced_mode)
        log_daily_db_entry_count();
    // The words of "Ignorar sempre" (advanced mode only).
    workflow_.load_ignored_words(flags().advanced_mode);
    if (!flags().advanced_mode)
        cmbautocorrigir->hide();
    limpar_tudo();
    limpar_legendas_menu(0);
    esconder_opcoes();

    flags().quiet_mode = false;
    QStringList params = QCoreApplication::arguments();
    if (!params.isEmpty())
        params.removeFirst();
    apply_command_line(params);

    options.set_ready(true);
    chkDetalhes->setChecked(false);
    chkDetalhesClick();
    compact_layout();
    center_examine_panel();
    flags().options_changed = false;
}

bool TfrmPrincipal::FormCloseQuery()
{
    if (!pergunta_legenda_alterada_avancar(to_qstring(texts::lose_edits_selector)))
        return false;
    if (flags().options_changed) {
        write_settings_file();
        flags().options_changed = false;
    }
    if (analysis_running())
        return false;
    return true;
}

} // namespace corvelo
