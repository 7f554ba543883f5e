#include "foundation/ini_file.h"

#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"

#include <QFile>

namespace corvelo {

namespace {

// Views, not copies: a file of many lines is searched once per key.
bool is_section_header(QStringView line)
{
    const QStringView t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

QStringView header_name(QStringView line)
{
    const QStringView t = line.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}

// The key of a "key=value" line, or an empty text for any other line.
QStringView line_key(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return {};
    const QStringView t = line.trimmed();
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return {};
    return line.left(eq).trimmed();
}

} // namespace

IniFile::IniFile(QString path, Style style) : path_(std::move(path)), style_(style) {}

Qt::CaseSensitivity IniFile::names_case() const
{
    return style_ == Style::Desktop ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool IniFile::load()
{
    lines_.clear();
    error_.clear();
    QFile f(path_);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = f.errorString();
        return false;
    }
    set_bytes(f.readAll());
    return true;
}

void IniFile::set_bytes(const QByteArray &bytes)
{
    QString text = style_ == Style::Desktop ? QString::fromUtf8(bytes) : decode_marked_utf8_or_ansi(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    lines_ = text.split(u'\n');
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

QByteArray IniFile::bytes() const
{
    if (style_ == Style::Desktop)
        return (lines_.join(u'\n') + u'\n').toUtf8();
    // Windows-1252 as the program always wrote it; a value that code page cannot hold (a
    // folder name in another script) makes the whole file UTF-8 with its byte-order mark,
    // which load() reads back, rather than losing the value.
    return encode_ansi_or_marked_utf8(lines_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool IniFile::save()
{
    error_.clear();
    const QByteArray data = bytes();
    // A file that already holds these bytes is left alone (a quiet run stores the same
    // settings every time; rewriting them would cost a disk flush for nothing).
    QFile current(path_);
    if (current.open(QIODevice::ReadOnly) && current.size() == data.size() && current.readAll() == data)
        return true;
    current.close();
    return write_file_replacing(path_, data, &error_);
}

int IniFile::section_line(const QString &section) const
{
    for (int i = 0; i < lines_.size(); ++i)
        if (is_section_header(lines_[i]) && header_name(lines_[i]).compare(section, names_case()) == 0)
            return i;
    return -1;
}

int IniFile::section_end(int header_line) const
{
    int i = header_line + 1;
    while (i < lines_.size() && !is_section_header(lines_[i]))
        ++i;
    return i;
}

int IniFile::key_line(const QString &section, const QString &key) const
{
    const int h = section_line(section);
    if (h < 0)
        return -1;
    const int end = section_end(h);
    for (int i = h + 1; i < end; ++i)
        if (line_key(lines_[i]).compare(key, names_case()) == 0)
            return i;
    return -1;
}

bool IniFile::has_key(const QString &section, const QString &key) const
{
    return key_line(section, key) >= 0;
}

QString IniFile::read_string(const QString &section, const QString &key, const QString &def) const
{
    const int i = key_line(section, key);
    if (i < 0)
        return def;
    const QString &line = lines_[i];
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

void IniFile::write_string(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + u'=' + value;
    const int existing = key_line(section, key);
    if (existing >= 0) {
        lines_[existing] = line;
        return;
    }
    int h = section_line(section);
    if (h < 0) {
        lines_ << (u'[' + section + u']');
        lines_ << line;
        return;
    }
    // After the section's last key, before any blank lines that separate it from the next.
    int end = section_end(h);
    while (end - 1 > h && lines_[end - 1].trimmed().isEmpty())
        --end;
    lines_.insert(end, line);
}

void IniFile::remove_key(const QString &section, const QString &key)
{
    const int i = key_line(section, key);
    if (i >= 0)
        lines_.removeAt(i);
}

} // namespace corvelo
