// Blanking before word look-ups, the two exception tests, request encoding and dialogue dashes.
#include "foundation/foundation_texts.h"
#include "foundation/fixed_text.h"
#include "foundation/scan_text.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace corvelo;

namespace {
// Short names for the two encodings so each data row fits on one line; every blanking check runs
// under both.
const TextEncoding ansi = TextEncoding::Ansi;
const TextEncoding utf8 = TextEncoding::Utf8;
}

// Qt data-driven tests: each _data slot adds named rows, and the slot of the same name without
// _data runs once per row, reading the columns back with QFETCH in the same order.
class TestFoundationScan : public QObject {
    Q_OBJECT
private slots:
    // Each row holds the line, the keep flag, the encoding and the expected result. With keep off,
    // all marks are blanked. With keep on, the encoding matters. In "Olá, tudo bem?|Sim." under
    // ANSI, ",", "?" and "." stay. Under UTF-8, "?" becomes a blank while "," and "." stay. The
    // line bar always becomes a blank.
    void blanking_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all blanked") << u"Olá, tudo bem?|Sim."_qs << false << ansi << u"Olá  tudo bem  Sim "_qs;
        QTest::newRow("kept, ansi") << u"Olá, tudo bem?|Sim."_qs << true << ansi << u"Olá, tudo bem? Sim."_qs;
        QTest::newRow("kept, utf-8") << u"Olá, tudo bem?|Sim."_qs << true << utf8 << u"Olá, tudo bem  Sim."_qs;
        // Brackets, guillemets and the slash are blanked even with keep on. "«(isto)»/[aquilo]"
        // gives two blanks, "isto", four blanks, "aquilo" and one blank.
        QTest::newRow("brackets, kept") << u"«(isto)»/[aquilo]"_qs << true << ansi << u"  isto    aquilo "_qs;
        QTest::newRow("brackets") << u"«(isto)»/[aquilo]"_qs << false << utf8 << u"  isto    aquilo "_qs;
        // The apostrophe and hyphen inside a word survive, so look-ups still see "d'água" and
        // "disse-lhe" whole; only the comma goes.
        QTest::newRow("words stay whole") << u"d'água, disse-lhe"_qs << false << ansi << u"d'água  disse-lhe"_qs;
        QTest::newRow("quotes, tab, ¡ and ;") << u"\"¡Hola!\"\tsi;"_qs << false << ansi << u"  Hola   si "_qs;
        // Only the opening single quote is blanked; the closing one stays attached to the word.
        QTest::newRow("single quote left") << u"‘sim’"_qs << false << ansi << u" sim’"_qs;
        // Tags are blanked one blank per character, in either case. After "Olá", "</i>" and the
        // bar give five blanks, then "<I>" gives three more.
        QTest::newRow("italic tags") << u"<i>Olá</i>|<I>Sim</I>"_qs << false << ansi << u"   Olá     "
                                                                                         u"   Sim    "_qs;
        // Bold and underline tags are blanked even though keep is on.
        QTest::newRow("bold and underline") << u"<b>a</b><u>b</u>"_qs << true << ansi << u"   a       b    "_qs;
        // MicroDVD codes are blanked whole in either case; "{y:i}" is five characters, so five
        // blanks precede the word.
        QTest::newRow("microdvd italic, kept") << u"{y:i}Olá"_qs << true << ansi << u"     Olá"_qs;
        QTest::newRow("microdvd bold, kept") << u"{Y:B}Olá"_qs << true << ansi << u"     Olá"_qs;
        // "{\an8}" is six characters in the string and becomes six blanks here. The
        // blank_punctuation_except rows below leave it in place.
        QTest::newRow("position codes") << u"{\\an8}Topo"_qs << false << ansi << u"      Topo"_qs;
        QTest::newRow("style codes") << u"{\\i1}Sim{\\i0}"_qs << false << ansi << u"     Sim     "_qs;
        // An empty line gives an empty result.
        QTest::newRow("empty") << QString() << false << utf8 << QString();
    }
    void blanking()
    {
        QFETCH(QString, line);
        QFETCH(bool, keep);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, expected);
        QCOMPARE(blank_punctuation_for_scan(line, keep, encoding), expected);
    }

    // Lines for a property check instead of exact output: every keep and encoding pair must keep
    // the length, and each character must stay or become a blank.
    void blanking_keeps_positions_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("punctuation") << u"Ah! «Não», disse (ele): \"já\"; [sim]/não?|¿Qué? ¡Sí!"_qs;
        QTest::newRow("every token") << u"<b></b><i></i><u></u></s>{y:i}{/y}{\\an8}{\\an7}{\\an9}{y:b}{\\i1}{\\i0}{\\b1}{\\b0}"_qs;
        // A closing code in capitals ("{/Y}") sits right before a word, so blanking must stop at
        // its "}" and not eat into the word.
        QTest::newRow("closing style token before a word") << u"{y:i}Vi o{/Y} ônibus"_qs;
    }
    void blanking_keeps_positions()
    {
        QFETCH(QString, line);
        // Runs all four pairs of keep and encoding on each row.
        for (bool keep : {false, true})
            for (const TextEncoding enc : {ansi, utf8}) {
                const QString out = blank_punctuation_for_scan(line, keep, enc);
                QCOMPARE(out.size(), line.size());
                for (qsizetype i = 0; i < line.size(); ++i)
                    QVERIFY(out[i] == line[i] || out[i] == u' ');
            }
    }

    // Random lines of tokens (in any case), punctuation, letters, surrogate pairs and combining
    // marks: each blanking keeps the length, and every character stays or becomes a blank.
    void blanking_keeps_positions_on_random_lines()
    {
        // Pool of pieces for random lines: every scan token as written and in capitals, so
        // case-insensitive token matching is exercised.
        QStringList pieces;
        for (const char *t : texts::scan_tokens) {
            const QString token = to_qstring(t);
            pieces << token << token.toUpper();
        }
        // Characters whose case mapping changes length or lands on an ASCII letter (ß, ı, ſ,
        // U+212A, İ, ﬁ, ǅ), surrogate pairs, combining marks and lone delimiters. Code letters are
        // included too, so broken and half-formed tokens appear.
        pieces << u"\U0001F600"_qs << u"\U0001D11E"_qs << u"e\u0301"_qs << u"a\u0303\u0323"_qs << u"\u0301"_qs
               << u"ß"_qs << u"ı"_qs << u"ſ"_qs << u"\u212A"_qs << u"İ"_qs << u"ﬁ"_qs << u"ǅ"_qs << u"<"_qs << u"{"_qs << u"}"_qs << u"/"_qs << u"\\"_qs
               << u"y"_qs << u"i"_qs << u"b"_qs << u":"_qs;
        for (QChar c : u".,\"?!:;)('«»[]‘¡|\t -áçÃ€xyz0"_qs)
            pieces << QString(c);
        // A fixed seed makes every run draw the same lines, so a reported failing line can be
        // reproduced.
        QRandomGenerator random(20240611);
        for (int n = 0; n < 20000; ++n) {
            QString line;
            // Between 1 and 23 pieces per line.
            const int count = random.bounded(1, 24);
            for (int k = 0; k < count; ++k)
                line += pieces.at(random.bounded(int(pieces.size())));
            // The keep set for blank_punctuation_except is the first 0 to 3 characters of the line
            // itself, so it often shares characters with the line.
            const QString keep = line.left(random.bounded(4));
            QStringList outputs{blank_punctuation_except(line, keep)};
            for (bool k : {false, true})
                for (const TextEncoding enc : {ansi, utf8})
                    outputs << blank_punctuation_for_scan(line, k, enc);
            for (const QString &out : outputs) {
                // QFAIL carries the whole line so the failing input appears in the log; plain
                // QCOMPARE would print only the differing strings.
                if (out.size() != line.size())
                    QFAIL(qPrintable(u"length changed: "_qs + line));
                for (qsizetype i = 0; i < line.size(); ++i)
                    if (out[i] != line[i] && out[i] != u' ')
                        QFAIL(qPrintable(u"character changed: "_qs + line));
            }
        }
    }

    // The one-pass blanking against the steps in their order, on texts mixing words, blanks,
    // punctuation and whole, broken and capitalised tokens.
    void blanking_matches_the_steps()
    {
        // The pieces include capitalised and broken tokens ("<ı>", "</I>", lone "{", "\\", "y",
        // "an8"). Concatenation can then build a token across piece boundaries or leave one
        // half-formed.
        const QStringList pieces = {
            u" "_qs, u"  "_qs, u"Olá"_qs, u"não"_qs, u"ı"_qs, u"I"_qs, u","_qs, u"."_qs, u":"_qs, u"?"_qs,
            u"!"_qs, u"\""_qs, u"|"_qs, u"\t"_qs, u"/"_qs, u"«"_qs, u"»"_qs, u"‘"_qs, u"¡"_qs, u"("_qs,
            u";"_qs, u"<"_qs, u">"_qs, u"{"_qs, u"}"_qs, u"\\"_qs, u"y"_qs, u"an8"_qs, u"<i>"_qs,
            u"</I>"_qs, u"<b>"_qs, u"</u>"_qs, u"</s>"_qs, u"<ı>"_qs, u"{y:i}"_qs, u"{Y:B}"_qs,
            u"{/y}"_qs, u"{\\an8}"_qs, u"{\\an7}"_qs, u"{\\i1}"_qs, u"{\\b0}"_qs};
        // A fixed seed keeps the 4000 rounds reproducible.
        QRandomGenerator random(20261216);
        for (int round = 0; round < 4000; ++round) {
            QString line;
            const int count = random.bounded(1, 14);
            for (int k = 0; k < count; ++k)
                line += pieces[random.bounded(int(pieces.size()))];
            for (bool keep : {false, true})
                for (const TextEncoding enc : {ansi, utf8})
                    QCOMPARE(blank_punctuation_for_scan(line, keep, enc), blank_punctuation_in_steps(line, keep, enc));
        }
    }

    // blank_punctuation_except blanks marks not in keep and blanks tags, the bar, tabs, "¡" and
    // position codes 7 and 9. Brackets, the slash, single curly quotes and "{\an8}" are left
    // alone.
    void blanking_except_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<QString>("expected");
        QTest::newRow("keep the bang") << u"Ora, bem!"_qs << u"!"_qs << u"Ora  bem!"_qs;
        // With nothing kept, the apostrophe inside "d'água" is blanked too, unlike
        // blank_punctuation_for_scan.
        QTest::newRow("nothing kept") << u"d'água; «sim» (não)."_qs << QString() << u"d água   sim   não  "_qs;
        QTest::newRow("apostrophe kept") << u"d'água."_qs << u"'"_qs << u"d'água "_qs;
        QTest::newRow("leaves brackets and slash") << u"[a]/‘b’"_qs << QString() << u"[a]/‘b’"_qs;
        // The keep set ".," matters nothing here. "</i>", the bar and the tab give six blanks
        // between "a" and "b", and "¡" gives the last blank.
        QTest::newRow("tags and lines") << u"<i>a</i>|\tb¡"_qs << u".,"_qs << u"   a      b "_qs;
        QTest::newRow("position codes 7 and 9") << u"{\\an7}a{\\an9}"_qs << QString() << u"      a      "_qs;
        QTest::newRow("position code 8 stays") << u"{\\an8}a"_qs << QString() << u"{\\an8}a"_qs;
    }
    void blanking_except()
    {
        QFETCH(QString, line);
        QFETCH(QString, keep);
        QFETCH(QString, expected);
        QCOMPARE(blank_punctuation_except(line, keep), expected);
    }

    void question_marks()
    {
        // Each "?" becomes a blank, so the length stays the same.
        QCOMPARE(question_marks_to_spaces(u"Sim? Não?"_qs), u"Sim  Não "_qs);
    }

    // Each row checks two predicates on a text and its suggested replacement.
    void exception_tests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<bool>("uppercase_listed");
        QTest::addColumn<bool>("special_pair");
        // is_uppercase_listed_word is true only when the text is in capitals and the suggestion
        // matches a listed word.
        QTest::newRow("NÃO") << u"NÃO"_qs << u"não"_qs << true << false;
        QTest::newRow("AÇÃO inside a listed word") << u"AÇÃO"_qs << u"ação"_qs << true << false;
        QTest::newRow("INFORMAÇÃO") << u"INFORMAÇÃO"_qs << u"informação"_qs << true << false;
        QTest::newRow("not in capitals") << u"Não"_qs << u"não"_qs << false << false;
        QTest::newRow("not listed") << u"CASA"_qs << u"casa"_qs << false << false;
        // A suggestion with a capital inside does not match.
        QTest::newRow("acute stays small") << u"AÇÃO"_qs << u"açÃo"_qs << false << false;
        QTest::newRow("empty suggestion") << QString() << QString() << false << false;
        // is_special_word_pair holds for the capitalised place name against an unaccented
        // suggestion in either case. It is false for small text or an accented suggestion.
        QTest::newRow("place name") << u"Pará"_qs << u"para"_qs << false << true;
        QTest::newRow("place name, capital suggestion") << u"Pará"_qs << u"PARA"_qs << false << true;
        QTest::newRow("place name, small text") << u"pará"_qs << u"para"_qs << false << false;
        QTest::newRow("place name, accented suggestion") << u"Pará"_qs << u"pára"_qs << false << false;
    }
    void exception_tests()
    {
        QFETCH(QString, text);
        QFETCH(QString, suggestion);
        QFETCH(bool, uppercase_listed);
        QFETCH(bool, special_pair);
        QCOMPARE(is_uppercase_listed_word(text, suggestion), uppercase_listed);
        QCOMPARE(is_special_word_pair(text, suggestion), special_pair);
    }
    void accented_suggestion_never_matches_capitals()
    {
        // Only "ç" and "ã" are made capital: a suggestion with "é" or "á" cannot equal capitals.
        QVERIFY(!is_uppercase_listed_word(u"MÁE"_qs, u"mãe"_qs));
        QVERIFY(is_uppercase_listed_word(u"MÃE"_qs, u"mãe"_qs));
        // A trailing blank in the suggestion is enough to make the match fail.
        QVERIFY(!is_uppercase_listed_word(u"MANHÃ"_qs, u"manhã "_qs));
    }

    // url_params_encode rules shown by the rows. Blanks become %20 and non-ASCII characters become
    // their UTF-8 bytes. An existing %XX escape is kept in either hex case. A "%" not followed by
    // two hex digits becomes %25. Reserved sub-delimiters pass unchanged, while controls, DEL and
    // the unsafe characters are escaped.
    void url_params_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("version") << u"1.0 Beta 44"_qs << u"1.0%20Beta%2044"_qs;
        QTest::newRow("accents as utf-8") << u"ação"_qs << u"a%C3%A7%C3%A3o"_qs;
        QTest::newRow("escape kept") << u"a%2Fb"_qs << u"a%2Fb"_qs;
        QTest::newRow("small hex kept") << u"a%2fb"_qs << u"a%2fb"_qs;
        QTest::newRow("lone percent") << u"100%"_qs << u"100%25"_qs;
        QTest::newRow("percent and one digit") << u"%4"_qs << u"%254"_qs;
        QTest::newRow("percent not hex") << u"%zz"_qs << u"%25zz"_qs;
        QTest::newRow("unsafe characters") << u"*<>#\"{}|\\^[]`"_qs << u"%2A%3C%3E%23%22%7B%7D%7C%5C%5E%5B%5D%60"_qs;
        QTest::newRow("kept as they are") << u"a-b_c.d~e/f?g=h&i'j!k(l)m,n;o:p@q$r+s"_qs
                                          << u"a-b_c.d~e/f?g=h&i'j!k(l)m,n;o:p@q$r+s"_qs;
        QTest::newRow("controls") << u"a\tb\nc\u007F"_qs << u"a%09b%0Ac%7F"_qs;
        QTest::newRow("euro") << u"€"_qs << u"%E2%82%AC"_qs;
        // A character missing from the code page comes out as a literal "?", not an escape.
        QTest::newRow("outside the code page") << u"a→b"_qs << u"a?b"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void url_params()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(url_params_encode(text), expected);
    }

    // space_after_dialogue_dash adds a blank after a dash that starts a line ("|" separates lines)
    // when no blank follows. It skips the line when the original line before it ends with a dash,
    // unless that earlier line is only a dash.
    void dialogue_dashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two lines") << u"-Vem.|-Vou."_qs << u"- Vem.|- Vou."_qs;
        QTest::newRow("already spaced") << u"- Vem.|- Vou."_qs << u"- Vem.|- Vou."_qs;
        QTest::newRow("dash alone") << u"-"_qs << u"- "_qs;
        QTest::newRow("double dash") << u"--x"_qs << u"- -x"_qs;
        QTest::newRow("line before ends with a dash") << u"Texto -|-Sim"_qs << u"Texto -|-Sim"_qs;
        QTest::newRow("line before is only a dash") << u"-|-Sim"_qs << u"- |- Sim"_qs;
        // The first line becomes "- -", but the check uses its original text "--", which ends with
        // a dash, so "-a" stays as it is.
        QTest::newRow("the original line before counts") << u"--|-a"_qs << u"- -|-a"_qs;
        QTest::newRow("dash inside") << u"bem-vindo|x-y"_qs << u"bem-vindo|x-y"_qs;
        // Empty lines stay empty, and the bars keep their places.
        QTest::newRow("empty lines") << u"||-a|"_qs << u"||- a|"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void dialogue_dashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(space_after_dialogue_dash(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestFoundationScan)
#include "test_foundation_scan.moc"
