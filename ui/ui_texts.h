/*
 * Main-window texts in corvelo::texts: captions, hints, column headers, menu items and messages.
 * Some carry %1 or %2 places for the values named in their comments. An ampersand in a caption
 * marks its mnemonic letter rather than showing as text. Some entries are never shown but are
 * matched or looked up: an object name, a form selector, file extensions and fragments of
 * error-kind texts. Changing those changes behavior, not only wording. The arrays with a written
 * bound hold exactly that many entries.
 */
#pragma once

// Fixed texts of the main window: captions, hints, titles and messages (those of the dialogs
// that the tools share in widgets/widget_texts.h).

#include "widgets/widget_texts.h"

namespace corvelo::texts {

// Window caption: prefix + version + " " + suffix (+ the advanced-mode suffix).
inline constexpr const char *window_caption_prefix = "Corvelo ";
// The caption is "Corvelo " + version + " " + this suffix. The advanced suffix is appended
// directly because it starts with its own space.
inline constexpr const char *window_caption_suffix = "- Revisor de legendas";
inline constexpr const char *window_caption_advanced_suffix = " [modo avançado]";
// Application title, and its prefix before the open file's name.
inline constexpr const char *application_title = "Corvelo";
// Put directly before the open file's name, so "Corvelo - " plus "filme.srt" gives "Corvelo -
// filme.srt"; the trailing space belongs to the prefix.
inline constexpr const char *application_title_file_prefix = "Corvelo - ";

// Status bar.
inline constexpr const char *status_ready_text = "Pronto.";
inline constexpr const char *status_product_text = "Corvelo ";
// The product text and this suffix make one status line; the space at the end of
// status_product_text separates them.
inline constexpr const char *status_product_suffix = "- revisor de legendas em português europeu";
// The three refusals while an analysis runs each name what has to wait for its end: deleting
// subtitles, saving, and opening another file.
inline constexpr const char *status_delete_refused_running =
    "A análise está a decorrer: só pode apagar legendas depois de ela terminar.";
inline constexpr const char *status_save_refused_running =
    "A análise está a decorrer: a legenda só pode ser guardada depois de ela terminar.";
inline constexpr const char *status_drop_refused_running =
    "A análise está a decorrer: pare-a ou espere que termine antes de abrir outro ficheiro.";
// After "Guardar": where the subtitle went (and its backup, when this save made one).
inline constexpr const char *status_saved_to = "Legenda guardada em %1";
// %1 is where the subtitle went and %2 is where its backup went; status_saved_to has only %1 and
// serves a save that made no backup.
inline constexpr const char *status_saved_with_backup = "Legenda guardada em %1 (cópia de segurança em %2)";
inline constexpr const char *status_save_cancelled = "Nada foi guardado.";
// The wording for a save refused because the chosen folder is temporary; it states that nothing
// was written.
inline constexpr const char *status_save_in_temporary_refused =
    "Nada foi guardado: essa pasta é temporária e é apagada quando o programa fecha.";

// Buttons of the examine panel.
inline constexpr const char *btnSeleccionar_caption = "Seleccionar";
// Names the two formats that subrip_extension and microdvd_extension below stand for.
inline constexpr const char *btnSeleccionar_hint = "Escolher a legenda a examinar (SubRip ou MicroDVD)";
// The examine button has an idle pair of caption and hint and a running pair. "&Examinar" and
// "&Parar" give the mnemonics E and P.
inline constexpr const char *examine_button_idle_caption = "&Examinar";
inline constexpr const char *examine_idle_hint = "Examinar a legenda com as opções escolhidas";
inline constexpr const char *examine_button_running_caption = "&Parar";
inline constexpr const char *examine_running_hint = "Parar a análise em curso";
inline constexpr const char *btnOpcoes_caption = "Opções";
inline constexpr const char *btnOpcoes_hint = "Mostrar ou esconder as opções do programa";
inline constexpr const char *btnAcerca_caption = "Acerca";
inline constexpr const char *btnVoltar_caption = "Voltar";
inline constexpr const char *btnGuardar_hint = "Guardar a legenda corrigida";
inline constexpr const char *btnConverter_caption = "Converter";
inline constexpr const char *btnConverter_hint = "Converter os tempos entre SubRip e MicroDVD";
inline constexpr const char *btnVideoinfo_caption = "Video Info";
inline constexpr const char *btEditor_caption = "Editor legendas";
inline constexpr const char *btLegendas_caption = "Legendas";
inline constexpr const char *autocorrigir_caption = "Autocorrigir";
// Per its hint, only errors with a single suggestion are corrected; the two kinds named at the end
// of this file are also left alone.
inline constexpr const char *autocorrigir_hint =
    "Corrigir de seguida todos os erros que tenham uma única sugestão";
inline constexpr const char *btnIgnorar_caption = "&Ignorar";
// The ignored error stays ignored in later analyses of this subtitle too, not only the current
// one.
inline constexpr const char *btnIgnorar_hint = "Ignorar este erro nesta legenda, também nas próximas análises";
inline constexpr const char *btnIgnorarSempre_caption = "Ignorar sempre";
inline constexpr const char *btnCorrigir_caption = "&Corrige";
inline constexpr const char *btnPlay_caption = "Ouvir";
inline constexpr const char *proximo_erro_caption = "&Próximo erro";
inline constexpr const char *erro_anterior_caption = "&Erro anterior";
inline constexpr const char *help_button_caption = "?";

// "&Guardar": the saved-state and the to-save captions.
inline constexpr const char *guardar_saved_caption = "Guardado";
// "Guardado" is the saved-state caption and "&Guardar" the to-save caption, so the button's
// caption itself shows whether edits are pending.
inline constexpr const char *guardar_to_save_caption = "&Guardar";

// Groups and labels.
inline constexpr const char *gbDeteccao_caption = "Detecção do brasileiro";
inline constexpr const char *gbErros_caption = "Erros";
inline constexpr const char *gbListaErros_caption = "Erros encontrados";
inline constexpr const char *gpEditor_caption = "Editar legenda";
inline constexpr const char *GroupBox11_caption = "Informações";
inline constexpr const char *gbPerfil_caption = "Tipo de análise";
inline constexpr const char *chkDetalhes_caption = "detalhes";
inline constexpr const char *lblsugestao_caption = "Sugestões:";
inline constexpr const char *lblOutrosErros_caption = "Foram encontrados outros erros";
inline constexpr const char *gpDicionario_caption = "Dicionário";
inline constexpr const char *pesquisar_caption = "Pesquisar";
// The buttons of the "Dicionário" group and their hints.
inline constexpr const char *btnDicAdd_caption = "Adicionar";
inline constexpr const char *btnDicAddExt_caption = "Ext";
// SpeedButton1 and cbBr both read "br"; their hints tell them apart. The button adds to the
// Brazilian dictionary, while the box also accepts that dictionary's words.
inline constexpr const char *SpeedButton1_caption = "br";
inline constexpr const char *btnDicAddNome_caption = "Nome";
inline constexpr const char *btnDicAddExtNome_caption = "Nome Ext";
inline constexpr const char *SpeedButton2_caption = "Nome br";
inline constexpr const char *cbBr_caption = "br";
// The three word buttons store the word in lower case, and the three "Nome" buttons keep the name
// as written. Each set targets the main, the extended and the Brazilian dictionary in turn.
inline constexpr const char *btnDicAdd_hint = "Acrescenta a palavra ao dicionário principal (em minúsculas)";
inline constexpr const char *btnDicAddExt_hint = "Acrescenta a palavra ao dicionário alargado (em minúsculas)";
inline constexpr const char *SpeedButton1_hint = "Acrescenta a palavra ao dicionário brasileiro (em minúsculas)";
inline constexpr const char *btnDicAddNome_hint = "Acrescenta o nome, como está escrito, ao dicionário principal";
inline constexpr const char *btnDicAddExtNome_hint = "Acrescenta o nome, como está escrito, ao dicionário alargado";
inline constexpr const char *SpeedButton2_hint = "Acrescenta o nome, como está escrito, ao dicionário brasileiro";
inline constexpr const char *cbBr_hint = "Aceita também as palavras do dicionário brasileiro";
// The external dictionary program of the program folder, its option for a capitalised word,
// and what the status bar says when it is not there.
inline constexpr const char *dictionary_tool_program = "corvelo_dicionario";
inline constexpr const char *dictionary_tool_name_option = "--nome";
inline constexpr const char *dictionary_tool_missing =
    "O programa de dicionário %1 não está na pasta do programa.";
// The verbs file of criar_lista_verbos, its excluded words and the pronoun endings it looks for.
inline constexpr const char *verbs_file_name = "lista_verbos.pal";
// With a bound of 5, a sixth initializer fails to compile and a fourth leaves a null pointer in
// the last entry. Each pronoun ending includes its hyphen and a trailing space, and both are part
// of the text looked for.
inline constexpr const char *verbs_excluded_words[5] = {"bem", "mal", "sim", "não", "pois"};
inline constexpr const char *verbs_pronoun_endings[5] = {"-se ", "-me ", "-te ", "-lhe ", "-lo "};

// The information labels' captions.
inline constexpr const char *format_caption = "Formato:";
inline constexpr const char *charset_caption = "Codificação:";
inline constexpr const char *size_caption = "Tamanho:";
inline constexpr const char *count_caption = "Legendas:";

// Column headers.
inline constexpr const char *col_linha = "Linha";
inline constexpr const char *col_posicao = "Posição";
inline constexpr const char *col_tipo = "Tipo de Erro";
inline constexpr const char *col_erro = "Erro";
inline constexpr const char *col_sugestao = "Sugestão";
inline constexpr const char *col_nr = "Nr";
inline constexpr const char *col_inicio = "Inicio";
inline constexpr const char *col_final = "Final";
inline constexpr const char *col_mensagem = "Mensagem";

// Pop-up menus.
inline constexpr const char *apagar_seleccionada = "Apagar seleccionada";
inline constexpr const char *ver_lista = "Ver lista";
// The ampersand makes C the mnemonic of the copy item.
inline constexpr const char *copiar_item = "&Copiar";

// The panel over the error list when nothing is listed.
inline constexpr const char *nothing_detected_panel_name = "pnlNadaDetectado";
inline constexpr const char *nothing_detected_notice = "Não há erros para mostrar.";

// The button that closes the profile help box.
inline constexpr const char *help_close_caption = "Fechar";

// The open dialog.
inline constexpr const char *open_dialog_title = "Abrir legenda";
inline constexpr const char *open_dialog_accept = "Abrir";
// Written without the dot, unlike rar_extension_with_dot. Each is compared in the form it is
// written, so adding or dropping the dot changes what matches.
inline constexpr const char *subrip_extension = "srt";
inline constexpr const char *microdvd_extension = "sub";
// The one extension the dialog refuses with a message.
inline constexpr const char *refused_extension = "ass";
inline constexpr const char *refused_extension_caption = "Formato não suportado";
inline constexpr const char *refused_extension_text =
    "As legendas Advanced SubStation (.ass) não são suportadas.\n"
    "Converta-a primeiro para SubRip (.srt) ou MicroDVD (.sub).";
inline constexpr const char *rar_extension_with_dot = ".rar";

// The automatic-corrections frame.
inline constexpr const char *auto_corrections_group = "Correcções automáticas";
inline constexpr const char *auto_corrections_error_label = "Erro:";
inline constexpr const char *auto_corrections_fix_label = "Correcção:";
inline constexpr const char *auto_corrections_remove = "Remover";

// The question asked before edits would be lost (Sim saves, Não gives them up, Cancelar
// stays); the selector picks the first form.
inline constexpr const char *lose_edits_selector = "abrir-ou-fechar";
inline constexpr const char *lose_edits_caption = "Informação";
inline constexpr const char *lose_edits_question =
    "A legenda tem alterações que não foram guardadas e que se perdem se continuar sem as "
    "guardar.\n\nGuardar as alterações?";
inline constexpr const char *lose_edits_drop_question =
    "A legenda tem alterações que não foram guardadas e que se perdem ao abrir o ficheiro "
    "largado sem as guardar.\n\nGuardar as alterações?";

// Message boxes.
inline constexpr const char *error_caption = "Erro";
inline constexpr const char *about_unavailable = "Acerca do Corvelo";
inline constexpr const char *web_search_failed = "Não foi possível abrir a pesquisa no navegador.";
inline constexpr const char *arrow_button_message = "Esta função ainda não está disponível.";
// The error kind of a subtitle with more than two lines (a finding without a word).
inline constexpr const char *more_than_two_lines_message = "Mais de 2 linhas";

// The database editor.
inline constexpr const char *editar_db_caption = "Editar base de dados externa";
inline constexpr const char *editar_db_errors_heading = "Palavras/Erros:";
inline constexpr const char *editar_db_suggestions_heading = "Sugestões:";
inline constexpr const char *editar_db_message_label = "Mensagem:";
// The label has no trailing space and stands alone. The prefix ends in a space because a message
// text follows it directly, giving "Mensagem: " plus the text.
inline constexpr const char *editar_db_message_prefix = "Mensagem: ";
// The editor buttons use the mnemonics A, l, E and i, so the two "Eliminar" buttons get different
// letters; "&Guardar db" uses G.
inline constexpr const char *editar_db_add_suggestion = "&Adicionar sugestão";
inline constexpr const char *editar_db_change_suggestion = "A&lterar sugestão";
inline constexpr const char *editar_db_delete_suggestion = "&Eliminar sugestão";
inline constexpr const char *editar_db_delete_word = "El&iminar palavra";
inline constexpr const char *editar_db_search_group = "Procurar palavra na base de dados";
inline constexpr const char *editar_db_search_label = "Palavra: ";
inline constexpr const char *editar_db_search = "Pesquisar";
inline constexpr const char *editar_db_save = "&Guardar db";
inline constexpr const char *editar_db_back = "Voltar";
inline constexpr const char *editar_db_import = "Importar";
inline constexpr const char *editar_db_export = "Exportar";
inline constexpr const char *editar_db_found = "Palavra encontrada.";
inline constexpr const char *editar_db_not_found = "A palavra não está na base de dados.";
inline constexpr const char *editar_db_add_caption = "Nova sugestão";
inline constexpr const char *editar_db_add_prompt = "Escreva a sugestão:";
inline constexpr const char *editar_db_change_caption = "Alterar sugestão";
inline constexpr const char *editar_db_change_prompt = "Corrija a sugestão:";
inline constexpr const char *editar_db_no_suggestion_caption = "Sem sugestões";
// Answering Não to this question deletes the word from the database, as the text says.
inline constexpr const char *editar_db_no_suggestion_question =
    "Esta palavra ficou sem sugestões.\n"
    "Quer escrever uma nova sugestão? (Não: a palavra é eliminada da base de dados.)";
inline constexpr const char *editar_db_export_start =
    "A base de dados externa vai ser exportada para um ficheiro à sua escolha.";
// A file-dialog filter string: ";;" separates two filters, the first listing files ending in
// .exportada and the second every file.
inline constexpr const char *editar_db_export_filter = "Base de dados exportada (*.exportada);;Todos os ficheiros (*)";
inline constexpr const char *editar_db_export_name_caption = "Exportar";
inline constexpr const char *editar_db_export_name_prompt = "Nome de quem exporta:";
inline constexpr const char *editar_db_export_written =
    "A base de dados foi exportada. Um ficheiro com o mesmo nome e a extensão .pronta, "
    "se existir quando fechar esta mensagem, toma o seu lugar.";
// %1, after the line break, is the reason the export failed.
inline constexpr const char *editar_db_export_failed = "A exportação falhou.\n%1";

// The add-word frame.
inline constexpr const char *add_word_group = "Adicionar na base de dados externa:";
inline constexpr const char *add_word_word_label = "Palavra:";
inline constexpr const char *add_word_message_label = "Mensagem:";
inline constexpr const char *add_word_message_placeholder = "Selecione mensagem";
inline constexpr const char *add_word_own_message = "..";
inline constexpr const char *add_word_suggestion_label = "Sugestão:";
inline constexpr const char *add_word_done = "Entrada efectuada";
inline constexpr const char *add_word_add = "&Adicionar";
// The editor's pop-up item that opens the frame.
inline constexpr const char *editor_popup_add_word = "&Adicionar";
inline constexpr const char *add_word_back = "&Voltar";
inline constexpr const char *add_word_more_question = "Pretende adicionar mais dados?";
inline constexpr const char *add_word_more_caption = "Corvelo";
inline constexpr const char *add_word_own_message_caption = "Nova mensagem";
inline constexpr const char *add_word_own_message_prompt = "Escreva a mensagem de erro:";
inline constexpr const char *add_word_busy = "Aguarde o fim da análise para adicionar a entrada.";
// %1, after the line break, is the reason the entry was not written.
inline constexpr const char *add_word_write_failed = "A entrada não foi gravada na base de dados externa.\n%1";
// The ten messages of the frame, in their order.
inline constexpr const char *add_word_messages[] = {
    "Palavras brasileiras:", "Palavra no gerúndio:", "Pode ser Br:", "Palavra mal escrita:",
    "Letra solta:", "Legendas parecem estar em espanhol:", "Legendas parecem estar em inglês:",
    "Palavra com erros. Mudar para:", "Falta acentuação:", "Palavra em Espanhol:"};

// Suggestions and corrections.
inline constexpr const char *no_suggestion_notice = "(sem sugestões para este erro)";
// Kinds whose suggestions differ from the error in letter case only (OCR l for I, capitals
// inside a word, capitals changed by the spelling agreement).
inline constexpr const char *case_variant_kind_text = "aiúscul";
// Kinds whose suggestions keep their capital "L" or "I" (proper names).
inline constexpr const char *no_lowercase_variant_kind_text = "nome próprio";
// An error text whose suggestion is never cut at its commas.
inline constexpr const char *unsplit_suggestion_error_text = ", ,";
// The first suggestion text is a prefix of the second, so a prefix test for "Apagar Espaços" also
// matches "Apagar Espaços Entre Nr".
inline constexpr const char *remove_spaces_suggestion = "Apagar Espaços";
inline constexpr const char *remove_spaces_between_numbers_suggestion = "Apagar Espaços Entre Nr";
inline constexpr const char *suggestion_dblclick_marker = "duplo-clique";
inline constexpr const char *corrige_sempre_item = "Corrige sempre este erro na legenda";
inline constexpr const char *corrige_sempre_no_selection =
    "Escolha primeiro na lista de sugestões a correcção que quer aplicar sempre a este erro.";
inline constexpr const char *ignorar_este_erro_item = "Ignorar este erro";
inline constexpr const char *ocultar_item = "Ocultar";
// %1 is the reason the store failed; the error stays in the list.
inline constexpr const char *ignore_store_failed =
    "Não foi possível guardar o erro ignorado (%1). O erro continua na lista.";
inline constexpr const char *ignored_word_store_failed =
    "Não foi possível acrescentar a palavra à lista de palavras ignoradas (%1).";
inline constexpr const char *status_move_refused_running =
    "A análise está a decorrer: espere que termine para passar a outro erro.";
// The two kinds that "Autocorrigir" never corrects.
inline constexpr const char *autocorrect_excluded_kind_text_1 = "Possível brasileirismo";
inline constexpr const char *autocorrect_excluded_kind_text_2 = "Letra isolada";

} // namespace corvelo::texts
