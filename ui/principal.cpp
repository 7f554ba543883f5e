#include "ui/principal.h"

#include "foundation/program_flags.h"
#include "foundation/version.h"
#include "ui/frame_auto_corrigir.h"
#include "analysis/analysis_texts.h"
#include "analysis/examine.h"
#include "analysis/translator_origin.h"
#include "subtitles/archive_open.h"
#include "ui/frame_opcoes.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QResource>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStringEncoder>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvelo {

namespace {

QString tr8(const char *s)
{
    return QString::fromUtf8(s);
}

// The hint of a control: its tool tip and the text the status bar shows.
void set_hint(QWidget *w, const QString &hint)
{
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

QPushButton *make_button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(tr8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel *make_label(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QTreeWidget *make_report_list(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setColumnCount(headers.size());
    t->setHeaderLabels(headers);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->header()->setSectionsClickable(false);
    t->header()->setStretchLastSection(true);
    return t;
}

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
    setAcceptDrops(true);
    build_controls();
    examine_idle_glyph_ = load_bitmap_from_resource_library(QStringLiteral("examinar.png"));
    examine_running_glyph_ = load_bitmap_from_resource_library(QStringLiteral("parar.png"));
    set_examine_button_idle();
    ui_services.set_status_label(status_panel0);
    // Messages, questions and choices of the core come to this window.
    set_ui(&ui_services);
    // The drop rules of the rows read the subtitle, the ignored words and ignored errors.
    wire_error_rows(error_rows, subtitle, ignored_words, ignored_errors);
    error_rows.row_listed = [this](const Tlinhas_erro &row) { append_error_item(row); };
    install_correction_workflow();
}

TfrmPrincipal::~TfrmPrincipal()
{
    // The worker ends before the lists it reads go.
    delete analysis_thread.data();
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

    // Top row: the examine panel (or a frame in its place) and the side buttons.
    top_row_ = new QHBoxLayout;
    top_row_->setSpacing(6);
    top_row_->addWidget(build_examine_panel(), 1);
    side_column_ = new QWidget(central);
    side_column_->setObjectName(QStringLiteral("pnlLateral"));
    auto *side = new QVBoxLayout(side_column_);
    side->setContentsMargins(0, 6, 0, 0);
    btnOpcoes = make_button(side_column_, "btnOpcoes", texts::btnOpcoes_caption);
    btnAcerca = make_button(side_column_, "btnAcerca", texts::btnAcerca_caption);
    btnVoltar = make_button(side_column_, "btnVoltar", texts::btnVoltar_caption);
    btnVoltar->hide();
    side->addWidget(btnOpcoes);
    side->addWidget(btnAcerca);
    side->addWidget(btnVoltar);
    side->addStretch(1);
    top_row_->addWidget(side_column_, 0);
    main_layout_->addLayout(top_row_, 0);

    // The verdict of the last run, across the whole window.
    auto *results = new QHBoxLayout;
    results->setContentsMargins(4, 0, 4, 0);
    results->addWidget(lblresultado, 1);
    results->addWidget(lblOutrosErros, 0);
    main_layout_->addLayout(results, 0);

    main_layout_->addWidget(build_option_groups(), 0);
    main_layout_->addWidget(build_error_list_group(), 2);
    main_layout_->addWidget(build_editor_group(), 3);

    // Hidden buttons: reachable from code only.
    btnConverter = make_button(central, "btnConverter", texts::btnConverter_caption);
    btnVideoinfo = make_button(central, "btnVideoinfo", texts::btnVideoinfo_caption);
    btEditor = make_button(central, "btEditor", texts::btEditor_caption);
    btLegendas = make_button(central, "btLegendas", texts::btLegendas_caption);
    for (QPushButton *b : {btnConverter, btnVideoinfo, btEditor, btLegendas})
        b->hide();

    // Status bar: panel 0 with the hints, then the progress bar in the place of panel 1.
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);
    status_panel0 = make_label(bar, "StatusBar1_Panel0");
    status_panel0->setMinimumWidth(50);
    status_panel1 = make_label(bar, "StatusBar1_Panel1");
    pbGeral = new QProgressBar(bar);
    pbGeral->setObjectName(QStringLiteral("pbGeral"));
    pbGeral->setTextVisible(false);
    pbGeral->setFixedWidth(160);
    pbGeral->setMaximumHeight(14);
    bar->addWidget(status_panel0, 1);
    bar->addPermanentWidget(status_panel1);
    bar->addPermanentWidget(pbGeral);

    // Signals.
    connect(btnSeleccionar, &QPushButton::clicked, this, &TfrmPrincipal::btnSeleccionarClick);
    connect(cmdExaminar, &QPushButton::clicked, this, &TfrmPrincipal::cmdExaminarClick);
    connect(btnOpcoes, &QPushButton::clicked, this, &TfrmPrincipal::btnOpcoesClick);
    connect(btnAcerca, &QPushButton::clicked, this, &TfrmPrincipal::btnAcercaClick);
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmPrincipal::btnVoltarClick);
    connect(btEditor, &QPushButton::clicked, this, &TfrmPrincipal::btEditorClick);
    connect(btLegendas, &QPushButton::clicked, this, &TfrmPrincipal::btLegendasClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &TfrmPrincipal::SpeedButton5Click);
    connect(btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(chkDetalhes, &QCheckBox::toggled, this, [this] { chkDetalhesClick(); });
    connect(cboPerfil, &QComboBox::activated, this, [this] { cboPerfilChange(); });
    connect(Button1, &QPushButton::clicked, this, &TfrmPrincipal::Button1Click);
    connect(lblOutrosErros, &QLabel::linkActivated, this, [this] { lblOutrosErrosClick(); });
    connect(lvErros, &QTreeWidget::itemDoubleClicked, this, [this] { ListaErros(); });
    connect(lvEditorLegendas, &QTreeWidget::itemClicked, this,
            [this] { lvEditorLegendasClick(); });
    lvErros->installEventFilter(this);

    lvEditorLegendas->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_lvEditorLegendas = new QMenu(this);
    Apagarselecionadas1 = popup_lvEditorLegendas->addAction(tr8(texts::apagar_seleccionada));
    Apagarselecionadas1->setObjectName(QStringLiteral("Apagarselecionadas1"));
    connect(Apagarselecionadas1, &QAction::triggered, this,
            &TfrmPrincipal::Apagarselecionadas1Click);
    connect(lvEditorLegendas, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        popup_lvEditorLegendas->popup(lvEditorLegendas->viewport()->mapToGlobal(p));
    });

    cmbautocorrigir->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_autocorrigir = new QMenu(this);
    Verlista1 = popup_autocorrigir->addAction(tr8(texts::ver_lista));
    Verlista1->setObjectName(QStringLiteral("Verlista1"));
    connect(Verlista1, &QAction::triggered, this, &TfrmPrincipal::Verlista1Click);
    connect(cmbautocorrigir, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        popup_autocorrigir->popup(cmbautocorrigir->mapToGlobal(p));
    });

    TntRichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_editor = new QMenu(this);
    Copiar3 = popup_editor->addAction(tr8(texts::copiar_item));
    Copiar3->setObjectName(QStringLiteral("Copiar3"));
    connect(Copiar3, &QAction::triggered, this, &TfrmPrincipal::Copiar3Click);
    connect(TntRichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        popup_editor->popup(TntRichEdit1->viewport()->mapToGlobal(p));
    });

    resize(620, 564);
}

QWidget *TfrmPrincipal::build_examine_panel()
{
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
    set_hint(btnSeleccionar, tr8(texts::btnSeleccionar_hint));
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(btnSeleccionar);
    buttons->addWidget(cmdExaminar);
    grid->addLayout(buttons, 0, 0);

    gbPerfil = new QGroupBox(tr8(texts::gbPerfil_caption), panel);
    gbPerfil->setObjectName(QStringLiteral("gbPerfil"));
    auto *pg = new QGridLayout(gbPerfil);
    pg->setContentsMargins(6, 4, 6, 4);
    pg->setVerticalSpacing(2);
    cboPerfil = new QComboBox(gbPerfil);
    cboPerfil->setObjectName(QStringLiteral("cboPerfil"));
    cboPerfil->addItems(profile_names());
    cboPerfil->setCurrentIndex(options.profile_index());
    Button1 = make_button(gbPerfil, "Button1", texts::help_button_caption);
    Button1->setFixedWidth(26);
    chkDetalhes = new QCheckBox(tr8(texts::chkDetalhes_caption), gbPerfil);
    chkDetalhes->setObjectName(QStringLiteral("chkDetalhes"));
    pg->addWidget(cboPerfil, 0, 0);
    pg->addWidget(Button1, 0, 1);
    pg->addWidget(chkDetalhes, 1, 0, 1, 2);
    grid->addWidget(gbPerfil, 0, 1);

    GroupBox11 = new QGroupBox(tr8(texts::GroupBox11_caption), panel);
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
    grid->setColumnStretch(2, 1);

    Label9 = make_label(panel, "Label9");
    Label9->hide();
    lblresultado = make_label(centralWidget(), "lblresultado");
    lblresultado->setWordWrap(true);
    QFont bold = lblresultado->font();
    bold.setBold(true);
    lblresultado->setFont(bold);
    lblOutrosErros = make_label(centralWidget(), "lblOutrosErros");
    lblOutrosErros->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(tr8(texts::lblOutrosErros_caption)));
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
    gbDeteccao = new QGroupBox(tr8(texts::gbDeteccao_caption), option_row_);
    gbDeteccao->setObjectName(QStringLiteral("gbDeteccao"));
    gbErros = new QGroupBox(tr8(texts::gbErros_caption), option_row_);
    gbErros->setObjectName(QStringLiteral("gbErros"));
    QList<OptionBox> in_deteccao(std::begin(deteccao_boxes), std::end(deteccao_boxes));
    QList<QCheckBox *> deteccao, erros;
    for (const OptionBoxInfo &info : corvelo::option_boxes()) {
        const bool first_group = in_deteccao.contains(info.box);
        auto *box = new QCheckBox(tr8(info.caption), first_group ? gbDeteccao : gbErros);
        box->setObjectName(QString::fromLatin1(info.name));
        box->setChecked(options.box(info.box));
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
        const int rows = int(boxes.size() + columns - 1) / columns;
        for (int i = 0; i < boxes.size(); ++i)
            g->addWidget(boxes.at(i), i % rows, i / rows);
    };
    fill(gbDeteccao, deteccao, 3);
    fill(gbErros, erros, 2);
    // The model changes boxes too (profiles): the check boxes follow without a click.
    options.box_changed = [this](OptionBox b, bool checked) {
        if (QCheckBox *box = option_box(b)) {
            const QSignalBlocker block(box);
            box->setChecked(checked);
        }
    };
    options.profile_index_changed = [this](int index) {
        const QSignalBlocker block(cboPerfil);
        cboPerfil->setCurrentIndex(index);
    };
    row->addWidget(gbDeteccao);
    row->addWidget(gbErros);
    return option_row_;
}

QCheckBox *TfrmPrincipal::option_box(OptionBox box) const
{
    return option_box(QString::fromLatin1(option_box_info(box).name));
}

void TfrmPrincipal::show_advanced_controls()
{
    for (OptionBox b : {OptionBox::chkProfundo, OptionBox::chkTraduAuto, OptionBox::chkDicionario})
        option_box(b)->show();
    btnIgnorarSempre->show();
}

void TfrmPrincipal::Button1Click()
{
    QMessageBox box(QMessageBox::NoIcon, tr8(texts::profile_help_caption),
                    tr8(texts::profile_help_title), QMessageBox::NoButton, this);
    box.setEscapeButton(box.addButton(tr8(texts::help_close_caption), QMessageBox::RejectRole));
    QString text = tr8(texts::profile_help_text);
    box.setInformativeText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n\n")));
    QFont f = box.font();
    f.setBold(true);
    box.setFont(f);
    box.exec();
}

void TfrmPrincipal::cboPerfilChange()
{
    options.choose_profile(cboPerfil->currentIndex());
    if (cboPerfil->currentIndex() == profile_personalizada)
        chkDetalhes->setChecked(true);
}

QCheckBox *TfrmPrincipal::option_box(const QString &name) const
{
    for (QCheckBox *b : option_boxes)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

QWidget *TfrmPrincipal::build_error_list_group()
{
    gbListaErros = new QGroupBox(tr8(texts::gbListaErros_caption), centralWidget());
    gbListaErros->setObjectName(QStringLiteral("gbListaErros"));
    auto *grid = new QGridLayout(gbListaErros);
    grid->setContentsMargins(4, 2, 4, 4);
    lvErros = make_report_list(gbListaErros, "lvErros",
                               {tr8(texts::col_linha), tr8(texts::col_posicao),
                                tr8(texts::col_tipo), tr8(texts::col_erro),
                                tr8(texts::col_sugestao)});
    lvErros->setAlternatingRowColors(true);
    grid->addWidget(lvErros, 0, 0);
    lvErros->hide();
    CriarPanelNadaDetectado();
    return gbListaErros;
}

QWidget *TfrmPrincipal::build_editor_group()
{
    gpEditor = new QGroupBox(tr8(texts::gpEditor_caption), centralWidget());
    gpEditor->setObjectName(QStringLiteral("gpEditor"));
    auto *v = new QVBoxLayout(gpEditor);
    v->setContentsMargins(4, 2, 4, 4);
    v->setSpacing(4);
    lvEditorLegendas = make_report_list(gpEditor, "lvEditorLegendas",
                                        {tr8(texts::col_nr), tr8(texts::col_inicio),
                                         tr8(texts::col_final), tr8(texts::col_mensagem)});
    lvEditorLegendas->setColumnWidth(0, 63);
    lvEditorLegendas->setColumnWidth(1, 62);
    lvEditorLegendas->setColumnWidth(2, 62);
    lvEditorLegendas->setColumnWidth(3, 340);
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
    editor = new EditorAdapter(TntRichEdit1, this);
    row->addWidget(TntRichEdit1, 3);

    auto *sug = new QVBoxLayout;
    sug->setSpacing(1);
    lblsugestao = make_label(gpEditor, "lblsugestao", tr8(texts::lblsugestao_caption));
    lblSugestao3 = make_label(gpEditor, "lblSugestao3");
    lstsugestoes = new QListWidget(gpEditor);
    lstsugestoes->setObjectName(QStringLiteral("lstsugestoes"));
    lstsugestoes->setMinimumHeight(40);
    sug->addWidget(lblsugestao);
    sug->addWidget(lstsugestoes, 1);
    sug->addWidget(lblSugestao3);
    row->addLayout(sug, 2);

    gpDicionario = new QGroupBox(tr8(texts::gpDicionario_caption), gpEditor);
    gpDicionario->setObjectName(QStringLiteral("gpDicionario"));
    auto *dl = new QVBoxLayout(gpDicionario);
    SpeedButton5 = make_button(gpDicionario, "SpeedButton5", texts::pesquisar_caption);
    dl->addWidget(SpeedButton5);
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
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    btnIgnorarSempre->hide();
    cmbautocorrigir->hide();
    buttons->insertStretch(6, 1);
    v->addLayout(buttons);
    return gpEditor;
}

// ---------------------------------------------------------------------------------------------
// Examine button, captions, status bar

QPixmap TfrmPrincipal::load_bitmap_from_resource_library(const QString &name) const
{
    // A resource file beside the program may replace the built-in glyphs.
    const QString library = QFileInfo(QCoreApplication::applicationFilePath()).path() + QLatin1Char('/')
                            + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                            + QStringLiteral(".glifos");
    QPixmap pixmap;
    const QString root = QStringLiteral("/glifos_externos");
    if (QFileInfo::exists(library) && QResource::registerResource(library, root)) {
        pixmap.load(QLatin1Char(':') + root + QLatin1Char('/') + name);
        QResource::unregisterResource(library, root);
    }
    if (pixmap.isNull())
        pixmap.load(QStringLiteral(":/ui/resources/") + name);
    return pixmap;
}

// The status bar shows a button's hint while the mouse rests on it; when the button changes
// state under the mouse, the shown hint changes with it.
void TfrmPrincipal::replace_shown_hint(const QString &from, const QString &to)
{
    if (status_panel0->text() == from)
        status_panel0->setText(to);
}

void TfrmPrincipal::set_examine_button_idle()
{
    cmdExaminar->setText(tr8(texts::examine_button_idle_caption));
    set_hint(cmdExaminar, tr8(texts::examine_idle_hint));
    replace_shown_hint(tr8(texts::examine_running_hint), tr8(texts::examine_idle_hint));
    cmdExaminar->setIcon(QIcon(examine_idle_glyph_));
    examine_tag = 0;
    cmdExaminar->setProperty("Tag", 0);
    btnSeleccionar->setEnabled(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPrincipal::set_examine_button_running()
{
    cmdExaminar->setText(tr8(texts::examine_button_running_caption));
    set_hint(cmdExaminar, tr8(texts::examine_running_hint));
    replace_shown_hint(tr8(texts::examine_idle_hint), tr8(texts::examine_running_hint));
    cmdExaminar->setIcon(QIcon(examine_running_glyph_));
    examine_tag = 1;
    cmdExaminar->setProperty("Tag", 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPrincipal::stop_analysis()
{
    flags().stop_analysis_requested = true;
    pbGeral->setValue(0);
    lvEditorLegendas->setUpdatesEnabled(true);
    lvErros->setUpdatesEnabled(true);
    set_examine_button_idle();
}

void TfrmPrincipal::set_window_caption_idle()
{
    QString caption = tr8(texts::window_caption_prefix) + QString::fromLatin1(version_text)
                      + QLatin1Char(' ') + tr8(texts::window_caption_suffix);
    if (flags().advanced_mode)
        caption += tr8(texts::window_caption_advanced_suffix);
    setWindowTitle(caption);
}

void TfrmPrincipal::limpar_legendas_menu(int)
{
    set_window_caption_idle();
    pbGeral->setValue(0);
    lvErros->clear();
    error_rows.clear();
    lblformato->clear();
    lblformato2->clear();
    lblresultado->clear();
    cmdExaminar->setEnabled(false);
    application_title_text = tr8(texts::application_title);
    setWindowIconText(application_title_text);
}

void TfrmPrincipal::form_title(const QString &valor)
{
    if (valor.isEmpty())
        return;
    application_title_text = tr8(texts::application_title_file_prefix) + QFileInfo(valor).fileName();
    setWindowIconText(application_title_text);
}

void TfrmPrincipal::barraProgresso()
{
    status_panel0->setText(tr8(texts::status_ready_text));
    status_panel1->clear();
    pbGeral->setMaximum(100);
    pbGeral->setValue(50);
}

void TfrmPrincipal::Dicas(const QString &hint)
{
    if (!hint.isEmpty()) {
        status_panel0->setText(hint);
        statusBar()->show();
    } else {
        status_panel0->setText(tr8(texts::status_product_text) + QString::fromLatin1(version_text)
                               + QLatin1Char(' ') + tr8(texts::status_product_suffix));
    }
}

void TfrmPrincipal::esconder_opcoes()
{
    hints_installed_ = settings.hints_in_status_bar;
    // Installed: the status bar shows the product text until a control gives a hint.
    if (hints_installed_)
        Dicas(QString());
}

void TfrmPrincipal::hits()
{
    set_hint(cmdExaminar, tr8(examine_tag == 1 ? texts::examine_running_hint : texts::examine_idle_hint));
    set_hint(btnOpcoes, tr8(texts::btnOpcoes_hint));
    set_hint(btnGuardar, tr8(texts::btnGuardar_hint));
    set_hint(btnConverter, tr8(texts::btnConverter_hint));
    set_hint(cmbautocorrigir, tr8(texts::autocorrigir_hint));
    set_hint(btnIgnorar, tr8(texts::btnIgnorar_hint));
    set_hint(lstsugestoes, QString());
}

void TfrmPrincipal::sync_option_row()
{
    option_row_->setVisible(!gbDeteccao->isHidden() || !gbErros->isHidden());
}

void TfrmPrincipal::compact_layout()
{
    gbDeteccao->hide();
    gbErros->hide();
    sync_option_row();
    gpEditor->show();
}

void TfrmPrincipal::center_examine_panel()
{
    // The panel fills its row beside the side buttons, so it stays centred in it at any
    // width; only its contents need placing.
    if (auto *grid = qobject_cast<QGridLayout *>(gbExamina->layout()))
        grid->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPrincipal::chkDetalhesClick()
{
    if (chkDetalhes->isChecked()) {
        // Hidden first, shown after: the window never has to hold both at once.
        gpEditor->hide();
        gbDeteccao->show();
        gbErros->show();
        sync_option_row();
    } else {
        compact_layout();
    }
}

void TfrmPrincipal::EsconderOpcoesAvancadas()
{
    nothing_detected_panel->setVisible(true);
    nothing_detected_panel->raise();
    lblsugestao->show();
    lstsugestoes->show();
    TntRichEdit1->show();
    btnCorrigir->show();
    btnIgnorar->show();
    if (flags().advanced_mode)
        cmbautocorrigir->show();
    lblresultado->show();
    lvEditorLegendas->show();
    btnGuardar->show();
    repaint();
    // Unticking runs the box's handler, which applies the compact layout.
    chkDetalhes->setChecked(false);
}

void TfrmPrincipal::place_in_top_slot(QWidget *frame)
{
    if (top_row_->indexOf(frame) < 0)
        top_row_->insertWidget(0, frame, 1);
}

void TfrmPrincipal::btnOpcoesClick()
{
    btnOpcoes->setEnabled(false);
    options_frame_ready = false;
    if (!options_host_) {
        // The frame is taller and wider than the panel it replaces: it scrolls in the panel's
        // place rather than enlarging the window.
        options_host_ = new QScrollArea(centralWidget());
        options_host_->setObjectName(QStringLiteral("sbOpcoes"));
        options_host_->setFrameShape(QFrame::NoFrame);
        options_host_->setWidgetResizable(true);
        options_host_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        options_host_->hide();
    }
    if (!options_frame) {
        options_frame = new TFrame2(settings, options_host_);
        options_host_->setWidget(options_frame);
        connect(options_frame, &TFrame2::status_text_requested, status_panel0, &QLabel::setText);
        if (options_frame_created)
            options_frame_created(options_frame);
    }
    options_frame->options_frame_ready = false;
    if (gbExamina->isVisible()) {
        gpEditor->hide();
        gbExamina->hide();
        place_in_top_slot(options_host_);
        options_frame->show();
        options_host_->show();
        options_frame_ready = true;
        options_frame->options_frame_ready = true;
    } else {
        gbDeteccao->hide();
        gbErros->hide();
        sync_option_row();
        gpEditor->show();
        gbExamina->show();
        options_host_->hide();
    }
    btnOpcoes->setEnabled(true);
}

bool TfrmPrincipal::fechar_frame()
{
    bool freed = false;
    if (options_frame) {
        delete options_frame.data();
        freed = true;
    }
    if (options_host_) {
        top_row_->removeWidget(options_host_);
        options_host_->hide();
    }
    for (QPointer<QWidget> *frame : {&auto_corrections_frame, &add_word_frame}) {
        if (*frame) {
            top_row_->removeWidget(*frame);
            delete frame->data();
            *frame = nullptr;
            freed = true;
        }
    }
    return freed;
}

void TfrmPrincipal::Verlista1Click()
{
    if (!auto_corrections_frame)
        auto_corrections_frame = new TFrame4(centralWidget());
    gpEditor->hide();
    gbExamina->hide();
    place_in_top_slot(auto_corrections_frame);
    auto_corrections_frame->show();
    btnOpcoes->hide();
    btnVoltar->show();
    btnAcerca->hide();
    options_frame_ready = true;
}

void TfrmPrincipal::btnVoltarClick()
{
    if (auto_corrections_frame)
        auto_corrections_frame->hide();
    fechar_frame();
    gbDeteccao->hide();
    gbErros->hide();
    sync_option_row();
    gpEditor->show();
    gbExamina->show();
    btnOpcoes->show();
    btnAcerca->show();
    btnVoltar->hide();
}

void TfrmPrincipal::btnAcercaClick()
{
    if (show_about_box) {
        hide();
        show_about_box(this);
        show();
        return;
    }
    QMessageBox::about(this, tr8(texts::about_unavailable),
                       QStringLiteral("%1 %2").arg(QString::fromLatin1(program_name),
                                                   QString::fromLatin1(version_text)));
}

void TfrmPrincipal::lblOutrosErrosClick()
{
    ui().show_message(subtitle.other_errors_report.join(QStringLiteral("\r\n")).trimmed());
}

QUrl TfrmPrincipal::web_search_url(const QString &selected_text)
{
    // The text goes through the ANSI code page first: what it cannot hold becomes "?".
    QStringEncoder to_ansi("windows-1252", QStringConverter::Flag::Default);
    QStringDecoder from_ansi("windows-1252");
    QString ansi;
    for (const QChar ch : selected_text) {
        const QByteArray b = to_ansi.encode(QString(ch));
        ansi += (to_ansi.hasError() || b.isEmpty()) ? QStringLiteral("?") : QString(from_ansi.decode(b));
        to_ansi.resetState();
    }
    const QByteArray encoded = QUrl::toPercentEncoding(ansi);
    return QUrl(QStringLiteral("https://duckduckgo.com/?kl=pt-pt&q=")
                    + QString::fromLatin1(encoded),
                QUrl::StrictMode);
}

void TfrmPrincipal::SpeedButton5Click()
{
    if (!QDesktopServices::openUrl(web_search_url(editor->selected_text())))
        ui_services.show_message(tr8(texts::web_search_failed));
}

void TfrmPrincipal::Copiar3Click()
{
    QApplication::clipboard()->setText(editor->selected_text());
}

void TfrmPrincipal::btEditorClick()
{
    gpEditor->show();
    gbExamina->hide();
}

void TfrmPrincipal::btLegendasClick()
{
    gbExamina->show();
    gpEditor->hide();
}

void TfrmPrincipal::JvArrowButton1Click()
{
    ui_services.show_message(tr8(texts::arrow_button_message));
}

void TfrmPrincipal::TreeColumnResize(QTreeWidget *list)
{
    const int n = list->columnCount();
    if (n == 0)
        return;
    int used = 0;
    for (int c = 0; c < n; ++c)
        used += list->columnWidth(c);
    const int spare = list->viewport()->width() - used;
    if (spare <= 0)
        return;
    for (int c = 0; c < n; ++c)
        list->setColumnWidth(c, list->columnWidth(c) + spare / n + (c < spare % n ? 1 : 0));
}

// ---------------------------------------------------------------------------------------------
// The error list and showing an error

int TfrmPrincipal::selected_error_row() const
{
    const QList<QTreeWidgetItem *> sel = lvErros->selectedItems();
    return sel.isEmpty() ? -1 : lvErros->indexOfTopLevelItem(sel.first());
}

int TfrmPrincipal::selected_subtitle_row() const
{
    const QList<QTreeWidgetItem *> sel = lvEditorLegendas->selectedItems();
    return sel.isEmpty() ? -1 : lvEditorLegendas->indexOfTopLevelItem(sel.first());
}

void TfrmPrincipal::append_error_item(const Tlinhas_erro &row)
{
    auto *item = new QTreeWidgetItem(
        QStringList{row.linha, row.posicao, row.mensagem_erro, row.palavra_erro, row.sugestao});
    lvErros->addTopLevelItem(item);
}

void TfrmPrincipal::rebuild_error_list()
{
    const bool updates = lvErros->updatesEnabled();
    lvErros->setUpdatesEnabled(false);
    lvErros->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(error_rows.rows.size());
    for (const Tlinhas_erro &row : std::as_const(error_rows.rows))
        items << new QTreeWidgetItem(QStringList{row.linha, row.posicao, row.mensagem_erro,
                                                 row.palavra_erro, row.sugestao});
    lvErros->addTopLevelItems(items);
    for (int c = 0; c < lvErros->columnCount(); ++c)
        lvErros->resizeColumnToContents(c);
    lvErros->setUpdatesEnabled(updates);
}

void TfrmPrincipal::ListaErros()
{
    if (selected_error_row() < 0)
        return;
    abrir_editor_legendas();
}

void TfrmPrincipal::abrir_editor_legendas()
{
    current_error_index = selected_error_row();
    ir_para_erro_anterior_ou_proximo(1);
    editor->set_focus();
}

void TfrmPrincipal::ler_erros_linha(int iPosicao)
{
    QTreeWidgetItem *item = lvErros->topLevelItem(iPosicao);
    if (!item)
        return;
    current_error.linha = item->text(0);
    current_error.posicao = item->text(1);
    current_error.mensagem_erro = item->text(2);
    current_error.palavra_erro.clear();
    current_error.sugestao.clear();
    if (current_error.mensagem_erro != tr8(texts::more_than_two_lines_message)
        && !current_error.mensagem_erro.isEmpty()) {
        current_error.palavra_erro = item->text(3);
        current_error.sugestao = item->text(4);
    }
}

void TfrmPrincipal::ir_para_erro_anterior_ou_proximo(int)
{
    if (lvErros->topLevelItemCount() == 0)
        return;
    if (correction_steps)
        correction_steps->hide_btn_remove_space();

    QTreeWidgetItem *item = lvErros->topLevelItem(current_error_index);
    lvErros->clearSelection();
    if (item)
        item->setSelected(true);
    if (selected_error_row() < 0)
        lvErros->topLevelItem(0)->setSelected(true);
    const int row = selected_error_row();
    lvErros->setCurrentItem(lvErros->topLevelItem(row));

    set_hint(lstsugestoes, QString());
    if (correction_steps)
        correction_steps->informacoes_erro(row);
    else
        ler_erros_linha(row);

    bool ok = false;
    const int L = current_error.linha.toInt(&ok);
    editor->clear();
    // A row that points past the subtitle list (after subtitles were deleted) shows nothing.
    if (!ok || L < 1 || L > lvEditorLegendas->topLevelItemCount()) {
        editor_detached = true;
        select_and_scroll_list_row(lvErros, row);
        return;
    }
    const QString stored = lvEditorLegendas->topLevelItem(L - 1)->text(3);
    const int posicao = current_error.posicao.toInt();

    current_subtitle_number = L;
    select_and_scroll_list_row(lvEditorLegendas, L - 1);
    select_and_scroll_list_row(lvErros, row);

    editor->set_stored_text(stored);
    editor_detached = false;

    selecting_error_word = true;
    error_text_offset = EditorAdapter::text_offset_of(stored, posicao);
    error_sel_start = EditorAdapter::selection_start_of(posicao);
    error_word_length = int(current_error.palavra_erro.size());
    editor->set_selection(error_sel_start, error_word_length);
    if (error_word_length > 0)
        editor->set_selection_format(Qt::red, true);

    lblSugestao3->clear();

    const QString word = editor->text().mid(error_text_offset, error_word_length);
    selecting_error_word = false;

    if (correction_steps) {
        correction_steps->prepare_suggestions_for_error(word, L - 1, posicao, stored);
        correction_steps->auto_corrigir(word);
    }
}

void TfrmPrincipal::linha_ir_para(int direccao)
{
    int row = selected_subtitle_row();
    if (row < 0)
        return;
    editor->set_selection_format(Qt::black, false);
    if (direccao == 2 && row > 0)
        --row;
    else if (direccao == 1 && row + 1 < lvEditorLegendas->topLevelItemCount())
        ++row;
    QTreeWidgetItem *item = lvEditorLegendas->topLevelItem(row);
    lvEditorLegendas->clearSelection();
    item->setSelected(true);
    lvEditorLegendas->setCurrentItem(item);
    current_subtitle_number = row + 1;
    editor->clear();
    editor->set_stored_text(item->text(3));
    editor_detached = false;
}

void TfrmPrincipal::select_and_scroll_list_row(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    if (!item)
        return;
    list->clearSelection();
    item->setSelected(true);
    list->setCurrentItem(item);
    // The row about 60 pixels below the top; the lists scroll by whole rows.
    const int row_height = qMax(1, list->visualItemRect(item).height());
    list->verticalScrollBar()->setValue(qMax(0, row - 60 / row_height));
}

void TfrmPrincipal::mostrar_lista_erros()
{
    cmbErro_proximo->setEnabled(true);
    cmbErro_anterior->setEnabled(true);
    cmbautocorrigir->setEnabled(true);
    nothing_detected_panel->hide();
}

void TfrmPrincipal::esconder_lista_erros()
{
    lvErros->hide();
    nothing_detected_panel->show();
    nothing_detected_panel->raise();
}

void TfrmPrincipal::CriarPanelNadaDetectado()
{
    if (nothing_detected_panel)
        return;
    nothing_detected_panel = new QLabel(tr8(texts::nothing_detected_notice), gbListaErros);
    nothing_detected_panel->setObjectName(QString::fromUtf8(texts::nothing_detected_panel_name));
    nothing_detected_panel->setAlignment(Qt::AlignCenter);
    nothing_detected_panel->setFrameShape(QFrame::StyledPanel);
    nothing_detected_panel->setAutoFillBackground(true);
    nothing_detected_panel->setWordWrap(true);
    // It lies over the error list, in the same place.
    if (auto *grid = qobject_cast<QGridLayout *>(gbListaErros->layout()))
        grid->addWidget(nothing_detected_panel, 0, 0);
}

void TfrmPrincipal::remember_selected_error(int row)
{
    QTreeWidgetItem *item = row < 0 ? nullptr : lvErros->topLevelItem(row);
    if (!item)
        return;
    remembered_error_key = item->text(0) + QLatin1Char('-') + item->text(1);
}

void TfrmPrincipal::restore_selected_error()
{
    const QStringList parts = remembered_error_key.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return;
    bool ok1 = false, ok2 = false;
    const int L = parts.at(0).toInt(&ok1);
    const int P = parts.at(1).toInt(&ok2);
    if (!ok1 || !ok2)
        return;
    int candidate = -1;
    for (int i = 0; i < lvErros->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvErros->topLevelItem(i);
        const int line = item->text(0).toInt();
        const int pos = item->text(1).toInt();
        if (line > L)
            break;
        candidate = i;
        if (line == L && pos <= P)
            break;
    }
    if (candidate < 0)
        return;
    lvErros->clearSelection();
    lvErros->topLevelItem(candidate)->setSelected(true);
    lvErros->setCurrentItem(lvErros->topLevelItem(candidate));
    ListaErros();
}

// ---------------------------------------------------------------------------------------------
// The subtitle list

void TfrmPrincipal::add_list_view_row(QTreeWidget *list, const QString &caption, const QString &a,
                                      const QString &b, const QString &c)
{
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{caption, a, b, c}));
}

void TfrmPrincipal::fill_subtitle_list()
{
    lvEditorLegendas->setUpdatesEnabled(false);
    lvEditorLegendas->clear();
    QList<QTreeWidgetItem *> items;
    const int n = subtitle.count();
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString caption = i < subtitle.row_captions.size() ? subtitle.row_captions.at(i)
                                                                 : QString::number(i + 1);
        items << new QTreeWidgetItem(QStringList{caption, subtitle.subtitle_start_times.value(i),
                                                 subtitle.subtitle_end_times.value(i),
                                                 subtitle.subtitle_texts.at(i)});
    }
    lvEditorLegendas->addTopLevelItems(items);
    lvEditorLegendas->setUpdatesEnabled(true);
}

void TfrmPrincipal::ajudar_numeros_with()
{
    for (int c = 0; c < lvEditorLegendas->columnCount(); ++c)
        lvEditorLegendas->resizeColumnToContents(c);
}

void TfrmPrincipal::Apagarselecionadas1Click()
{
    // The analysis reads the subtitle lists while it runs: they must not change under it.
    if (analysis_running()) {
        ui_services.show_status(tr8(texts::status_delete_refused_running));
        return;
    }
    if (lvEditorLegendas->topLevelItemCount() < 2)
        return;
    bool deleted = false;
    const QList<QTreeWidgetItem *> selected_before = lvEditorLegendas->selectedItems();
    QList<QTreeWidgetItem *> taken;
    for (int i = lvEditorLegendas->topLevelItemCount() - 1; i >= 0; --i) {
        if (lvEditorLegendas->topLevelItemCount() <= 1)
            break;
        if (!lvEditorLegendas->topLevelItem(i)->isSelected())
            continue;
        taken << lvEditorLegendas->takeTopLevelItem(i);
        if (i < subtitle.subtitle_start_times.size())
            subtitle.subtitle_start_times.removeAt(i);
        if (i < subtitle.subtitle_end_times.size())
            subtitle.subtitle_end_times.removeAt(i);
        if (i < subtitle.subtitle_texts.size())
            subtitle.subtitle_texts.removeAt(i);
        if (i < subtitle.row_captions.size())
            subtitle.row_captions.removeAt(i);
        deleted = true;
    }
    for (int i = 0; i < lvEditorLegendas->topLevelItemCount(); ++i) {
        lvEditorLegendas->topLevelItem(i)->setText(0, QString::number(i + 1));
        if (i < subtitle.row_captions.size())
            subtitle.row_captions[i] = QString::number(i + 1);
    }
    // A selected row left over keeps the selection; the view's own move of the selection
    // to a neighbour of the deleted row does not count: row 0 is selected then.
    QTreeWidgetItem *kept = nullptr;
    for (QTreeWidgetItem *item : std::as_const(selected_before))
        if (lvEditorLegendas->indexOfTopLevelItem(item) >= 0)
            kept = item;
    if (!kept && lvEditorLegendas->topLevelItemCount() > 0)
        kept = lvEditorLegendas->topLevelItem(0);
    lvEditorLegendas->clearSelection();
    if (kept) {
        lvEditorLegendas->setCurrentItem(kept);
        kept->setSelected(true);
    }
    qDeleteAll(taken);
    linha_ir_para(0);
    lvEditorLegendas->viewport()->update();
    if (deleted)
        para_guardar_mgs();
}

void TfrmPrincipal::lvEditorLegendasClick()
{
    if (selected_subtitle_row() >= 0)
        linha_ir_para(0);
    editor->set_focus();
}

// ---------------------------------------------------------------------------------------------
// Saving

void TfrmPrincipal::guardar_alteracoes2(int linha)
{
    const int i = linha - 1;
    if (i < 0 || i >= lvEditorLegendas->topLevelItemCount() || i >= subtitle.subtitle_texts.size())
        return;
    const QString text = EditorAdapter::read_back_to_stored(editor->text());
    lvEditorLegendas->topLevelItem(i)->setText(3, text);
    subtitle.subtitle_texts[i] = text;
}

bool TfrmPrincipal::btnGuardarClick()
{
    // The worker reads the lists while it runs: they are not written to until it has ended.
    if (analysis_running()) {
        ui_services.show_status(tr8(texts::status_save_refused_running));
        return false;
    }
    if (subtitle.empty())
        return false;
    guardar_alteracoes2(current_subtitle_number);
    BackupOptions backup;
    backup.enabled = settings.backup_enabled;
    backup.in_subtitle_folder = settings.backup_in_subtitle_folder;
    backup.in_other_folder = settings.backup_in_other_folder;
    backup.folder = settings.backup_folder;
    const SaveOutcome outcome = save_loaded_subtitle(subtitle, backup);
    // Only a subtitle that was written counts as saved; a failed write keeps the edits marked.
    if (outcome.ok)
        guardado_mgs();
    return outcome.ok;
}

// ---------------------------------------------------------------------------------------------
// Modified state, question, reset

void TfrmPrincipal::para_guardar_mgs()
{
    btnGuardar->setText(tr8(texts::guardar_to_save_caption));
    btnGuardar->setEnabled(true);
    subtitle_modified = true;
}

void TfrmPrincipal::guardado_mgs()
{
    btnGuardar->setText(tr8(texts::guardar_saved_caption));
    subtitle_modified = false;
}

bool TfrmPrincipal::pergunta_legenda_alterada_avancar(const QString &msg)
{
    if (!settings.ask_to_save_on_close || !subtitle_modified)
        return true;
    const QString question = msg == tr8(texts::lose_edits_selector)
                                 ? tr8(texts::lose_edits_question)
                                 : tr8(texts::lose_edits_drop_question);
    return ui().ask(question, tr8(texts::lose_edits_caption)) == UiServices::Answer::Yes;
}

void TfrmPrincipal::clear_suggestion_box()
{
    set_hint(lstsugestoes, QString());
    lstsugestoes->clear();
    lblSugestao3->clear();
    btnCorrigir->setEnabled(false);
    btnIgnorar->setEnabled(false);
}

void TfrmPrincipal::limpar_tudo()
{
    pbGeral->setValue(0);
    lblresultado->show();
    lblresultado->clear();
    for (QLabel *l : {lblformato, lblformato2, lblTamanho, lblTamanho2, lblSugestao3, lblCharSet,
                      lblCharSet2, lblTotalLinhas, lblTotalLinhas2})
        l->clear();
    repaint();
    clear_suggestion_box();
    cmbErro_anterior->setEnabled(false);
    cmbErro_proximo->setEnabled(false);
    lvEditorLegendas->clear();
    editor->clear();
    guardado_mgs();
    // Nothing loaded, nothing to save: "Examinar" or an edit enables it again.
    btnGuardar->setEnabled(false);
    btnPlay->show();
    flags().stop_analysis_requested = false;
    lblOutrosErros->hide();
}

// ---------------------------------------------------------------------------------------------
// Opening

void TfrmPrincipal::btnSeleccionarClick()
{
    if (pergunta_legenda_alterada_avancar(tr8(texts::lose_edits_selector)))
        open_subtitle_dialog();
}

void TfrmPrincipal::open_subtitle_dialog()
{
    QFileDialog dialog(this, tr8(texts::open_dialog_title), QString(), tr8(texts::open_dialog_filter));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, tr8(texts::open_dialog_look_in));
    dialog.setLabelText(QFileDialog::FileName, tr8(texts::open_dialog_file_name));
    dialog.setLabelText(QFileDialog::FileType, tr8(texts::open_dialog_file_type));
    dialog.setLabelText(QFileDialog::Accept, tr8(texts::open_dialog_accept));
    dialog.setLabelText(QFileDialog::Reject, tr8(texts::open_dialog_reject));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return;
    open_chosen_subtitle(name);
}

bool TfrmPrincipal::open_chosen_subtitle(const QString &name)
{
    const QString x = name.right(3).toLower();
    if (x == QLatin1String(texts::refused_extension)) {
        ui_services.show_error(tr8(texts::refused_extension_text), tr8(texts::refused_extension_caption));
        return false;
    }
    if (x != QLatin1String(texts::subrip_extension) && x != QLatin1String(texts::microdvd_extension))
        return false;
    if (analysis_running())
        return false;
    limpar_tudo();
    const OpenOutcome outcome = AbrirFicheiroLegenda(name, true);
    esconder_lista_erros();
    ajudar_numeros_with();
    subtitle.subtitle_file_path = name;
    return outcome.opened();
}

OpenContext TfrmPrincipal::open_context()
{
    OpenContext ctx;
    ctx.open_video = open_video;
    ctx.prepare_window = [this] {
        EsconderOpcoesAvancadas();
        esconder_lista_erros();
        limpar_tudo();
    };
    ctx.analysis_running = analysis_running();
    return ctx;
}

OpenOutcome TfrmPrincipal::AbrirFicheiroLegenda(const QString &file, bool interfase)
{
    if (interfase)
        editor->clear();
    const OpenOutcome outcome = corvelo::AbrirFicheiroLegenda(file, interfase, subtitle, open_context());
    show_open_outcome(outcome, interfase);
    return outcome;
}

OpenOutcome TfrmPrincipal::open_file_by_extension(const QString &file, bool interfase)
{
    const OpenOutcome outcome = open_file_with_archives(file, interfase, subtitle, open_context());
    if (outcome.kind == OpenOutcome::Kind::Opened || outcome.kind == OpenOutcome::Kind::Refused)
        show_open_outcome(outcome, interfase);
    if (outcome.opened() && interfase && lvEditorLegendas->topLevelItemCount() > 0) {
        ajudar_numeros_with();
        select_and_scroll_list_row(lvEditorLegendas, 0);
        linha_ir_para(0);
    }
    return outcome;
}

void TfrmPrincipal::show_open_outcome(const OpenOutcome &outcome, bool interfase)
{
    if (outcome.opened()) {
        if (interfase) {
            limpar_legendas_menu(0);
            lblformato->setText(tr8(texts::format_caption));
            lblformato2->setText(outcome.format_text);
        }
        fill_subtitle_list();
        lblCharSet->setText(tr8(texts::charset_caption));
        lblCharSet2->setText(outcome.charset_text);
        lblTamanho->setText(tr8(texts::size_caption));
        lblTamanho2->setText(outcome.size_text);
        lblTotalLinhas->setText(tr8(texts::count_caption));
        lblTotalLinhas2->setText(outcome.count_text);
        GroupBox11->show();
        setWindowTitle(outcome.window_caption);
        cmdExaminar->setEnabled(true);
        application_title_text = outcome.application_title;
        setWindowIconText(application_title_text);
        // The panel starts over for each file, so notices of earlier files do not pile up.
        nothing_detected_panel->setPalette(QPalette());
        nothing_detected_panel->setText(tr8(texts::nothing_detected_notice));
        if (settings.show_translator_origin_on_open)
            show_translator_origin(subtitle.subtitle_file_path);
        if (!outcome.notice.isEmpty())
            nothing_detected_panel->setText(nothing_detected_panel->text() + QLatin1Char('\n')
                                            + outcome.notice);
    } else if (outcome.kind == OpenOutcome::Kind::Refused) {
        // The loaded subtitle is empty after a refusal: the window shows it so.
        limpar_legendas_menu(0);
        limpar_tudo();
    }
    if (!subtitle.other_errors_report.isEmpty())
        lblOutrosErros->show();
}

void TfrmPrincipal::show_translator_origin(const QString &file)
{
    const OriginDisplay d = corvelo::show_translator_origin(file, error_database);
    const QColor colour(QRgb(0xFF000000u | d.rgb));
    QPalette p = nothing_detected_panel->palette();
    p.setColor(QPalette::WindowText, colour);
    nothing_detected_panel->setPalette(p);
    nothing_detected_panel->setText(d.text);
}

// ---------------------------------------------------------------------------------------------
// Drops

void TfrmPrincipal::handle_dropped_files(const QStringList &names)
{
    // The subtitle lists must not change while the analysis reads them.
    if (analysis_running()) {
        ui_services.show_status(tr8(texts::status_drop_refused_running));
        return;
    }
    if (!pergunta_legenda_alterada_avancar(QString()))
        return;
    for (const QString &file : files_to_open_from_drop(names))
        open_file_by_extension(file, true);
}

void TfrmPrincipal::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TfrmPrincipal::dropEvent(QDropEvent *e)
{
    QStringList names;
    for (const QUrl &url : e->mimeData()->urls())
        if (url.isLocalFile())
            names << url.toLocalFile();
    e->acceptProposedAction();
    // Opening may show dialogs: leave the drop first.
    QMetaObject::invokeMethod(this, [this, names] { handle_dropped_files(names); },
                              Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------
// Window events

bool TfrmPrincipal::event(QEvent *e)
{
    if (e->type() == QEvent::StatusTip) {
        if (hints_installed_)
            Dicas(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool TfrmPrincipal::eventFilter(QObject *watched, QEvent *e)
{
    // Any key released in the error list shows the error of the row then selected.
    if (watched == lvErros && e->type() == QEvent::KeyRelease)
        ListaErros();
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
    for (int c = 0; c < lvErros->columnCount(); ++c)
        lvErros->resizeColumnToContents(c);
}

} // namespace corvelo
