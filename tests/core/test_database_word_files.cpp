// The word files and the external database are read from the program folder by default; the
// built-in word lists stand in for word files the user has not written.
#include "database/error_database.h"
#include "database/rebuild.h"
#include "foundation/file_routines.h"
#include "subtitles/subtitle_open.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

// Builds SRT bytes with one cue per text, numbered i+1 and timed at second i; for example, index 2
// gives cue "3" with "00:00:02,000 --> 00:00:02,900". It then parses them through the same open
// path used for real files.
LoadedSubtitle read(const QStringList &texts)
{
    QByteArray bytes;
    for (int i = 0; i < texts.size(); ++i)
        bytes += QByteArray::number(i + 1) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
                 + QByteArray::number(i) + ",900\r\n" + texts[i].toUtf8() + "\r\n\r\n";
    LoadedSubtitle sub;
    OpenContext ctx;
    // Messages are turned off because the test runs as a GUI-less application.
    ctx.show_messages = false;
    // The result of the open is not checked here; the first test confirms the load by comparing
    // the subtitle count with 5.
    open_subtitle_bytes(bytes, QStringLiteral("srt"), sub, ctx);
    return sub;
}

// Collects the erro field of each entry in the rebuilt database, so a test can look for a word in
// the list.
QStringList errors_of(const ErrorDatabase &db)
{
    QStringList out;
    for (const TlstLegendas &e : db.error_database)
        out << e.erro;
    return out;
}

} // namespace

class TestDatabaseWordFiles : public QObject {
    Q_OBJECT
private:
    // This temporary folder acts as the program folder for every slot, so word files and the
    // external database are looked up inside it.
    QTemporaryDir folder;
    // The first text holds "gonna" and the second holds "vamos"; the two tests check which of
    // these words gets listed.
    const QStringList texts{"You gonna love it, yeah.", "Ok, então vamos.", "Um.", "Dois.", "Três."};

private slots:
    // The override must be set before any slot runs, because rebuild_error_database reads its
    // files from the program folder.
    void initTestCase() { set_program_folder_override(folder.path()); }
    void cleanupTestCase() { set_program_folder_override(QString()); }

    void builtin_words_stand_in_for_a_missing_file()
    {
        const LoadedSubtitle sub = read(texts);
        QCOMPARE(sub.count(), 5);
        DatabaseCategoryBoxes boxes;
        // No traducao_automatica.txt exists yet, so ticking this box makes the rebuild fall back
        // to the built-in word list, which contains "gonna".
        boxes.chkTraduAuto = true;
        ErrorDatabase db;
        QStringList log;
        QVERIFY(rebuild_error_database(db, &sub, boxes, log));
        // If the check fails, the message prints the whole list joined by '|'.
        QVERIFY2(errors_of(db).contains(QStringLiteral("gonna")), qPrintable(errors_of(db).join(u'|')));
        // This proves that the external database file is placed in the overridden folder.
        QCOMPARE(QFileInfo(db.external_database_file).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    }

    void the_users_file_replaces_the_builtin_words()
    {
        const LoadedSubtitle sub = read(texts);
        // Writes a file that contains only the word "vamos".
        QVERIFY(save_text_utf8(folder.filePath(QStringLiteral("traducao_automatica.txt")), QStringLiteral("vamos\r\n")));
        DatabaseCategoryBoxes boxes;
        boxes.chkTraduAuto = true;
        ErrorDatabase db;
        QStringList log;
        QVERIFY(rebuild_error_database(db, &sub, boxes, log));
        QVERIFY(errors_of(db).contains(QStringLiteral("vamos")));
        // "gonna" is missing, which shows that the user's file replaces the built-in words instead
        // of adding to them.
        QVERIFY(!errors_of(db).contains(QStringLiteral("gonna")));
        // Removing the file keeps it from affecting the other slot, whatever order the slots run
        // in.
        QFile::remove(folder.filePath(QStringLiteral("traducao_automatica.txt")));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseWordFiles)
#include "test_database_word_files.moc"
