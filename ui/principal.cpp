// The main window's construction: every control, its layout and its signals; the window's
// own events.

#include "ui/principal.h"
#include "analysis/examine.h"
#include "analysis/profiles.h"
#include "foundation/fixed_text.h"
#include "widgets/portuguese_dialogs.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvelo {

using namespace window_parts;

namespace {

// The option boxes shown in "Detecção do brasileiro"; the others are in "Erros".
constexpr OptionBox deteccao_boxes[] = {
    OptionBox::chkAO,           OptionBox::chkPalavrasBrasileiras, OptionBox::chkPodeSerBr,
    OptionBox::chkUtilizacao3Pessoa, OptionBox::chkConfusaoCom,    OptionBox::chkConstFrase,
    OptionBox::chkConverterSintaxe,  OptionBox::cbPalavrasGerundio, OptionBox::chkCalao,
    OptionBox::chkTraduAuto,
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TfrmPrincipal::TfrmPrincipal(QWidget *parent) : QMainWindow(parent), ui_services(this)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    // The toolkit's own dialogs (message boxes, file dialogs) speak Portuguese too.
    install_portuguese_qt_texts();
    setAcceptDrops(true);
    build_controls();
    // build_controls creates status_panel0, so the label can be handed to ui_services only after
    // it.
    ui_services.set_status_label(status_panel0);
    // Messages, questions and choices of the core come to this window (from the glyphs' load on).
    set_ui(&ui_services);
    examine_idle_glyph_ = load_bitmap_from_resource_library(QStringLiteral("examinar.png"));
    examine_running_glyph_ = load_bitmap_from_resource_library(QStringLiteral("parar.png"));
    set_examine_button_idle();
    workflow_.on_row_listed([this](const Tlinhas_erro &row) { append_error_item(row); });
    install_correction_workflow();
    install_dictionary_mode();
    install_hidden_tools();
    install_online_services();
}

TfrmPrincipal::~TfrmPrincipal()
{
    // The worker ends before the lists it reads go.
    delete analysis_thread.data();
    // ui() is reset only if it still points at this window's services. A UI installed by anyone
    // else is left in place, and no pointer to the destroyed ui_services stays behind.
    if (&ui() == &ui_services)
        set_ui(nullptr);
}

void TfrmPrincipal::build_controls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlPrincipal"));
    setCentralWidget(central);
    main_layout_ = new QVBoxLayout(central);
    main_layout_->setContentsMargins(6, 4, 6, 2);
    main_layout_->setSpacing(4);

    // The order matters: build_examine_panel, inside the top row, creates lblresultado and
    // lblOutrosErros, and build_results_row places them, so it must come second.
    build_top_row(central);
    build_results_row();
    // The stretch factors are 0, 2 and 3: the option groups keep their size, and spare height goes
    // to the error list and the editor as 2 to 3 (of 100 spare pixels, about 40 and 60).
    main_layout_->addWidget(build_option_groups(), 0);
    main_layout_->addWidget(build_error_list_group(), 2);
    main_layout_->addWidget(build_editor_group(), 3);

    build_hidden_buttons(central);
    build_status_bar();
    // Both steps come after every builder: connect_controls needs all the buttons, hidden ones and
    // SpeedButton5 included, and build_popup_menus needs lvEditorLegendas, cmbautocorrigir and
    // TntRichEdit1.
    connect_controls();
    build_popup_menus();
    resize(620, 564);
}

// Top row: the examine panel (or a frame in its place) and the side buttons.
void TfrmPrincipal::build_top_row(QWidget *central)
{
    top_row_ = new QHBoxLayout;
    top_row_->setSpacing(6);
    // Stretch 1 for the panel and 0 for the side column: the panel takes whatever width the
    // buttons leave.
    top_row_->addWidget(build_examine_panel(), 1);
    side_column_ = new QWidget(central);
    side_column_->setObjectName(QStringLiteral("pnlLateral"));
    auto *side = new QVBoxLayout(side_column_);
    side->setContentsMargins(0, 6, 0, 0);
    btnOpcoes = make_button(side_column_, "btnOpcoes", texts::btnOpcoes_caption);
    btnAcerca = make_button(side_column_, "btnAcerca", texts::btnAcerca_caption);
    btnVoltar = make_button(side_column_, "btnVoltar", texts::btnVoltar_caption);
    // btnVoltar starts hidden but is still added to the column, so it has its place when shown.
    btnVoltar->hide();
    side->addWidget(btnOpcoes);
    side->addWidget(btnAcerca);
    side->addWidget(btnVoltar);
    // The stretch under the buttons keeps them at the top of the column.
    side->addStretch(1);
    top_row_->addWidget(side_column_, 0);
    main_layout_->addLayout(top_row_, 0);
}

// The verdict of the last run, across the whole window.
void TfrmPrincipal::build_results_row()
{
    auto *results = new QHBoxLayout;
    results->setContentsMargins(4, 0, 4, 0);
    // lblresultado takes the spare width and wraps its text; lblOutrosErros keeps its own size at
    // the right.
    results->addWidget(lblresultado, 1);
    results->addWidget(lblOutrosErros, 0);
    main_layout_->addLayout(results, 0);
}

// Hidden buttons: reachable from code only.
void TfrmPrincipal::build_hidden_buttons(QWidget *central)
{
    btnConverter = make_button(central, "btnConverter", texts::btnConverter_caption);
    btnVideoinfo = make_button(central, "btnVideoinfo", texts::btnVideoinfo_caption);
    btEditor = make_button(central, "btEditor", texts::btEditor_caption);
    btLegendas = make_button(central, "btLegendas", texts::btLegendas_caption);
    // These buttons are parented to the central widget but never put in a layout, so they take no
    // space. connect_controls still connects btEditor and btLegendas.
    for (QPushButton *b : {btnConverter, btnVideoinfo, btEditor, btLegendas})
        b->hide();
}

// Status bar: panel 0 with the hints, then the progress bar in the place of panel 1.
void TfrmPrincipal::build_status_bar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);
    status_panel0 = make_label(bar, "StatusBar1_Panel0");
    // Panel 0 is the label handed to ui_services in the constructor; its minimum width keeps it
    // visible in a narrow window.
    status_panel0->setMinimumWidth(50);
    status_panel1 = make_label(bar, "StatusBar1_Panel1");
    pbGeral = new QProgressBar(bar);
    pbGeral->setObjectName(QStringLiteral("pbGeral"));
    pbGeral->setTextVisible(false);
    pbGeral->setFixedWidth(160);
    pbGeral->setMaximumHeight(14);
    // Panel 0 gets stretch 1 on the left. Permanent widgets sit at the right and are not covered
    // by temporary status bar messages.
    bar->addWidget(status_panel0, 1);
    bar->addPermanentWidget(status_panel1);
    bar->addPermanentWidget(pbGeral);
}

// The buttons, lists and boxes to their handlers; the error list's keys to the window.
void TfrmPrincipal::connect_controls()
{
    connect(btnSeleccionar, &QPushButton::clicked, this, &TfrmPrincipal::btnSeleccionarClick);
    connect(cmdExaminar, &QPushButton::clicked, this, &TfrmPrincipal::cmdExaminarClick);
    connect(btnOpcoes, &QPushButton::clicked, this, &TfrmPrincipal::btnOpcoesClick);
    connect(btnAcerca, &QPushButton::clicked, this, &TfrmPrincipal::btnAcercaClick);
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmPrincipal::btnVoltarClick);
    connect(btEditor, &QPushButton::clicked, this, &TfrmPrincipal::btEditorClick);
    connect(btLegendas, &QPushButton::clicked, this, &TfrmPrincipal::btLegendasClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &TfrmPrincipal::search_web_for_selection);
    // The lambdas drop the signal arguments (toggled's bool, activated's index, the link, the
    // clicked item), so handlers that take none can be called.
    connect(btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    // toggled rather than clicked, so chkDetalhesClick also runs when the box is changed by code.
    connect(chkDetalhes, &QCheckBox::toggled, this, [this] { chkDetalhesClick(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so an index set from the
    // model does not come back into cboPerfilChange.
    connect(cboPerfil, &QComboBox::activated, this, [this] { cboPerfilChange(); });
    connect(Button1, &QPushButton::clicked, this, &TfrmPrincipal::show_profile_help);
    connect(lblOutrosErros, &QLabel::linkActivated, this, [this] { lblOutrosErrosClick(); });
    connect(lvErros, &QTreeWidget::itemDoubleClicked, this, [this] { ListaErros(); });
    connect(lvEditorLegendas, &QTreeWidget::itemClicked, this,
            [this] { lvEditorLegendasClick(); });
    // Key releases in the error list now pass through eventFilter below.
    lvErros->installEventFilter(this);
}

// The pop-up menus of the subtitle list, the automatic corrections box and the editor.
void TfrmPrincipal::build_popup_menus()
{
    lvEditorLegendas->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_lvEditorLegendas = new QMenu(this);
    Apagarselecionadas1 = popup_lvEditorLegendas->addAction(to_qstring(texts::apagar_seleccionada));
    Apagarselecionadas1->setObjectName(QStringLiteral("Apagarselecionadas1"));
    connect(Apagarselecionadas1, &QAction::triggered, this,
            &TfrmPrincipal::delete_selected_subtitles);
    connect(lvEditorLegendas, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // A scroll area reports the requested point in viewport coordinates, so it is mapped from
        // the viewport. The button cmbautocorrigir has no viewport and maps from itself.
        popup_lvEditorLegendas->popup(lvEditorLegendas->viewport()->mapToGlobal(p));
    });

    cmbautocorrigir->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_autocorrigir = new QMenu(this);
    Verlista1 = popup_autocorrigir->addAction(to_qstring(texts::ver_lista));
    Verlista1->setObjectName(QStringLiteral("Verlista1"));
    connect(Verlista1, &QAction::triggered, this, &TfrmPrincipal::show_auto_corrections_list);
    connect(cmbautocorrigir, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        popup_autocorrigir->popup(cmbautocorrigir->mapToGlobal(p));
    });

    TntRichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_editor = new QMenu(this);
    Copiar3 = popup_editor->addAction(to_qstring(texts::copiar_item));
    Copiar3->setObjectName(QStringLiteral("Copiar3"));
    connect(Copiar3, &QAction::triggered, this, &TfrmPrincipal::copy_editor_selection);
    connect(TntRichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        popup_editor->popup(TntRichEdit1->viewport()->mapToGlobal(p));
    });
}

QWidget *TfrmPrincipal::build_examine_panel()
{
    // setCentralWidget has already run in build_controls, so the panel and the result labels below
    // get the central widget as parent.
    auto *panel = new QGroupBox(centralWidget());
    panel->setObjectName(QStringLiteral("gbExamina"));
    gbExamina = panel;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);

    btnSeleccionar = make_button(panel, "btnSeleccionar", texts::btnSeleccionar_caption);
    cmdExaminar = make_button(panel, "cmdExaminar", texts::examine_button_idle_caption);
    for (QPushButton *b : {btnSeleccionar, cmdExaminar}) {
        b->setMinimumHeight(34);
        b->setIconSize(QSize(20, 20));
    }
    set_hint(btnSeleccionar, to_qstring(texts::btnSeleccionar_hint));
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(btnSeleccionar);
    buttons->addWidget(cmdExaminar);
    grid->addLayout(buttons, 0, 0);

    gbPerfil = new QGroupBox(to_qstring(texts::gbPerfil_caption), panel);
    gbPerfil->setObjectName(QStringLiteral("gbPerfil"));
    auto *pg = new QGridLayout(gbPerfil);
    pg->setContentsMargins(6, 4, 6, 4);
    pg->setVerticalSpacing(2);
    cboPerfil = new QComboBox(gbPerfil);
    cboPerfil->setObjectName(QStringLiteral("cboPerfil"));
    cboPerfil->addItems(profile_names());
    // The combo is filled with the profile names in order, so the model's profile index is used
    // directly as the combo row.
    cboPerfil->setCurrentIndex(options.profile_index());
    Button1 = make_button(gbPerfil, "Button1", texts::help_button_caption);
    Button1->setFixedWidth(26);
    chkDetalhes = new QCheckBox(to_qstring(texts::chkDetalhes_caption), gbPerfil);
    chkDetalhes->setObjectName(QStringLiteral("chkDetalhes"));
    pg->addWidget(cboPerfil, 0, 0);
    pg->addWidget(Button1, 0, 1);
    pg->addWidget(chkDetalhes, 1, 0, 1, 2);
    grid->addWidget(gbPerfil, 0, 1);

    GroupBox11 = new QGroupBox(to_qstring(texts::GroupBox11_caption), panel);
    GroupBox11->setObjectName(QStringLiteral("GroupBox11"));
    auto *ig = new QGridLayout(GroupBox11);
    ig->setContentsMargins(6, 2, 6, 2);
    ig->setHorizontalSpacing(4);
    ig->setVerticalSpacing(0);
    lblformato = make_label(GroupBox11, "lblformato");
    lblformato2 = make_label(GroupBox11, "lblformato2");
    lblCharSet = make_label(GroupBox11, "lblCharSet");
    lblCharSet2 = make_label(GroupBox11, "lblCharSet2");
    lblTamanho = make_label(GroupBox11, "lblTamanho");
    lblTamanho2 = make_label(GroupBox11, "lblTamanho2");
    lblTotalLinhas = make_label(GroupBox11, "lblTotalLinhas");
    lblTotalLinhas2 = make_label(GroupBox11, "lblTotalLinhas2");
    ig->addWidget(lblformato, 0, 0);
    ig->addWidget(lblformato2, 0, 1);
    ig->addWidget(lblCharSet, 1, 0);
    ig->addWidget(lblCharSet2, 1, 1);
    ig->addWidget(lblTamanho, 2, 0);
    ig->addWidget(lblTamanho2, 2, 1);
    ig->addWidget(lblTotalLinhas, 3, 0);
    ig->addWidget(lblTotalLinhas2, 3, 1);
    ig->setColumnStretch(1, 1);
    GroupBox11->hide();
    grid->addWidget(GroupBox11, 0, 2);
    // Column 2, where the file information group sits, takes the panel's spare width.
    grid->setColumnStretch(2, 1);

    Label9 = make_label(panel, "Label9");
    Label9->hide();
    // lblresultado and lblOutrosErros are created here but placed by build_results_row. Their
    // parent is the central widget, not the panel.
    lblresultado = make_label(centralWidget(), "lblresultado");
    lblresultado->setWordWrap(true);
    QFont bold = lblresultado->font();
    bold.setBold(true);
    lblresultado->setFont(bold);
    lblOutrosErros = make_label(centralWidget(), "lblOutrosErros");
    // The caption is wrapped in a link to "#" and the format is set to RichText, so a click emits
    // linkActivated, which connect_controls routes to lblOutrosErrosClick.
    lblOutrosErros->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(to_qstring(texts::lblOutrosErros_caption)));
    lblOutrosErros->setTextFormat(Qt::RichText);
    lblOutrosErros->hide();
    return panel;
}

QWidget *TfrmPrincipal::build_option_groups()
{
    option_row_ = new QWidget(centralWidget());
    option_row_->setObjectName(QStringLiteral("pnlOpcoesDeteccao"));
    auto *row = new QVBoxLayout(option_row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    gbDeteccao = new QGroupBox(to_qstring(texts::gbDeteccao_caption), option_row_);
    gbDeteccao->setObjectName(QStringLiteral("gbDeteccao"));
    gbErros = new QGroupBox(to_qstring(texts::gbErros_caption), option_row_);
    gbErros->setObjectName(QStringLiteral("gbErros"));
    // A box goes to gbDeteccao when its id is in deteccao_boxes and to gbErros otherwise; within
    // each group, boxes keep the order of option_boxes().
    QList<OptionBox> in_deteccao(std::begin(deteccao_boxes), std::end(deteccao_boxes));
    QList<QCheckBox *> deteccao, erros;
    for (const OptionBoxInfo &info : corvelo::option_boxes()) {
        const bool first_group = in_deteccao.contains(info.box);
        auto *box = new QCheckBox(to_qstring(info.caption), first_group ? gbDeteccao : gbErros);
        // The table name set here is what option_box(const QString&) searches for.
        box->setObjectName(QString::fromLatin1(info.name));
        box->setChecked(options.box(info.box));
        // Hidden boxes are still created, listed and connected, so option_box finds them and the
        // model can still change them.
        if (info.hidden)
            box->hide();
        option_boxes << box;
        (first_group ? deteccao : erros) << box;
        // A click by the user is a manual change of the model's box.
        connect(box, &QCheckBox::clicked, this,
                [this, b = info.box](bool checked) { options.set_box(b, checked); });
    }
    auto fill = [](QGroupBox *group, const QList<QCheckBox *> &boxes, int columns) {
        auto *g = new QGridLayout(group);
        g->setContentsMargins(6, 2, 6, 2);
        g->setVerticalSpacing(0);
        // The layout runs column by column: rows = ceil(count / columns), and box i goes to row i
        // % rows, column i / rows. For 10 boxes in 3 columns, rows = 4, box 5 lands at row 1,
        // column 1, and box 9 at row 1, column 2. With no boxes, rows is 0 but the loop never
        // runs, so there is no division by zero.
        const int rows = int(boxes.size() + columns - 1) / columns;
        for (int i = 0; i < boxes.size(); ++i)
            g->addWidget(boxes.at(i), i % rows, i / rows);
    };
    fill(gbDeteccao, deteccao, 3);
    fill(gbErros, erros, 2);
    // The model changes boxes too (profiles): the check boxes follow without a click.
    options.box_changed = [this](OptionBox b, bool checked) {
        // option_box returns null when no box carries that id, and the model's change is then
        // ignored.
        if (QCheckBox *box = option_box(b)) {
            // Signals are blocked so listeners of toggled don't react to a change that came from
            // the model. setChecked never emits clicked, so no set_box loop can start here.
            const QSignalBlocker block(box);
            box->setChecked(checked);
        }
    };
    options.profile_index_changed = [this](int index) {
        // Blocking cboPerfil keeps its signals quiet while the model moves the index.
        const QSignalBlocker block(cboPerfil);
        cboPerfil->setCurrentIndex(index);
    };
    row->addWidget(gbDeteccao);
    row->addWidget(gbErros);
    return option_row_;
}

QCheckBox *TfrmPrincipal::option_box(OptionBox box) const
{
    // The id is turned into its table name and found by the same search as the name overload.
    return option_box(QString::fromLatin1(option_box_info(box).name));
}

QCheckBox *TfrmPrincipal::option_box(const QString &name) const
{
    // A linear search over every created box, hidden ones included. The first box whose object
    // name matches wins, and null comes back when none does.
    for (QCheckBox *b : option_boxes)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

QWidget *TfrmPrincipal::build_error_list_group()
{
    gbListaErros = new QGroupBox(to_qstring(texts::gbListaErros_caption), centralWidget());
    gbListaErros->setObjectName(QStringLiteral("gbListaErros"));
    auto *grid = new QGridLayout(gbListaErros);
    grid->setContentsMargins(4, 2, 4, 4);
    lvErros = make_report_list(gbListaErros, "lvErros",
                               {to_qstring(texts::col_linha), to_qstring(texts::col_posicao),
                                to_qstring(texts::col_tipo), to_qstring(texts::col_erro),
                                to_qstring(texts::col_sugestao)});
    lvErros->setAlternatingRowColors(true);
    grid->addWidget(lvErros, 0, 0);
    // The list starts hidden; the nothing-detected panel takes the same grid cell.
    lvErros->hide();
    // This call must follow the grid's creation, because CriarPanelNadaDetectado finds the grid
    // through gbListaErros->layout().
    CriarPanelNadaDetectado();
    return gbListaErros;
}

void TfrmPrincipal::CriarPanelNadaDetectado()
{
    // The panel is created once; later calls return here, so repeated calls never stack panels.
    if (nothing_detected_panel)
        return;
    nothing_detected_panel = new QLabel(to_qstring(texts::nothing_detected_notice), gbListaErros);
    nothing_detected_panel->setObjectName(to_qstring(texts::nothing_detected_panel_name));
    nothing_detected_panel->setAlignment(Qt::AlignCenter);
    nothing_detected_panel->setFrameShape(QFrame::StyledPanel);
    nothing_detected_panel->setAutoFillBackground(true);
    nothing_detected_panel->setWordWrap(true);
    // It lies over the error list, in the same place.
    if (auto *grid = qobject_cast<QGridLayout *>(gbListaErros->layout()))
        grid->addWidget(nothing_detected_panel, 0, 0);
}

QWidget *TfrmPrincipal::build_editor_group()
{
    gpEditor = new QGroupBox(to_qstring(texts::gpEditor_caption), centralWidget());
    gpEditor->setObjectName(QStringLiteral("gpEditor"));
    auto *v = new QVBoxLayout(gpEditor);
    v->setContentsMargins(4, 2, 4, 4);
    v->setSpacing(4);
    lvEditorLegendas = make_report_list(gpEditor, "lvEditorLegendas",
                                        {to_qstring(texts::col_nr), to_qstring(texts::col_inicio),
                                         to_qstring(texts::col_final), to_qstring(texts::col_mensagem)});
    lvEditorLegendas->setColumnWidth(0, 63);
    lvEditorLegendas->setColumnWidth(1, 62);
    lvEditorLegendas->setColumnWidth(2, 62);
    lvEditorLegendas->setColumnWidth(3, 340);
    // Stretch 3 for the subtitle list against 2 for the editor row below: of 100 spare pixels,
    // about 60 go to the list.
    v->addWidget(lvEditorLegendas, 3);

    auto *row = new QHBoxLayout;
    TntRichEdit1 = new QTextEdit(gpEditor);
    TntRichEdit1->setObjectName(QStringLiteral("TntRichEdit1"));
    QFont f = TntRichEdit1->font();
    f.setPixelSize(14);
    TntRichEdit1->setFont(f);
    TntRichEdit1->setMinimumHeight(56);
    // A pale selection, so that the red or blue of a marked word stays visible under it.
    QPalette ep = TntRichEdit1->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        ep.setBrush(g, QPalette::Highlight, QColor(255, 236, 150));
        ep.setBrush(g, QPalette::HighlightedText, QBrush(Qt::NoBrush));
    }
    TntRichEdit1->setPalette(ep);
    // The adapter is parented to the window, so Qt deletes it with the window; the rest of the
    // class reaches the editor text through it.
    editor = new EditorAdapter(TntRichEdit1, this);
    row->addWidget(TntRichEdit1, 3);

    auto *sug = new QVBoxLayout;
    sug->setSpacing(1);
    lblsugestao = make_label(gpEditor, "lblsugestao", to_qstring(texts::lblsugestao_caption));
    lblSugestao3 = make_label(gpEditor, "lblSugestao3");
    lstsugestoes = new QListWidget(gpEditor);
    lstsugestoes->setObjectName(QStringLiteral("lstsugestoes"));
    lstsugestoes->setMinimumHeight(40);
    sug->addWidget(lblsugestao);
    sug->addWidget(lstsugestoes, 1);
    sug->addWidget(lblSugestao3);
    row->addLayout(sug, 2);

    gpDicionario = new QGroupBox(to_qstring(texts::gpDicionario_caption), gpEditor);
    gpDicionario->setObjectName(QStringLiteral("gpDicionario"));
    auto *dl = new QVBoxLayout(gpDicionario);
    SpeedButton5 = make_button(gpDicionario, "SpeedButton5", texts::pesquisar_caption);
    dl->addWidget(SpeedButton5);
    // The group starts hidden, but SpeedButton5 is connected in connect_controls all the same.
    gpDicionario->hide();
    row->addWidget(gpDicionario);
    v->addLayout(row, 2);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    btnCorrigir = make_button(gpEditor, "btnCorrigir", texts::btnCorrigir_caption);
    btnIgnorar = make_button(gpEditor, "btnIgnorar", texts::btnIgnorar_caption);
    btnIgnorarSempre = make_button(gpEditor, "btnIgnorarSempre", texts::btnIgnorarSempre_caption);
    cmbErro_anterior = make_button(gpEditor, "cmbErro_anterior", texts::erro_anterior_caption);
    cmbErro_proximo = make_button(gpEditor, "cmbErro_proximo", texts::proximo_erro_caption);
    cmbautocorrigir = make_button(gpEditor, "cmbautocorrigir", texts::autocorrigir_caption);
    btnGuardar = make_button(gpEditor, "btnGuardar", texts::guardar_to_save_caption);
    btnPlay = make_button(gpEditor, "btnPlay", texts::btnPlay_caption);
    for (QPushButton *b : {btnCorrigir, btnIgnorar, btnIgnorarSempre, cmbErro_anterior,
                           cmbErro_proximo, cmbautocorrigir, btnGuardar, btnPlay}) {
        // All eight action buttons start disabled.
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    btnIgnorarSempre->hide();
    cmbautocorrigir->hide();
    // Index 6 is btnGuardar, with hidden buttons still counted as items. The stretch therefore
    // goes before btnGuardar, leaving btnGuardar and btnPlay at the right and the others at the
    // left.
    buttons->insertStretch(6, 1);
    v->addLayout(buttons);
    return gpEditor;
}

// ---------------------------------------------------------------------------------------------
// Window events

bool TfrmPrincipal::event(QEvent *e)
{
    // Status tips from hovered widgets are taken over here. With hints installed they go to Dicas.
    // Either way the event is consumed, so QMainWindow does not also put the tip on its status
    // bar.
    if (e->type() == QEvent::StatusTip) {
        if (hints_installed_)
            Dicas(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

// Release rather than press: the list moves its current row on the press, so by the release the
// new row is selected.
bool TfrmPrincipal::eventFilter(QObject *watched, QEvent *e)
{
    // Any key released in the error list shows the error of the row then selected.
    if (watched == lvErros && e->type() == QEvent::KeyRelease)
        ListaErros();
    // The event is never consumed here, so the list still handles the key itself.
    return QMainWindow::eventFilter(watched, e);
}

void TfrmPrincipal::closeEvent(QCloseEvent *e)
{
    // The close sequence decides: edits, settings, and no close while an analysis runs.
    if (FormCloseQuery())
        e->accept();
    else
        e->ignore();
}

void TfrmPrincipal::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // The columns are fitted after the base handler has applied the new size.
    fit_error_list_columns();
}

} // namespace corvelo
