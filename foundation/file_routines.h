#pragma once

#include "foundation/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// File, folder and process routines. Folders returned here always end with "/".

namespace corvelo {

// --- Folders ----------------------------------------------------------------------------------

// Every folder the program uses comes from here.
//
// Run from a build tree, the program keeps everything in its own folder. Installed (the
// executable in PREFIX/bin with its data in PREFIX/share/corvelo), it reads what it ships from
// PREFIX/share/corvelo and writes nothing under PREFIX.

// The folder in which the program reads and writes its own files (settings, user databases,
// ignored errors, dictionary additions, reports): the executable's folder while the program
// runs from a writable folder that is not an installation (a build tree), otherwise the user's
// data folder (~/.local/share/corvelo/ or $XDG_DATA_HOME/corvelo/), created when missing.
QString program_folder();
// The folder of the data shipped with the program (the glyph resource file; with a name, the
// folder of that name in it, such as the dictionaries): PREFIX/share/corvelo/ for an installed
// program, otherwise the executable's folder.
QString shipped_data_folder(const QString &name = QString());
// True when the program runs installed: PREFIX/share/corvelo/ exists beside its PREFIX/bin/.
bool running_installed();
// The executable's own folder.
QString executable_folder();
// The path of one of the program's own modules (libcorvelo_*.so): in PREFIX/lib/corvelo/ for
// an installed program, beside the executable otherwise. Only derived from the executable's
// location: never the current folder, the environment or a temporary folder.
QString program_module_path(const QString &file_name);
// Tests point program_folder at a folder of their own; "" goes back to the normal rule.
void set_program_folder_override(const QString &folder);

// A private folder of this run for temporary files (mode 0700, under the system's temp folder,
// named with the process id and six random characters; removed at exit).
QString temp_folder();
// Creates an empty file with a unique name in temp_folder() and gives its path; the name
// ends with suffix (for example ".srt"). "" when it cannot be created.
QString create_temp_file(const QString &suffix = QString());
// True when `path` lies inside temp_folder(), which goes when the program ends (so nothing
// the user keeps may be written there). Folders are compared as they are on disk: "..",
// links and doubled slashes do not hide it. False when there is no private folder.
bool lies_in_private_temp_folder(const QString &path);

// --- Files ------------------------------------------------------------------------------------

// Size in bytes; -1 when there is no such file or on any error.
qint64 get_file_size(const QString &file);
// Deletes the file when it exists; errors are ignored.
void delete_file_if_exists(const QString &file);
// Replaces the file with the bytes through a temporary file beside it, renamed over it only
// when everything was written, so a failed write leaves the old file whole. Where the folder
// refuses the temporary file but the file itself may be written (a shared folder), the file
// is written in place through write_file_in_place (its old bytes kept in a copy until the new
// ones are whole). False with the reason.
bool write_file_replacing(const QString &file, const QByteArray &bytes, QString *error = nullptr);
// Writes the compiled-in resource (a ":/" path, or a name under ":/") into the file, replacing
// it. A failed write is ignored; a missing resource throws FileError.
void save_resource_to_file(const QString &resource_name, const QString &file);

// --- Reading the program's own files ---------------------------------------------------------

// Why read_regular_file gave no bytes.
enum class ReadFailure { None, Missing, NotRegular, TooLarge, Unreadable };

struct FileRead {
    QByteArray bytes;
    ReadFailure failure = ReadFailure::None;
    QString reason; // a sentence naming the file; empty when the file was read
    bool ok() const { return failure == ReadFailure::None; }
};

// Reads the file whole when it is a regular file (a link to one counts) of at most max_bytes,
// by bounded reads: a FIFO, a device, a socket or a folder is never opened for reading, and no
// more than max_bytes + 1 bytes are ever read, whatever size the file system gives. Otherwise
// no bytes and the reason. A ":/" name is read from the compiled-in resources under the same
// cap.
FileRead read_regular_file(const QString &file, qint64 max_bytes);
// "" when nothing stands at the name or it is a regular file (or a link to one); otherwise
// the reason read_regular_file would give, for files handed whole to a library (archives).
QString special_file_reason(const QString &file);
// The cap of the text-file readers below and of the program's own small files.
inline constexpr qint64 max_text_file_bytes = 64 * 1024 * 1024;

// --- Text files -------------------------------------------------------------------------------
// Read text comes back with CR LF after every line, the last one too. Written text is split at
// CR LF, CR or LF and written with CR LF after every line; an empty text writes no line.

// Encoding from a byte-order mark (UTF-8, UTF-16 LE/BE), ANSI without one; "" on any error,
// also for a file that read_regular_file refuses under max_text_file_bytes.
QString load_text_file(const QString &file);
// The text of a file's bytes as load_text_file decodes them.
QString text_from_file_bytes(const QByteArray &bytes);
// As UTF-8 (a byte-order mark is skipped); "" on any error.
QString load_text_file_utf8(const QString &file);
// In ANSI (Windows-1252), no byte-order mark. Written through a temporary file renamed over
// the target. False on any error.
bool save_text_ansi(const QString &file, const QString &text);
// In UTF-8 with its byte-order mark.
bool save_text_utf8(const QString &file, const QString &text);
// save_text_ansi for ANSI, save_text_utf8 otherwise.
bool save_text_with_encoding(const QString &file, const QString &text, TextEncoding encoding);
// Appends the line and CR LF in ANSI, creating the file when missing; throws FileError.
void append_line_to_file(const QString &file, const QString &line);
// The text split into lines as the save routines do (for callers that write other ways).
QStringList split_text_lines(const QString &text);

// True when the bytes hold the UTF-8 byte-order mark, a two-byte UTF-8 form of one of the
// accented letters of Portuguese (C3 xx), E2 80, or the byte 99. Throws FileError when the file
// cannot be read.
bool file_looks_utf8(const QString &file);
bool bytes_look_utf8(const QByteArray &bytes);

// Standard CRC-32 (IEEE 802.3) of the file's bytes as 8 upper-case hexadecimal digits;
// throws FileError when the file cannot be read.
QString file_crc32_hex(const QString &file);
quint32 crc32_of_bytes(const QByteArray &bytes);

// --- Processes and the desktop ---------------------------------------------------------------

// Opens a web address, document or folder on the desktop. The widgets layer installs one
// (QDesktopServices); without one, "xdg-open" is started with the target as its only argument.
using DesktopOpener = std::function<bool(const QString &target)>;
void set_desktop_opener(DesktopOpener opener);

// Starts the file: an executable file runs with the arguments (an argument list, no shell) in
// the file's folder; anything else, a web address included, goes to the desktop opener. Does not
// wait. On failure a message is shown through ui() and false is given.
bool shell_open(const QString &file, const QStringList &arguments = {});
// Runs the executable with the arguments in its folder and waits for it, keeping the event loop
// alive. After timeout_ms the process is killed. The exit code, or -1 when it could not start,
// crashed or was killed (a message is shown through ui() when it could not start or timed out).
int shell_open_and_wait(const QString &file, const QStringList &arguments = {},
                        int timeout_ms = 10 * 60 * 1000);

// Processes the calling thread's pending events until at least ms milliseconds have passed
// (at least once, also for 0).
void wait_ms(int ms);

} // namespace corvelo
