/*
 * Builds and runs the options frame. The constructor makes four visible groups stacked in one
 * column and three hidden ones, copies the current values of the shared ProgramSettings into the
 * controls, and only then connects the click handlers. Each handler first asks store_allowed. A
 * permitted click copies its control's state into the settings and sets flags().options_changed.
 * The backup radio buttons and the "..." button work together through settings_.backup_folder, and
 * the association group registers or unregisters file extensions for the running executable.
 */
#include "ui/frame_opcoes.h"

#include "foundation/fixed_text.h"
#include "foundation/version.h"
#include "tools/file_association.h"
#include "widgets/portuguese_dialogs.h"
#include "ui/ui_settings_texts.h"
#include "widgets/program_flags.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvelo {

namespace {

// Sets the object name from a Latin-1 C string and returns the same pointer, so a widget can be
// created, named and assigned in one expression while keeping its own type.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TFrame2::TFrame2(ProgramSettings &settings, QWidget *parent) : QWidget(parent), settings_(settings)
{
    setObjectName(QStringLiteral("TFrame2"));
    auto *outer = new QGridLayout(this);
    QGroupBox *gbOpcoes = build_options_group();
    QGroupBox *gbUpdates = build_updates_group();
    QGroupBox *gbGuardar = build_saving_group();
    QGroupBox *gbDb = build_database_group();
    // The hidden groups are built too, because show_settings and connect_handlers use their
    // controls (rgTraducaoActivada, chkAutoActivado, Button7) even though they are never placed in
    // the grid.
    build_hidden_groups();

    // One column: the frame stands in the narrow place of the examine panel and scrolls
    // down there.
    outer->addWidget(gbOpcoes, 0, 0);
    outer->addWidget(gbGuardar, 1, 0);
    outer->addWidget(gbUpdates, 2, 0);
    outer->addWidget(gbDb, 3, 0, Qt::AlignTop);
    // Row 4 takes all the spare height, so the four groups stay packed at the top instead of
    // spreading down the frame.
    outer->setRowStretch(4, 1);

    // The controls are filled before any handler is connected. setChecked does not emit clicked in
    // any case, so showing the values never writes them back.
    show_settings();
    connect_handlers();
}

QGroupBox *TFrame2::build_options_group()
{
    auto *gbOpcoes = named(new QGroupBox(to_qstring("Opções"), this), "gbOpcoes");
    auto *vo = new QVBoxLayout(gbOpcoes);
    chkCorrigeAvanca = named(new QCheckBox(to_qstring("Após corrigir erro avançar")), "chkCorrigeAvanca");
    cbRodape = named(new QCheckBox(to_qstring("&Mostar em rodapé")), "cbRodape");
    chk_correcao_auto = named(new QCheckBox(to_qstring("Correcção Automática")), "chk_correcao_auto");
    // The option is shown with its stored value but disabled, and connect_handlers gives it no
    // handler, so it can't be changed here.
    chk_correcao_auto->setEnabled(false);
    chkIgnoraTags = named(new QCheckBox(to_qstring("Ignorar texto entre {  } ")), "chkIgnoraTags");
    chkIgnoraTags2 = named(new QCheckBox(to_qstring("Ignorar texto entre <  > ")), "chkIgnoraTags2");
    chkPerguntaGuardar = named(new QCheckBox(to_qstring("Perguntar se quer guardar ao fechar")), "chkPerguntaGuardar");
    // The initializer list needs one element type, hence every pointer cast to QWidget*; the list
    // order is the order of the boxes down the group.
    for (QWidget *w : {static_cast<QWidget *>(chkCorrigeAvanca), static_cast<QWidget *>(cbRodape),
                       static_cast<QWidget *>(chk_correcao_auto), static_cast<QWidget *>(chkIgnoraTags),
                       static_cast<QWidget *>(chkIgnoraTags2), static_cast<QWidget *>(chkPerguntaGuardar)})
        vo->addWidget(w);
    return gbOpcoes;
}

QGroupBox *TFrame2::build_updates_group()
{
    auto *gbUpdates = named(new QGroupBox(to_qstring("Procurar por actualizações"), this), "gbUpdates");
    auto *gu = new QGridLayout(gbUpdates);
    gu->addWidget(new QLabel(to_qstring("A sua versão:")), 0, 0);
    Label30 = named(new QLabel(), "Label30");
    gu->addWidget(Label30, 0, 1);
    gu->addWidget(new QLabel(to_qstring("Situação:")), 1, 0);
    // Starts with the fixed initial text; set_update_situation later replaces it with the answer
    // of a manual check.
    lblSituacao2 = named(new QLabel(to_qstring(texts::update_situation_initial)), "lblSituacao2");
    lblSituacao2->setWordWrap(true);
    gu->addWidget(lblSituacao2, 1, 1);
    btnUpdate = named(new QToolButton(), "btnUpdate");
    btnUpdate->setText(to_qstring("Ve&rificar"));
    gu->addWidget(btnUpdate, 2, 0);
    cbUpdatesAuto = named(new QCheckBox(to_qstring("Procurar automaticamente por actualizações")), "cbUpdatesAuto");
    gu->addWidget(cbUpdatesAuto, 3, 0, 1, 2);
    return gbUpdates;
}

QGroupBox *TFrame2::build_saving_group()
{
    auto *gbGuardar = named(new QGroupBox(to_qstring("Guardar legendas"), this), "gbGuardarLegendas");
    auto *gg = new QGridLayout(gbGuardar);
    auto *modo = new QWidget(gbGuardar); // the two radio groups are independent
    auto *hm = new QHBoxLayout(modo);
    hm->setContentsMargins(0, 0, 0, 0);
    rbGuardarAuto = named(new QRadioButton(to_qstring("Substituir automaticamente")), "rbGuardarAuto");
    rbGuardiarAsk = named(new QRadioButton(to_qstring("Perguntar")), "rbGuardiarAsk");
    rbGuardarAuto->setChecked(true);
    hm->addWidget(rbGuardarAuto);
    hm->addWidget(rbGuardiarAsk);
    gg->addWidget(modo, 0, 0, 1, 3);
    cbBackup = named(new QCheckBox(to_qstring("Fazer backup")), "cbBackup");
    gg->addWidget(cbBackup, 1, 0, 1, 3);
    // Auto-exclusive radio buttons exclude only siblings under the same parent. Giving this pair
    // its own container, as modo does for the first pair, keeps the folder choice from unchecking
    // the save mode.
    auto *pasta = new QWidget(gbGuardar);
    auto *hp = new QHBoxLayout(pasta);
    hp->setContentsMargins(0, 0, 0, 0);
    rbPasta = named(new QRadioButton(to_qstring("Na pasta da legenda")), "rbPasta");
    rbOutraPasta = named(new QRadioButton(to_qstring("Outra pasta")), "rbOutraPasta");
    hp->addWidget(rbPasta);
    hp->addWidget(rbOutraPasta);
    Button16 = named(new QPushButton(to_qstring("...")), "Button16");
    Button16->setFixedWidth(32);
    hp->addWidget(Button16);
    gg->addWidget(pasta, 2, 0, 1, 3);
    // Shows settings_.backup_folder: show_settings sets it at start and choose_backup_folder after
    // each accepted choice.
    lblPasta = named(new QLabel(), "lblPasta");
    gg->addWidget(lblPasta, 3, 0, 1, 3);
    return gbGuardar;
}

QGroupBox *TFrame2::build_database_group()
{
    auto *gbDb = named(new QGroupBox(to_qstring("Base dados"), this), "gbBaseDados");
    auto *hd = new QHBoxLayout(gbDb);
    btnAbreDb = named(new QToolButton(), "btnAbreDb");
    btnAbreDb->setText(to_qstring("Editar"));
    hd->addWidget(btnAbreDb);
    // The stretch after the button keeps it at its natural width on the left of the group.
    hd->addStretch();
    return gbDb;
}

// Groups kept hidden: the translation mode, the automatic correction and the file
// associations.
void TFrame2::build_hidden_groups()
{
    rgTraducao = named(new QGroupBox(to_qstring("Modo de tradução"), this), "rgTraducao");
    auto *vt = new QVBoxLayout(rgTraducao);
    rgTraducaoActivada = named(new QRadioButton(to_qstring("Activada")), "rgTraducaoActivada");
    rgTraducaoDesactivada = named(new QRadioButton(to_qstring("Desactivada")), "rgTraducaoDesactivada");
    vt->addWidget(rgTraducaoActivada);
    vt->addWidget(rgTraducaoDesactivada);
    // The group is disabled and hidden, yet show_settings still checks one of its buttons from
    // translation_mode and rgTraducaoClick stays connected to both.
    rgTraducao->setEnabled(false);
    rgTraducao->hide();

    gbCorrecaoAutomatica = named(new QGroupBox(to_qstring("Correcção Automatica"), this), "gbCorrecaoAutomatica");
    auto *vc = new QVBoxLayout(gbCorrecaoAutomatica);
    chkAutoActivado = named(new QCheckBox(to_qstring("Activado")), "chkAutoActivado");
    chkMemCorrec_Auto = named(new QCheckBox(to_qstring("Memorizar correcções automaticas")), "chkMemCorrec_Auto");
    chkMemCorrec_Auto->setEnabled(false);
    Button18 = named(new QPushButton(to_qstring("Editar")), "Button18");
    Button18->setEnabled(false);
    vc->addWidget(chkAutoActivado);
    vc->addWidget(chkMemCorrec_Auto);
    vc->addWidget(Button18);
    gbCorrecaoAutomatica->hide();

    GroupBox16 = named(new QGroupBox(to_qstring("Associar extensões ao programa"), this), "GroupBox16");
    auto *ha = new QHBoxLayout(GroupBox16);
    cbStr = named(new QCheckBox(to_qstring("SRT")), "cbStr");
    cbSub = named(new QCheckBox(to_qstring("SUB")), "cbSub");
    Button7 = named(new QPushButton(to_qstring("Aplicar")), "Button7");
    ha->addWidget(cbStr);
    ha->addWidget(cbSub);
    ha->addWidget(Button7);
    // Button7 is connected to apply_file_associations, but while its group is disabled and hidden
    // the user can't click it.
    GroupBox16->setEnabled(false);
    GroupBox16->hide();
}

// Values, then hints and the version; the handlers store nothing meanwhile.
void TFrame2::show_settings()
{
    chkCorrigeAvanca->setChecked(settings_.correct_and_advance);
    cbRodape->setChecked(settings_.hints_in_status_bar);
    chk_correcao_auto->setChecked(settings_.auto_correction_option);
    (settings_.translation_mode == 0 ? rgTraducaoActivada : rgTraducaoDesactivada)->setChecked(true);
    chkAutoActivado->setChecked(settings_.auto_correction_active);
    chkMemCorrec_Auto->setChecked(settings_.remember_auto_corrections);
    lblPasta->setText(settings_.backup_folder);
    cbBackup->setChecked(settings_.backup_enabled);
    rbPasta->setChecked(settings_.backup_in_subtitle_folder);
    // Both flags are copied one after the other into one radio group. If both are true, the later
    // call leaves only rbOutraPasta checked; if both are false, neither button is checked.
    rbOutraPasta->setChecked(settings_.backup_in_other_folder);
    chkIgnoraTags->setChecked(settings_.ignore_curly_tags);
    chkIgnoraTags2->setChecked(settings_.ignore_angle_tags);
    cbUpdatesAuto->setChecked(settings_.auto_update_check);
    chkPerguntaGuardar->setChecked(settings_.ask_to_save_on_close);
    cbRodape->setToolTip(to_qstring(texts::hint_rodape));
    btnUpdate->setToolTip(to_qstring(texts::hint_update));
    // The version label is filled from the fixed version text, not from the settings.
    Label30->setText(to_qstring(version_text));
}

void TFrame2::connect_handlers()
{
    connect(chkCorrigeAvanca, &QCheckBox::clicked, this, &TFrame2::chkCorrigeAvancaClick);
    connect(cbRodape, &QCheckBox::clicked, this, &TFrame2::cbRodapeClick);
    // Both tag boxes share chkIgnoraTagsClick; each lambda passes its own box, so the handler
    // knows which setting to write.
    connect(chkIgnoraTags, &QCheckBox::clicked, this, [this] { chkIgnoraTagsClick(chkIgnoraTags); });
    connect(chkIgnoraTags2, &QCheckBox::clicked, this, [this] { chkIgnoraTagsClick(chkIgnoraTags2); });
    connect(chkPerguntaGuardar, &QCheckBox::clicked, this, &TFrame2::chkPerguntaGuardarClick);
    connect(cbUpdatesAuto, &QCheckBox::clicked, this, &TFrame2::cbUpdatesAutoClick);
    connect(cbBackup, &QCheckBox::clicked, this, &TFrame2::cbBackupClick);
    // Both translation buttons go to one handler, which reads only rgTraducaoActivada to decide
    // the mode.
    connect(rgTraducaoActivada, &QRadioButton::clicked, this, &TFrame2::rgTraducaoClick);
    connect(rgTraducaoDesactivada, &QRadioButton::clicked, this, &TFrame2::rgTraducaoClick);
    connect(rbPasta, &QRadioButton::clicked, this, &TFrame2::rbPastaClick);
    connect(rbOutraPasta, &QRadioButton::clicked, this, &TFrame2::rbOutraPastaClick);
    connect(Button16, &QPushButton::clicked, this, &TFrame2::choose_backup_folder);
    connect(btnUpdate, &QToolButton::clicked, this, &TFrame2::btnUpdateClick);
    // A signal connected to a signal: the click is forwarded as database_editor_requested for the
    // owner to act on.
    connect(btnAbreDb, &QToolButton::clicked, this, &TFrame2::database_editor_requested);
    connect(Button7, &QPushButton::clicked, this, &TFrame2::apply_file_associations);
}

void TFrame2::chkCorrigeAvancaClick()
{
    // The same guard opens every handler below. While it returns early, the control may change on
    // screen but neither the setting nor options_changed does.
    if (!store_allowed())
        return;
    settings_.correct_and_advance = chkCorrigeAvanca->isChecked();
    flags().options_changed = true;
}

void TFrame2::cbRodapeClick()
{
    if (!store_allowed())
        return;
    settings_.hints_in_status_bar = cbRodape->isChecked();
    flags().options_changed = true;
    // When hints leave the status bar, panel 0 is reset at once to the fixed text followed by the
    // version, so no old hint stays there.
    if (!settings_.hints_in_status_bar)
        emit status_text_requested(to_qstring(texts::status_fixed_text) + to_qstring(version_text));
}

void TFrame2::chkIgnoraTagsClick(QCheckBox *sender)
{
    if (!store_allowed())
        return;
    if (sender == chkIgnoraTags)
        settings_.ignore_curly_tags = sender->isChecked();
    else
        settings_.ignore_angle_tags = sender->isChecked();
    // Both flags are copied from the settings whichever box was clicked, so after any click
    // flags() holds the two stored tag options.
    flags().ignore_curly_tags = settings_.ignore_curly_tags;
    flags().ignore_angle_tags = settings_.ignore_angle_tags;
    flags().options_changed = true;
}

void TFrame2::chkPerguntaGuardarClick()
{
    if (!store_allowed())
        return;
    settings_.ask_to_save_on_close = chkPerguntaGuardar->isChecked();
    flags().options_changed = true;
}

void TFrame2::cbUpdatesAutoClick()
{
    if (!store_allowed())
        return;
    settings_.auto_update_check = cbUpdatesAuto->isChecked();
    flags().options_changed = true;
}

void TFrame2::cbBackupClick()
{
    if (!store_allowed())
        return;
    settings_.backup_enabled = cbBackup->isChecked();
    flags().options_changed = true;
}

void TFrame2::rgTraducaoClick()
{
    if (!store_allowed())
        return;
    // Activada stores 0 and Desactivada 1; show_settings reads the value back the same way.
    settings_.translation_mode = rgTraducaoActivada->isChecked() ? 0 : 1;
    flags().options_changed = true;
}

void TFrame2::rbPastaClick()
{
    if (!store_allowed())
        return;
    settings_.backup_in_subtitle_folder = rbPasta->isChecked();
    // The two stored flags are kept opposite, so the next show_settings checks exactly one of the
    // two buttons.
    settings_.backup_in_other_folder = !settings_.backup_in_subtitle_folder;
    flags().options_changed = true;
}

void TFrame2::rbOutraPastaClick()
{
    if (!store_allowed())
        return;
    // Another folder needs a folder: without one the browser asks for it, and when it is
    // cancelled the backup stays beside the subtitle.
    if (settings_.backup_folder.isEmpty())
        choose_backup_folder();
    // The folder is tested again after the browser. If it is still empty, rbPasta is checked and
    // its handler is called directly, because setChecked does not emit clicked. That handler then
    // stores the flags and options_changed.
    if (settings_.backup_folder.isEmpty()) {
        rbPasta->setChecked(true);
        rbPastaClick();
        return;
    }
    // Only reached with a folder set; the two flags are written opposite, as in rbPastaClick.
    settings_.backup_in_other_folder = rbOutraPasta->isChecked();
    settings_.backup_in_subtitle_folder = !settings_.backup_in_other_folder;
    flags().options_changed = true;
}

void TFrame2::choose_backup_folder()
{
    // Called from Button16 and from rbOutraPastaClick. The browser starts at the current folder.
    // This method does not ask store_allowed and does not touch the radio buttons.
    const QString folder = choose_folder(this, to_qstring(texts::backup_folder_title), settings_.backup_folder);
    // An empty answer counts as cancel: the settings, the label and options_changed stay as they
    // were.
    if (folder.isEmpty())
        return;
    // The folder is used at once, shown, and kept in the settings at close.
    settings_.backup_folder = folder;
    lblPasta->setText(folder);
    flags().options_changed = true;
}

void TFrame2::set_update_situation(const QString &text)
{
    // The service's words as they came: an error page is not rendered.
    lblSituacao2->setTextFormat(Qt::PlainText);
    lblSituacao2->setText(text);
}

void TFrame2::apply_file_associations()
{
    // Each ticked format registered for this program, each other one unregistered.
    const QString program = QCoreApplication::applicationFilePath();
    // Set when any extension was unregistered, so the notice comes once after the loop and not
    // once per format.
    bool unregistered = false;
    // Pairs each box with its format's association data, so both formats go through the same loop.
    const std::pair<QCheckBox *, const FormatAssociation *> formats[] = {
        {cbStr, &subrip_association}, {cbSub, &microdvd_association}};
    for (const auto &[box, format] : formats) {
        const QString extension = to_qstring(format->extension);
        if (box->isChecked()) {
            // The registration names the running executable, as applicationFilePath gives it.
            register_file_association(extension, true, to_qstring(format->prog_id),
                                      to_qstring(format->description), program, 0);
        } else {
            unregister_file_association(extension);
            unregistered = true;
        }
    }
    // Only an unregistration raises the notice; a pass that only registers shows nothing.
    if (unregistered)
        association_changed_notice();
}

} // namespace corvelo
