// Text, list and conversion routines.
#include "foundation/foundation_errors.h"
#include "foundation/text_routines.h"

#include <QLocale>
#include <QtTest>

using namespace corvelo;

// Data-driven Qt tests for the text helpers; each _data slot's rows feed the slot of the same name
// without _data.
class TestFoundationText : public QObject {
    Q_OBJECT
private slots:
    // replace_all_ignore_case matches case-insensitively, one character at a time, scanning left
    // to right.
    void replace_ignoring_case_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("old_text");
        QTest::addColumn<QString>("new_text");
        QTest::addColumn<QString>("expected");
        // Accented capitals match their small forms, so "ção" matches "ÇÃO".
        QTest::newRow("accented capitals") << u"Ação ACÇÃO"_qs << u"ção"_qs << u"X"_qs << u"AX ACX"_qs;
        // After each replacement, the search resumes past the matched text, so "aaaa" with
        // "aa"→"a" gives "aa", not "a".
        QTest::newRow("no rescan") << u"aaaa"_qs << u"aa"_qs << u"a"_qs << u"aa"_qs;
        QTest::newRow("delete") << u"Olá, olá"_qs << u"OLÁ"_qs << QString() << u", "_qs;
        QTest::newRow("empty old") << u"abc"_qs << QString() << u"x"_qs << u"abc"_qs;
        QTest::newRow("empty text") << QString() << u"a"_qs << u"x"_qs << QString();
        // Inserted text is never searched again, so replacing "a" with "aa" does not loop.
        QTest::newRow("inserted text not searched") << u"ab"_qs << u"a"_qs << u"aa"_qs << u"aab"_qs;
        // Upper-casing is per character: "ß" does not grow into "SS" and shift the places.
        QTest::newRow("sharp s keeps places") << u"ßa ßa"_qs << u"A"_qs << u"e"_qs << u"ße ße"_qs;
        QTest::newRow("no match") << u"casa"_qs << u"x"_qs << u"y"_qs << u"casa"_qs;
        // Letters outside A-Z whose capital is a plain letter match that letter.
        QTest::newRow("dotless i") << u"<ı>"_qs << u"<i>"_qs << u"X"_qs << u"X"_qs;
        QTest::newRow("long s") << u"ſim"_qs << u"SIM"_qs << u"não"_qs << u"não"_qs;
        // Only the matched "J" is replaced, and the "Á" after it keeps its case.
        QTest::newRow("plain pattern, accented text") << u"Até já, ATÉ JÁ"_qs << u"j"_qs << u"g"_qs << u"Até gá, ATÉ gÁ"_qs;
    }
    void replace_ignoring_case()
    {
        QFETCH(QString, text);
        QFETCH(QString, old_text);
        QFETCH(QString, new_text);
        QFETCH(QString, expected);
        QCOMPARE(replace_all_ignore_case(text, old_text, new_text), expected);
    }

    void replace_exact()
    {
        // replace_all is case-sensitive, and like the ignore-case version it does not rescan.
        QCOMPARE(replace_all(u"aAa"_qs, u"a"_qs, u"b"_qs), u"bAb"_qs);
        QCOMPARE(replace_all(u"aaaa"_qs, u"aa"_qs, u"a"_qs), u"aa"_qs);
    }

    // lowercase_with_accents lowers plain letters and a fixed set of 22 accented capitals; Û, Î,
    // Å, Æ, Ø and Ÿ stay as they are. strip_accents maps accented letters to plain ones but leaves
    // ô, Ô, ñ, Ñ, î and Î untouched.
    void accent_folds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lowered");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("left-out capitals") << u"ÛNICO ÂNIMO"_qs << u"Ûnico ânimo"_qs << u"UNICO ANIMO"_qs;
        QTest::newRow("circumflex o kept") << u"Pôr Ó"_qs << u"pôr ó"_qs << u"Pôr O"_qs;
        QTest::newRow("all 22 capitals") << u"ÁÀÃÄÂÊÉÈËÍÌÏÓÒÖÕÔÚÙÜÑÇ"_qs << u"áàãäâêéèëíìïóòöõôúùüñç"_qs
                                        << u"AAAAAEEEEIIIOOOOÔUUUÑC"_qs;
        QTest::newRow("other capitals stay") << u"ÎÅÆØŸ"_qs << u"ÎÅÆØŸ"_qs << u"ÎAÆØŸ"_qs;
        QTest::newRow("small letters") << u"åâîôûñç"_qs << u"åâîôûñç"_qs << u"aaîôuñc"_qs;
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void accent_folds()
    {
        QFETCH(QString, text);
        QFETCH(QString, lowered);
        QFETCH(QString, stripped);
        QCOMPARE(lowercase_with_accents(text), lowered);
        QCOMPARE(strip_accents(text), stripped);
    }

    // Six predicates on one string. is_letter takes only a fixed set of small letters: "a" and
    // "mno" pass, while "q", capitals and accented letters fail. is_all_uppercase is true whenever
    // no counted small letter appears, so ":", "é", "-1" and the empty string pass. is_all_digits
    // and is_number are true for empty text, and is_number also accepts "." and "1.000,5" but not
    // "-1".
    void character_tests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("letter");
        QTest::addColumn<bool>("letter_or_colon");
        QTest::addColumn<bool>("digit");
        QTest::addColumn<bool>("all_digits");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("all_uppercase");
        QTest::newRow("a") << u"a"_qs << true << true << false << false << false << false;
        QTest::newRow("A") << u"A"_qs << true << true << false << false << false << true;
        QTest::newRow("q has no place") << u"q"_qs << false << false << false << false << false << false;
        QTest::newRow("Q") << u"Q"_qs << false << false << false << false << false << true;
        QTest::newRow("colon") << u":"_qs << false << true << false << false << false << true;
        QTest::newRow("accented") << u"é"_qs << false << false << false << false << false << true;
        QTest::newRow("run of letters") << u"mno"_qs << true << true << false << false << false << false;
        QTest::newRow("7") << u"7"_qs << false << false << true << true << true << true;
        QTest::newRow("ascending run") << u"789"_qs << false << false << true << true << true << true;
        QTest::newRow("10") << u"10"_qs << false << false << false << true << true << true;
        QTest::newRow("21") << u"21"_qs << false << false << false << true << true << true;
        QTest::newRow("empty") << QString() << false << false << false << true << true << true;
        QTest::newRow("dot") << u"."_qs << false << false << false << false << true << true;
        QTest::newRow("number") << u"1.000,5"_qs << false << false << false << false << true << true;
        QTest::newRow("ÁGUA") << u"ÁGUA"_qs << false << false << false << false << false << true;
        QTest::newRow("água") << u"água"_qs << false << false << false << false << false << false;
        QTest::newRow("minus") << u"-1"_qs << false << false << false << false << false << true;
    }
    void character_tests()
    {
        QFETCH(QString, text);
        QFETCH(bool, letter);
        QFETCH(bool, letter_or_colon);
        QFETCH(bool, digit);
        QFETCH(bool, all_digits);
        QFETCH(bool, number);
        QFETCH(bool, all_uppercase);
        QCOMPARE(is_letter(text), letter);
        QCOMPARE(is_letter_or_colon(text), letter_or_colon);
        QCOMPARE(is_digit(text), digit);
        QCOMPARE(is_all_digits(text), all_digits);
        QCOMPARE(is_number(text), number);
        QCOMPARE(is_all_uppercase(text), all_uppercase);
    }

    void letter_counts()
    {
        QCOMPARE(count_lowercase_letters(u"Ação já: ôÔíÍ"_qs), 5); // ç o j á ô; "ã" and "í" are not in the set
        // Gives 4 although the text holds five capitals, so one of them is outside the counted
        // set.
        QCOMPARE(count_uppercase_letters(u"ÁGUA Boa"_qs), 4);
    }

    // word_at_position fills the list with the word and its 1-based start as text. Position 0, a
    // position past the end or empty text gives an empty word and "0". Space, comma, period and
    // bar separate words, while tabs and inner hyphens do not. A position on a separator takes the
    // word to its right, and only one leading dash is dropped.
    void word_at_position_cases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("start");
        QTest::newRow("after a dash") << u"Ele disse -olá."_qs << 13 << u"olá"_qs << u"12"_qs;
        QTest::newRow("on the dash") << u"Ele disse -olá."_qs << 11 << u"olá"_qs << u"12"_qs;
        QTest::newRow("on a space") << u"a b"_qs << 2 << u"b"_qs << u"3"_qs;
        QTest::newRow("hyphenated word") << u"vou-me embora"_qs << 5 << u"vou-me"_qs << u"1"_qs;
        QTest::newRow("left of comma") << u"ele,disse"_qs << 2 << u"ele"_qs << u"1"_qs;
        QTest::newRow("right of comma") << u"ele,disse"_qs << 6 << u"disse"_qs << u"5"_qs;
        QTest::newRow("on the comma") << u"ele,disse"_qs << 4 << u"disse"_qs << u"5"_qs;
        // Position 4 is the period and a space follows it, so the word to the right is empty while
        // its start is still given as 5.
        QTest::newRow("two separators") << u"sim. Não"_qs << 4 << QString() << u"5"_qs;
        QTest::newRow("tab joins") << u"a\tb c"_qs << 1 << u"a\tb"_qs << u"1"_qs;
        QTest::newRow("line bar") << u"um|dois"_qs << 5 << u"dois"_qs << u"4"_qs;
        QTest::newRow("last character") << u"Olá"_qs << 3 << u"Olá"_qs << u"1"_qs;
        QTest::newRow("only one dash dropped") << u"--x"_qs << 3 << u"-x"_qs << u"2"_qs;
        QTest::newRow("beyond the end") << u"abc"_qs << 4 << QString() << u"0"_qs;
        QTest::newRow("zero") << u"abc"_qs << 0 << QString() << u"0"_qs;
        QTest::newRow("empty text") << QString() << 1 << QString() << u"0"_qs;
    }
    void word_at_position_cases()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, word);
        QFETCH(QString, start);
        // The list starts with a stale item to check that the call replaces its contents rather
        // than appending.
        QStringList out{u"stale"_qs};
        word_at_position(text, position, out);
        QCOMPARE(out, (QStringList{word, start}));
    }

    // last_pos gives the 1-based position of the last match, or 0. Matches are found left to right
    // without overlap, so "aa" in "aaa" gives 1, not 2.
    void positions()
    {
        QCOMPARE(last_pos(u"|"_qs, u"a|b|c"_qs), 4);
        QCOMPARE(last_pos(u"aa"_qs, u"aaa"_qs), 1);
        QCOMPARE(last_pos(QString(), u"aaa"_qs), 0);
        QCOMPARE(last_pos(u"x"_qs, u"aaa"_qs), 0);
        // pos_from_with_pump searches from a 1-based start: "a" in "banana" from 3 is found at 4.
        // A start below 1 or past the length, or an empty needle, gives 0.
        QCOMPARE(pos_from_with_pump(u"a"_qs, u"banana"_qs, 3), 4);
        QCOMPARE(pos_from_with_pump(u"a"_qs, u"banana"_qs, 2), 2);
        QCOMPARE(pos_from_with_pump(u"a"_qs, u"banana"_qs, 0), 0);
        QCOMPARE(pos_from_with_pump(u"a"_qs, u"banana"_qs, -3), 0);
        QCOMPARE(pos_from_with_pump(u"a"_qs, u"banana"_qs, 7), 0);
        QCOMPARE(pos_from_with_pump(u"a"_qs, u"banana"_qs, 100), 0);
        QCOMPARE(pos_from_with_pump(QString(), u"banana"_qs, 1), 0);
    }

    // remove_between_delimiters in mode 1 deletes each span from an opener to the next closer
    // inclusive. Mode 2 blanks it character for character, and other modes return the text
    // unchanged. A closer before any opener, or an opener with no closer, is left.
    void remove_spans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("open_text");
        QTest::addColumn<QString>("close_text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("delete") << u"a{b}c{d"_qs << u"{"_qs << u"}"_qs << 1 << u"ac{d"_qs;
        QTest::newRow("blank") << u"a{b}c{d"_qs << u"{"_qs << u"}"_qs << 2 << u"a   c{d"_qs;
        QTest::newRow("tags blanked") << u"<i>Olá</i>"_qs << u"<"_qs << u">"_qs << 2 << u"   Olá    "_qs;
        QTest::newRow("close before open") << u"}a{b}"_qs << u"{"_qs << u"}"_qs << 1 << u"}a"_qs;
        // "<<x>" goes as one span from the first "<" to the first ">", leaving "x>y" with no
        // opener left.
        QTest::newRow("joined by a deletion") << u"<<x>x>y"_qs << u"<"_qs << u">"_qs << 1 << u"x>y"_qs;
        QTest::newRow("long delimiters") << u"a[[b]]c[[d"_qs << u"[["_qs << u"]]"_qs << 1 << u"ac[[d"_qs;
        // The span starts at the first blank and runs to "}", so four characters are blanked.
        QTest::newRow("spaces as open") << u"a  b}"_qs << u" "_qs << u"}"_qs << 2 << u"a    "_qs;
        QTest::newRow("other mode") << u"a{b}"_qs << u"{"_qs << u"}"_qs << 3 << u"a{b}"_qs;
    }
    void remove_spans()
    {
        QFETCH(QString, text);
        QFETCH(QString, open_text);
        QFETCH(QString, close_text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(remove_between_delimiters(text, open_text, close_text, mode), expected);
        // Blank mode must never change the length.
        if (mode == 2)
            QCOMPARE(remove_between_delimiters(text, open_text, close_text, mode).size(), text.size());
    }

    void angle_tags()
    {
        // Only complete "<...>" tags are removed; a lone ">" and an unclosed "<b" stay.
        QCOMPARE(remove_angle_tags(u"x > y <i>z</i> <b"_qs), u"x > y z <b"_qs);
        QCOMPARE(remove_angle_tags(u"<font color=\"#fff\">Sim</font>"_qs), u"Sim"_qs);
        QCOMPARE(remove_angle_tags(QString()), QString());
    }

    void lists()
    {
        QStringList list{u"old"_qs};
        // split_string replaces the list and keeps empty fields, including a trailing one; an
        // empty string gives one empty item.
        split_string(list, u"a||b|"_qs, u"|"_qs);
        QCOMPARE(list, (QStringList{u"a"_qs, QString(), u"b"_qs, QString()}));
        split_string(list, QString(), u"|"_qs);
        QCOMPARE(list, QStringList{QString()});
        split_string_2(list, u"um, dois, três"_qs, u", "_qs);
        QCOMPARE(list, (QStringList{u"um"_qs, u"dois"_qs, u"três"_qs}));
        // join_strings puts the separator after every item, the last one included.
        QCOMPARE(join_strings({u"a"_qs, u"b"_qs}, u";"_qs), u"a;b;"_qs);
        QCOMPARE(join_strings({}, u";"_qs), QString());
        QVERIFY(list_contains({u"Sim"_qs}, u"Sim"_qs));
        QVERIFY(!list_contains({u"Sim"_qs}, u"sim"_qs));
        const QStringList words{u"casa"_qs, u"árvore"_qs, u"ÁRVORE"_qs};
        // find_in_list returns a 0-based index. With the flag false, "ÁRVORE" matches "árvore"
        // first; with it true, only the exact entry matches. A negative start counts as 0, and a
        // start past the end gives -1.
        QCOMPARE(find_in_list(u"ÁRVORE"_qs, words, 0, false), 1);
        QCOMPARE(find_in_list(u"ÁRVORE"_qs, words, 0, true), 2);
        QCOMPARE(find_in_list(u"árvore"_qs, words, 2, true), -1);
        QCOMPARE(find_in_list(u"casa"_qs, words, -5, true), 0);
        QCOMPARE(find_in_list(u"casa"_qs, words, 99, true), -1);
        // find_containing_in_list finds "vor" in "árvore" but not in "ÁRVORE", and an empty needle
        // gives -1.
        QCOMPARE(find_containing_in_list(u"vor"_qs, words, 0), 1);
        QCOMPARE(find_containing_in_list(u"vor"_qs, words, 2), -1);
        QCOMPARE(find_containing_in_list(QString(), words, 0), -1);
    }

    void conversions()
    {
        QCOMPARE(repeat_string(3, u"ab"_qs), u"ababab"_qs);
        QCOMPARE(repeat_string(0, u"ab"_qs), QString());
        QCOMPARE(repeat_string(-2, u"ab"_qs), QString());
        QCOMPARE(crlf(), u"\r\n"_qs);
        QVERIFY(is_sim(u"sim"_qs));
        QVERIFY(!is_sim(u"Sim"_qs));
        QVERIFY(!is_sim(u"sim "_qs));
        QCOMPARE(bool_to_sim_nao(true), u"sim"_qs);
        QCOMPARE(bool_to_sim_nao(false), u"não"_qs);
        QVERIFY(!is_sim(bool_to_sim_nao(false)));
        // url_encode escapes every reserved character, the period included, but keeps letters
        // (accented ones too), "-", "_" and "~". This differs from url_params_encode.
        QCOMPARE(url_encode(u"a b.c%"_qs), u"a%20b%2Ec%25"_qs);
        QCOMPARE(url_encode(u" !*'();:@&=+$,/?%#[]."_qs),
                 u"%20%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%2E"_qs);
        QCOMPARE(url_encode(u"ação-_~"_qs), u"ação-_~"_qs);
    }

    // format_byte_size takes digits only; anything else, or empty, gives empty text. Up to six
    // digits gives KB rounded up: 999999/1024 = 976.56, so 977KB. Seven to nine digits gives MB
    // with two decimals: 1000000/1048576 gives 0,95MB. Ten or more digits gives GB with two
    // decimals and no grouping.
    void byte_sizes_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << u"0"_qs << u"1KB"_qs;
        QTest::newRow("100") << u"100"_qs << u"1KB"_qs;
        QTest::newRow("2048") << u"2048"_qs << u"2KB"_qs;
        QTest::newRow("999999") << u"999999"_qs << u"977KB"_qs;
        QTest::newRow("1000000") << u"1000000"_qs << u"0,95MB"_qs;
        QTest::newRow("999999999") << u"999999999"_qs << u"953,67MB"_qs;
        QTest::newRow("10 digits") << u"1288490189"_qs << u"1,20GB"_qs;
        QTest::newRow("huge") << u"1099511627776000"_qs << u"1024000,00GB"_qs;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("not digits") << u"12a"_qs << QString();
        QTest::newRow("negative") << u"-5"_qs << QString();
    }
    void byte_sizes()
    {
        QFETCH(QString, digits);
        QFETCH(QString, expected);
        // The decimal comma comes from this default locale, which stays set for the rest of the
        // process.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
        QCOMPARE(format_byte_size(digits), expected);
    }

    void random_names()
    {
        const QString a = random_name();
        QCOMPARE(a.size(), 8);
        for (QChar c : a)
            QVERIFY(QStringView(u"0123456789abcdefghijklmnopqrstuvwxyz").contains(c));
        // Two tries, so one chance repeat of the first name does not fail the test.
        QVERIFY(random_name() != a || random_name() != a);
    }

    void abort_raises_with_its_message()
    {
        try {
            // abort_with_error must throw; reaching QFAIL means it returned normally.
            abort_with_error();
            QFAIL("no exception");
        } catch (const std::exception &e) {
            QCOMPARE(QString::fromUtf8(e.what()), u"Division by zero"_qs);
        }
    }

    // Names shown on a terminal: no control character gets through, printable text is kept.
    void control_characters_escaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keep_line_breaks");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain name") << u"Ação ♪ ł.srt"_qs << false << u"Ação ♪ ł.srt"_qs;
        // The literal is split after \x07 because a C++ hex escape would otherwise absorb the
        // following "b".
        QTest::newRow("title sequence")
            << QStringLiteral("a\x1b]0;x\x07" "b.srt") << false << QStringLiteral("a\\x1B]0;x\\x07b.srt");
        QTest::newRow("clear screen") << QStringLiteral("\x1b[2J\x1b[H") << false
                                      << QStringLiteral("\\x1B[2J\\x1B[H");
        QTest::newRow("C1 introducer and delete") << QStringLiteral("a\u009b2Jb\x7f") << false
                                                  << QStringLiteral("a\\x9B2Jb\\x7F");
        // Without keep_line_breaks, tab, CR and LF become \t, \r and \n, and other controls become
        // uppercase \xNN.
        QTest::newRow("tab and line breaks") << QStringLiteral("a\tb\r\nc") << false
                                             << QStringLiteral("a\\tb\\r\\nc");
        // keep_line_breaks leaves CR and LF raw but still escapes the tab and ESC.
        QTest::newRow("line breaks kept") << QStringLiteral("a\tb\r\nc\x1b") << true
                                          << QStringLiteral("a\\tb\r\nc\\x1B");
    }
    void control_characters_escaped()
    {
        QFETCH(QString, text);
        QFETCH(bool, keep_line_breaks);
        QFETCH(QString, shown);
        QCOMPARE(escape_control_characters(text, keep_line_breaks), shown);
    }
};

QTEST_GUILESS_MAIN(TestFoundationText)
#include "test_foundation_text.moc"
