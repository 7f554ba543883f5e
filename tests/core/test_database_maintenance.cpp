/*
 * Checks the error database's daily maintenance helpers against five small list files that
 * initTestCase writes to a temporary folder. The helpers covered are the once-a-day entry count
 * file, its failure when the folder cannot be written, and the listing of spelling agreement
 * entries. The lists are loaded once and handed by address to a fresh ErrorDatabase in each test,
 * so initTestCase has to run before the other slots. Each test reads back what was written and
 * compares the bytes against encode_ansi output, which uses CRLF line ends.
 */
#include "database/builtin_lists.h"
#include "database/error_database.h"
#include "database/maintenance.h"
#include "foundation/ansi_codec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;
using namespace Qt::StringLiterals;

namespace {

// Opens with WriteOnly, which truncates. A failed QVERIFY records the failure and returns only
// from this helper, not from the calling test.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file never equals any
// non-empty expected content.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDatabaseMaintenance : public QObject {
    Q_OBJECT
    QTemporaryDir lists_dir;
    // Filled once in initTestCase and passed by address to every ErrorDatabase below, so it must
    // outlive them; lists_dir holds the files it was read from.
    BuiltinLists lists;
    // Fixed moment the tests count from. One hour later is still the same date and finds the same
    // file, while addDays(1) gives a file of its own.
    const QDateTime day = QDateTime(QDate(2026, 3, 9), QTime(8, 30));

private slots:
    void initTestCase()
    {
        // Counted lists (2 + 1 + 1 + 1 offers, the empty one left out) and one that is not.
        const QString d = lists_dir.path() + QLatin1Char('/');
        // The two pairs give 2 of the expected count of 5. The (vazio) line becomes an offer with
        // an empty error and does not add to the count.
        write(d + "seed_brazilian_words.tsv", "@categoria brazilian_words_message\nônibus\tautocarro\ngeladeira\tfrigorífico\n(vazio)\n");
        write(d + "seed_gerunds.tsv", "@categoria gerunds\nestou fazendo\testou a fazer\n");
        // The file name and its @categoria key differ; the offer is counted all the same.
        write(d + "seed_missing_accents_b.tsv", "@categoria missing_accents_a\nvoce\tvocê\n");
        // The [avançado] field marks this offer advanced-only, so it reaches the count of 5 only
        // because every test sets db.mode.advanced.
        write(d + "seed_third_person_usage.tsv", "@categoria third_person_usage\nvocê quer\tqueres\t[avançado]\n");
        // Holds an exact repeat of acção/ação and the same error with a third suggestion, which
        // the listing test depends on.
        write(d + "seed_spelling_agreement.tsv",
              "@categoria spelling_agreement\nacção\tação\nfacto\tfato\nacção\tação\nacção\tacções\n");
        // Any parse fault shows up here as a problem, instead of later as a wrong count.
        lists = BuiltinLists::load_from_folder(lists_dir.path());
        QCOMPARE(lists.problems(), QStringList());
    }

    void count_file_is_written_once_a_day()
    {
        QTemporaryDir folder;
        ErrorDatabase db;
        db.mode.advanced = true;
        db.lists = &lists;
        // The name is built from the folder, the prefix contagem_db_, the day's date and .pal.
        const QString file = daily_entry_count_file(folder.path(), day);
        QCOMPARE(file, folder.path() + "/contagem_db_2026-03-09.pal");
        QCOMPARE(log_daily_db_entry_count(db, folder.path(), day), DailyCount::Written);
        // The text passes through encode_ansi, so the à is compared in its ANSI form rather than
        // as UTF-8.
        QCOMPARE(read(file), encode_ansi(QString::fromUtf8("Entradas oferecidas à base de dados: 5\r\n")));
        // The table is empty again.
        QCOMPARE(db.error_database_count, 0);
        // The offered counter is also back to zero, so a later rebuild counts from nothing.
        QCOMPARE(db.offered_entry_count, 0);

        // A second start the same day leaves the file alone, whatever it holds.
        write(file, "mexido");
        // The same date finds the existing file, and AlreadyThere is returned without rewriting
        // it.
        QCOMPARE(log_daily_db_entry_count(db, folder.path(), day.addSecs(3600)), DailyCount::AlreadyThere);
        // The junk content survives, which shows that the check looks at the file's presence only.
        QCOMPARE(read(file), QByteArray("mexido"));
        // The next day has a file of its own.
        QCOMPARE(log_daily_db_entry_count(db, folder.path(), day.addDays(1)), DailyCount::Written);
        // The count is still 5 here because the lists are offered again on each call.
        QVERIFY(QFile::exists(folder.path() + "/contagem_db_2026-03-10.pal"));
    }

    void unwritable_folder_is_told()
    {
        ErrorDatabase db;
        db.mode.advanced = true;
        db.lists = &lists;
        QString why;
        // No file can be created under /proc/nao-existe. The optional last argument receives the
        // reason.
        QCOMPARE(log_daily_db_entry_count(db, QStringLiteral("/proc/nao-existe"), day, &why),
                 DailyCount::WriteFailed);
        QVERIFY(!why.isEmpty());
        // No entries are left in the table after the failed write.
        QCOMPARE(db.error_database_count, 0);
    }

    void spelling_agreement_listing()
    {
        ErrorDatabase db;
        db.mode.advanced = true;
        db.lists = &lists;
        // Starting at 7 shows that the offers are added to the counter: 7 plus the 4 spelling
        // agreement offers gives 11.
        db.offered_entry_count = 7;
        const AgreementListing l = list_spelling_agreement_entries(db);
        // The helper leaves load_all_entries set, so entries are kept without any subtitle to
        // search.
        QVERIFY(db.load_all_entries);
        // The advanced mode keeps no exact repeat; the same error with another suggestion is
        // met again.
        QCOMPARE(l.suggestions, QStringList({u"ação"_s, u"fato"_s, u"acções"_s}));
        // Each entry is written as its number, Erro: and the error text, with CRLF between them.
        // Only 3 of the 4 offers appear because the exact repeat was dropped.
        QCOMPARE(l.listing, QString::fromUtf8("1\r\nErro:\r\nacção\r\n2\r\nErro:\r\nfacto\r\n"
                                              "3\r\nErro:\r\nacção\r\n"));
        // acção is reported once, although two of its entries are kept with different suggestions.
        QCOMPARE(l.repeated_errors, QStringList{u"acção"_s});
        // 7 + 4 = 11.
        QCOMPARE(db.offered_entry_count, 11);
    }
};

// No application object is created; the tests only touch files.
QTEST_APPLESS_MAIN(TestDatabaseMaintenance)
#include "test_database_maintenance.moc"
