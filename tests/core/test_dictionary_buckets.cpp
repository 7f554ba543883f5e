// The dictionaries in memory: the case-blind sorted lists the user's word files are read into,
// the shipped images and their damaged parts, the buckets of the shipped and the user's
// folders, the Brazilian kind only with "br", the database words that join the plain buckets,
// files that cannot be read, the count text, and adding words to the user's files.
#include "analysis/dictionary_check.h"
#include "dictionary_fixtures.h"
#include "database/builtin_lists.h"
#include "database/dictionaries.h"
#include "database/dictionary_image.h"
#include "database/dictionary_additions.h"
#include "database/dictionary_texts.h"
#include "database/multiword_exceptions.h"
#include "subtitles/loaded_subtitle.h"
#include "foundation/text_routines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <QtTest>

using namespace corvelo;

using fixtures::read_file;
using fixtures::write_file;

namespace {

struct Folders {
    QTemporaryDir dir;
    DictionaryFolders f;
    QMap<QString, QStringList> shipped_words;
    Folders()
    {
        f.shipped = dir.filePath(QStringLiteral("dicionarios/"));
        f.user = dir.filePath(QStringLiteral("utilizador/"));
        QDir().mkpath(f.shipped);
    }
    // The words of a key in the shipped images (written again with every key).
    void shipped(const QString &key, const QStringList &words)
    {
        shipped_words[key] = words;
        fixtures::write_shipped_dictionaries(f.shipped, shipped_words);
    }
    void user(const QString &key, const QByteArray &lines) { write_file(f.user + key + ".pal", lines); }
    QString image(DictionaryKind kind) const { return f.shipped + dictionary_image_file_name(kind); }
};

// The failures' paths of a load.
QStringList failed_paths(const DictionaryLoadResult &r)
{
    QStringList paths;
    for (const DictionaryFileFailure &f : r.failures)
        paths << f.path;
    return paths;
}

bool holds(const DictionaryBuckets &b, const QString &key, const QString &word)
{
    return b.bucket_holds(b.bucket_number(key), folded_word_key(word));
}

} // namespace

class TestDictionaryBuckets : public QObject {
    Q_OBJECT

private slots:
    void sorted_list_ignores_case_and_repeats_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("size");
        QTest::newRow("generated: UTF-8 mark, sorted") << QByteArray("\xEF\xBB\xBF" "casa\ncasaco\nc\xC3\xA1lice\n") << 3;
        QTest::newRow("unsorted, CR LF, repeats in two cases")
            << QByteArray("\xEF\xBB\xBF" "casaco\r\nCASA\r\nc\xC3\xA1lice\r\ncasa\r\n\r\n") << 3;
        QTest::newRow("ANSI without a mark") << QByteArray("casaco\ncasa\nc\xE1lice") << 3;
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE" "c\0a\0s\0a\0\n\0", 12) << 1;
        QTest::newRow("blanks around a word, empty lines") << QByteArray("  casa \n\n\ncasa\t\n") << 1;
    }
    void sorted_list_ignores_case_and_repeats()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, size);
        const SortedWordList list = SortedWordList::from_file_bytes(bytes);
        QCOMPARE(list.size(), size);
        QVERIFY(list.contains_word(QStringLiteral("CASA")));
        QVERIFY(list.contains_word(QStringLiteral("Casa")));
        QVERIFY(!list.contains_word(QStringLiteral("cas")));
        if (size == 3) {
            QVERIFY(list.contains_word(QStringLiteral("CÁLICE")));
            QVERIFY(!list.contains_word(QStringLiteral("calice"))); // the accent counts
        }
    }

    void compare_orders_by_small_letters()
    {
        QVERIFY(compare_ignoring_case("abc", "ABD") < 0);
        QCOMPARE(compare_ignoring_case("\xC3\x81gua", "\xC3\xA1GUA"), 0);
        QVERIFY(compare_ignoring_case("ab", "abc") < 0);
        // Bytes that are no UTF-8 have an order too, and never crash the look-up.
        QVERIFY(compare_ignoring_case("\xFF\xC3", "\xC3") != 0);
        const SortedWordList bad = SortedWordList::from_file_bytes(QByteArray("\xEF\xBB\xBF" "\xFF\n\xC3\nok\n"));
        QVERIFY(bad.contains_word(QStringLiteral("OK")));
    }

    // A UTF-8 word file with broken lines (lone bytes of "Á" and "þ"): bytes that are no UTF-8
    // must not leave the lines without one order, or the search passes a valid word by.
    void a_broken_line_hides_no_word()
    {
        const SortedWordList list = SortedWordList::from_file_bytes(
            QByteArray("\xEF\xBB\xBF" "z\xFE\r\n" "\xC3\x81gua\r\n" "casa\r\n" "\xA1\r\n" "\xC3\r\n"));
        for (const char *word : {"água", "ÁGUA", "Casa"})
            QVERIFY2(list.contains_word(QString::fromUtf8(word)), word);
        QVERIFY(!list.contains_word(QStringLiteral("gua")));
    }

    void buckets_read_shipped_and_user_files_together()
    {
        Folders t;
        t.shipped(QStringLiteral("c-04"), {"casa", "coco"});
        t.user(QStringLiteral("c-04"), "cama\r\nCASA\r\n"); // casa again, in capitals
        t.shipped(QStringLiteral("nome_L-06"), {"Lisboa"});
        t.shipped(QStringLiteral("ext_c-04"), {"cuca"});
        DictionaryBuckets b;
        DictionaryLoadInput in;
        in.folders = t.f;
        const DictionaryLoadResult r = load_dictionary_buckets(b, in);
        QVERIFY(r.complete());
        QCOMPARE(b.total(), 5); // casa, coco, cama, Lisboa, cuca: casa once
        QVERIFY(holds(b, "c-04", "cama"));
        QVERIFY(holds(b, "c-04", "Casa"));
        QVERIFY(holds(b, "nome_L-06", "LISBOA"));
        QVERIFY(holds(b, "ext_c-04", "cuca"));
        QCOMPARE(dictionary_count_text(b.total()), QStringLiteral("Palavras nos dicionários: 5"));
        // Keys for every kind, alphabet character and length 1 to 30.
        const int alphabet = int(dictionary_alphabet().size());
        QCOMPARE(b.bucket_count(), 2 * alphabet * 30);
        QCOMPARE(b.bucket_number(QStringLiteral("'-01")), 0);
        QVERIFY(b.bucket_number(QStringLiteral("a-31")) < 0);
        QVERIFY(b.bucket_number(QStringLiteral("nome_a-04")) < 0); // small letters: plain keys only
        QVERIFY(b.bucket_number(QStringLiteral("A-04")) < 0);      // capitals: name keys only
        QVERIFY(b.bucket_number(QStringLiteral("nome_ô-06")) >= 0);
    }

    void brazilian_kind_only_with_br()
    {
        Folders t;
        t.shipped(QStringLiteral("br_o-06"), {"onibus"});
        DictionaryBuckets b;
        DictionaryLoadInput in;
        in.folders = t.f;
        load_dictionary_buckets(b, in);
        QVERIFY(b.bucket_number(QStringLiteral("br_o-06")) < 0);
        QVERIFY(!word_in_dictionaries(b, QStringLiteral("onibus")));
        QCOMPARE(b.total(), 0);
        QCOMPARE(dictionary_count_text(0), QStringLiteral("Palavras nos dicionários: 0"));
        in.brazilian = true;
        load_dictionary_buckets(b, in);
        QVERIFY(b.bucket_number(QStringLiteral("br_o-06")) >= 0);
        QVERIFY(word_in_dictionaries(b, QStringLiteral("Onibus")));
        QCOMPARE(b.total(), 1);
    }

    // A word of the built-in lists that occurs in the subtitle joins every plain bucket of its
    // length; one that does not occur joins none; the advanced-mode words only in advanced
    // mode.
    void database_words_join_the_plain_buckets()
    {
        Folders t;
        t.shipped(QString::fromUtf8(texts::database_section_key), {"acção", "facto", "de facto"});
        t.shipped(QString::fromUtf8(texts::database_advanced_section_key), {"teste"});
        DictionaryBuckets b;
        DictionaryLoadInput in;
        in.folders = t.f;
        in.subtitle_word_index = QStringLiteral("  a acção  teste acção ");
        load_dictionary_buckets(b, in);
        for (const char *key : {"a-05", "z-05", "'-05", "t-05"})
            QVERIFY2(holds(b, QString::fromLatin1(key), QStringLiteral("ACÇÃO")), key);
        QVERIFY(!holds(b, "nome_A-05", "acção"));
        QVERIFY(!holds(b, "ext_a-05", "acção"));
        QVERIFY(!holds(b, "f-05", "facto"));
        QVERIFY(holds(b, "x-05", "teste"));
        QVERIFY(word_in_dictionaries(b, QStringLiteral("Acção")));
        QCOMPARE(b.total(), 2);
        in.advanced = false;
        load_dictionary_buckets(b, in);
        QVERIFY(!word_in_dictionaries(b, QStringLiteral("teste")));
        QCOMPARE(b.total(), 1);
    }

    // The build packs those words from the lists: error texts and each suggestion.
    void database_sections_hold_the_lists_words()
    {
        const QList<DictionaryImageSection> plain = dictionary_database_sections(BuiltinLists::instance(), DictionaryKind::Plain);
        QCOMPARE(plain.size(), 2);
        QVERIFY(plain[0].words.size() > 1000);
        QVERIFY(plain[0].words.contains(QStringLiteral("à")));
        for (const QString &w : plain[0].words)
            QVERIFY2(!w.contains(u',') && w == w.trimmed(), qPrintable(w));
        const QList<DictionaryImageSection> extended = dictionary_database_sections(BuiltinLists::instance(), DictionaryKind::Extended);
        QVERIFY(extended[0].words.isEmpty() && extended[1].words.isEmpty());
    }

    // Files that cannot be read are left out, each named, and every other file is read:
    // a user's file over the size cap, a damaged part of the plain image, an extended image
    // cut short.
    void unreadable_files_are_left_out()
    {
        Folders t;
        t.shipped(QStringLiteral("b-03"), {"bom"});
        t.shipped(QStringLiteral("d-03"), {"dia"});
        t.shipped(QStringLiteral("c-04"), {"casa"});
        t.shipped(QStringLiteral("ext_z-04"), {"zuca"});
        t.user(QStringLiteral("g-04"), "gato\r\n");
        // Larger than any word file can be (whoever runs the test).
        const QString large = t.f.user + QStringLiteral("c-05.pal");
        {
            QFile f(large);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(65 * 1024 * 1024));
        }
        // One byte of the section of "c-04" changed; the extended image loses its end.
        QByteArray plain = read_file(t.image(DictionaryKind::Plain));
        const qsizetype at = plain.lastIndexOf("casa");
        QVERIFY(at > 0);
        plain[at] = 'k';
        write_file(t.image(DictionaryKind::Plain), plain);
        write_file(t.image(DictionaryKind::Extended), read_file(t.image(DictionaryKind::Extended)).left(20));

        DictionaryBuckets b;
        DictionaryLoadInput in;
        in.folders = t.f;
        const DictionaryLoadResult r = load_dictionary_buckets(b, in);
        QCOMPARE(failed_paths(r), (QStringList{t.image(DictionaryKind::Plain), t.image(DictionaryKind::Extended), large}));
        for (const DictionaryFileFailure &f : r.failures)
            QVERIFY2(f.reason.contains(f.path), qPrintable(f.reason));
        QVERIFY(r.failures[0].reason.contains(QStringLiteral("c-04")));
        const QString message = dictionary_load_message(r);
        QVERIFY(message.startsWith(QString::fromUtf16(texts::dictionary_load_error_text)));
        QCOMPARE(message.count(u'\n'), 1 + 3);
        for (const char *w : {"Bom", "dia", "gato"})
            QVERIFY2(word_in_dictionaries(b, QString::fromUtf8(w)), w);
        for (const char *w : {"casa", "kasa", "zuca"})
            QVERIFY2(!word_in_dictionaries(b, QString::fromUtf8(w)), w);
        QCOMPARE(b.total(), 3);
    }

    // Special files in place of a word file, an image or a pair file: the load ends at once,
    // names each, and reads the others.
    void special_files_are_never_read()
    {
        Folders t;
        t.shipped(QStringLiteral("b-03"), {"bom"});
        t.user(QStringLiteral("d-03"), "dia\r\n");
        const QString fifo = t.f.user + QStringLiteral("c-04.pal");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString zero = t.image(DictionaryKind::Extended);
        QFile::remove(zero);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
        const QString pairs = word_pair_file(t.f.user, 3);
        QCOMPARE(::mkfifo(QFile::encodeName(pairs).constData(), 0600), 0);
        const QString triples = word_triple_file(t.f.user, 3);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), triples));

        DictionaryRun run;
        LoadedSubtitle none;
        const DictionaryLoadResult r = load_dictionary_run(run, none, t.f, false, true, t.f.user);
        QCOMPARE(failed_paths(r), (QStringList{zero, fifo, QString(), QString()}));
        QVERIFY(r.failures[2].reason.contains(pairs));
        QVERIFY(r.failures[3].reason.contains(triples));
        QVERIFY(word_in_dictionaries(run.buckets, QStringLiteral("bom")));
        QVERIFY(word_in_dictionaries(run.buckets, QStringLiteral("dia")));
    }

    // ---- The images ------------------------------------------------------------------------

    void image_holds_its_words_and_no_others()
    {
        // More than one block, shared starts longer than fifteen bytes, accents and capitals.
        QStringList words;
        for (int i = 0; i < 100; ++i)
            words << QStringLiteral("inconstitucionalidade%1").arg(i, 3, 10, QLatin1Char('0'));
        words << QStringLiteral("ÁGUA") << QStringLiteral("água") << QStringLiteral("Ângela") << QStringLiteral("a");
        const QByteArray bytes = build_dictionary_image({{QStringLiteral("x-01"), words},
                                                         {QStringLiteral("vazia"), {}},
                                                         {QStringLiteral("y-01"), {QStringLiteral("y")}}});
        DictionaryImage image;
        QString error;
        QVERIFY(image.open(bytes, &error));
        QCOMPARE(image.section_count(), 2); // the empty section is left out
        QCOMPARE(image.key(0), QStringLiteral("x-01"));
        DictionarySection s;
        QVERIFY(image.section(0, &s));
        QCOMPARE(s.size(), 103); // "água" once
        for (const QString &w : words)
            QVERIFY2(s.contains(folded_word_key(w)), qPrintable(w));
        for (const char *w : {"inconstitucionalidade", "inconstitucionalidade1000", "agua", "", "b", "\xFF"})
            QVERIFY2(!s.contains(folded_word_key(QString::fromUtf8(w))), w);
        QVERIFY(image.section(1, &s));
        QVERIFY(s.contains("y"));
    }

    // Damaged bytes give a refused image or a refused section, never a read outside them.
    void damaged_images_data()
    {
        QTest::addColumn<int>("cut");   // bytes kept (-1: all)
        QTest::addColumn<int>("flip");  // byte changed (-1: none)
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("first_whole");
        QTest::newRow("whole") << -1 << -1 << true << true;
        QTest::newRow("empty") << 0 << -1 << false << false;
        QTest::newRow("header only") << 24 << -1 << false << false;
        QTest::newRow("magic") << -1 << 0 << false << false;
        QTest::newRow("directory") << -1 << 30 << false << false;
        QTest::newRow("first section") << -1 << 100 << true << false;
        QTest::newRow("last section cut") << 110 << -1 << true << true;
    }
    void damaged_images()
    {
        QFETCH(int, cut);
        QFETCH(int, flip);
        QFETCH(bool, opens);
        QFETCH(bool, first_whole);
        QByteArray bytes = build_dictionary_image({{QStringLiteral("a-04"), {"alfa", "asas", "azul"}},
                                                   {QStringLiteral("b-04"), {"bico", "bola"}}});
        // The header, two directory entries, then each section: its block count and block place,
        // the first word whole, the others as one byte and the three bytes after "a" or "b".
        QCOMPARE(bytes.size(), 24 + 2 * 32 + (8 + 5 + 4 + 4) + (8 + 5 + 4));
        if (flip >= 0)
            bytes[flip] = char(bytes[flip] ^ 0x5A);
        if (cut >= 0)
            bytes.truncate(cut);
        DictionaryImage image;
        QString error;
        QCOMPARE(image.open(bytes, &error), opens);
        QCOMPARE(error.isEmpty(), opens);
        DictionarySection s;
        QCOMPARE(image.section(0, &s), first_whole);
        QCOMPARE(s.contains("asas"), first_whole);
        if (opens)
            QCOMPARE(image.section(1, &s), cut < 0);
        QVERIFY(!image.section(7, &s));

        // Read from the file a section at a time: the same sections, each viewing its bytes
        // wherever they are moved.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("imagem.img"));
        write_file(path, bytes);
        DictionaryImageFile file(path);
        QByteArray held;
        DictionarySection fs;
        QCOMPARE(file.section(QStringLiteral("a-04"), &held, &fs), first_whole);
        const QByteArray moved = std::move(held);
        QCOMPARE(fs.contains("asas"), first_whole);
        QVERIFY(!fs.contains("bola"));
        QCOMPARE(file.words(QStringLiteral("a-04")).size(), first_whole ? 3 : 0);
        QVERIFY(!file.section(QStringLiteral("c-04"), &held, &fs));
        QVERIFY(fs.empty() && held.isEmpty());
    }

    void look_up_takes_the_accentless_first_letter()
    {
        Folders t;
        t.shipped(QStringLiteral("a-04"), {"água"});
        t.shipped(QStringLiteral("nome_A-06"), {"Ângela"});
        DictionaryBuckets b;
        DictionaryLoadInput in;
        in.folders = t.f;
        load_dictionary_buckets(b, in);
        QVERIFY(word_in_dictionaries(b, QStringLiteral("água")));
        QVERIFY(word_in_dictionaries(b, QStringLiteral("ÁGUA")));
        QVERIFY(word_in_dictionaries(b, QStringLiteral("Ângela")));
        QVERIFY(word_in_dictionaries(b, QStringLiteral("ângela"))); // small initial: name keys after
        // Outside the alphabet, too long, empty: no bucket, no crash.
        for (const QString &w : {QStringLiteral("ßgua"), QStringLiteral("9gua"), QString(31, u'a'),
                                 QString(), QStringLiteral("\U0001F600")})
            QVERIFY(!word_in_dictionaries(b, w));
    }

    void group_characters_from_right_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("seven") << "1234567" << "1 234 567";
        QTest::newRow("three") << "123" << "123";
        QTest::newRow("four") << "1234" << "1 234";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("empty") << "" << "";
    }
    void group_characters_from_right()
    {
        QFETCH(QString, text);
        QFETCH(QString, grouped);
        QCOMPARE(corvelo::group_characters_from_right(text, 3), grouped);
    }

    // ---- Adding words ---------------------------------------------------------------------

    void added_word_goes_to_the_users_file_once()
    {
        Folders t;
        t.shipped(QStringLiteral("c-04"), {"casa"});
        DictionaryAddResult r = add_word_to_dictionary_file(QStringLiteral("cama"), DictionaryKind::Plain, false, t.f);
        QCOMPARE(r.outcome, DictionaryAddition::Added);
        QCOMPARE(r.path, t.f.user + QStringLiteral("c-04.pal"));
        QCOMPARE(read_file(r.path), QByteArray("\xEF\xBB\xBF" "cama\r\n"));
        r = add_word_to_dictionary_file(QStringLiteral("cama"), DictionaryKind::Plain, false, t.f);
        QCOMPARE(r.outcome, DictionaryAddition::AlreadyListed);
        r = add_word_to_dictionary_file(QStringLiteral("casa"), DictionaryKind::Plain, false, t.f);
        QCOMPARE(r.outcome, DictionaryAddition::AlreadyListed); // in the shipped file
        QVERIFY(!QFile::exists(t.f.shipped + QStringLiteral("c-04.pal")));
        // A word with an accented initial is filed under the letter without it.
        r = add_word_to_dictionary_file(QStringLiteral("ávido"), DictionaryKind::Extended, false, t.f);
        QCOMPARE(r.key, QStringLiteral("ext_a-05"));
        r = add_word_to_dictionary_file(QStringLiteral("Évora"), DictionaryKind::Brazilian, true, t.f);
        QCOMPARE(r.key, QStringLiteral("nome_br_E-05"));
        QCOMPARE(r.outcome, DictionaryAddition::Added);
        // The next load reads them.
        DictionaryBuckets b;
        DictionaryLoadInput in;
        in.folders = t.f;
        in.brazilian = true;
        load_dictionary_buckets(b, in);
        for (const char *w : {"cama", "casa", "ávido", "évora"})
            QVERIFY2(word_in_dictionaries(b, QString::fromUtf8(w)), w);
    }

    // Words that no load would read are refused, and no file is written for them.
    void words_no_load_reads_are_refused_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("name");
        QTest::addColumn<int>("outcome");
        QTest::newRow("31 letters") << QString(31, u'a') << false << int(DictionaryAddition::TooLong);
        QTest::newRow("name with a small initial") << "lisboa" << true << int(DictionaryAddition::SmallInitialForName);
        QTest::newRow("name after an apostrophe") << "'tis" << true << int(DictionaryAddition::SmallInitialForName);
        QTest::newRow("plain word starting with ô") << "ônibus" << false << int(DictionaryAddition::NoBucket);
        QTest::newRow("digit") << "3d" << false << int(DictionaryAddition::NoBucket);
        QTest::newRow("a space") << "de facto" << false << int(DictionaryAddition::InvalidCharacters);
        QTest::newRow("a line break") << "a\nb" << false << int(DictionaryAddition::InvalidCharacters);
    }
    void words_no_load_reads_are_refused()
    {
        QFETCH(QString, word);
        QFETCH(bool, name);
        QFETCH(int, outcome);
        Folders t;
        const DictionaryAddResult r = add_word_to_dictionary_file(word, DictionaryKind::Plain, name, t.f);
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY(!dictionary_addition_message(r, word).isEmpty());
        QVERIFY(!QFileInfo::exists(t.f.user));
    }

    // A failed write is told and leaves the files as they were.
    void failed_write_keeps_the_file()
    {
        Folders t;
        t.user(QStringLiteral("c-04"), "casa\r\n");
        // The file of the key is a folder: it can be neither read nor replaced.
        QVERIFY(QDir().mkpath(t.f.user + QStringLiteral("c-05.pal")));
        DictionaryAddResult r = add_word_to_dictionary_file(QStringLiteral("carro"), DictionaryKind::Plain, false, t.f);
        QCOMPARE(r.outcome, DictionaryAddition::WriteFailed);
        QVERIFY(!dictionary_addition_message(r, QStringLiteral("carro")).isEmpty());
        // The user's folder cannot be made (a file stands in its place).
        DictionaryFolders blocked = t.f;
        blocked.user = t.dir.filePath(QStringLiteral("ficheiro/"));
        write_file(t.dir.filePath(QStringLiteral("ficheiro")), "x");
        r = add_word_to_dictionary_file(QStringLiteral("cama"), DictionaryKind::Plain, false, blocked);
        QCOMPARE(r.outcome, DictionaryAddition::WriteFailed);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(read_file(t.f.user + QStringLiteral("c-04.pal")), QByteArray("casa\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestDictionaryBuckets)
#include "test_dictionary_buckets.moc"
