#pragma once

#include "tools/online_worker.h"
#include "ui/settings_file.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QToolButton;

namespace corvelo {

// The options frame: the options that are not detection boxes. It edits the settings it is
// given and sets options_changed; the close sequence then writes them.
class TFrame2 : public QWidget {
    Q_OBJECT
public:
    TFrame2(ProgramSettings &settings, QWidget *parent = nullptr);

    // The frame's handlers store nothing until the frame is ready.
    bool options_frame_ready = false;

    QCheckBox *chkCorrigeAvanca = nullptr;
    QCheckBox *cbRodape = nullptr;
    QCheckBox *chk_correcao_auto = nullptr;
    QCheckBox *chkIgnoraTags = nullptr;
    QCheckBox *chkIgnoraTags2 = nullptr;
    QCheckBox *chkPerguntaGuardar = nullptr;
    QLabel *Label30 = nullptr;
    QLabel *lblSituacao2 = nullptr;
    QToolButton *btnUpdate = nullptr;
    QCheckBox *cbUpdatesAuto = nullptr;
    QRadioButton *rbGuardarAuto = nullptr;
    QRadioButton *rbGuardiarAsk = nullptr;
    QCheckBox *cbBackup = nullptr;
    QRadioButton *rbPasta = nullptr;
    QRadioButton *rbOutraPasta = nullptr;
    QPushButton *Button16 = nullptr;
    QLabel *lblPasta = nullptr;
    QToolButton *btnAbreDb = nullptr;
    QGroupBox *rgTraducao = nullptr;
    QRadioButton *rgTraducaoActivada = nullptr;
    QRadioButton *rgTraducaoDesactivada = nullptr;
    QGroupBox *gbCorrecaoAutomatica = nullptr;
    QCheckBox *chkAutoActivado = nullptr;
    QCheckBox *chkMemCorrec_Auto = nullptr;
    QPushButton *Button18 = nullptr;
    QGroupBox *GroupBox16 = nullptr; // "Associar extensões ao programa", hidden and disabled
    QCheckBox *cbStr = nullptr;
    QCheckBox *cbSub = nullptr;
    QPushButton *Button7 = nullptr;

    void chkCorrigeAvancaClick();
    void cbRodapeClick();
    void chkIgnoraTagsClick(QCheckBox *sender);
    void chkPerguntaGuardarClick();
    void cbUpdatesAutoClick();
    void cbBackupClick();
    void rgTraducaoClick();
    // "Na pasta da legenda" and "Outra pasta": where the backup goes.
    void rbPastaClick();
    void rbOutraPastaClick();
    // The "..." button (Button16) of the backup: the other folder chosen.
    void choose_backup_folder();
    // "Aplicar" (Button7): the ticked formats associated with the program, the others not.
    void apply_file_associations();

    // Sets the answer of the manual update check.
    void set_update_situation(const QString &text);

    // The manual update check (frame_opcoes_updates.cpp): "Ve&rificar" disables itself and
    // starts TUpdates, whose answer update_mesagem shows on the main thread.
    void btnUpdateClick();
    void update_mesagem();
    OnlineWorker TUpdates;
    // The answer of the last manual check, as lblSituacao2 shows it; kept for the whole run.
    static QString update_answer;

signals:
    // Panel 0 of the status bar is to show this text at once.
    void status_text_requested(const QString &text);
    void database_editor_requested();

private:
    // The constructor's steps: each group's controls, then the settings shown and the
    // handlers connected.
    QGroupBox *build_options_group();
    QGroupBox *build_updates_group();
    QGroupBox *build_saving_group();
    QGroupBox *build_database_group();
    void build_hidden_groups();
    void show_settings();
    void connect_handlers();

    bool store_allowed() const { return options_frame_ready; }
    ProgramSettings &settings_;
};

} // namespace corvelo
