#pragma once

#include <QByteArray>
#include <QString>

typedef struct zip zip_t;
typedef struct zip_source zip_source_t;

namespace corvelo {

// The constants of the entry-password derivation. One set is built in; an archive written
// under one set reads only under the same set.
struct EntryKeyConstants {
    qint32 multiplier = 7919;
    qint32 subtracted = 104729;
    // The letter (outside "a".."f") that stands for each of "0123456789abcdef".
    const char *substitution = "pkvmzgqwxjtnhrsu";
    // Four letters and the 1-based places they are inserted at, one after the other.
    char letters[4] = {'c', 'r', 'a', 'v'};
    int positions[4] = {7, 23, 41, 66};
    // The key of scramble_entry_name: eight lower-case letters.
    const char *entry_name_key = "tolmeira";
};
const EntryKeyConstants &builtin_entry_key_constants();

QString md5_hex_utf8(const QString &text);
QString sha1_hex_utf8(const QString &text);
// 84 characters: hexadecimal digits and letters.
QString derive_entry_password(const QString &name,
                              const EntryKeyConstants &k = builtin_entry_key_constants());
QString scramble_entry_name(const QString &name,
                            const EntryKeyConstants &k = builtin_entry_key_constants());

// The encrypted store.
bool zip_store_encrypted_text(const QString &archive, const QString &entry, const QString &text,
                              bool scramble_name, QString *error = nullptr,
                              const EntryKeyConstants &k = builtin_entry_key_constants());
// Adds a line to the entry's text (created when missing). False when the store failed.
bool zip_append_encrypted_line(const QString &archive, const QString &entry, const QString &line,
                               bool scramble_name, QString *error = nullptr,
                               const EntryKeyConstants &k = builtin_entry_key_constants());
// "" when the archive or the entry is missing, on any error, or when it does not decrypt.
QString zip_read_encrypted_text(const QString &archive, const QString &entry, bool scramble_name,
                                const EntryKeyConstants &k = builtin_entry_key_constants());

// Whether the file is a zip archive that libzip can open (false also when it is missing).
bool zip_archive_opens(const QString &zip);

namespace detail {
// zip_put_entry with the content given by a source factory (tests give one that fails).
bool zip_put_entry_from_source(const QString &zip, const QString &entry,
                               zip_source_t *(*make_source)(zip_t *, void *), void *source_arg,
                               const QString &password, QString *error);
}

} // namespace corvelo
