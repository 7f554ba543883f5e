#pragma once
// The main window, TfrmPrincipal: the one entry of its class. Its implementation is split by
// role: principal.cpp (building the controls, the window's events), principal_shell.cpp
// (the examine button, captions, hints, layouts, frames in the examine panel's place),
// principal_lists.cpp (the error list, showing an error, the subtitle list),
// principal_editor.cpp (the editor's events and pop-up), principal_open_save.cpp (opening,
// drops, saving, the modified state), principal_examine.cpp ("Examinar"),
// principal_correction.cpp (correcting, ignoring, moving between errors),
// principal_database.cpp (the external database's editor and add-word frame),
// principal_multi_file.cpp (the way into the multi-file sorting window),
// principal_lifecycle.cpp (start-up and close), principal_converter.cpp (the converter
// window), principal_maintenance.cpp (the hidden group "Base de dados"),
// principal_devtools.cpp (the hidden developer buttons), principal_online.cpp (the
// automatic update check and reading a subtitle aloud) and principal_side_windows.cpp (the
// About box, the video-information window, file association). A new feature gets a file of its own.

#include "analysis/error_row.h"
#include "analysis/error_rows.h"
#include "analysis/profiles.h"
#include "analysis/th_analisar.h"
#include "database/error_database.h"
#include "database/dictionaries.h"
#include "database/ignored_errors.h"
#include "database/rebuild.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"
#include "subtitles/subtitle_save.h"
#include "tools/online_worker.h"
#include "ui/correction_workflow.h"
#include "ui/editor_adapter.h"
#include "ui/frame_opcoes.h"
#include "ui/settings_file.h"
#include "widgets/widget_ui_services.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QUrl>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QVBoxLayout;

namespace corvelo {

class TfrmConverter;

struct DictionaryRun;
class AudioPlayer;

// The steps of showing an error that belong to the suggestions and corrections. The window
// calls them, in this order, while it shows an error.
class CorrectionSteps {
public:
    virtual ~CorrectionSteps() = default;
    // The suggestion controls back to normal correction mode.
    virtual void hide_btn_remove_space() = 0;
    // Copies row `row` into the error shown (ler_erros_linha) and fills the suggestion list.
    virtual void informacoes_erro(int row) = 0;
    // Orders and completes the suggestions for the word found at the error.
    virtual void prepare_suggestions_for_error(const QString &word, int line_index, int posicao,
                                               const QString &stored_text) = 0;
    // Applies a remembered automatic correction.
    virtual void auto_corrigir(const QString &word) = 0;
};

// The main window. Controls carry their names as object names (a member named like a form
// designer's default keeps that name: tests and settings find the control by it; its comment
// gives its caption). Every control and every field is private: the window is driven through
// its handlers below, and the open subtitle's state is the workflow's.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
    // First, so that it outlives every member that refers to it.
    CorrectionWorkflow workflow_;

public:
    explicit TfrmPrincipal(QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // ---- The open subtitle, its rows, the error shown, the modified state -------------------
    CorrectionWorkflow &workflow() { return workflow_; }
    const CorrectionWorkflow &workflow() const { return workflow_; }

    // ---- The error shown in the editor: where its word lies in the editor's text ----------
    int error_sel_start() const { return error_sel_start_; }
    int error_text_offset() const { return error_text_offset_; }
    int error_word_length() const { return error_word_length_; }
    // Set while the window itself selects the error's word (not the user's selection).
    bool selecting_error_word() const { return selecting_error_word_; }
    // "line-position" of the error row selected last (remember_selected_error).
    const QString &remembered_error_key() const { return remembered_error_key_; }

    // ---- The option boxes by control name ----------------------------------------------------
    QCheckBox *option_box(const QString &name) const;
    QCheckBox *option_box(OptionBox box) const;

    // ---- Dictionary mode (principal_dictionary.cpp) ---------------------------------------
    // The buttons of "Dicionário", tmrAdd, and carrega_dic in load_dictionaries.
    void install_dictionary_mode();
    void carrega_dic();
    // The after-run clean-up's part: the dictionaries discarded.
    void discard_dictionaries();
    // Appends the word to its dictionary file; `remove_rows`: then drops every row of the word
    // and shows the next error.
    void add_word_to_dictionary_file(const QString &word, DictionaryKind kind, bool name_variant,
                                     bool remove_rows);
    void btnDicAddClick();
    void btnDicAddExtClick();
    // the SpeedButton1 button: the word, in lower case, to the Brazilian dictionary
    void add_word_to_brazilian_dictionary();
    void btnDicAddNomeClick();
    void btnDicAddExtNomeClick();
    // the SpeedButton2 button: the name, as written, to the Brazilian dictionary
    void add_name_to_brazilian_dictionary();
    void tmrAddTimer();
    void btnDicAddMouseLeave();
    // Starts the external dictionary program with the word (shown errors in dictionary mode).
    void open_word_in_dictionary_tool(const QString &word);
    // Collects the verb forms with an attached pronoun into the verbs file (nothing calls it).
    void criar_lista_verbos();

    // ---- The About box, the video window, file association (principal_side_windows.cpp) -----
    // Fills show_about_box and open_video and connects btnVideoinfo.
    void install_side_windows();
    // "Video Info" (btnVideoinfo, never shown): the video-information window without a file.
    void btnVideoinfoClick();
    // The alternative association of an extension (".srt") and its removal; nothing calls them.
    void CreateDefaultprogramRegistryKeys(const QString &AppName, const QString &extensao);
    void apagar_chave(const QString &extensao);

    // ---- Start-up and close (principal_lifecycle.cpp) ----------------------------------------
    void FormCreate();
    bool FormCloseQuery();
    // A window of its own took the main window's place during FormCreate (a video named on
    // the command line): the start-up then leaves the main window hidden.
    bool stays_hidden_at_start() const { return stays_hidden_at_start_; }

    // ---- Shell: the examine button, captions, hints (principal_shell.cpp) -------------------
    QPixmap load_bitmap_from_resource_library(const QString &name) const;
    void set_examine_button_idle();
    void set_examine_button_running();
    void replace_shown_hint(const QString &from, const QString &to);
    void stop_analysis();
    void limpar_legendas_menu(int opcoes = 0);
    void form_title(const QString &valor);
    void barraProgresso();
    void Dicas(const QString &hint);
    // Installs or removes the status-bar hints (hints_in_status_bar).
    void esconder_opcoes();
    bool hints_installed() const { return hints_installed_; }
    void hits();

    // ---- Shell: layouts, the advanced controls, the profile (principal_shell.cpp) -----------
    void compact_layout();
    void center_examine_panel();
    void EsconderOpcoesAvancadas();
    void chkDetalhesClick();
    // Shows the three hidden boxes of the advanced mode (chkProfundo, chkTraduAuto,
    // chkDicionario) and "Ignorar sempre".
    void show_advanced_controls();
    // cboPerfil changed by the user: the profile applied; "Personalizada" shows the groups.
    void cboPerfilChange();
    // The "?" button (Button1) beside the profile: what each profile looks for.
    void show_profile_help();
    void TreeColumnResize(QTreeWidget *list);

    // ---- Shell: frames in the examine panel's place, side buttons (principal_shell.cpp) -----
    void btnOpcoesClick();
    bool fechar_frame();
    // "Ver lista" of the "Autocorrigir" pop-up (Verlista1): the list of automatic corrections
    // in the examine panel's place.
    void show_auto_corrections_list();
    void btnVoltarClick();
    void btnAcercaClick();
    void lblOutrosErrosClick();
    // Handlers that no control reaches.
    void btEditorClick();
    void btLegendasClick();
    // The form's arrow button (JvArrowButton1), which no layout shows: its function is not
    // available yet.
    void show_not_available_notice();

    // ---- The error list and showing an error (principal_lists.cpp) --------------------------
    void ListaErros();
    void abrir_editor_legendas();
    void ir_para_erro_anterior_ou_proximo(int lst);
    void ler_erros_linha(int iPosicao);
    void select_and_scroll_list_row(QTreeWidget *list, int row);
    void mostrar_lista_erros();
    void esconder_lista_erros();
    void CriarPanelNadaDetectado(); // (built in principal.cpp)
    void remember_selected_error(int row);
    void restore_selected_error();
    int selected_error_row() const;
    // lvErros mirrors error_rows.rows: one item appended, or the whole list rebuilt.
    void append_error_item(const Tlinhas_erro &row);
    // fit_columns false: the caller fits the columns itself afterwards.
    void rebuild_error_list(bool fit_columns = true);
    // The columns of lvErros fitted to their contents, "Tipo de Erro" narrowed first when the
    // list is too narrow for all of them, so that "Sugestão" stays in view.
    void fit_error_list_columns();

    // ---- The subtitle list (principal_lists.cpp) ----------------------------------------------
    static void add_list_view_row(QTreeWidget *list, const QString &caption, const QString &a,
                                  const QString &b, const QString &c);
    // Rows of lvEditorLegendas from `subtitle`, in one batch.
    void fill_subtitle_list();
    void ajudar_numeros_with();
    void linha_ir_para(int direccao);
    // "Apagar seleccionada" of the subtitle list's pop-up (Apagarselecionadas1): the selected
    // subtitles deleted, at least one kept.
    void delete_selected_subtitles();
    void lvEditorLegendasClick();
    int selected_subtitle_row() const;

    // ---- The editor's events and pop-up (principal_editor.cpp) -------------------------------
    // A key pressed in the editor (TntRichEdit1): the shown suggestions no longer apply.
    void editor_key_pressed();
    // The mouse released over the editor: a selection opens the add-word frame (translation mode).
    void editor_mouse_released();
    // The wheel over the editor: the next or previous subtitle, the edit written back first.
    void editor_wheel_down();
    void editor_wheel_up();
    void Botoes_de_Corrigir_Desactivados();
    void rato_meter(int direccao);
    // "&Copiar" of the editor's pop-up (Copiar3): the selection to the clipboard.
    void copy_editor_selection();
    // The "Pesquisar" button (SpeedButton5): a web search of the editor's selection.
    void search_web_for_selection();
    static QUrl web_search_url(const QString &selected_text);

    // ---- Opening (principal_open_save.cpp) ---------------------------------------------------
    void btnSeleccionarClick();
    void open_subtitle_dialog();
    // Step 3 of the open dialog for a chosen name; true when a subtitle was opened.
    bool open_chosen_subtitle(const QString &name);
    // The dispatcher for a file from a drop or the command line: subtitles, archives, videos.
    OpenOutcome open_file_by_extension(const QString &file, bool interfase);
    // A subtitle just read (`read`, emptied here) takes the place of the open one: the
    // window cleared, then filled from it, subtitle 1 in the editor. `archive` names the
    // archive it came from; the dispatcher's opens also show the correction controls again.
    void adopt_opened_subtitle(LoadedSubtitle &read, const OpenOutcome &outcome,
                               const QString &archive, bool from_dispatcher);
    // The window's side of an open that read a subtitle: the subtitle list, the information
    // labels, the captions and "Examinar". A refused open shows nothing: the window keeps the
    // subtitle it had (the window is cleared only when the subtitle is empty).
    void show_open_outcome(const OpenOutcome &outcome, bool interfase);
    // The translator origin of the file in nothing_detected_panel (after an open, when the
    // settings ask for it).
    void show_translator_origin(const QString &file);
    OpenContext open_context();
    void handle_dropped_files(const QStringList &names);

    // ---- Saving, the modified state, reset (principal_open_save.cpp) --------------------------
    // Writes the editor's text into the subtitle it holds and that subtitle's row of the list.
    // The modified state is the caller's.
    void guardar_alteracoes2();
    // "&Guardar": the editor's text committed, then the subtitle written in its own format and
    // encoding (with the backup of the options); the status bar tells where. A subtitle taken
    // from an archive is written beside the archive, never into the temporary folder. True
    // when it was written.
    bool btnGuardarClick();
    // Where a subtitle read from an archive is saved: beside the archive under the entry's
    // name when no file has that name, otherwise the path the user chooses (starting from a
    // free name there); "" when the user cancels.
    QString save_path_for_archive_copy();
    void para_guardar_mgs();
    void guardado_mgs();
    // "&Guardar" enabled only with something to save (a marked edit or typed text).
    void update_save_button();
    bool pergunta_legenda_alterada_avancar(const QString &msg);
    void limpar_tudo();
    void clear_suggestion_box();

    // ---- "Examinar" (principal_examine.cpp) --------------------------------------------------
    // The examine button is in its running state, or the worker has not ended yet.
    bool analysis_running() const;
    void cmdExaminarClick();
    // The analysis of the open subtitle: the window's part and the worker.
    void start_analysis_run();
    void analise_progresso();
    void resultado_analise(const Verdict &verdict);
    void on_analysis_finished(const AnalysisResult &result);
    void analysis_after_run_cleanup(const AnalysisResult &result);

    // ---- Suggestions, corrections, ignoring, moving between errors (principal_correction.cpp)
    // Creates the suggestion steps and connects the correction controls and editor events.
    void install_correction_workflow();
    // The Tag of "&Corrige": 0 normal (apply the selected suggestion), 1 space removal.
    int correction_mode() const { return correction_mode_; }
    // Not empty only while a double click on a suggestion is handled.
    const QString &suggestion_dblclick_marker() const { return suggestion_dblclick_marker_; }
    // Reads the automatic-correction file of the program folder into the two lists.
    void load_auto_corrections();

    void show_no_suggestion_notice();
    void enable_suggestion_box();
    void show_btn_remove_space();
    void btnCorrigirClick();
    void lstsugestoesDblClick();
    void apply_suggestion_to_editor(const QString &suggestion, const QString &marker);
    void CorrigeEspacosEmBranco();
    void remover_palavra_dos_erros();
    // "Corrige sempre este erro na legenda" of the "&Corrige" pop-up
    // (Corrigesempreesteerronalegenda1): the selected suggestion remembered as the automatic
    // correction of the error's word.
    void remember_auto_correction();
    void cmbautocorrigirClick();
    void btnIgnorarClick();
    // "Ignorar este erro" of the "&Ignorar" pop-up (Ignorartodos1): the error's word ignored
    // in the whole subtitle, every row of it removed.
    void ignore_word_in_subtitle();
    // After rows were removed: the row before the selected one (`old`) is selected, so that
    // "Próximo erro" shows the one after it.
    void select_row_before_removed(int old);
    void btnIgnorarSempreClick();
    // "Ocultar" of the "Ignorar sempre" pop-up (Ocultar1): hides "Ignorar sempre".
    void hide_ignore_always_button();
    // Removes row i of lvErros and of error_rows.
    void remove_error_row(int i);
    // The row of lvErros that holds the error shown: the selected row when it
    // is that error, else the first such row; -1 when it is no longer listed.
    int shown_error_row() const;
    // "&Ignorar" and, in advanced mode, "Ignorar sempre" enabled or disabled together.
    void set_ignore_buttons_enabled(bool enabled);

    void cmbErro_proximoClick();
    void cmbErro_anteriorClick();
    void Avanca_Recua(int accao);
    // The editor's text written back into its subtitle when it differs from the stored text,
    // the subtitle marked modified. Nothing from a detached editor or while the worker reads
    // the lists. True when something was written.
    bool commit_editor_text();
    // erros_check_pos on the subtitle in the editor, the error list refilled, the selected row
    // selected again.
    void recheck_shown_subtitle();
    // Every way of leaving the subtitle shown: the edit committed, and the subtitle re-checked
    // when its text is no longer the one its rows were found in.
    void leave_shown_subtitle();
    // After the list was refilled: selects the row that was selected before, when it is still
    // listed.
    void reselect_error_row(const Tlinhas_erro &before);
    void MarcarFocusAvancar(int linha, int posicao);
    void MarcarFocusRecuar(int linha, int posicao);

    // ---- The external database: its editor and the add-word frame (principal_database.cpp) --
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

    // ---- Many subtitle files sorted by origin (principal_multi_file.cpp) ----------------------
    // With the setting ExaminarVarias on, "Seleccionar" gets the pop-up PopupMenu1.
    void install_multi_file_menu();
    // "Examinar Várias" (ExaminarVarias1): the sorting window, modal, in the window's place.
    void ExaminarVarias1Click();

    // ---- The converter window (principal_converter.cpp) --------------------------------------
    // "Converter" (btnConverter, never shown): the converter window created once and shown,
    // this window hidden until it closes.
    void btnConverterClick();

    // ---- Hidden tools: database maintenance (principal_maintenance.cpp) and the developer
    // tools (principal_devtools.cpp) ------------------------------------------------------------
    void install_hidden_tools();
    // At an advanced-mode start: the day's count of the built-in lists' offers, once a day.
    void log_daily_db_entry_count();
    // "V&erificar" (SpeedButton20): is the word the suggestion of an entry of the table?
    void check_word_against_suggestions();
    // With "DB externa apenas": the table rebuilt with the external database (mode 2).
    void refrescar_db();
    // Maintenance methods that nothing in the window calls.
    void tira_palavras_duplicadas();
    void procurar_duplicados_bd(QStringList &lista);
    void adicionar_dicionario(const QString &palavra, const QString &opcoes, const QString &verbo);
    void esconder_editar_db_externa();

    // The developer tools: five buttons that no routine shows (principal_devtools.cpp).
    void install_developer_tools();
    void fit_error_columns_to_contents(); // Button2
    void fit_error_columns_to_captions(); // Button3
    // The merge tool: the texts of the fixed translation files merged subtitle by subtitle,
    // the result and a report of the files' line counts. True when it ran to the report (Button5).
    bool merge_translation_files();
    void show_error_log();               // Button6
    void open_dropped_file_as_archive(); // Button7
    // The accented words of the open subtitle that the fixed word file lacks (nothing uses
    // them; returned for the tests).
    QStringList palavrasAcentuacao();

    // ---- Online services: the automatic update check, "Ouvir" (principal_online.cpp) ------
    // The base address of the update and speech services (settings, or the built-in one).
    QString service_address() const;
    // Called by every open, before the file is looked at.
    void arm_automatic_update_check();
    void tmrUpdatesTimer();
    // The old-version notice, with the download page.
    void MsgTemUpdate();
    void btnPlayClick();
    void play_downloaded_speech();            // Timer1
    void speech_playback_ended(bool success); // MediaPlayer2's end notice
    void install_online_services();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    friend class WindowCorrectionSteps;
    friend struct MainWindowTestAccess; // the tests' way to the controls and state below

    // ---- The error database, the dialogs ---------------------------------------------------
    ErrorDatabase error_database;
    WidgetUiServices ui_services;

    // ---- Options -------------------------------------------------------------------------
    // Every option of the settings file (read at start-up, edited by the options frame).
    ProgramSettings settings;
    // The 25 option boxes and the profile; the check boxes and cboPerfil mirror it.
    OptionsModel options;
    bool options_frame_ready = false;

    // ---- Controls (built in principal.cpp) -------------------------------------------------
    QWidget *gbExamina = nullptr;
    QPushButton *btnSeleccionar = nullptr;
    QPushButton *cmdExaminar = nullptr;
    QGroupBox *gbPerfil = nullptr;
    QComboBox *cboPerfil = nullptr;
    QPushButton *Button1 = nullptr; // the "?" button beside the profile
    QCheckBox *chkDetalhes = nullptr;
    QPushButton *btnOpcoes = nullptr;
    QPushButton *btnAcerca = nullptr;
    QPushButton *btnVoltar = nullptr;
    QGroupBox *GroupBox11 = nullptr; // the "Informações" group: format, code page, size, count
    QLabel *lblformato = nullptr, *lblformato2 = nullptr;
    QLabel *lblCharSet = nullptr, *lblCharSet2 = nullptr;
    QLabel *lblTamanho = nullptr, *lblTamanho2 = nullptr;
    QLabel *lblTotalLinhas = nullptr, *lblTotalLinhas2 = nullptr;
    QLabel *Label9 = nullptr; // a hidden label of the examine panel
    QLabel *lblresultado = nullptr;
    QLabel *lblOutrosErros = nullptr;
    QProgressBar *pbGeral = nullptr;
    QGroupBox *gbDeteccao = nullptr;
    QGroupBox *gbErros = nullptr;
    // The option boxes by control name, in their groups' order.
    QList<QCheckBox *> option_boxes;
    QGroupBox *gbListaErros = nullptr;
    QTreeWidget *lvErros = nullptr;
    QLabel *nothing_detected_panel = nullptr;
    QGroupBox *gpEditor = nullptr;
    QTreeWidget *lvEditorLegendas = nullptr;
    QTextEdit *TntRichEdit1 = nullptr; // the editor of the shown subtitle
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
    QPushButton *SpeedButton5 = nullptr; // the "Pesquisar" button of "Dicionário"
    // Hidden buttons that no layout shows.
    QPushButton *btnConverter = nullptr;
    QPushButton *btnVideoinfo = nullptr;
    QPushButton *btEditor = nullptr;
    QPushButton *btLegendas = nullptr;
    QLabel *status_panel0 = nullptr; // StatusBar1 panel 0
    QLabel *status_panel1 = nullptr; // StatusBar1 panel 1 (draws nothing)
    QMenu *popup_lvEditorLegendas = nullptr;
    QAction *Apagarselecionadas1 = nullptr; // "Apagar seleccionada" of the subtitle list's pop-up
    QMenu *popup_autocorrigir = nullptr;
    QAction *Verlista1 = nullptr; // "Ver lista" of the "Autocorrigir" pop-up
    QMenu *popup_editor = nullptr;
    QAction *Copiar3 = nullptr; // "&Copiar" of the editor's pop-up
    // Frames created on demand in the place of the examine panel.
    QPointer<TFrame2> options_frame;
    QPointer<QScrollArea> options_host_; // holds options_frame in the examine panel's place
    QPointer<QWidget> auto_corrections_frame;
    QPointer<QWidget> add_word_frame;

    // ---- Seams filled by other parts of the program ---------------------------------------
    // Told when the options frame was created (to connect its update check and database
    // editor requests).
    std::function<void(TFrame2 *)> options_frame_created;
    // Shows the About box modally.
    std::function<void(TfrmPrincipal *)> show_about_box;
    // Shows a video file's information (the video-information window).
    std::function<void(const QString &video_path)> open_video;
    // Set when a window of its own took the main window's place during FormCreate (a video
    // named on the command line): the start-up then leaves the main window hidden.
    bool stays_hidden_at_start_ = false;
    // Dictionary mode: loads the dictionaries before the worker starts (carrega_dic) and
    // leaves its load text in dictionary_verdict_text.
    std::function<void(TfrmPrincipal *)> load_dictionaries;
    QString dictionary_verdict_text;

    // ---- Dictionary mode (principal_dictionary.cpp) ---------------------------------------
    QCheckBox *cbBr = nullptr;
    QPushButton *btnDicAdd = nullptr, *btnDicAddExt = nullptr, *SpeedButton1 = nullptr;
    QPushButton *btnDicAddNome = nullptr, *btnDicAddExtNome = nullptr, *SpeedButton2 = nullptr;
    QTimer *tmrAdd = nullptr;
    // Where the dictionaries are read and the additions written (tests point them elsewhere).
    DictionaryFolders dictionary_folders = DictionaryFolders::standard();
    // What carrega_dic loaded for the run (the buckets, the pair and triple tables, known_words).
    std::shared_ptr<DictionaryRun> dictionary_run;
    // Told after every run, when the after-run clean-up is done (quiet mode closes here).
    std::function<void(const AnalysisResult &)> analysis_ended;

    // ---- Shell: the examine button, captions, hints (principal_shell.cpp) -------------------
    int examine_tag = 0; // the Tag of cmdExaminar: 1 running, 0 idle
    QString application_title_text; // the title shown for the program (task bar)

    // ---- The error list and showing an error (principal_lists.cpp) --------------------------
    // The suggestion steps of showing an error (null: the suggestion list stays empty).
    CorrectionSteps *correction_steps = nullptr;

    // ---- Saving, the modified state, reset (principal_open_save.cpp) --------------------------
    // The save dialog for a subtitle (the proposed path filled in); "" when cancelled. Unset:
    // a Portuguese file dialog.
    std::function<QString(const QString &proposed)> choose_save_path;

    // ---- "Examinar" (principal_examine.cpp) --------------------------------------------------
    QPointer<ThAnalisar> analysis_thread;
    QElapsedTimer analysis_clock;

    // ---- Suggestions, corrections, ignoring, moving between errors (principal_correction.cpp)
    QMenu *popup_corrigir = nullptr;
    QAction *Corrigesempreesteerronalegenda1 = nullptr; // "Corrige sempre este erro na legenda"
    QMenu *popup_ignorar = nullptr;
    QAction *Ignorartodos1 = nullptr; // "Ignorar este erro" of the "&Ignorar" pop-up
    QMenu *popup_ignorar_sempre = nullptr;
    QAction *Ocultar1 = nullptr; // "Ocultar" of the "Ignorar sempre" pop-up

    // ---- The external database: its editor and the add-word frame (principal_database.cpp) --
    // Set when the add-word frame opens, cleared by the end of every analysis.
    bool ask_add_more = false;

    // ---- Many subtitle files sorted by origin (principal_multi_file.cpp) ----------------------
    QMenu *PopupMenu1 = nullptr;
    QAction *ExaminarVarias1 = nullptr;

    // ---- The converter window (principal_converter.cpp) --------------------------------------
    QPointer<TfrmConverter> converter_window;

    // ---- Hidden tools: database maintenance and the developer tools --------------------------
    // The hidden group "Base de dados" (GroupBox5); Label9 is its result label.
    QGroupBox *GroupBox5 = nullptr;
    QLabel *Label8 = nullptr;  // "Palavra:"
    QLineEdit *Edit10 = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "DB externa apenas"
    QPushButton *SpeedButton20 = nullptr; // "V&erificar"
    QLabel *Label7 = nullptr;  // "Resultado:"
    QPushButton *Button2 = nullptr; // every column of lvErros fitted to its widest text
    QPushButton *Button3 = nullptr; // "Erro" and "Sugestão" fitted to their captions
    QPushButton *Button5 = nullptr; // "Tradução": the merge tool
    QPushButton *Button6 = nullptr; // the error log in a message box
    QPushButton *Button7 = nullptr; // deferred_drop_file opened as an archive
    // The rar file of the last drop, opened after the drop.
    QString deferred_drop_file;

    // ---- Online services: the automatic update check, "Ouvir" (principal_online.cpp) ------
    // The automatic update check: one shot, enabled by the first open of a run.
    QTimer *tmrUpdates = nullptr;
    OnlineWorker automatic_update_worker;
    // "Ouvir": the editor's text read aloud.
    OnlineWorker thrPlayer;
    QTimer *Timer1 = nullptr; // plays the downloaded audio (one shot)
    AudioPlayer *MediaPlayer2 = nullptr;

    // ---- The error shown: its row, where its word lies in the editor's text -----------------
    int current_error_index_ = 0;
    int error_sel_start_ = 0;
    int error_text_offset_ = 0;
    int error_word_length_ = 0;
    bool selecting_error_word_ = false;
    QString remembered_error_key_;
    int correction_mode_ = 0;
    QString suggestion_dblclick_marker_;
    bool worker_cleaned_up_ = true;         // the after-run clean-up of the last run has run
    int tmrUpdates_tag_ = 0;                // 1: the automatic check of this run is started or suppressed
    bool dictionary_tool_missing_told_ = false; // said once in the status bar

    // The editor's text in stored form.
    QString editor_stored_text() const;
    // Row `number` (1-based) of lvEditorLegendas shows its subtitle's stored text again.
    void refresh_subtitle_item(int number);

    // Building (principal.cpp).
    void build_controls();
    void build_top_row(QWidget *central);
    void build_results_row();
    void build_hidden_buttons(QWidget *central);
    void build_status_bar();
    void connect_controls();
    void build_popup_menus();
    QWidget *build_examine_panel();
    QWidget *build_option_groups();
    QWidget *build_error_list_group();
    QWidget *build_editor_group();
    // Start-up and close (principal_lifecycle.cpp): the settings file read into the options
    // and controls; written back whole (a failure told once per run); the command line's file
    // opened (and examined with "Rápida" when a second argument follows).
    void read_settings_file();
    void write_settings_file();
    void apply_command_line(const QStringList &params);
    // A button of "Dicionário": the selected error's word (in small letters unless it is a
    // name) added to the dictionary of `kind`, the button held off until tmrAdd.
    void press_dictionary_button(QPushButton *button, DictionaryKind kind, bool name_variant);
    // The hidden group "Base de dados" (principal_maintenance.cpp) and the table rebuilt for it.
    void build_database_group();
    void rebuild_database_for_tools(int mode);
    // Shell (principal_shell.cpp).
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
