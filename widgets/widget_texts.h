#pragma once

// Fixed texts of the dialogs shared by the main window and the tools: message-box captions,
// the file dialogs' labels and filter, the folder browser and the save dialog.

namespace corvelo::texts {

// Message boxes.
inline constexpr const char *message_caption = "Corvelo";
inline constexpr const char *question_caption = "Pergunta";

// The open dialog's filter and its own labels, whatever translation of the toolkit is
// installed.
inline constexpr const char *open_dialog_filter =
    "Legendas (*.srt *.sub);;SubRip (*.srt);;MicroDVD (*.sub);;Todos os ficheiros (*)";
inline constexpr const char *open_dialog_look_in = "Procurar em:";
inline constexpr const char *open_dialog_file_name = "Nome do ficheiro:";
inline constexpr const char *open_dialog_file_type = "Ficheiros do tipo:";
inline constexpr const char *open_dialog_reject = "Cancelar";

// The folder browser: the name field and the accept button.
inline constexpr const char *folder_dialog_folder_name = "Pasta:";
inline constexpr const char *folder_dialog_accept = "&Escolher";

// The save dialog of a subtitle.
inline constexpr const char *save_dialog_title = "Guardar legenda";
inline constexpr const char *save_dialog_accept = "&Guardar";

} // namespace corvelo::texts
