// Layout, spacing, number and punctuation detectors: one table per detector.
#include "analysis/detect_layout.h"
#include "analysis/detector_texts.h"

#include <QtTest>

using namespace corvelo;

namespace {

// The rows as "position[word]>suggestion", blanks of words shown as "·", joined by " ; ".
QString rendered(const ErrorRows &rows)
{
    // Each row becomes "position[word]>suggestion". For example, a row at position 5 whose word is
    // one blank and whose suggestion is "Apagar Espaços" gives "5[·]>Apagar Espaços".
    QStringList out;
    for (const Tlinhas_erro &r : rows.rows) {
        QString word = r.palavra_erro;
        word.replace(u' ', u'·');
        // posicao is read back with toInt so that only the number is compared, whatever padding
        // position_format gives it.
        out.append(QStringLiteral("%1[%2]>%3").arg(r.posicao.toInt()).arg(word, r.sugestao));
    }
    return out.join(QStringLiteral(" ; "));
}

// A one-subtitle list, so that add_error_row reads the text at the rows' places.
struct OneSubtitle {
    QStringList texts;
    ErrorRows rows;
    // texts is declared before rows, so it already holds the text when the constructor body points
    // rows.subtitle_texts at it.
    explicit OneSubtitle(const QString &text) : texts{text} { rows.subtitle_texts = &texts; }
};

// Collects the distinct messages in the order they first appear and joins them with '/'. A table
// whose rows all share one message therefore gives exactly that message.
QString messages(const ErrorRows &rows)
{
    QStringList m;
    for (const Tlinhas_erro &r : rows.rows)
        if (!m.contains(r.mensagem_erro))
            m.append(r.mensagem_erro);
    return m.join(u'/');
}

} // namespace

class TestDetectLayout : public QObject {
    Q_OBJECT
private slots:
    void more_than_two_lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("expected");
        // '|' is the line join of a subtitle text, so "Um|Dois|Três" has three lines. A row is
        // expected at position 0 with an empty word and an empty suggestion.
        QTest::newRow("three lines") << "Um|Dois|Três" << "1" << true << "0[]>";
        QTest::newRow("four lines") << "a|b|c|d" << "1" << true << "0[]>";
        QTest::newRow("two lines") << "Um|Dois" << "1" << false << "";
        // When nr is "0", the detector still answers true for three lines, but the table expects
        // no row to be added.
        QTest::newRow("question only") << "Um|Dois|Três" << "0" << true << "";
    }
    void more_than_two_lines()
    {
        QFETCH(QString, text);
        QFETCH(QString, nr);
        QFETCH(bool, answer);
        QFETCH(QString, expected);
        OneSubtitle s(text);
        // The boolean answer follows only the line count, while nr decides whether a row is
        // written.
        QCOMPARE(conta_nr_linhas_legenda(s.rows, text, nr), answer);
        QCOMPARE(rendered(s.rows), expected);
        if (!s.rows.rows.isEmpty()) {
            QCOMPARE(s.rows.rows[0].mensagem_erro, QStringLiteral("Mais de 2 linhas"));
            // The position is compared as the formatted string, not as a number, so the format of
            // the stored field is checked too.
            QCOMPARE(s.rows.rows[0].posicao, position_format(0));
        }
    }

    void spaces_between_numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Every row of this detector carries this suffix: the suggestion ">Apagar Espaços Entre
        // Nr" is the instruction itself, not a replacement text.
        const QString s = QStringLiteral(">Apagar Espaços Entre Nr");
        // Three digits after the blank are a group of thousands; a time may follow a date.
        QTest::newRow("thousands") << "1 000" << "";
        QTest::newRow("thousands, every group") << "10 000 000 euros" << "";
        // Positions are 1-based. In "1 00" the blank is the second character, which gives "2[·]".
        QTest::newRow("two digits after") << "1 00" << "2[·]" + s;
        QTest::newRow("four digits after") << "1 0000" << "2[·]" + s;
        QTest::newRow("each blank") << "1 2 3" << "2[·]" + s + " ; 4[·]" + s;
        QTest::newRow("time after a date") << "12/05/2024 14:30" << "";
        QTest::newRow("negative") << "10 -5" << "3[·]" + s;
        QTest::newRow("minus sign apart") << "10 - 5" << "";
        QTest::newRow("letter first") << "a 1" << "";
        QTest::newRow("whole text") << "5 5" << "2[·]" + s;
        QTest::newRow("decimal comma") << "2,5 3" << "4[·]" + s;
        QTest::newRow("before comma") << "12 ,5" << "3[·]" + s;
        QTest::newRow("time") << "10 :30" << "3[·]" + s;
        QTest::newRow("fraction") << "1/ 2" << "3[·]" + s;
        // The '|' counts as one character. In "Custa|1 00" the blank therefore stands at position
        // 8 (C=1 … a=5, |=6, 1=7, blank=8).
        QTest::newRow("second line") << "Custa|1 00" << "8[·]" + s;
        QTest::newRow("line join is no blank") << "1|000" << "";
        QTest::newRow("dash at the end") << "1 -" << "";
    }
    void spaces_between_numbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        OneSubtitle s(text);
        remover_espacos_entre_numeros(s.rows, text, QStringLiteral("1"));
        QCOMPARE(rendered(s.rows), expected);
        // The message is checked only for tables that expect rows, since an empty list has no
        // message.
        if (!expected.isEmpty())
            QCOMPARE(messages(s.rows), QStringLiteral("Espaços entre números"));
    }

    void blank_spaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Every row of the blank-space detector carries this suggestion. The word holds the blanks
        // that the table expects to be reported.
        const QString s = QStringLiteral(">Apagar Espaços");
        // In "Olá  mundo" the blanks are at positions 4 and 5. Only the extra one, at 5, is
        // reported.
        QTest::newRow("one too many") << "Olá  mundo" << "5[·]" + s;
        QTest::newRow("before a question mark") << "Olá   ?" << "4[···]" + s;
        QTest::newRow("two at the end") << "ok  " << "3[··]" + s;
        QTest::newRow("three at the end") << "ok   " << "4[··]" + s;
        QTest::newRow("before the last character") << "a  b" << "2[··]" + s;
        QTest::newRow("at the start") << "  Olá" << "2[·]" + s;
        QTest::newRow("before the line join") << "Sim  |Não" << "5[·]" + s;
        QTest::newRow("after the line join") << "Sim|   Não" << "6[··]" + s;
        QTest::newRow("single blanks") << "Um dois três" << "";
        // A mark between two runs separates them. The run before "." is reported whole at 4, and
        // the run after it as one extra blank at 8.
        QTest::newRow("mark, then another run") << "Sim  .  Não" << "4[··]" + s + " ; 8[·]" + s;
        QTest::newRow("two runs") << "a  b  c  d" << "3[·]" + s + " ; 6[·]" + s + " ; 8[··]" + s;
    }
    void blank_spaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        OneSubtitle s(text);
        detectar_espacos_em_branco(s.rows, text, QStringLiteral("1"));
        QCOMPARE(rendered(s.rows), expected);
    }

    void apostrophes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A pair of apostrophe-like marks is reported as one row with '"' as the suggestion. Here
        // the pairs sit on each side of "Olá", at positions 1 and 6.
        QTest::newRow("both sides") << "''Olá''" << "1['']>\" ; 6['']>\"";
        QTest::newRow("acute accents as written") << "´´Olá" << "1[´´]>\"";
        QTest::newRow("grave and apostrophe") << "Diz `'sim'" << "5[`']>\"";
        QTest::newRow("three") << "'''" << "1['']>\"";
        // Pairs do not overlap: "''''" gives pairs at 1 and 3. "'''" (the row above) gives one
        // pair at 1 and leaves the third mark alone.
        QTest::newRow("four") << "''''" << "1['']>\" ; 3['']>\"";
        QTest::newRow("single") << "d'água" << "";
    }
    void apostrophes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        OneSubtitle s(text);
        const QString last = corrigir_apostrofes(s.rows, text, QStringLiteral("1"));
        QCOMPARE(rendered(s.rows), expected);
        // The returned string must equal the log's last line in every case of the table, including
        // "single", which adds no row.
        QCOMPARE(last, s.rows.last_error_log_line);
    }

    void numbers_with_letters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The word is reported from its first character. The suggestion replaces each confused
        // digit or letter, and in "1o" the letter is read as a digit, giving "10".
        QTest::newRow("o for zero") << "1o" << "1[1o]>10";
        QTest::newRow("zero for o") << "Tenh0 fome" << "1[Tenh0]>Tenho";
        QTest::newRow("once per word") << "N0s 2" << "1[N0s]>Nos";
        QTest::newRow("at the end") << "Eu tenh0" << "4[tenh0]>tenho";
        QTest::newRow("second line") << "Sim|tenh0" << "5[tenh0]>tenho";
        QTest::newRow("after a tag") << "<i>Tenh0</i>" << "4[Tenh0]>Tenho";
        QTest::newRow("three for e") << "h3" << "1[h3]>he";
        QTest::newRow("three in capitals") << "TR3S" << "1[TR3S]>TRÊS";
        // When a mix has no known reading, the row is still written, with an empty suggestion.
        QTest::newRow("other letter") << "1ob" << "1[1ob]>";
        QTest::newRow("other letter before") << "b1o" << "1[b1o]>";
        QTest::newRow("hour and minutes") << "10h30" << "";
        QTest::newRow("hour") << "10h" << "";
        QTest::newRow("kilograms") << "5kg" << "";
        QTest::newRow("metres") << "10m" << "";
        QTest::newRow("grams") << "250g" << "";
        QTest::newRow("no number before the unit") << "c0m" << "1[c0m]>com";
        QTest::newRow("kilometres") << "5km" << "";
        QTest::newRow("decimal measure") << "a 2,5m" << "";
        QTest::newRow("one for l") << "pe1os" << "1[pe1os]>pelos";
        QTest::newRow("one for l in capitals") << "E1A" << "1[E1A]>ELA";
        QTest::newRow("one for i") << "d1a" << "1[d1a]>dia";
        QTest::newRow("five for s") << "ma5" << "1[ma5]>mas";
        // Several confusions in one word are read together: 0 becomes o and 1 becomes i, so
        // "c0m1da" gives "comida".
        QTest::newRow("zero and one") << "c0m1da" << "1[c0m1da]>comida";
        QTest::newRow("l for one") << "l92" << "1[l92]>192";
        QTest::newRow("no reading is a word") << "qx1z" << "1[qx1z]>";
        QTest::newRow("one letter and a digit") << "o a1 e" << "3[a1]>";
        QTest::newRow("3D") << "3D" << "";
        QTest::newRow("mp3") << "um MP3" << "";
        // Names and codes pass; the OCR faults beside them are still found above.
        QTest::newRow("droid") << "O R2-D2 e o C-3PO" << "";
        QTest::newRow("protocol") << "a rede usa IPv6" << "";
        QTest::newRow("road and motorway") << "pela A1 e pelo IC19" << "";
        QTest::newRow("plate and flat") << "um T2, matrícula 45-XZ-12" << "";
        QTest::newRow("word and year") << "Bobi2019" << "";
        QTest::newRow("listed code") << "o amd64 e o mp4" << "";
        QTest::newRow("decimal comma") << "2,5kg" << "";
        QTest::newRow("thousands") << "1.000 euros" << "";
        QTest::newRow("ordinal with colon") << "10:3o" << "";
        QTest::newRow("plain number") << "2024" << "";
    }
    void numbers_with_letters()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        OneSubtitle s(text);
        // The text is passed as ANSI for every case of this table.
        procurar_numeros_misturados_com_letras(s.rows, text, QStringLiteral("1"), TextEncoding::Ansi);
        QCOMPARE(rendered(s.rows), expected);
    }
    // The test of an earlier row at the same place, whether it reads the whole log or only the
    // tail that belongs to this subtitle.
    void numbers_reported_once_per_place_data()
    {
        QTest::addColumn<bool>("full_log_search");
        QTest::newRow("whole log") << true;
        QTest::newRow("tail of the log") << false;
    }
    void numbers_reported_once_per_place()
    {
        QFETCH(bool, full_log_search);
        // Subtitle 1 is "1o" at position 1. Subtitle 2 is "Já 1o", where "1o" starts at position
        // 4, so the two rows added by hand match what the detector would write.
        QStringList texts{QStringLiteral("1o"), QStringLiteral("Já 1o")};
        ErrorRows rows;
        rows.subtitle_texts = &texts;
        rows.add_error_row(QStringLiteral("1"), position_format(1), QStringLiteral("X"),
                           QStringLiteral("1o"), QStringLiteral("10"));
        rows.add_error_row(QStringLiteral("2"), position_format(4), QStringLiteral("X"),
                           QStringLiteral("1o"), QStringLiteral("10"));
        procurar_numeros_misturados_com_letras(rows, texts[1], QStringLiteral("2"),
                                               TextEncoding::Ansi, full_log_search);
        // The earlier row at cue 2, position 4, stops a second row with either kind of log search.
        QCOMPARE(rows.rows.size(), 2);
        procurar_numeros_misturados_com_letras(rows, texts[0], QStringLiteral("1"),
                                               TextEncoding::Ansi, true);
        // The full search also finds cue 1's row, even though it was added before cue 2's row, so
        // nothing is added.
        QCOMPARE(rows.rows.size(), 2);
    }

    void auto_translation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The HTML entity for an apostrophe is reported where it starts, with no suggestion. In
        // "It&#39;s" that is position 3.
        QTest::newRow("entity") << "It&#39;s" << "3[&#39;]>";
        QTest::newRow("at the start") << "&#39;Olá" << "1[&#39;]>";
        QTest::newRow("after a hyphen") << "-&#39;" << "";
        QTest::newRow("twice") << "&#39;&#39;" << "1[&#39;]> ; 6[&#39;]>";
        // A comma is reported only when it opens the text. A comma inside a sentence passes.
        QTest::newRow("leading comma") << ",e depois" << "1[,]>";
        QTest::newRow("comma inside") << "Sim, e depois" << "";
    }
    void auto_translation()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        OneSubtitle s(text);
        detect_auto_translation_artifacts(s.rows, text, QStringLiteral("1"));
        QCOMPARE(rendered(s.rows), expected);
    }

    void space_before_mark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The word is the blank plus the mark, and the suggestion is the mark alone.
        QTest::newRow("full stop") << "Olá ." << "4[·.]>.";
        QTest::newRow("after a hyphen") << "- ." << "";
        QTest::newRow("at the start") << " ,sim" << "1[·,]>,";
        // Rows for full stops come before rows for commas, whatever their places in the text. This
        // is why 10 is listed before 4 here.
        QTest::newRow("full stops before commas") << "Sim , não ." << "10[·.]>. ; 4[·,]>,";
        QTest::newRow("across the line join") << "Sim|. Não" << "";
        QTest::newRow("ellipsis") << "Sim ..." << "4[·.]>.";
        QTest::newRow("ellipsis of an open list") << "Pão, leite, ovos ..." << "";
        // An ellipsis spaced after a list of items passes. The same ellipsis is reported once a
        // full stop has ended the list's sentence.
        QTest::newRow("ellipsis after the list's sentence") << "Pão, leite. Ovos ..." << "17[·.]>.";
    }
    void space_before_mark()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        OneSubtitle s(text);
        detectar_pontos_finais(s.rows, text, QStringLiteral("1"));
        QCOMPARE(rendered(s.rows), expected);
    }

    void percent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A run of '%' is reported from its first sign and replaced by a single '%'.
        QTest::newRow("doubled") << "50%%" << "3[%%]>%";
        QTest::newRow("tripled") << "50%%%" << "3[%%%]>%";
        QTest::newRow("blank before") << "50 %" << "3[·%]>%";
        // In "10 %%" two rows are expected: the doubled sign at 4 first, then the blank before it
        // at 3.
        QTest::newRow("both") << "10 %%" << "4[%%]>% ; 3[·%]>%";
        QTest::newRow("two runs") << "1%%, 2%%" << "2[%%]>% ; 7[%%]>%";
        // Two runs one character apart are still separate rows, at 2 and at 5.
        QTest::newRow("runs one character apart") << "5%%/%%" << "2[%%]>% ; 5[%%]>%";
        QTest::newRow("decimal") << "2,5%" << "";
        QTest::newRow("second line") << "Subiu|7 %" << "8[·%]>%";
    }
    void percent()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        OneSubtitle s(text);
        detectar_percentagens(s.rows, text, QStringLiteral("1"));
        QCOMPARE(rendered(s.rows), expected);
    }

    void match_case_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("expected");
        // The suggestion takes the case shape of the word: all capitals, a first capital, or all
        // small letters.
        QTest::newRow("capitals") << "CASA" << "casa" << "CASA";
        QTest::newRow("capitalised") << "Casa" << "casa" << "Casa";
        QTest::newRow("small") << "casa" << "casa" << "casa";
        // A leading 'l' before capitals counts as a capital, so the whole word is written in
        // capitals.
        QTest::newRow("l for I") << "lSTO" << "isto" << "ISTO";
        QTest::newRow("short l") << "lT" << "it" << "It";
        // Two capitals beside a small letter do not yet make a word of capitals.
        QTest::newRow("l and two capitals") << "lRA" << "ira" << "Ira";
    }
    void match_case()
    {
        QFETCH(QString, word);
        QFETCH(QString, suggestion);
        QFETCH(QString, expected);
        QCOMPARE(match_suggestion_case(word, suggestion), expected);
    }

    void digits_removed()
    {
        // Only the digits are dropped; the colon and the letter stay in their order.
        QCOMPARE(remove_digits(QStringLiteral("10:3o")), QStringLiteral(":o"));
    }
};

QTEST_GUILESS_MAIN(TestDetectLayout)
#include "test_detect_layout.moc"
