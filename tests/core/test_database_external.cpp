// The external database file: its records, their reading and appending.
#include "archive_fixtures.h"
#include "database/database_editor_model.h"
#include "database/database_texts.h"
#include "database/error_database.h"
#include "database/external_database.h"
#include "database/word_file.h"
#include "foundation/fixed_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

// The three keys are read from the texts module. Each ends in its only '=', and only the error key
// holds the record marker.
const QString E = to_qstring(texts::external_error_key);
const QString M = to_qstring(texts::external_message_key);
const QString S = to_qstring(texts::external_suggestion_key);

QStringList erros(const QVector<ExternalRecord> &records)
{
    QStringList out;
    for (const auto &r : records)
        out << r.erro;
    return out;
}

} // namespace

class TestDatabaseExternal : public QObject {
    Q_OBJECT
private slots:
    void keys_follow_the_rules();
    void normalise_message_data();
    void normalise_message();
    void values_after_first_equals();
    void record_positions_data();
    void record_positions();
    void broken_records_are_skipped();
    void append_and_reload();
    void append_keeps_encoding_data();
    void append_keeps_encoding();
    void append_writes_one_line_per_value();
    void unreadable_file_reports();
    void trailing_blank_line_appended_and_saved_by_the_editor();
    void records_out_of_reach_refuse_append_and_save();
    void append_outside_ansi_turns_the_file_utf8();
    void session_entry_split_data();
    void session_entry_split();
};

void TestDatabaseExternal::keys_follow_the_rules()
{
    for (const QString &key : {E, M, S}) {
        QVERIFY(key.endsWith(u'='));
        QCOMPARE(key.count(u'='), 1);
    }
    QVERIFY(E.contains(to_qstring(texts::external_record_marker)));
    QVERIFY(!M.contains(to_qstring(texts::external_record_marker)));
    QVERIFY(!S.contains(to_qstring(texts::external_record_marker)));
}

void TestDatabaseExternal::normalise_message_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // A message ending in a colon is kept as it is. Otherwise inner colons are removed and one
    // colon is appended.
    QTest::newRow("ends in colon") << "Palavras brasileiras:" << "Palavras brasileiras:";
    QTest::newRow("no colon") << "Palavras brasileiras" << "Palavras brasileiras:";
    QTest::newRow("inner colon") << "Nota: ver" << "Nota ver:";
    // Because it ends in a colon, this message keeps its inner colon.
    QTest::newRow("two at the end") << "Nota: ver::" << "Nota: ver::";
    // An empty message becomes a lone colon.
    QTest::newRow("empty") << "" << ":";
}

void TestDatabaseExternal::normalise_message()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(normalise_external_message(in), out);
}

void TestDatabaseExternal::values_after_first_equals()
{
    // Each value is the text after the key, so "a=b" keeps its '='. The middle line is taken as
    // the message even without the key, and is then normalised.
    const auto r = parse_external_database({E + "a=b", "sem igual", S + "x=y, z"});
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].erro, QStringLiteral("a=b"));
    QCOMPARE(r[0].msg, QStringLiteral("sem igual:"));
    QCOMPARE(r[0].sugestao, QStringLiteral("x=y, z"));
}

void TestDatabaseExternal::record_positions_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("unread");
    QTest::addColumn<int>("first_unread_line");
    // A record is three lines: error, message, suggestion.
    const QStringList r1{E + "um", M + "M", S + "1"};
    const QStringList r2{E + "dois", M + "M", S + "2"};
    QTest::newRow("two records") << (r1 + r2) << QStringList{"um", "dois"} << 0 << 0;
    // Lines before the first error key are skipped without counting as unread.
    QTest::newRow("first line starts no record") << (QStringList{"lixo", "a", "b"} + r2) << QStringList{"dois"} << 0 << 0;
    // Blank or whitespace-only lines between records are skipped.
    QTest::newRow("blank line between records") << (r1 + QStringList{""} + r2) << QStringList{"um", "dois"} << 0 << 0;
    QTest::newRow("blank lines everywhere") << (QStringList{"", " \t"} + r1 + QStringList{"", ""} + r2 + QStringList{""})
                                            << QStringList{"um", "dois"} << 0 << 0;
    QTest::newRow("a line that stops the reading") << (r1 + QStringList{"lixo"} + r2) << QStringList{"um"} << 1 << 5;
    // first_unread_line is the 1-based line where the first unread record starts, or 0 when every
    // record was read.
    QTest::newRow("one line") << QStringList{E + "um"} << QStringList{} << 1 << 1;
    QTest::newRow("two lines") << QStringList{E + "um", M + "M"} << QStringList{} << 1 << 1;
    QTest::newRow("short last record") << (r1 + QStringList{E + "tres", M + "M"}) << QStringList{"um"} << 1 << 4;
    QTest::newRow("empty error value kept as a record") << QStringList{E, M + "M", S} << QStringList{""} << 0 << 0;
    // An incomplete record is counted as unread and skipped, and reading goes on with the next
    // error key.
    QTest::newRow("record missing its suggestion line") << (QStringList{E + "um", M + "M"} + r2) << QStringList{"dois"} << 1 << 1;
    QTest::newRow("record missing two lines") << (QStringList{E + "um"} + r2) << QStringList{"dois"} << 1 << 1;
}

void TestDatabaseExternal::record_positions()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(int, unread);
    QFETCH(int, first_unread_line);
    const ExternalParse parse = parse_external_database_lines(lines);
    QCOMPARE(erros(parse.records), expected);
    QCOMPARE(int(parse.unread_records), unread);
    QCOMPARE(int(parse.first_unread_line), first_unread_line);
}

void TestDatabaseExternal::broken_records_are_skipped()
{
    QTemporaryDir tmp;
    ErrorDatabase db;
    db.set_program_folder(tmp.path());
    QByteArray bytes;
    // Four records are built: a good one, one with control bytes, one with a 100000-byte message
    // and another good one, followed by trailing bytes.
    bytes += (E + "bom\r\n" + M + "M\r\n" + S + "x\r\n").toLatin1();
    bytes += (E + "bin\x01\x02").toLatin1() + "\r\n" + (M + "M\r\n" + S + "x\r\n").toLatin1();
    bytes += (E + "enorme\r\n" + M).toLatin1() + QByteArray(100000, 'a') + "\r\n" + (S + "x\r\n").toLatin1();
    bytes += (E + "fim\r\n" + M + "M\r\n" + S + "y\r\n").toLatin1();
    bytes += QByteArray("\x00\x00\xff\xfe garbage", 12);
    QFile f(db.external_database_file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    db.load_all_entries = true;
    QString error;
    // The damaged records and the trailing bytes are dropped, and the load still succeeds with the
    // two good records.
    QVERIFY(load_external_database(db, &error));
    QCOMPARE(db.error_database.size(), 2);
    QCOMPARE(db.error_database[0].erro, QStringLiteral("bom"));
    QCOMPARE(db.error_database[1].erro, QStringLiteral("fim"));
}

void TestDatabaseExternal::append_and_reload()
{
    QTemporaryDir tmp;
    ErrorDatabase db;
    db.set_program_folder(tmp.path());
    db.load_all_entries = true;
    QVERIFY(!QFile::exists(db.external_database_file));
    // A missing file loads as an empty database and returns true.
    QVERIFY(load_external_database(db)); // missing file: empty database
    QCOMPARE(db.error_database_count, 0);
    // The file receives the message exactly as given, while the loaded entry gets the normalised
    // form.
    QVERIFY(adicionar_db_externa(db, "trem", "Palavras brasileiras", "comboio"));
    QVERIFY(adicionar_db_externa(db, "ônibus", "Veículo: brasileiro", "autocarro"));
    QStringList lines;
    WordFileEncoding enc;
    bool found = false;
    QVERIFY(read_word_file(db.external_database_file, &lines, &enc, &found, nullptr));
    QCOMPARE(enc, WordFileEncoding::Ansi);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.mid(3), QStringList({E + "ônibus", M + "Veículo: brasileiro", S + "autocarro"}));
    // The session log joins the raw values with "->".
    QCOMPARE(db.session_added_entries.last(), QStringLiteral("ônibus->Veículo: brasileiro->autocarro"));
    // Each append reloads the whole file: 1 + 2 offers, all kept outside advanced mode.
    QCOMPARE(db.error_database_count, 3);
    QCOMPARE(db.error_database[2].msg, QStringLiteral("Veículo brasileiro:"));
    // In advanced mode the exact repeats of a reload are dropped.
    db.mode.advanced = true;
    // limpar_db empties the loaded entries before advanced mode is tried.
    db.limpar_db();
    QVERIFY(adicionar_db_externa(db, "banheiro", "M:", "casa de banho"));
    QCOMPARE(db.error_database_count, 3);
    // The file now holds three records, and reloading it again in advanced mode leaves the count
    // at 3.
    QVERIFY(load_external_database(db));
    QCOMPARE(db.error_database_count, 3);
}

void TestDatabaseExternal::append_keeps_encoding_data()
{
    QTest::addColumn<int>("encoding");
    QTest::newRow("ansi") << int(WordFileEncoding::Ansi);
    QTest::newRow("utf-8") << int(WordFileEncoding::Utf8Bom);
    QTest::newRow("utf-16 le") << int(WordFileEncoding::Utf16LeBom);
    QTest::newRow("utf-16 be") << int(WordFileEncoding::Utf16BeBom);
}

void TestDatabaseExternal::append_keeps_encoding()
{
    QFETCH(int, encoding);
    const auto enc = WordFileEncoding(encoding);
    QTemporaryDir tmp;
    ErrorDatabase db;
    db.set_program_folder(tmp.path());
    db.load_all_entries = true;
    // The first record is written in each encoding, and appending must keep that encoding.
    QVERIFY(write_word_file(db.external_database_file, external_record_lines("acção", "AO", "ação"), enc, nullptr));
    QVERIFY(adicionar_db_externa(db, "óptimo", "AO", "ótimo"));
    QFile f(db.external_database_file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    WordFileEncoding read_as;
    const QString text = decode_word_file(bytes, &read_as);
    QCOMPARE(read_as, enc);
    QCOMPARE(split_word_file_lines(text).size(), 6);
    // Appending adds CRLF after its last line too.
    QVERIFY(text.endsWith(S + "ótimo\r\n"));
    QCOMPARE(db.error_database.size(), 2);
    QCOMPARE(db.error_database[0].erro, QStringLiteral("acção"));
    QCOMPARE(db.error_database[1].erro, QStringLiteral("óptimo"));
}

void TestDatabaseExternal::append_writes_one_line_per_value()
{
    QTemporaryDir tmp;
    ErrorDatabase db;
    db.set_program_folder(tmp.path());
    db.load_all_entries = true;
    // Line breaks inside values become single blanks, so the text of the error key stays part of
    // the error and starts no second record.
    QVERIFY(adicionar_db_externa(db, "a\r\n" + E + "b", "M", "c\nd"));
    QCOMPARE(db.error_database.size(), 1);
    QCOMPARE(db.error_database[0].erro, QStringLiteral("a ") + E + "b");
    QCOMPARE(db.error_database[0].sugestao, QStringLiteral("c d"));
}

void TestDatabaseExternal::unreadable_file_reports()
{
    QTemporaryDir tmp;
    ErrorDatabase db;
    db.set_program_folder(tmp.path());
    // A folder stands where the file should be, so reading fails.
    QVERIFY(QDir().mkpath(db.external_database_file)); // a folder where the file should be
    QString error;
    QVERIFY(!load_external_database(db, &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!adicionar_db_externa(db, "x", "M", "y", &error));
    QVERIFY(!error.isEmpty());
    // Even though the write failed, the session log still holds the attempted entry.
    QCOMPARE(db.session_added_entries.size(), 1);
}

namespace {

QStringList erros_in(const ErrorDatabase &db)
{
    QStringList out;
    for (const auto &e : db.error_database)
        out << e.erro;
    return out;
}

QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestDatabaseExternal::trailing_blank_line_appended_and_saved_by_the_editor()
{
    QTemporaryDir tmp;
    ErrorDatabase db;
    db.set_program_folder(tmp.path());
    db.load_all_entries = true;
    // A file edited by hand, left with a blank line at its end.
    QVERIFY(fixtures::write_file(db.external_database_file, (E + "trem\r\n" + M + "Palavras brasileiras:\r\n" + S + "comboio\r\n\r\n").toLatin1()));
    QString why;
    // Appending after a file that ends in a blank line must still give two readable records.
    QVERIFY2(adicionar_db_externa(db, "geladeira", "Palavras brasileiras:", "frigorífico", &why), qPrintable(why));
    QCOMPARE(erros(parse_external_database(split_word_file_lines(decode_word_file(file_bytes(db.external_database_file))))),
             QStringList({"trem", "geladeira"}));
    // The second check looks at what the append reloaded into memory.
    QCOMPARE(erros_in(db), QStringList({"trem", "geladeira"})); // the append reloaded the whole file

    DatabaseEditorModel model;
    QVERIFY(model.load(db));
    // The editor sorts the rows, and the blank line leaves no unread records.
    QCOMPARE(model.errors, QStringList({"geladeira", "trem"}));
    QVERIFY(model.unread_message().isEmpty());
    QVERIFY2(model.save(db.external_database_file, &why), qPrintable(why));
    const QString saved = decode_word_file(file_bytes(db.external_database_file));
    // Saving drops the blank line and writes the rows in sorted order.
    QCOMPARE(saved, E + "geladeira\r\n" + M + "Palavras brasileiras:\r\n" + S + "frigorífico\r\n"
                        + E + "trem\r\n" + M + "Palavras brasileiras:\r\n" + S + "comboio\r\n");
}

void TestDatabaseExternal::records_out_of_reach_refuse_append_and_save()
{
    QTemporaryDir tmp;
    ErrorDatabase db;
    db.set_program_folder(tmp.path());
    db.load_all_entries = true;
    const QByteArray original = (E + "trem\r\n" + M + "M:\r\n" + S + "comboio\r\nnota solta\r\n"
                                 + E + "xícara\r\n" + M + "M:\r\n" + S + "chávena\r\n").toLatin1();
    QVERIFY(fixtures::write_file(db.external_database_file, original));
    QString why;
    // Appending is refused while records are unreachable. The reason names the file, the bytes
    // stay the same and nothing is logged.
    QVERIFY(!adicionar_db_externa(db, "geladeira", "M:", "frigorífico", &why));
    QVERIFY(why.contains(db.external_database_file));
    QCOMPARE(file_bytes(db.external_database_file), original);
    QVERIFY(db.session_added_entries.isEmpty());

    DatabaseEditorModel model;
    QVERIFY(model.load(db));
    QCOMPARE(model.errors, QStringList({"trem"}));
    QVERIFY(model.unread_message().contains(QStringLiteral("linha 5")));
    why.clear();
    // Saving is refused with that same message, so the unreachable record is never overwritten.
    QVERIFY(!model.save(db.external_database_file, &why));
    QCOMPARE(why, model.unread_message());
    QCOMPARE(file_bytes(db.external_database_file), original);
}

void TestDatabaseExternal::append_outside_ansi_turns_the_file_utf8()
{
    QTemporaryDir tmp;
    ErrorDatabase db;
    db.set_program_folder(tmp.path());
    db.load_all_entries = true;
    QVERIFY(write_word_file(db.external_database_file, external_record_lines("acção", "AO", "ação"),
                            WordFileEncoding::Ansi, nullptr));
    // The appended values hold characters outside ANSI, so the whole file, old record included, is
    // rewritten as UTF-8 with a byte-order mark.
    QVERIFY(adicionar_db_externa(db, "tōkyō ♪", "Nome próprio:", "Tóquio ł"));
    WordFileEncoding read_as;
    const QString text = decode_word_file(file_bytes(db.external_database_file), &read_as);
    QCOMPARE(read_as, WordFileEncoding::Utf8Bom);
    QCOMPARE(split_word_file_lines(text), external_record_lines("acção", "AO", "ação")
                                              + external_record_lines("tōkyō ♪", "Nome próprio:", "Tóquio ł"));
    QCOMPARE(db.error_database.size(), 2);
    QCOMPARE(db.error_database[1].erro, QStringLiteral("tōkyō ♪"));
    QCOMPARE(db.error_database[1].sugestao, QStringLiteral("Tóquio ł"));
}

void TestDatabaseExternal::session_entry_split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("sugestao");
    QTest::newRow("plain") << "trem->M:->comboio" << "trem" << "M:" << "comboio";
    // Only the first two "->" split the line, and the rest stays in the suggestion.
    QTest::newRow("arrow in suggestion") << "a->M->b->c" << "a" << "M" << "b->c";
    // Empty fields between the arrows are kept as empty strings.
    QTest::newRow("empty fields") << "a->->" << "a" << "" << "";
}

void TestDatabaseExternal::session_entry_split()
{
    QFETCH(QString, line);
    QFETCH(QString, erro);
    QFETCH(QString, msg);
    QFETCH(QString, sugestao);
    const ExternalRecord r = split_session_entry(line);
    QCOMPARE(r.erro, erro);
    QCOMPARE(r.msg, msg);
    QCOMPARE(r.sugestao, sugestao);
}

QTEST_GUILESS_MAIN(TestDatabaseExternal)
#include "test_database_external.moc"
