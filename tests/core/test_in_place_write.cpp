// Writing a file over its own bytes: a copy of the old bytes stays on disk until the new ones
// are whole. A child process whose file-size limit stops the write half way stands for a run
// killed in the middle (SIGXFSZ) or a write that fails (the signal ignored).
#include "foundation/file_routines.h"
#include "foundation/in_place_write.h"
#include "foundation/stale_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvelo;

namespace {

QByteArray read_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Runs write_file_in_place in a child whose files may not grow past `limit` bytes; gives the
// child's wait status.
int write_in_child(const QString &file, const QByteArray &bytes, rlim_t limit, bool ignore_signal)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit cap{limit, limit};
        ::signal(SIGXFSZ, ignore_signal ? SIG_IGN : SIG_DFL);
        const bool ok = ::setrlimit(RLIMIT_FSIZE, &cap) == 0 && write_file_in_place(file, bytes);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

} // namespace

class TestInPlaceWrite : public QObject {
    Q_OBJECT
    QTemporaryDir shared_; // the folder of the file written in place
    QTemporaryDir copies_; // the program folder, where the copies go
    const QByteArray old_ = QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nAntigo\r\n").repeated(20);
    const QByteArray new_ = QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nNovo texto\r\n").repeated(2000);

    QString file() const { return shared_.filePath(QStringLiteral("filme.srt")); }
    QStringList left_in_copies() const { return QDir(copies_.path()).entryList(QDir::Files | QDir::Hidden); }
    QString copy_left() const
    {
        for (const QString &name : left_in_copies())
            if (!name.endsWith(QLatin1String(".origem")))
                return copies_.filePath(name);
        return {};
    }

    // The state a run killed in the middle of the write leaves.
    void kill_in_the_middle()
    {
        write_bytes(file(), old_);
        const int status = write_in_child(file(), new_, rlim_t(old_.size() * 4), false);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        QCOMPARE(read_bytes(file()).size(), old_.size() * 4); // torn: cut at the limit
        QVERIFY(new_.startsWith(read_bytes(file())));
        QCOMPARE(left_in_copies().size(), 2);
        QCOMPARE(read_bytes(copy_left()), old_);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(shared_.isValid() && copies_.isValid());
        set_program_folder_override(copies_.path() + QLatin1Char('/'));
    }
    void cleanupTestCase() { set_program_folder_override(QString()); }
    void cleanup()
    {
        for (const QString &name : left_in_copies())
            QFile::remove(copies_.filePath(name));
    }

    void a_whole_write_leaves_no_copy()
    {
        write_bytes(file(), old_);
        QVERIFY(write_file_in_place(file(), new_));
        QCOMPARE(read_bytes(file()), new_);
        QVERIFY(write_file_in_place(file(), old_)); // shorter: the rest is cut off
        QCOMPARE(read_bytes(file()), old_);
        QCOMPARE(left_in_copies(), QStringList());
    }

    void a_failed_write_puts_the_old_bytes_back()
    {
        write_bytes(file(), old_);
        const int status = write_in_child(file(), new_, rlim_t(old_.size() * 4), true);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QCOMPARE(read_bytes(file()), old_);
        QCOMPARE(left_in_copies(), QStringList());
    }

    // The next start keeps the copy, the only whole version, and says where it is, at every
    // start until the file holds its old or its new bytes again.
    void a_torn_file_keeps_its_copy_and_is_told()
    {
        kill_in_the_middle();
        if (QTest::currentTestFailed())
            return;
        const QString copy = copy_left();
        for (int start = 0; start < 2; ++start) {
            // The copy has the name of a leftover of an interrupted write of the file.
            QCOMPARE(remove_interrupted_writes(copies_.path(), {QStringLiteral("filme.srt")},
                                               QDateTime::currentDateTime().addDays(1)), 0);
            QCOMPARE(left_in_copies().size(), 2);
            const QStringList told = check_interrupted_in_place_writes(copies_.path());
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].contains(file()) && told[0].contains(copy), qPrintable(told[0]));
            QCOMPARE(read_bytes(copy), old_);
        }
        // The user puts the old bytes back: the copy has done its work.
        write_bytes(file(), old_);
        QCOMPARE(check_interrupted_in_place_writes(copies_.path()), QStringList());
        QCOMPARE(left_in_copies(), QStringList());
    }

    void a_file_whole_again_drops_the_copy_silently()
    {
        kill_in_the_middle();
        if (QTest::currentTestFailed())
            return;
        write_bytes(file(), new_); // as if the write had ended just before the kill
        QCOMPARE(check_interrupted_in_place_writes(copies_.path()), QStringList());
        QCOMPARE(left_in_copies(), QStringList());
    }

    void a_run_killed_while_copying_never_touched_the_file()
    {
        write_bytes(file(), old_);
        const int status = write_in_child(file(), new_, rlim_t(old_.size() / 2), false);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        QCOMPARE(read_bytes(file()), old_);
        write_bytes(file(), "mudado por outro programa\r\n");
        QCOMPARE(check_interrupted_in_place_writes(copies_.path()), QStringList());
        QCOMPARE(left_in_copies(), QStringList());
    }

    void a_write_under_way_is_left_alone()
    {
        kill_in_the_middle();
        if (QTest::currentTestFailed())
            return;
        QString note_path;
        for (const QString &name : left_in_copies())
            if (name.endsWith(QLatin1String(".origem")))
                note_path = copies_.filePath(name);
        QFile note(note_path);
        QVERIFY(note.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(note.handle(), LOCK_EX), 0);
        write_bytes(file(), new_);
        QCOMPARE(check_interrupted_in_place_writes(copies_.path()), QStringList());
        QCOMPARE(left_in_copies().size(), 2);
        note.close();
        QCOMPARE(check_interrupted_in_place_writes(copies_.path()), QStringList());
        QCOMPARE(left_in_copies(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestInPlaceWrite)
#include "test_in_place_write.moc"
