/*
 * Makes the program the user's handler of subtitle file types by writing a desktop entry into the
 * user's applications folder and editing the "Default Applications" group of the mimeapps.list
 * beside it, both through IniFile in its desktop style. register_file_association turns the
 * extension into a MIME type, puts the entry's id first among that type's defaults, then writes
 * the entry, and takes the default out again if the entry cannot be written. Unregistering only
 * removes this program's ids from the defaults. Alternative associations work the same way under
 * the id title + extension but send no notice. association_changed_notice runs
 * update-desktop-database, unless a replacement was set through set_association_notice.
 */
#include "tools/file_association.h"

#include "foundation/fixed_text.h"
#include "foundation/version.h"
#include "foundation/ini_file.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace corvelo {

const FormatAssociation subrip_association{".srt", "corvelo", "Verificador de legendas SubRip e MicroDVD"};
const FormatAssociation microdvd_association{".sub", "corvelo", "Verificador de legendas SubRip e MicroDVD"};

namespace {

const QString entry_group = QStringLiteral("Desktop Entry");
const QString defaults_group = QStringLiteral("Default Applications");
const QString icon_name = QStringLiteral("corvelo");

// A function-local static, so the replacement lasts for the program's run; an empty function means
// the default notice is used.
std::function<void()> &notice_override()
{
    static std::function<void()> notice;
    return notice;
}

QString mimeapps_path()
{
    return user_applications_folder() + QStringLiteral("/mimeapps.list");
}

QString desktop_id(const QString &prog_id)
{
    return prog_id + QStringLiteral(".desktop");
}

// A list value of a key file: "a;b;" read and written.
QStringList split_list(const QString &value)
{
    // Empty parts are skipped, and items that trimming leaves empty are then removed: "a; ;b;"
    // gives ["a", " ", "b"], then ["a", "", "b"], then ["a", "b"].
    QStringList items = value.split(u';', Qt::SkipEmptyParts);
    for (QString &i : items)
        i = i.trimmed();
    items.removeAll(QString());
    return items;
}

QString join_list(const QStringList &items)
{
    // Writes the list form with a closing ";" (["a", "b"] gives "a;b;"); an empty list gives an
    // empty string, which callers treat as "remove the key".
    return items.isEmpty() ? QString() : items.join(u';') + u';';
}

// An argument of an Exec line: quoted, with the characters the quoting reserves escaped,
// then escaped again as a string value; "%" doubled.
QString exec_argument(const QString &program)
{
    QString quoted;
    for (QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // The backslashes doubled here include those just added, so the order of the two passes
    // matters: a$b becomes a\$b and then a\\$b; a lone backslash ends up as four.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // "%" is doubled so the path is not read as a field code like the "%f" added after it.
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

// TryExec holds a plain path, so it gets only string escaping and no quoting.
QString string_value(const QString &text)
{
    QString s = text;
    return s.replace(u'\\', QStringLiteral("\\\\"));
}

bool has_control_characters(const QString &text)
{
    // Covers line breaks and tabs; callers refuse any path or id holding one before writing a
    // file.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The default applications of `mime` in mimeapps.list, changed by `change`. A missing file
// is created only when `create`.
bool change_defaults(const QString &mime, bool create, const std::function<QStringList(QStringList)> &change)
{
    IniFile list(mimeapps_path(), IniFile::Style::Desktop);
    if (!list.load())
        return false;
    // This check comes after a successful load. When nothing may be created and the file is
    // absent, there is nothing to take out, and that counts as success.
    if (!create && !QFile::exists(list.path()))
        return true;
    const QStringList before = split_list(list.read_string(defaults_group, mime, QString()));
    const QStringList after = change(before);
    // Saves only when something changes. An existing key with an empty value has an empty list
    // before and after, but has_key is true while after is empty, so the code goes on and removes
    // the stray key.
    if (after == before && list.has_key(defaults_group, mime) == !after.isEmpty())
        return true;
    if (after.isEmpty())
        list.remove_key(defaults_group, mime);
    else
        list.write_string(defaults_group, mime, join_list(after));
    // The folder is made first, so saving also works on a first run when it does not exist yet.
    return QDir().mkpath(user_applications_folder()) && list.save();
}

bool make_default(const QString &mime, const QString &id)
{
    return change_defaults(mime, true, [&id](QStringList ids) {
        // Removing the id before prepending keeps it listed once: ["x.desktop", "corvelo.desktop"]
        // becomes ["corvelo.desktop", "x.desktop"].
        ids.removeAll(id);
        ids.prepend(id);
        return ids;
    });
}

bool remove_default(const QString &mime, const QStringList &ids_to_remove)
{
    // create is false, so removing never creates a mimeapps.list.
    return change_defaults(mime, false, [&ids_to_remove](QStringList ids) {
        for (const QString &id : ids_to_remove)
            ids.removeAll(id);
        return ids;
    });
}

// Writes the desktop entry `id`, keeping what it already holds besides the keys set here.
bool write_entry(const QString &id, const QString &description, const QString &mime, const QString *program)
{
    if (program && has_control_characters(*program))
        return false;
    // The id is joined onto the folder path; the callers refuse ids that contain "/".
    IniFile entry(user_applications_folder() + u'/' + id, IniFile::Style::Desktop);
    if (!entry.load())
        return false;
    entry.write_string(entry_group, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.write_string(entry_group, QStringLiteral("Name"), to_qstring(program_name));
    if (!description.isEmpty())
        entry.write_string(entry_group, QStringLiteral("Comment"), description);
    entry.write_string(entry_group, QStringLiteral("Icon"), icon_name);
    if (program) {
        entry.write_string(entry_group, QStringLiteral("TryExec"), string_value(*program));
        entry.write_string(entry_group, QStringLiteral("Exec"), exec_argument(*program) + QStringLiteral(" %f"));
        entry.write_string(entry_group, QStringLiteral("Terminal"), QStringLiteral("false"));
        // The MimeType list is merged, not replaced. Both formats share the prog_id "corvelo", so
        // registering both gives "application/x-subrip;text/x-microdvd;".
        QStringList types = split_list(entry.read_string(entry_group, QStringLiteral("MimeType"), QString()));
        if (!types.contains(mime))
            types << mime;
        entry.write_string(entry_group, QStringLiteral("MimeType"), join_list(types));
    }
    // Written only when absent, so a Categories value already in the entry is kept.
    if (!entry.has_key(entry_group, QStringLiteral("Categories")))
        entry.write_string(entry_group, QStringLiteral("Categories"), QStringLiteral("Utility;TextTools;"));
    return QDir().mkpath(user_applications_folder()) && entry.save();
}

QStringList our_ids()
{
    QStringList ids;
    // Both formats have the same prog_id, so the list ends up with a single id; the contains check
    // stops it from being added twice.
    for (const FormatAssociation *f : {&subrip_association, &microdvd_association})
        if (!ids.contains(desktop_id(to_qstring(f->prog_id))))
            ids << desktop_id(to_qstring(f->prog_id));
    return ids;
}

} // namespace

QString user_applications_folder()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules require, and
    // ~/.local/share is used instead.
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(home + QStringLiteral("/applications"));
}

// The file type of a dotted extension (".srt": "application/x-subrip"); empty when unknown.
static QString mime_type_of_extension(const QString &extension)
{
    // Case-insensitive: ".SRT" becomes ".srt", which gives application/x-subrip before any
    // database lookup.
    const QString ext = extension.toLower();
    if (ext == QLatin1String(subrip_association.extension))
        return QStringLiteral("application/x-subrip");
    if (ext == QLatin1String(microdvd_association.extension))
        return QStringLiteral("text/x-microdvd");
    // A bare "." or a value without a leading dot is unknown.
    if (!ext.startsWith(u'.') || ext.size() < 2)
        return {};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + ext, QMimeDatabase::MatchExtension);
    // The lookup uses the dummy name "x" plus the extension; a default type means no match, which
    // is returned as empty.
    return type.isDefault() ? QString() : type.name();
}

bool register_file_association(const QString &extension, bool with_command, const QString &prog_id,
                               const QString &description, const QString &program, int icon_index)
{
    Q_UNUSED(icon_index) // the program has one icon
    const QString mime = mime_type_of_extension(extension);
    const QString id = desktop_id(prog_id);
    bool result = false;
    // The default is written before the entry, so a failed entry write can be undone by removing
    // that default.
    if (!mime.isEmpty() && !prog_id.isEmpty() && !has_control_characters(prog_id) && !prog_id.contains(u'/')
        && make_default(mime, id)) {
        result = write_entry(id, description, mime, with_command ? &program : nullptr);
        if (!result)
            remove_default(mime, {id});
    }
    association_changed_notice();
    return result;
}

void unregister_file_association(const QString &extension)
{
    const QString mime = mime_type_of_extension(extension);
    // Only this program's ids are removed; other handlers the user set stay in the list.
    if (!mime.isEmpty())
        remove_default(mime, our_ids());
    association_changed_notice();
}

bool create_alternative_association(const QString &title, const QString &extension, const QString &program)
{
    const QString mime = mime_type_of_extension(extension);
    // For example, title "Corvelo" and ".srt" give the id "Corvelo.srt.desktop".
    const QString id = desktop_id(title + extension);
    if (mime.isEmpty() || id.contains(u'/') || has_control_characters(id))
        return false;
    // The entry is written before the default, so a failed write leaves mimeapps.list as it was.
    if (!write_entry(id, QString(), mime, &program))
        return false;
    return make_default(mime, id);
}

void remove_alternative_association(const QString &title, const QString &extension)
{
    const QString id = desktop_id(title + extension);
    if (id.contains(u'/'))
        return;
    // The result of removing the file is not checked; the default is removed either way when the
    // type is known.
    QFile::remove(user_applications_folder() + u'/' + id);
    const QString mime = mime_type_of_extension(extension);
    if (!mime.isEmpty())
        remove_default(mime, {id});
}

void association_changed_notice()
{
    if (notice_override()) {
        notice_override()();
        return;
    }
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    // Does nothing when the tool is not installed or the folder does not exist yet.
    if (tool.isEmpty() || !QDir(user_applications_folder()).exists())
        return;
    QProcess p;
    p.start(tool, {QStringLiteral("-q"), user_applications_folder()});
    // Waits up to 2 s for the tool to start and 5 s for it to finish; when it overruns, it is
    // killed and given 1 s more to end.
    if (p.waitForStarted(2000) && !p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
    }
}

void set_association_notice(std::function<void()> notice)
{
    notice_override() = std::move(notice);
}

} // namespace corvelo
