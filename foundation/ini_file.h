#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvelo {

// A small ini file kept as its lines, so that a write changes only the keys it sets:
// other keys, other sections, comments and unreadable lines stay where they were. New keys
// go at the end of their section; a missing section is added at the end of the file.
// Text is Windows-1252 with CR LF line ends, names compared ignoring case; in the desktop
// style (freedesktop key files: desktop entries, mimeapps.list) UTF-8 with LF line ends, names
// compared exactly.
class IniFile {
public:
    enum class Style { Windows, Desktop };
    explicit IniFile(QString path, Style style = Style::Windows);

    // Reads the file; a missing file is an empty one. False only when it exists and
    // cannot be read.
    bool load();
    // Writes through a temporary file and a rename. On failure returns false and sets
    // error_text; the file on disk is then unchanged.
    bool save();
    // The same without the file: the lines from a file's bytes, and the bytes save() writes.
    void set_bytes(const QByteArray &bytes);
    QByteArray bytes() const;

    QString read_string(const QString &section, const QString &key, const QString &def) const;
    bool has_key(const QString &section, const QString &key) const;
    void write_string(const QString &section, const QString &key, const QString &value);
    void remove_key(const QString &section, const QString &key);

    const QString &path() const { return path_; }
    const QString &error_text() const { return error_; }
    const QStringList &lines() const { return lines_; }

private:
    int section_line(const QString &section) const;
    int section_end(int header_line) const;
    int key_line(const QString &section, const QString &key) const;

    Qt::CaseSensitivity names_case() const;

    QString path_;
    Style style_;
    QStringList lines_;
    QString error_;
};

} // namespace corvelo
