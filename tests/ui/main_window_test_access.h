#pragma once
// The main window's controls and state as the tests reach them: `inside(w).lvErros`. Each entry
// is the window's own member of that name, bound by reference; the window keeps them private
// and names this struct its friend. A control is listed here only because a test drives it.
#include "ui/principal.h"

#include <memory>

namespace corvelo {

struct MainWindowTestAccess {
    TfrmPrincipal &w;

#define CORVELO_WINDOW_PART(name) decltype(TfrmPrincipal::name) &name = w.name;
    CORVELO_WINDOW_PART(Apagarselecionadas1)
    CORVELO_WINDOW_PART(Button1)
    CORVELO_WINDOW_PART(Button2)
    CORVELO_WINDOW_PART(Button3)
    CORVELO_WINDOW_PART(Button5)
    CORVELO_WINDOW_PART(Button6)
    CORVELO_WINDOW_PART(Button7)
    CORVELO_WINDOW_PART(CheckBox1)
    CORVELO_WINDOW_PART(Copiar3)
    CORVELO_WINDOW_PART(Corrigesempreesteerronalegenda1)
    CORVELO_WINDOW_PART(Edit10)
    CORVELO_WINDOW_PART(ExaminarVarias1)
    CORVELO_WINDOW_PART(GroupBox11)
    CORVELO_WINDOW_PART(GroupBox5)
    CORVELO_WINDOW_PART(Ignorartodos1)
    CORVELO_WINDOW_PART(Label9)
    CORVELO_WINDOW_PART(MediaPlayer2)
    CORVELO_WINDOW_PART(Ocultar1)
    CORVELO_WINDOW_PART(PopupMenu1)
    CORVELO_WINDOW_PART(SpeedButton20)
    CORVELO_WINDOW_PART(Timer1)
    CORVELO_WINDOW_PART(TntRichEdit1)
    CORVELO_WINDOW_PART(add_word_frame)
    CORVELO_WINDOW_PART(analysis_ended)
    CORVELO_WINDOW_PART(application_title_text)
    CORVELO_WINDOW_PART(ask_add_more)
    CORVELO_WINDOW_PART(auto_corrections_frame)
    CORVELO_WINDOW_PART(automatic_update_worker)
    CORVELO_WINDOW_PART(btnAcerca)
    CORVELO_WINDOW_PART(btnConverter)
    CORVELO_WINDOW_PART(btnCorrigir)
    CORVELO_WINDOW_PART(btnDicAdd)
    CORVELO_WINDOW_PART(btnGuardar)
    CORVELO_WINDOW_PART(btnIgnorar)
    CORVELO_WINDOW_PART(btnIgnorarSempre)
    CORVELO_WINDOW_PART(btnOpcoes)
    CORVELO_WINDOW_PART(btnPlay)
    CORVELO_WINDOW_PART(btnSeleccionar)
    CORVELO_WINDOW_PART(btnVideoinfo)
    CORVELO_WINDOW_PART(btnVoltar)
    CORVELO_WINDOW_PART(cbBr)
    CORVELO_WINDOW_PART(cboPerfil)
    CORVELO_WINDOW_PART(chkDetalhes)
    CORVELO_WINDOW_PART(choose_save_path)
    CORVELO_WINDOW_PART(cmbErro_anterior)
    CORVELO_WINDOW_PART(cmbErro_proximo)
    CORVELO_WINDOW_PART(cmbautocorrigir)
    CORVELO_WINDOW_PART(cmdExaminar)
    CORVELO_WINDOW_PART(converter_window)
    CORVELO_WINDOW_PART(deferred_drop_file)
    CORVELO_WINDOW_PART(dictionary_folders)
    CORVELO_WINDOW_PART(dictionary_run)
    CORVELO_WINDOW_PART(editor)
    CORVELO_WINDOW_PART(error_database)
    CORVELO_WINDOW_PART(examine_tag)
    CORVELO_WINDOW_PART(gbDeteccao)
    CORVELO_WINDOW_PART(gbErros)
    CORVELO_WINDOW_PART(gbExamina)
    CORVELO_WINDOW_PART(gpDicionario)
    CORVELO_WINDOW_PART(gpEditor)
    CORVELO_WINDOW_PART(lblOutrosErros)
    CORVELO_WINDOW_PART(lblTotalLinhas2)
    CORVELO_WINDOW_PART(lblformato2)
    CORVELO_WINDOW_PART(lblresultado)
    CORVELO_WINDOW_PART(lstsugestoes)
    CORVELO_WINDOW_PART(lvEditorLegendas)
    CORVELO_WINDOW_PART(lvErros)
    CORVELO_WINDOW_PART(nothing_detected_panel)
    CORVELO_WINDOW_PART(option_boxes)
    CORVELO_WINDOW_PART(options)
    CORVELO_WINDOW_PART(options_frame)
    CORVELO_WINDOW_PART(options_frame_ready)
    CORVELO_WINDOW_PART(pbGeral)
    CORVELO_WINDOW_PART(popup_editor)
    CORVELO_WINDOW_PART(settings)
    CORVELO_WINDOW_PART(status_panel0)
    CORVELO_WINDOW_PART(thrPlayer)
    CORVELO_WINDOW_PART(ui_services)
#undef CORVELO_WINDOW_PART

    // State that no control sets.
    QString &remembered_error_key = w.remembered_error_key_;
    bool &selecting_error_word = w.selecting_error_word_;
};

inline MainWindowTestAccess inside(TfrmPrincipal &w) { return {w}; }
inline MainWindowTestAccess inside(TfrmPrincipal *w) { return {*w}; }
inline MainWindowTestAccess inside(const std::unique_ptr<TfrmPrincipal> &w) { return {*w}; }

} // namespace corvelo
