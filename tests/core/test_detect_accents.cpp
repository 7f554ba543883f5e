// The wrong-accent detector and the "Outros Erros" post-pass.
#include "analysis/detect_accents.h"
#include "analysis/detector_texts.h"
#include "foundation/fixed_text.h"

#include <QtTest>

using namespace corvelo;

namespace {

// Formats each row as "place[word]>suggestion" and joins the rows with " ; ". The place is the
// position, or "line:position" when with_line is set; for example, line "1", position 5, word
// "està", suggestion "está" gives "1:5[està]>está". toInt turns the stored position back into a
// plain number.
QString rendered(const ErrorRows &rows, bool with_line = false)
{
    QStringList out;
    for (const Tlinhas_erro &r : rows.rows) {
        const QString place = with_line ? r.linha + u':' + QString::number(r.posicao.toInt())
                                        : QString::number(r.posicao.toInt());
        out.append(QStringLiteral("%1[%2]>%3").arg(place, r.palavra_erro, r.sugestao));
    }
    return out.join(QStringLiteral(" ; "));
}

} // namespace

class TestDetectAccents : public QObject {
    Q_OBJECT
private slots:
    void wrong_accents_data()
    {
        // Positions are 1-based character positions in the subtitle text, and the word is reported
        // lower-cased. In "Ele està aqui", "està" starts at index 4, so the expected position is
        // 5. An empty part after '>' means no replacement was offered.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("contraction") << "Vou à praia" << "";
        // Grave-accent contractions such as "à", "às" and "àquela" are accepted in any case, so
        // they produce no rows.
        QTest::newRow("contraction in capitals") << "À noite, ÀS vezes" << "";
        QTest::newRow("àquela") << "Fui àquela festa" << "";
        QTest::newRow("grave for acute") << "Ele està aqui" << "5[està]>está";
        QTest::newRow("capital with grave") << "ESTÀ BEM" << "1[està]>está";
        // A whitelisted word inside a longer word does not exempt that word.
        QTest::newRow("only contains a whitelisted word") << "àsvezes" << "1[àsvezes]>ásvezes";
        QTest::newRow("loanword") << "Um Citroën e a Zoë" << "";
        QTest::newRow("diaeresis parting vowels") << "Raphaël e Joël em Israël" << "";
        QTest::newRow("inside a whitelisted entry") << "crème" << "";
        QTest::newRow("no replacement letter") << "o pùblico" << "3[pùblico]>";
        QTest::newRow("grave i") << "aquì" << "1[aquì]>";
        // Two wrong markers in one word give a single row, and that row's suggestion handles both.
        QTest::newRow("two markers, one row") << "càfë" << "1[càfë]>cáfe";
        QTest::newRow("diaeresis for tilde") << "mäe e pöe" << "1[mäe]>mãe ; 7[pöe]>põe";
        QTest::newRow("twice in one subtitle") << "està e està" << "1[està]>está ; 8[està]>está";
        // The '|' that separates the lines counts as one character, so "està" is at position 5.
        QTest::newRow("second line") << "Sim|està" << "5[està]>está";
        // The leading spaces take the place of a tag, and the position still counts them.
        QTest::newRow("after a blanked tag") << "   està" << "4[està]>está";
        QTest::newRow("grave o") << "Sò isso" << "1[sò]>só";
    }
    void wrong_accents()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QStringList texts{text};
        ErrorRows rows;
        // The row list keeps only a pointer to this local list, so the list must outlive the
        // detector call.
        rows.subtitle_texts = &texts;
        procurar_acentos(rows, text, QStringLiteral("1"), TextEncoding::Ansi);
        QCOMPARE(rendered(rows), expected);
        // Every row the detector adds carries the wrong-accent message.
        for (const Tlinhas_erro &r : rows.rows)
            QCOMPARE(r.mensagem_erro, to_qstring(texts::wrong_accent_message));
    }

    void wrong_accent_already_listed_data()
    {
        QTest::addColumn<bool>("full_log_search");
        QTest::newRow("whole log") << true;
        QTest::newRow("tail of the log") << false;
    }
    // A row for the same word at the same place is already logged. The detector adds no second
    // row, whether it searches the whole log or only its tail.
    void wrong_accent_already_listed()
    {
        QFETCH(bool, full_log_search);
        const QString text = QStringLiteral("Ele està aqui");
        QStringList texts{text};
        ErrorRows rows;
        rows.subtitle_texts = &texts;
        // The message on the existing row differs from the accent message, so matching it does not
        // depend on the message text.
        rows.add_error_row(QStringLiteral("1"), position_format(5), QStringLiteral("Outro: "),
                           QStringLiteral("està"), QStringLiteral("está"));
        procurar_acentos(rows, text, QStringLiteral("1"), TextEncoding::Ansi, full_log_search);
        QCOMPARE(rows.rows.size(), 1);
    }

    // The context test sees the lower-cased word at its own place; an allowed one is dropped.
    void wrong_accent_asks_the_context()
    {
        // "ESTÀ" starts at position 4 and the second "està" at position 11. The context test
        // allows only the one followed by " bem", so only position 4 is reported.
        const QString text = QStringLiteral("Já ESTÀ e està bem");
        ErrorRows rows;
        QStringList asked;
        const ContextTest context = [&](const QString &word, const QString &line, int position) {
            // position - 1 turns the 1-based position into a 0-based index. The collected text is
            // lower-case even for "ESTÀ", which shows that the line passed in is lower-cased.
            asked.append(line.mid(position - 1, word.size()));
            return line.mid(position - 1 + word.size()).startsWith(QStringLiteral(" bem"));
        };
        // The true selects a search of the whole log.
        procurar_acentos(rows, text, QStringLiteral("1"), TextEncoding::Ansi, true, context);
        QCOMPARE(asked, (QStringList{QStringLiteral("està"), QStringLiteral("està")}));
        QCOMPARE(rendered(rows), QStringLiteral("4[està]>está"));
    }

    void post_pass_data()
    {
        QTest::addColumn<QStringList>("subtitles");
        QTest::addColumn<bool>("outros");
        QTest::addColumn<bool>("traducao");
        QTest::addColumn<bool>("deep");
        QTest::addColumn<QString>("expected");
        // With only the base markers, the ü and the ellipsis in this set are flagged. The deep
        // check adds "nao". Tradução Auto alone lists only "sim--não" at 2:1.
        const QStringList mixed{QStringLiteral("Ele é bilingüe."), QStringLiteral("Sim--não"),
                                QStringLiteral("Disse nao ao Müller"), QStringLiteral("Olá…")};
        QTest::newRow("base markers") << mixed << true << false << false
                                      << "1:7[bilingüe]>bilingue ; 4:4[…]>...";
        QTest::newRow("deep markers") << mixed << true << false << true
                                      << "1:7[bilingüe]>bilingue ; 3:7[nao]> ; 4:4[…]>...";
        QTest::newRow("Tradução Auto lists the double hyphens only")
            << mixed << false << true << true << "2:1[sim--não]>";
        QTest::newRow("both unticked") << mixed << false << false << true << "";
        QTest::newRow("circumflex u") << QStringList{QStringLiteral("Um brûlée")} << true << false
                                      << false << "1:4[brûlée]>brulée";
        QTest::newRow("inverted marks") << QStringList{QStringLiteral("¿Qué? ¡Sí!")} << true
                                        << false << false << "1:1[¿qué]>";
        QTest::newRow("diaeresis a and o") << QStringList{QStringLiteral("A mäe pöe")} << true
                                           << false << false << "1:3[mäe]>mãe ; 1:7[pöe]>põe";
        QTest::newRow("whitelisted diaeresis") << QStringList{QStringLiteral("Herr Schröder")}
                                               << true << false << false << "";
        // With the deep check, an unstressed pronoun before a listed verb gets the hyphenated form
        // after the verb. The row sits at the pronoun's position and covers both words.
        QTest::newRow("enclitic") << QStringList{QStringLiteral("Ele me disse a verdade")} << true
                                  << false << true << "1:5[me disse]>disse-me";
        QTest::newRow("enclitic on the second line")
            << QStringList{QStringLiteral("Sim|te amo")} << true << false << true
            << "1:5[te amo]>amo-te";
        QTest::newRow("enclitic se") << QStringList{QStringLiteral("Ele se chama João")} << true
                                     << false << true << "1:5[se chama]>chama-se";
        // "se" is not inverted when it is part of an excluded expression or when a pronoun follows
        // it, as in the next row.
        QTest::newRow("excluded se form")
            << QStringList{QStringLiteral("Eu, se calhar, vou")} << true << false << true << "";
        QTest::newRow("se before a pronoun") << QStringList{QStringLiteral("Diz se tu vens")}
                                             << true << false << true << "";
        QTest::newRow("no inversion") << QStringList{QStringLiteral("Ele me o deu")} << true
                                      << false << true << "";
        QTest::newRow("not a verb of the list")
            << QStringList{QStringLiteral("Pensa nos olhos dela")} << true << false << true << "";
        QTest::newRow("lhe with a verb") << QStringList{QStringLiteral("Ele lhe deu tudo")}
                                         << true << false << true << "1:5[lhe deu]>deu-lhe";
        QTest::newRow("pronoun at the end") << QStringList{QStringLiteral("Ele me")} << true
                                            << false << true << "";
        // "poe" is flagged with no suggestion, while "poema" is not flagged.
        QTest::newRow("oe markers") << QStringList{QStringLiteral("Ele poe o poema")} << true
                                    << false << true << "1:5[poe]>";
        // The verbs in -oer and -oar hold "oe" in many correct forms, enclitic ones too.
        QTest::newRow("oe verb forms")
            << QStringList{QStringLiteral("Doeu-lhe e o rato roeu|Doem-me os pés"),
                           QStringLiteral("Perdoem-no, que voem!"), QStringLiteral("Perdoe-me, voei"),
                           QStringLiteral("A dor vai doer, remoendo")}
            << true << false << true << "";
        // "Perdoe-me" is accepted as a verb form, but "poe-se" at position 16 is still flagged.
        QTest::newRow("oe verb form beside a lost tilde")
            << QStringList{QStringLiteral("Perdoe-me, ele poe-se a jeito")} << true << false << true
            << "1:16[poe-se]>";
        QTest::newRow("ao whitelist") << QStringList{QStringLiteral("Ao caos, aos outros")}
                                      << true << false << true << "";
        QTest::newRow("wrong tilde") << QStringList{QStringLiteral("Eu nâo sei")} << true << false
                                     << true << "1:4[nâo]>";
        QTest::newRow("Spanish letter") << QStringList{QStringLiteral("Buenos días, señor")} << true
                                        << false << true << "1:14[señor]>";
        QTest::newRow("deep marker u with grave") << QStringList{QStringLiteral("Là, pùblico")}
                                                  << true << false << true << "1:5[pùblico]>";
        // Without the deep check, the same pronoun-before-verb and "nao" give no rows, so both
        // checks belong to the deep pass.
        QTest::newRow("without the deep check") << QStringList{QStringLiteral("Ele me disse nao")}
                                                << true << false << false << "";
    }
    void post_pass()
    {
        QFETCH(QStringList, subtitles);
        QFETCH(bool, outros);
        QFETCH(bool, traducao);
        QFETCH(bool, deep);
        QFETCH(QString, expected);
        ErrorRows rows;
        rows.subtitle_texts = &subtitles;
        PostPassOptions options;
        options.chkOutrosErros = outros;
        options.chkTraduAuto = traducao;
        options.deep_check = deep;
        // The input carries the subtitle texts, the count as a string and the encoding.
        const PostPassInput input{subtitles, QString::number(subtitles.size()), TextEncoding::Ansi};
        detect_other_errors(rows, input, options);
        // tratar_lista_erros runs before the comparison, as the merge test below relies on.
        rows.tratar_lista_erros();
        QCOMPARE(rendered(rows, true), expected);
        // The message depends on which box produced the rows: the hyphen marker message for
        // Tradução Auto, otherwise the Outros Erros message. When no rows are produced, the loop
        // checks nothing.
        for (const Tlinhas_erro &r : rows.rows)
            QCOMPARE(r.mensagem_erro, to_qstring(traducao ? texts::hyphen_marker_message
                                                           : texts::other_errors_message));
    }

    // A word with a diaeresis right after a pronoun: both suggestions at one place, merged.
    void two_suggestions_at_one_place_merge()
    {
        ErrorRows rows;
        // "me" starts at position 5. The pronoun inversion and the check on "dá" both point there,
        // and the two end up as the single row "me dá" with the suggestion "dá-me".
        const QStringList subtitles{QStringLiteral("Diz me dá")};
        PostPassOptions options;
        options.chkOutrosErros = true;
        options.deep_check = true;
        detect_other_errors(rows, PostPassInput{subtitles, QStringLiteral("1"), TextEncoding::Ansi},
                            options);
        rows.tratar_lista_erros();
        QCOMPARE(rendered(rows), QStringLiteral("5[me dá]>dá-me"));
    }

    void marker_list()
    {
        // The base list has 7 markers and the deep list has 18. The deep list begins with the 7
        // base markers, so the k-th deep marker (counting from 1) is at index 7 + k - 1.
        QCOMPARE(other_error_marker_list(false).size(), 7);
        const QStringList deep = other_error_marker_list(true);
        QCOMPARE(deep.size(), 18);
        QCOMPARE(deep.at(7 + texts::ao_deep_marker - 1), QStringLiteral("ao"));
        // The tenth deep marker is at index 16, which is "ù".
        QCOMPARE(deep.at(7 + 10 - 1), QStringLiteral("ù"));
    }
};

QTEST_GUILESS_MAIN(TestDetectAccents)
#include "test_detect_accents.moc"
