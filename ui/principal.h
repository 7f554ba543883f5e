#pragma once

#include "analysis/error_row.h"
#include "analysis/error_rows.h"
#include "analysis/profiles.h"
#include "analysis/th_analisar.h"
#include "database/error_database.h"
#include "database/ignored_errors.h"
#include "database/rebuild.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"
#include "subtitles/subtitle_save.h"
#include "ui/editor_adapter.h"
#include "ui/frame_opcoes.h"
#include "ui/settings_file.h"
#include "ui/widget_ui_services.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QUrl>
#include <QPointer>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QVBoxLayout;

namespace corvelo {


// The steps of showing an error that belong to the suggestions and corrections. The window
// calls them, in this order, while it shows an error.
class CorrectionSteps {
public:
    virtual ~CorrectionSteps() = default;
    // The suggestion controls back to normal correction mode.
    virtual void hide_btn_remove_space() = 0;
    // Copies row `row` into current_error (ler_erros_linha) and fills the suggestion list.
    virtual void informacoes_erro(int row) = 0;
    // Orders and completes the suggestions for the word found at the error.
    virtual void prepare_suggestions_for_error(const QString &word, int line_index, int posicao,
                                               const QString &stored_text) = 0;
    // Applies a remembered automatic correction.
    virtual void auto_corrigir(const QString &word) = 0;
};

// The main window. Controls carry their names as object names; state that the correction
// workflow and the start-up code share is public, as the window's own fields.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // Start-up and close sequence (defined with the program's start-up code).
    void FormCreate();
    bool FormCloseQuery();

    // ---- The open subtitle and the error rows ------------------------------------------
    LoadedSubtitle subtitle;
    ErrorRows error_rows;
    ErrorDatabase error_database;
    IgnoredErrors ignored_errors; // of the subtitle examined last
    QStringList ignored_words;
    WidgetUiServices ui_services;

    // ---- Options -------------------------------------------------------------------------
    // Every option of the settings file (read at start-up, edited by the options frame).
    ProgramSettings settings;
    // The 25 option boxes and the profile; the check boxes and cboPerfil mirror it.
    OptionsModel options;
    bool subtitle_modified = false;
    bool options_frame_ready = false;

    // ---- The current error ---------------------------------------------------------------
    Tlinhas_erro current_error;
    int current_error_index = 0;
    int current_subtitle_number = 1;
    int error_sel_start = 0;
    int error_text_offset = 0;
    int error_word_length = 0;
    bool selecting_error_word = false;
    // The editor was cleared for a row past the subtitle list: it holds no subtitle to write back.
    bool editor_detached = false;
    QString remembered_error_key;

    // ---- Controls --------------------------------------------------------------------------
    QWidget *gbExamina = nullptr;
    QPushButton *btnSeleccionar = nullptr;
    QPushButton *cmdExaminar = nullptr;
    QGroupBox *gbPerfil = nullptr;
    QComboBox *cboPerfil = nullptr;
    QPushButton *Button1 = nullptr; // "?"
    QCheckBox *chkDetalhes = nullptr;
    QPushButton *btnOpcoes = nullptr;
    QPushButton *btnAcerca = nullptr;
    QPushButton *btnVoltar = nullptr;
    QGroupBox *GroupBox11 = nullptr;
    QLabel *lblformato = nullptr, *lblformato2 = nullptr;
    QLabel *lblCharSet = nullptr, *lblCharSet2 = nullptr;
    QLabel *lblTamanho = nullptr, *lblTamanho2 = nullptr;
    QLabel *lblTotalLinhas = nullptr, *lblTotalLinhas2 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *lblresultado = nullptr;
    QLabel *lblOutrosErros = nullptr;
    QProgressBar *pbGeral = nullptr;

    QGroupBox *gbDeteccao = nullptr;
    QGroupBox *gbErros = nullptr;
    // The option boxes by control name, in their groups' order.
    QList<QCheckBox *> option_boxes;
    QCheckBox *option_box(const QString &name) const;
    QCheckBox *option_box(OptionBox box) const;
    // Shows the three hidden boxes of the advanced mode (chkProfundo, chkTraduAuto,
    // chkDicionario) and "Ignorar sempre".
    void show_advanced_controls();
    // cboPerfil changed by the user: the profile applied; "Personalizada" shows the groups.
    void cboPerfilChange();
    // "?" beside the profile: what each profile looks for.
    void Button1Click();

    QGroupBox *gbListaErros = nullptr;
    QTreeWidget *lvErros = nullptr;
    QLabel *nothing_detected_panel = nullptr;

    QGroupBox *gpEditor = nullptr;
    QTreeWidget *lvEditorLegendas = nullptr;
    QTextEdit *TntRichEdit1 = nullptr;
    EditorAdapter *editor = nullptr;
    QLabel *lblsugestao = nullptr;
    QLabel *lblSugestao3 = nullptr;
    QListWidget *lstsugestoes = nullptr;
    QPushButton *btnCorrigir = nullptr;
    QPushButton *btnIgnorar = nullptr;
    QPushButton *btnIgnorarSempre = nullptr;
    QPushButton *cmbErro_anterior = nullptr;
    QPushButton *cmbErro_proximo = nullptr;
    QPushButton *cmbautocorrigir = nullptr;
    QPushButton *btnGuardar = nullptr;
    QPushButton *btnPlay = nullptr;
    QGroupBox *gpDicionario = nullptr;
    QPushButton *SpeedButton5 = nullptr; // "Pesquisar"

    // Hidden buttons that no layout shows.
    QPushButton *btnConverter = nullptr;
    QPushButton *btnVideoinfo = nullptr;
    QPushButton *btEditor = nullptr;
    QPushButton *btLegendas = nullptr;

    QLabel *status_panel0 = nullptr; // StatusBar1 panel 0
    QLabel *status_panel1 = nullptr; // StatusBar1 panel 1 (draws nothing)

    QMenu *popup_lvEditorLegendas = nullptr;
    QAction *Apagarselecionadas1 = nullptr;
    QMenu *popup_autocorrigir = nullptr;
    QAction *Verlista1 = nullptr;
    QMenu *popup_editor = nullptr;
    QAction *Copiar3 = nullptr;

    // Frames created on demand in the place of the examine panel.
    QPointer<TFrame2> options_frame;
    QPointer<QScrollArea> options_host_; // holds options_frame in the examine panel's place
    QPointer<QWidget> auto_corrections_frame;
    QPointer<QWidget> add_word_frame;

    // ---- The external database: its editor and the add-word frame -------------------------
    // Set when the add-word frame opens, cleared by the end of every analysis.
    bool ask_add_more = false;
    // Opens the add-word frame with the editor's selection in its word field.
    void adicionar_na_db_editor();
    // The same with `word` in the word field.
    void open_add_word_frame(const QString &word);
    // The editor's selected text without leading and trailing blanks.
    QString obter_palavra_txt() const;
    // "Editar" of the options frame: the database editor, modal, in the window's place.
    void btnAbreDbClick();
    // Connects the options frame's "Editar" (through options_frame_created) and points the
    // error database at the program folder's files.
    void install_database_editor();

    // ---- Seams filled by other parts of the program ---------------------------------------
    // Told when the options frame was created (to connect its update check and database
    // editor requests).
    std::function<void(TFrame2 *)> options_frame_created;
    // Shows the About box modally.
    std::function<void(TfrmPrincipal *)> show_about_box;
    // Shows a video file's information (the video-information window).
    std::function<void(const QString &video_path)> open_video;
    // Dictionary mode: loads the dictionaries before the worker starts (carrega_dic) and
    // leaves its load text in dictionary_verdict_text.
    std::function<void(TfrmPrincipal *)> load_dictionaries;
    QString dictionary_verdict_text;
    // Told after every run, when the after-run clean-up is done (quiet mode closes here).
    std::function<void(const AnalysisResult &)> analysis_ended;

    // ---- Shell: open dialog, examine button, captions, hints, layouts ---------------------
    void btnSeleccionarClick();
    void open_subtitle_dialog();
    // Step 3 of the open dialog for a chosen name; true when a subtitle was opened.
    bool open_chosen_subtitle(const QString &name);
    QPixmap load_bitmap_from_resource_library(const QString &name) const;
    void set_examine_button_idle();
    void set_examine_button_running();
    void replace_shown_hint(const QString &from, const QString &to);
    // The examine button is in its running state, or the worker has not ended yet.
    bool analysis_running() const;
    int examine_tag = 0; // the Tag of cmdExaminar: 1 running, 0 idle
    void cmdExaminarClick();
    void stop_analysis();
    // The analysis of the open subtitle: the window's part and the worker.
    void start_analysis_run();
    void analise_progresso();
    void resultado_analise(const Verdict &verdict);
    void on_analysis_finished(const AnalysisResult &result);
    void analysis_after_run_cleanup(const AnalysisResult &result);
    QPointer<ThAnalisar> analysis_thread;
    bool worker_cleaned_up = true; // the after-run clean-up of the last run has run
    QElapsedTimer analysis_clock;
    void limpar_legendas_menu(int opcoes = 0);
    void form_title(const QString &valor);
    void barraProgresso();
    void Dicas(const QString &hint);
    QString application_title_text; // the title shown for the program (task bar)
    void hits();
    void compact_layout();
    void center_examine_panel();
    void EsconderOpcoesAvancadas();
    void chkDetalhesClick();
    void btnOpcoesClick();
    bool fechar_frame();
    void Verlista1Click();
    void btnVoltarClick();
    void btnAcercaClick();
    void lblOutrosErrosClick();
    void SpeedButton5Click();
    static QUrl web_search_url(const QString &selected_text);
    void Copiar3Click();
    // Installs or removes the status-bar hints (hints_in_status_bar).
    void esconder_opcoes();
    bool hints_installed() const { return hints_installed_; }
    // Handlers that no control reaches.
    void btEditorClick();
    void btLegendasClick();
    void JvArrowButton1Click();
    void TreeColumnResize(QTreeWidget *list);

    // ---- The error list and showing an error -------------------------------------------------
    void ListaErros();
    void abrir_editor_legendas();
    void ir_para_erro_anterior_ou_proximo(int lst);
    void ler_erros_linha(int iPosicao);
    void linha_ir_para(int direccao);
    void select_and_scroll_list_row(QTreeWidget *list, int row);
    void mostrar_lista_erros();
    void esconder_lista_erros();
    void CriarPanelNadaDetectado();
    void remember_selected_error(int row);
    void restore_selected_error();
    int selected_error_row() const;
    // lvErros mirrors error_rows.rows: one item appended, or the whole list rebuilt.
    void append_error_item(const Tlinhas_erro &row);
    void rebuild_error_list();
    // The suggestion steps of showing an error (null: the suggestion list stays empty).
    CorrectionSteps *correction_steps = nullptr;

    // ---- Suggestions, corrections, ignoring, moving between errors (principal_correction.cpp)
    // Creates the suggestion steps and connects the correction controls and editor events.
    void install_correction_workflow();
    // The Tag of "&Corrige": 0 normal (apply the selected suggestion), 1 space removal.
    int correction_mode = 0;
    // Not empty only while a double click on a suggestion is handled.
    QString suggestion_dblclick_marker;
    // Remembered corrections: error word i is corrected to replacement i.
    QStringList auto_correction_words;
    QStringList auto_correction_replacements;
    // Reads the automatic-correction file of the program folder into the two lists.
    void load_auto_corrections();
    QMenu *popup_corrigir = nullptr;
    QAction *Corrigesempreesteerronalegenda1 = nullptr;
    QMenu *popup_ignorar = nullptr;
    QAction *Ignorartodos1 = nullptr;
    QMenu *popup_ignorar_sempre = nullptr;
    QAction *Ocultar1 = nullptr;

    void show_no_suggestion_notice();
    void enable_suggestion_box();
    void show_btn_remove_space();
    void btnCorrigirClick();
    void lstsugestoesDblClick();
    void apply_suggestion_to_editor(const QString &suggestion, const QString &marker);
    void CorrigeEspacosEmBranco();
    void remover_palavra_dos_erros();
    void Corrigesempreesteerronalegenda1Click();
    void cmbautocorrigirClick();
    void btnIgnorarClick();
    void ignorar_palavra();
    void Ignorartodos1Click();
    void btnIgnorarSempreClick();
    void Ocultar1Click();
    // Removes row i of lvErros and of error_rows.
    void remove_error_row(int i);

    void cmbErro_proximoClick();
    void cmbErro_anteriorClick();
    void Avanca_Recua(int accao);
    // After the list was refilled: selects the row that was selected before, when it is still
    // listed.
    void reselect_error_row(const Tlinhas_erro &before);
    void MarcarFocusAvancar(int linha, int posicao);
    void MarcarFocusRecuar(int linha, int posicao);

    void TntRichEdit1KeyPress();
    void TntRichEdit1MouseUp();
    void TntRichEdit1MouseWheelDown();
    void TntRichEdit1MouseWheelUp();
    void Botoes_de_Corrigir_Desactivados();
    void rato_meter(int direccao);

    // ---- The subtitle list -------------------------------------------------------------------
    static void add_list_view_row(QTreeWidget *list, const QString &caption, const QString &a,
                                  const QString &b, const QString &c);
    // Rows of lvEditorLegendas from `subtitle`, in one batch.
    void fill_subtitle_list();
    void ajudar_numeros_with();
    void Apagarselecionadas1Click();
    void lvEditorLegendasClick();
    int selected_subtitle_row() const;

    // ---- Saving -------------------------------------------------------------------------------
    // Writes the editor's text back into subtitle `linha` (1-based): its row and its item of
    // subtitle_texts. The modified state is the caller's.
    void guardar_alteracoes2(int linha);
    // "&Guardar": the editor's text committed, then the subtitle written in its own format and
    // encoding (with the backup of the options). True when it was written.
    bool btnGuardarClick();

    // ---- Modified state, the question before losing edits, reset -----------------------------
    void para_guardar_mgs();
    void guardado_mgs();
    bool pergunta_legenda_alterada_avancar(const QString &msg);
    void limpar_tudo();
    void clear_suggestion_box();

    // ---- Opening ----------------------------------------------------------------------------
    // The dispatcher for a file from a drop or the command line: subtitles, archives, videos.
    OpenOutcome open_file_by_extension(const QString &file, bool interfase);
    // Opens one subtitle file into `subtitle` and shows the outcome.
    OpenOutcome AbrirFicheiroLegenda(const QString &file, bool interfase);
    // The window's side of an open that read a subtitle: the subtitle list, the information
    // labels, the captions and "Examinar"; of a refused one: the window cleared.
    void show_open_outcome(const OpenOutcome &outcome, bool interfase);
    // The translator origin of the file in nothing_detected_panel (after an open, when the
    // settings ask for it).
    void show_translator_origin(const QString &file);
    OpenContext open_context();

    // ---- Drops -----------------------------------------------------------------------------
    void handle_dropped_files(const QStringList &names);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void build_controls();
    QWidget *build_examine_panel();
    QWidget *build_option_groups();
    QWidget *build_error_list_group();
    QWidget *build_editor_group();
    void place_in_top_slot(QWidget *frame);
    void sync_option_row();
    void set_window_caption_idle();

    QHBoxLayout *top_row_ = nullptr;
    QWidget *side_column_ = nullptr;
    QWidget *option_row_ = nullptr;
    QVBoxLayout *main_layout_ = nullptr;
    QPixmap examine_idle_glyph_;
    QPixmap examine_running_glyph_;
    bool hints_installed_ = false;
};

} // namespace corvelo
