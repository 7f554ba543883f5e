// The user's desktop entry and default-applications list (mimeapps.list) from raw bytes,
// then registering and unregistering the program for SubRip files: registering puts its
// entry first among the defaults, unregistering takes it out and leaves the other defaults of
// the type as they were; the entry written reads back with its own keys.
#include "fuzz_common.h"
#include "tools/file_association.h"
#include "foundation/ini_file.h"

#include <QDir>

#include <cstdint>

using namespace corvelo;

namespace {

const QString defaults = QStringLiteral("Default Applications");
const QString subrip = QStringLiteral("application/x-subrip");

QStringList defaults_of(const QString &list_path)
{
    IniFile list(list_path, IniFile::Style::Desktop);
    fuzz::check(list.load());
    QStringList ids = list.read_string(defaults, subrip, QString()).split(u';', Qt::SkipEmptyParts);
    for (QString &id : ids)
        id = id.trimmed();
    ids.removeAll(QString());
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString apps = [] {
        const QString home = fuzz::folder().path();
        qputenv("XDG_DATA_HOME", QFile::encodeName(home));
        set_association_notice([] {});
        return user_applications_folder();
    }();
    fuzz::folder();
    QDir().mkpath(apps);
    // The input: the defaults list, a NUL, then our desktop entry as the user left it.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const QString list_path = apps + QStringLiteral("/mimeapps.list");
    const QString entry_path = apps + u'/' + QString::fromUtf8(subrip_association.prog_id) + QStringLiteral(".desktop");
    fuzz::write_input(QStringLiteral("applications/mimeapps.list"), nul < 0 ? bytes : bytes.left(nul));
    if (nul >= 0)
        fuzz::write_input(QStringLiteral("applications/") + QFileInfo(entry_path).fileName(), bytes.mid(nul + 1));
    else
        QFile::remove(entry_path);

    const QString id = QFileInfo(entry_path).fileName();
    QStringList others = defaults_of(list_path);
    others.removeAll(id);
    const QString program = QStringLiteral("/opt/corvelo com espaço/bin/corvelo");
    if (register_file_association(QString::fromUtf8(subrip_association.extension), true,
                                  QString::fromUtf8(subrip_association.prog_id),
                                  QString::fromUtf8(subrip_association.description), program, 0)) {
        const QStringList after = defaults_of(list_path);
        fuzz::check(!after.isEmpty() && after.first() == id);
        IniFile entry(entry_path, IniFile::Style::Desktop);
        fuzz::check(entry.load());
        fuzz::check(entry.read_string(QStringLiteral("Desktop Entry"), QStringLiteral("Type"), QString())
                    == QStringLiteral("Application"));
        fuzz::check(entry.read_string(QStringLiteral("Desktop Entry"), QStringLiteral("MimeType"), QString()).contains(subrip));
    }
    unregister_file_association(QString::fromUtf8(subrip_association.extension));
    QStringList left = defaults_of(list_path);
    fuzz::check(!left.contains(id));
    // The other defaults of the type stay, in their order (a repeated one counts once).
    left.removeDuplicates();
    others.removeDuplicates();
    fuzz::check(left == others);
    return 0;
}
