#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvelo {

// Every value the settings file holds, with the defaults of a missing file.
struct ProgramSettings {
    int profile_index = 0; // cboPerfil item index; -1 for no selection
    bool hints_in_status_bar = true;
    // The stored option boxes by control name (the 21 detection boxes, chkAO, chkDicionario).
    QHash<QString, bool> boxes;
    bool correct_and_advance = false;
    bool backup_enabled = true;
    bool backup_in_subtitle_folder = true;
    bool backup_in_other_folder = false;
    QString backup_folder;
    bool ignore_curly_tags = true;
    bool ignore_angle_tags = true;
    bool auto_update_check = true;
    bool ask_to_save_on_close = true;
    // Read only: set by editing the file.
    int translation_mode = 0;
    bool remember_auto_corrections = false;
    bool advanced_mode = false;
    bool multi_file_menu = false;
    bool show_translator_origin_on_open = false;
    // The base address of the update and speech services; an empty value turns them off.
    QString service_address;
    // Not stored.
    bool auto_correction_active = true;
    bool auto_correction_option = false;

    ProgramSettings();
    bool box(const QString &name) const { return boxes.value(name, false); }
};

// The option boxes stored in the file, by their keys, in write order.
struct StoredBox {
    const char *key;
    const char *control;
};
extern const StoredBox detection_box_keys[21];

// The settings file: beside the program (program folder) with the settings extension.
QString settings_file_path();
// The names of the settings file and of the quiet report in the program folder, whose
// interrupted writes are cleared at start.
QStringList settings_and_report_names();

// Reads the settings; a missing file or key gives its default. A file that cannot be read
// (no regular file, too large, unreadable) gives every default too: the reason goes to
// *problem, or without one to a message through ui().
ProgramSettings ler_ini(const QString &path, QString *problem = nullptr);
// Writes every key in its order, keeping the keys it does not write (the read-only ones).
// False with a reason when the file could not be written; nothing on disk changes then.
bool guardar_ini(const QString &path, const ProgramSettings &settings, QString *error = nullptr);

class IniFile;
// The same on the file's lines already read: the settings they hold, and every key set.
ProgramSettings read_settings(const IniFile &ini);
void write_settings(IniFile &ini, const ProgramSettings &settings);

} // namespace corvelo
