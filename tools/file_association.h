#pragma once
// The program as the user's handler of subtitle files, the freedesktop way and for this user
// only: a desktop entry in the user's applications folder ($XDG_DATA_HOME/applications, by
// default ~/.local/share/applications) and the default applications of the file types in the
// mimeapps.list beside it. Registering puts the program's entry first among the defaults of
// the extension's type; unregistering takes it out again and leaves every other default of
// the user as it was.

#include <QString>

#include <functional>

namespace corvelo {

// One format's association: its extension with the dot, the desktop entry's id (without
// ".desktop") and its description.
struct FormatAssociation {
    const char *extension;
    const char *prog_id;
    const char *description;
};
extern const FormatAssociation subrip_association;
extern const FormatAssociation microdvd_association;

// The user's applications folder.
QString user_applications_folder();

// The entry `prog_id`.desktop, described by `description`, opening `program` with the file
// when `with_command`, becomes the default for the extension's type. False when the default
// or the entry could not be written (a default already written is then taken out again).
// The association-changed notice is sent in every case.
bool register_file_association(const QString &extension, bool with_command, const QString &prog_id,
                               const QString &description, const QString &program, int icon_index);
// Our entries no longer the default for the extension's type (nothing is created); then the
// notice.
void unregister_file_association(const QString &extension);

// The alternative association, under the id `title` + extension: its own entry and the
// default, no notice; and its removal (the entry's file, and the default where it names it).
bool create_alternative_association(const QString &title, const QString &extension, const QString &program);
void remove_alternative_association(const QString &title, const QString &extension);

// Tells the desktop that associations changed (update-desktop-database on the folder, when
// it is installed).
void association_changed_notice();
// Replaces the notice (tests count it); an empty function restores the default.
void set_association_notice(std::function<void()> notice);

} // namespace corvelo
