// The database editor's rows (merging, suggestions, writing back) and the add-word checks.
#include "database/database_editor_model.h"
#include "database/database_texts.h"
#include "database/error_database.h"
#include "database/external_database.h"
#include "database/word_file.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

using Entries = QVector<TlstLegendas>;

// "erro=sugestao" pairs as entries (message "M:").
Entries entries(const QStringList &pairs)
{
    // Text before the first '=' becomes the error and the rest becomes the suggestion. Every entry
    // gets the message "M:".
    Entries out;
    for (const QString &p : pairs) {
        const qsizetype eq = p.indexOf(u'=');
        out.append(TlstLegendas{p.mid(eq + 1), QStringLiteral("M:"), p.left(eq)});
    }
    return out;
}

QStringList rendered(const Entries &list)
{
    QStringList out;
    for (const auto &e : list)
        out << e.erro + u'=' + e.sugestao;
    return out;
}

QStringList record(const QString &erro, const QString &msg, const QString &sug)
{
    // Gives the lines of one external-database record for these three values.
    return external_record_lines(erro, msg, sug);
}

bool write_lines(const QString &path, const QStringList &lines, WordFileEncoding enc = WordFileEncoding::Ansi)
{
    // Writes ANSI unless asked otherwise.
    return write_word_file(path, lines, enc, nullptr);
}

QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    // An unreadable file gives empty bytes, so these checks cannot tell a missing file from an
    // empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDatabaseEditor : public QObject {
    Q_OBJECT
private slots:

    void merge_data()
    {
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<QStringList>("out");
        // Rows with the same error are joined with ", " in the order they occur in the file. The
        // rows then come out sorted by error.
        QTest::newRow("same error joined in file order")
            << QStringList{"voce=você", "ai=aí", "voce=vós"} << QStringList{"ai=aí", "voce=você, vós"};
        // The comparison is case-sensitive, so "Voce" and "voce" stay as separate rows.
        QTest::newRow("case keeps rows apart")
            << QStringList{"Voce=você", "voce=você"} << QStringList{"Voce=você", "voce=você"};
        // Errors made only of spaces are dropped wherever they occur, the first one included.
        QTest::newRow("only spaces dropped, first one too")
            << QStringList{"  =x", "b=y", " =z"} << QStringList{"b=y"};
        // Empty suggestions are skipped when joining, so no ", , " parts appear.
        QTest::newRow("an empty suggestion adds no empty part")
            << QStringList{"tb=", "tb=também", "tb="} << QStringList{"tb=também"};
        QTest::newRow("three of one error")
            << QStringList{"z=1", "a=2", "z=3", "z=4"} << QStringList{"a=2", "z=1, 3, 4"};
        // The sort is by raw code units: "E" before "e" before "é".
        QTest::newRow("code-unit order") << QStringList{"é=1", "e=2", "E=3"}
                                         << QStringList{"E=3", "e=2", "é=1"};
    }
    void merge()
    {
        QFETCH(QStringList, in);
        QFETCH(QStringList, out);
        QCOMPARE(rendered(merge_editor_entries(entries(in))), out);
    }

    void split_data()
    {
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one") << "você" << QStringList{"você"};
        QTest::newRow("joined by comma and space") << "tu, você, vós" << QStringList{"tu", "você", "vós"};
        // A comma without its blank keeps the next character.
        QTest::newRow("comma without blank") << "a,bc, d" << QStringList{"a", "bc", "d"};
        // An empty string gives one empty item, and a trailing comma gives a trailing empty item.
        QTest::newRow("empty") << "" << QStringList{""};
        QTest::newRow("comma at the end") << "a," << QStringList{"a", ""};
    }
    void split()
    {
        QFETCH(QString, joined);
        QFETCH(QStringList, items);
        QCOMPARE(split_editor_suggestions(joined), items);
    }

    void load_merges_and_save_writes_one_record()
    {
        QTemporaryDir tmp;
        ErrorDatabase db;
        db.set_program_folder(tmp.path());
        // The two "legal" records differ only in their message's final colon. "Legal" differs by
        // case.
        QVERIFY(write_lines(db.external_database_file,
                            record("legal", "Palavras brasileiras", "fixe") +
                                record("Legal", "Pode ser Br:", "porreiro") +
                                record("legal", "Palavras brasileiras:", "porreiro") +
                                record("ônibus", "x:y", "autocarro")));
        DatabaseEditorModel m;
        QVERIFY(m.load(db));
        // Loading switches the database to load all entries.
        QVERIFY(db.load_all_entries);
        // The rows are sorted and the two "legal" records are merged. The messages are normalised,
        // so "x:y" loses its inner colon and gains a final one.
        QCOMPARE(m.errors, (QStringList{"Legal", "legal", "ônibus"}));
        QCOMPARE(m.suggestions, (QStringList{"porreiro", "fixe, porreiro", "autocarro"}));
        QCOMPARE(m.messages, (QStringList{"Pode ser Br:", "Palavras brasileiras:", "xy:"}));
        // The error database keeps the merged entries.
        QCOMPARE(db.error_database.size(), 3);
        // The database itself holds the merged rows, not the raw records.
        QCOMPARE(db.error_database.at(1).sugestao, QStringLiteral("fixe, porreiro"));

        // remove_row drops the row from the errors, suggestions and messages lists together.
        m.remove_row(0);
        QCOMPARE(m.messages, (QStringList{"Palavras brasileiras:", "xy:"}));
        QCOMPARE(m.suggestions, (QStringList{"fixe, porreiro", "autocarro"}));
        QString why;
        // Saving writes one record per row, in Latin-1, with CRLF after every line including the
        // last.
        QVERIFY2(m.save(db.external_database_file, &why), qPrintable(why));
        QCOMPARE(file_bytes(db.external_database_file),
                 (record("legal", "Palavras brasileiras:", "fixe, porreiro") +
                  record("ônibus", "xy:", "autocarro"))
                         .join(QStringLiteral("\r\n"))
                         .toLatin1() +
                     "\r\n");
    }

    void empty_or_missing_file_gives_no_rows_and_saves_empty()
    {
        QTemporaryDir tmp;
        ErrorDatabase db;
        db.set_program_folder(tmp.path());
        DatabaseEditorModel m;
        QVERIFY(m.load(db));
        // A missing file loads as zero rows, and saving then creates a zero-byte file.
        QCOMPARE(m.row_count(), 0);
        QVERIFY(m.save(db.external_database_file, nullptr));
        QVERIFY(QFile::exists(db.external_database_file));
        QCOMPARE(file_bytes(db.external_database_file), QByteArray());
    }

    void unreadable_file_is_never_replaced()
    {
        QTemporaryDir tmp;
        ErrorDatabase db;
        db.set_program_folder(tmp.path());
        // A folder is placed where the file should be, so reading fails.
        QVERIFY(QDir().mkpath(db.external_database_file));
        DatabaseEditorModel m;
        QVERIFY(!m.load(db));
        QVERIFY(!m.load_error().isEmpty());
        QString why;
        // After a failed load, save refuses with a reason and leaves the folder in place.
        QVERIFY(!m.save(db.external_database_file, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(QFileInfo(db.external_database_file).isDir());
    }

    void failed_write_keeps_the_old_file()
    {
        QTemporaryDir tmp;
        ErrorDatabase db;
        db.set_program_folder(tmp.path());
        QVERIFY(write_lines(db.external_database_file, record("a", "M:", "b")));
        const QByteArray before = file_bytes(db.external_database_file);
        DatabaseEditorModel m;
        QVERIFY(m.load(db));
        m.remove_row(0);
        QString why;
        // Saving into a folder that does not exist fails and gives a reason. The database file
        // keeps its earlier bytes.
        QVERIFY(!m.save(tmp.filePath(QStringLiteral("no-such-folder/db.txt")), &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(file_bytes(db.external_database_file), before);
    }

    void encoding_is_kept_and_nothing_lost_data()
    {
        QTest::addColumn<int>("read_in");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<int>("written_in");
        QTest::newRow("ansi stays ansi") << int(WordFileEncoding::Ansi) << "você" << int(WordFileEncoding::Ansi);
        QTest::newRow("utf-8 stays utf-8") << int(WordFileEncoding::Utf8Bom) << "você" << int(WordFileEncoding::Utf8Bom);
        // "≠" cannot be held in ANSI, so the file is written as UTF-8 with a byte-order mark.
        QTest::newRow("ansi that cannot hold it becomes utf-8")
            << int(WordFileEncoding::Ansi) << "ação ≠ acção" << int(WordFileEncoding::Utf8Bom);
    }
    void encoding_is_kept_and_nothing_lost()
    {
        QFETCH(int, read_in);
        QFETCH(QString, suggestion);
        QFETCH(int, written_in);
        QTemporaryDir tmp;
        ErrorDatabase db;
        db.set_program_folder(tmp.path());
        QVERIFY(write_lines(db.external_database_file, record("acao", "M:", "ação"),
                            WordFileEncoding(read_in)));
        DatabaseEditorModel m;
        QVERIFY(m.load(db));
        // Replaces the suggestions of row 0 with a single item.
        m.set_suggestions(0, {suggestion});
        QVERIFY(m.save(db.external_database_file, nullptr));
        QStringList lines;
        WordFileEncoding enc = WordFileEncoding::Ansi;
        // read_word_file reports the encoding it found, which must match the expected one.
        QVERIFY(read_word_file(db.external_database_file, &lines, &enc, nullptr, nullptr));
        QCOMPARE(int(enc), written_in);
        QCOMPARE(lines, record("acao", "M:", suggestion));
    }

    void exports_data()
    {
        QTest::addColumn<bool>("replacement");
        QTest::newRow("the rows themselves") << false;
        QTest::newRow("a replacement takes their place") << true;
    }
    void exports()
    {
        QFETCH(bool, replacement);
        QTemporaryDir tmp;
        ErrorDatabase db;
        db.set_program_folder(tmp.path());
        QVERIFY(write_lines(db.external_database_file, record("legal", "M:", "fixe")));
        DatabaseEditorModel m;
        QVERIFY(m.load(db));
        // The non-ASCII file name checks that exporting handles such paths.
        const QString chosen = tmp.filePath(QStringLiteral("saída"));
        const QString exported = chosen + to_qstring(texts::export_extension);
        // export_rows writes the rows to the chosen name plus the export extension, byte for byte
        // the same as the database file.
        QVERIFY(m.export_rows(chosen, nullptr));
        QCOMPARE(file_bytes(exported), file_bytes(db.external_database_file));
        // A file with the replacement extension next to the export stands in for its contents.
        if (replacement) {
            QFile f(chosen + to_qstring(texts::export_replacement_extension));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("tratado\r\n");
        }
        QString why;
        // finish_export swaps the replacement in, deletes it and writes the info file.
        QVERIFY2(m.finish_export(chosen, QStringLiteral("Ana"), &why), qPrintable(why));
        const QByteArray expected = replacement ? QByteArray("tratado\r\n") : file_bytes(db.external_database_file);
        QCOMPARE(file_bytes(exported), expected);
        QVERIFY(!QFile::exists(chosen + to_qstring(texts::export_replacement_extension)));
        QStringList info;
        QVERIFY(read_word_file(chosen + to_qstring(texts::export_info_extension), &info, nullptr, nullptr, nullptr));
        QCOMPARE(info.size(), 3);
        QCOMPARE(info.at(1), to_qstring(texts::export_info_name_label) + QStringLiteral("Ana"));
        QCOMPARE(info.at(2), to_qstring(texts::export_info_crc_label) +
                                 QStringLiteral("%1").arg(crc32_of_bytes(expected), 8, 16, QLatin1Char('0')).toUpper());
    }

    void word_check_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("good");
        // Letters, inner spaces, hyphens and apostrophes pass. Stops, commas, question marks,
        // quotes, brackets, markup and blanks at either end fail.
        QTest::newRow("word") << "você" << true;
        QTest::newRow("inner spaces") << "de repente" << true;
        QTest::newRow("hyphen and apostrophe") << "d'água-viva" << true;
        QTest::newRow("full stop") << "sr." << false;
        QTest::newRow("comma") << "ai, ai" << false;
        QTest::newRow("question mark") << "né?" << false;
        QTest::newRow("quote") << "\"legal\"" << false;
        QTest::newRow("bracket") << "(legal)" << false;
        QTest::newRow("markup") << "<i>legal" << false;
        QTest::newRow("leading blank") << " legal" << false;
        QTest::newRow("trailing blank") << "legal " << false;
    }
    void word_check()
    {
        QFETCH(QString, word);
        QFETCH(bool, good);
        QCOMPARE(palavra_boa(word), good);
    }

    void add_word_checks_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<int>("check");
        // A missing message is reported first, even when the word is also empty.
        QTest::newRow("no message comes first") << false << "" << "" << int(AddWordCheck::NoMessage);
        QTest::newRow("no message with a word") << false << "legal" << "fixe" << int(AddWordCheck::NoMessage);
        QTest::newRow("empty word") << true << "" << "fixe" << int(AddWordCheck::EmptyWord);
        // "fixe" is stored as the suggestion of "legal", so offering it as a word, with or without
        // a suggestion, is a duplicate.
        QTest::newRow("stored the other way") << true << "fixe" << "legal" << int(AddWordCheck::Duplicate);
        QTest::newRow("already a suggestion, none given") << true << "fixe" << "" << int(AddWordCheck::Duplicate);
        // The same entry again is not what this test looks for.
        QTest::newRow("same entry again") << true << "legal" << "fixe" << int(AddWordCheck::Ok);
        // Any character the word check rejects gives BadWord.
        QTest::newRow("bad word") << true << "legal." << "fixe" << int(AddWordCheck::BadWord);
        QTest::newRow("good") << true << "bacana" << "" << int(AddWordCheck::Ok);
    }
    void add_word_checks()
    {
        QFETCH(bool, chosen);
        QFETCH(QString, word);
        QFETCH(QString, suggestion);
        QFETCH(int, check);
        ErrorDatabase db;
        // Every case runs against a database that holds the single pair legal → fixe.
        db.load_all_entries = true;
        db.adicionar_na_db(QStringLiteral("legal"), QStringLiteral("Palavras brasileiras:"), QStringLiteral("fixe"));
        QCOMPARE(int(check_add_word(db, chosen, word, suggestion)), check);
    }

    void refusal_messages()
    {
        QCOMPARE(add_word_check_message(AddWordCheck::NoMessage), QStringLiteral("Seleccione mensagem"));
        QCOMPARE(add_word_check_message(AddWordCheck::EmptyWord), QStringLiteral("Tem de escrever palavra."));
        QCOMPARE(add_word_check_message(AddWordCheck::Duplicate),
                 QStringLiteral("A palavra já se encontra na base de dados."));
        QCOMPARE(add_word_check_message(AddWordCheck::BadWord), QStringLiteral("Palavra com erro."));
        // Lowercasing here covers accented capitals too, unlike the A-to-Z folding of the context
        // check.
        QCOMPARE(add_word_lowercase(QStringLiteral("ÔNIBUS Çá")), QStringLiteral("ônibus çá"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseEditor)
#include "test_database_editor.moc"
