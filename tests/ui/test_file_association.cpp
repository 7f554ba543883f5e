// File association for this user, in a temporary data folder: registering writes the desktop
// entry and the default applications; unregistering takes out our default and keeps the
// user's others; "Aplicar" of the options frame and the two routines that nothing calls.
#include "tools/file_association.h"
#include "ui/frame_opcoes.h"
#include "ui/principal.h"
#include "widgets/program_flags.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

// A file that cannot be opened reads as an empty QString, the same as an empty file.
QString read_text(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Replaces the file with the UTF-8 text; false when opening fails or write returns -1.
bool write_text(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

// The value of `key` in the group `group` of a key file's text.
QString key_value(const QString &text, const QString &group, const QString &key)
{
    QString current;
    // The text is split on "\n" only. A line starting with "[" sets the group without its first
    // and last characters, so "[Default Applications]" gives "Default Applications". The first
    // matching key in the group wins, and no match gives an empty QString, which the tests read as
    // an absent key.
    for (const QString &line : text.split(u'\n')) {
        if (line.startsWith(u'['))
            current = line.mid(1, line.size() - 2);
        else if (current == group && line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return QString();
}

const QString defaults = QStringLiteral("Default Applications");
// The tests below show ".srt" registering under subrip and ".sub" under microdvd.
const QString subrip = QStringLiteral("application/x-subrip");
const QString microdvd = QStringLiteral("text/x-microdvd");

} // namespace

// Each test gets a new temporary XDG_DATA_HOME, so the applications folder and mimeapps.list start
// absent, and it counts the association notices sent.
class TestFileAssociation : public QObject {
    Q_OBJECT

    QTemporaryDir *data = nullptr;
    int notices = 0;

    QString apps() const { return data->path() + QStringLiteral("/applications"); }
    QString list_path() const { return apps() + QStringLiteral("/mimeapps.list"); }

private slots:
    void init()
    {
        // A new folder per test; cleanup's delete removes it with everything registered in it.
        data = new QTemporaryDir;
        // Set before any call, because user_applications_folder follows this variable, as the
        // first test checks.
        qputenv("XDG_DATA_HOME", data->path().toUtf8());
        notices = 0;
        set_association_notice([this] { ++notices; });
    }
    void cleanup()
    {
        // The notice lambda captures this, so it is removed before the folder and the environment
        // are cleared.
        set_association_notice(nullptr);
        qunsetenv("XDG_DATA_HOME");
        delete data;
        data = nullptr;
    }

    void the_folder_follows_the_data_home()
    {
        QCOMPARE(user_applications_folder(), apps());
        qunsetenv("XDG_DATA_HOME");
        // With XDG_DATA_HOME unset, the folder falls back to ~/.local/share/applications under the
        // home path.
        QCOMPARE(user_applications_folder(), QDir::homePath() + QStringLiteral("/.local/share/applications"));
    }

    void register_writes_the_entry_and_the_default()
    {
        // The space in the path tests the quoting in Exec.
        const QString program = QStringLiteral("/opt/meu programa/corvelo");
        // The entry file is named after the third argument, "corvelo.desktop", while its Name is
        // written as "Corvelo".
        QVERIFY(register_file_association(QStringLiteral(".srt"), true, QStringLiteral("corvelo"),
                                          QStringLiteral("Verificador de legendas"), program, 0));
        QCOMPARE(notices, 1);
        const QString entry = read_text(apps() + QStringLiteral("/corvelo.desktop"));
        const QString group = QStringLiteral("Desktop Entry");
        QCOMPARE(key_value(entry, group, QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(key_value(entry, group, QStringLiteral("Name")), QStringLiteral("Corvelo"));
        QCOMPARE(key_value(entry, group, QStringLiteral("Comment")), QStringLiteral("Verificador de legendas"));
        // Exec quotes the program and adds %f; TryExec keeps the bare path.
        QCOMPARE(key_value(entry, group, QStringLiteral("Exec")), QStringLiteral("\"/opt/meu programa/corvelo\" %f"));
        QCOMPARE(key_value(entry, group, QStringLiteral("TryExec")), program);
        QCOMPARE(key_value(entry, group, QStringLiteral("Icon")), QStringLiteral("corvelo"));
        QCOMPARE(key_value(entry, group, QStringLiteral("MimeType")), subrip + u';');
        QCOMPARE(key_value(read_text(list_path()), defaults, subrip), QStringLiteral("corvelo.desktop;"));

        // The second format joins the same entry.
        QVERIFY(register_file_association(QStringLiteral(".SUB"), true, QStringLiteral("corvelo"),
                                          QStringLiteral("Verificador de legendas"), program, 0));
        // Registering ".SUB", in capitals, adds microdvd to the same MimeType list with a ";"
        // after each type. The file keeps a single [Desktop Entry] group, and the list gets a
        // second default.
        const QString again = read_text(apps() + QStringLiteral("/corvelo.desktop"));
        QCOMPARE(key_value(again, group, QStringLiteral("MimeType")), subrip + u';' + microdvd + u';');
        QCOMPARE(key_value(read_text(list_path()), defaults, microdvd), QStringLiteral("corvelo.desktop;"));
        QCOMPARE(again.count(QStringLiteral("[Desktop Entry]")), 1);
    }

    void an_odd_program_path_is_quoted()
    {
        QVERIFY(register_file_association(QStringLiteral(".srt"), true, QStringLiteral("corvelo"), QString(),
                                          QStringLiteral("/tmp/a\"b$c`d\\e%f/corvelo"), 0));
        const QString entry = read_text(apps() + QStringLiteral("/corvelo.desktop"));
        // In the file, a double quote, a dollar sign or a backtick in the path has two backslashes
        // before it, a backslash becomes four, and % becomes %%.
        QCOMPARE(key_value(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")),
                 QStringLiteral("\"/tmp/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f/corvelo\" %f"));
        // A line break in the path cannot stand in an entry: nothing is left behind.
        QVERIFY(!register_file_association(QStringLiteral(".sub"), true, QStringLiteral("corvelo"), QString(),
                                           QStringLiteral("/tmp/a\nb"), 0));
        // The refused call leaves no microdvd default in the list.
        QCOMPARE(key_value(read_text(list_path()), defaults, microdvd), QString());
    }

    void the_users_other_defaults_are_kept()
    {
        QDir().mkpath(apps());
        // A list as a user might keep it: a comment line, a default for another type, and an Added
        // Associations group naming the same type.
        const QString before = QStringLiteral(
            "# escrito à mão\n"
            "[Default Applications]\n"
            "application/x-subrip=vlc.desktop;\n"
            "text/plain=org.gnome.TextEditor.desktop\n"
            "\n"
            "[Added Associations]\n"
            "application/x-subrip=mpv.desktop;\n");
        QVERIFY(write_text(list_path(), before));
        QVERIFY(register_file_association(QStringLiteral(".srt"), true, QStringLiteral("corvelo"), QString(),
                                          QStringLiteral("/usr/bin/corvelo"), 0));
        const QString registered = read_text(list_path());
        // Our entry is put first in the subrip default and the user's entry is kept after it; the
        // other keys and groups are untouched.
        QCOMPARE(key_value(registered, defaults, subrip), QStringLiteral("corvelo.desktop;vlc.desktop;"));
        QCOMPARE(key_value(registered, defaults, QStringLiteral("text/plain")),
                 QStringLiteral("org.gnome.TextEditor.desktop"));
        QCOMPARE(key_value(registered, QStringLiteral("Added Associations"), subrip), QStringLiteral("mpv.desktop;"));
        QVERIFY(registered.startsWith(QStringLiteral("# escrito à mão\n")));

        unregister_file_association(QStringLiteral(".srt"));
        QCOMPARE(read_text(list_path()), before); // byte for byte what the user had
        // One notice from the register and one from the unregister.
        QCOMPARE(notices, 2);
        // Unregistering what is not ours changes nothing.
        unregister_file_association(QStringLiteral(".srt"));
        // Neither ".srt" again nor ".sub", which were never registered here, changes the file.
        unregister_file_association(QStringLiteral(".sub"));
        QCOMPARE(read_text(list_path()), before);
    }

    void unregister_creates_nothing()
    {
        // With nothing registered, unregistering still sends one notice but creates neither the
        // folder nor the list.
        unregister_file_association(QStringLiteral(".srt"));
        QVERIFY(!QFile::exists(list_path()));
        QVERIFY(!QDir(apps()).exists());
        QCOMPARE(notices, 1);
    }

    void unregister_removes_our_default()
    {
        QVERIFY(register_file_association(QStringLiteral(".srt"), true, QStringLiteral("corvelo"), QString(),
                                          QStringLiteral("/usr/bin/corvelo"), 0));
        unregister_file_association(QStringLiteral(".srt"));
        const QString text = read_text(list_path());
        // Once our only subrip default goes, the type leaves the list while the [Default
        // Applications] header stays.
        QVERIFY2(!text.contains(subrip), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("[Default Applications]")));
    }

    void a_folder_that_cannot_be_written_fails()
    {
        // The data home is a file: neither the entry nor the default can be written.
        QVERIFY(write_text(data->path() + QStringLiteral("/ficheiro"), QStringLiteral("x")));
        // XDG_DATA_HOME names a regular file, so nothing can be made under it; the register fails,
        // yet one notice is still counted.
        qputenv("XDG_DATA_HOME", (data->path() + QStringLiteral("/ficheiro")).toUtf8());
        QVERIFY(!register_file_association(QStringLiteral(".srt"), true, QStringLiteral("corvelo"), QString(),
                                           QStringLiteral("/usr/bin/corvelo"), 0));
        QCOMPARE(notices, 1);
        // An extension of no known type is refused.
        qputenv("XDG_DATA_HOME", data->path().toUtf8());
        // An extension with no known type fails and writes no list file.
        QVERIFY(!register_file_association(QStringLiteral(".corvelo-nada"), true, QStringLiteral("corvelo"), QString(),
                                           QStringLiteral("/usr/bin/corvelo"), 0));
        QVERIFY(!QFile::exists(list_path()));
    }

    void aplicar_in_the_options_frame()
    {
        ProgramSettings settings;
        TFrame2 frame(settings);
        // The association group box is hidden and disabled, yet apply_file_associations works when
        // called directly: a ticked cbStr registers ".srt" with the running program's path, and an
        // unticked cbSub unregisters ".sub".
        QVERIFY(frame.GroupBox16->isHidden());
        QVERIFY(!frame.GroupBox16->isEnabled());
        QCOMPARE(frame.GroupBox16->title(), QStringLiteral("Associar extensões ao programa"));
        QCOMPARE(frame.Button7->text(), QStringLiteral("Aplicar"));
        frame.cbStr->setChecked(true);
        frame.cbSub->setChecked(false);
        frame.apply_file_associations();
        const QString list = read_text(list_path());
        QCOMPARE(key_value(list, defaults, subrip), QStringLiteral("corvelo.desktop;"));
        QCOMPARE(key_value(list, defaults, microdvd), QString());
        const QString entry = read_text(apps() + QStringLiteral("/corvelo.desktop"));
        QVERIFY(entry.contains(QCoreApplication::applicationFilePath()));
        QCOMPARE(notices, 3); // one for each format, and one more after an unregistration

        // Swapping the boxes removes the subrip default and adds the microdvd one.
        frame.cbStr->setChecked(false);
        frame.cbSub->setChecked(true);
        frame.apply_file_associations();
        const QString after = read_text(list_path());
        QCOMPARE(key_value(after, defaults, subrip), QString());
        QCOMPARE(key_value(after, defaults, microdvd), QStringLiteral("corvelo.desktop;"));
    }

    void the_routines_without_caller()
    {
        reset_flags();
        QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        TfrmPrincipal w;
        set_ui(&quiet);
        // CreateDefaultprogramRegistryKeys writes "Corvelo.srt.desktop", whose Exec starts with
        // the quoted running program, and makes that entry the subrip default, sending no notice.
        // apagar_chave deletes the file and removes the default.
        w.CreateDefaultprogramRegistryKeys(QStringLiteral("qualquer"), QStringLiteral(".srt"));
        const QString entry = read_text(apps() + QStringLiteral("/Corvelo.srt.desktop"));
        QVERIFY(key_value(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"))
                    .startsWith(u'"' + QCoreApplication::applicationFilePath() + u'"'));
        QCOMPARE(key_value(read_text(list_path()), defaults, subrip), QStringLiteral("Corvelo.srt.desktop;"));
        QCOMPARE(notices, 0); // no notice for these

        w.apagar_chave(QStringLiteral(".srt"));
        QVERIFY(!QFile::exists(apps() + QStringLiteral("/Corvelo.srt.desktop")));
        QCOMPARE(key_value(read_text(list_path()), defaults, subrip), QString());
        set_ui(nullptr);
    }
};

QTEST_MAIN(TestFileAssociation)
#include "test_file_association.moc"
