// OCR detectors: pattern pairs, marks, repeated quotes, isolated letters, inner capitals.
#include "analysis/detect_ocr.h"
#include "analysis/detect_word_lists.h"
#include "analysis/detector_texts.h"
#include "analysis/subtitle_index.h"

#include <QtTest>

using namespace corvelo;

namespace {

// Same "position[word]>suggestion" form as the layout tests, with blanks in words shown as "·".
QString rendered(const ErrorRows &rows)
{
    QStringList out;
    for (const Tlinhas_erro &r : rows.rows) {
        QString word = r.palavra_erro;
        word.replace(u' ', u'·');
        out.append(QStringLiteral("%1[%2]>%3").arg(r.posicao.toInt()).arg(word, r.sugestao));
    }
    return out.join(QStringLiteral(" ; "));
}

} // namespace

class TestDetectOcr : public QObject {
    Q_OBJECT
private slots:
    void whole_detector_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("double hyphen") << "Olá--tudo" << "4[--]>-";
        // Pairs may overlap: "---" holds "--" at 1 and again at 2.
        QTest::newRow("overlapping hyphens") << "---" << "1[--]>- ; 2[--]>-";
        QTest::newRow("underscore for a hyphen") << "Sim _ não" << "5[_]>-";
        QTest::newRow("full stop and colon") << "Olá.:" << "4[.:]>:";
        QTest::newRow("comma and colon") << "Nota,: sim" << "5[,:]>:";
        QTest::newRow("spaced ellipsis") << "Bem. . . sim" << "4[.·.·.]>...";
        QTest::newRow("question mark and full stop") << "Sim?." << "4[?.]>?";
        // One run of marks can give two rows. "?.," is reported with the suggestion "?,", and the
        // ".," inside it is reported with no suggestion.
        QTest::newRow("mark run with a comma") << "Sim?.," << "4[?.,]>?, ; 5[.,]>";
        QTest::newRow("exclamation and comma") << "Sim!," << "4[!,]>";
        QTest::newRow("exclamation and full stop") << "Já!. Vamos" << "3[!.]>!";
        QTest::newRow("inverted question mark") << "¿sim" << "1[¿]>";
        QTest::newRow("currency signs") << "10¤ ou 5¥" << "3[¤]> ; 9[¥]>";
        // Only the first "?." of the repeated pair is expected.
        QTest::newRow("two marks in a row") << "?.?." << "1[?.]>?";
        QTest::newRow("mark before an ellipsis") << "Sim?..." << "";
        QTest::newRow("three quotes") << "\"\"\"Olá" << "1[\"\"\"]>\"";
        QTest::newRow("two quote runs") << "\"\"Olá\"\"" << "1[\"\"]>\" ; 6[\"\"]>\"";
        QTest::newRow("d alone") << "vi d mesmo" << "4[d]>";
        QTest::newRow("vowels alone") << "Eu e tu, a o" << "";
        QTest::newRow("abbreviation with d") << "D. João" << "";
        QTest::newRow("b with a full stop") << "b. sim" << "1[b]>";
        QTest::newRow("letter at the end") << "Vem k" << "5[k]>";
        QTest::newRow("letter after a comma") << "Sim,x não" << "5[x]>";
        // A letter alone on its own line counts as isolated. With '|' counted, the 'm' stands at
        // 5.
        QTest::newRow("letter across the line join") << "Sim|m|Não" << "5[m]>";
        QTest::newRow("letter next to a tag") << "<i>s</i> sim" << "4[s]>";
        QTest::newRow("inner capital") << "aLto" << "1[aLto]>alto";
        QTest::newRow("capital I for l") << "o utiIizador" << "3[utiIizador]>utilizador";
        // An 'I' after a capital is still read as 'l' when the reading gives a word, so "EIa"
        // becomes "Ela".
        QTest::newRow("capital I for l after a capital") << "EIa sabe" << "1[EIa]>Ela";
        // A word whose reading is no word is taken for a name or a code.
        QTest::newRow("reading that is no word") << "o xIq" << "";
        QTest::newRow("capitals") << "OK" << "";
        QTest::newRow("capital after a hyphen") << "Bem-Vindo" << "";
        QTest::newRow("capitals before a hyphen") << "BEM-vindo" << "1[BEM-vindo]>bem-vindo";
        QTest::newRow("name") << "Portugal" << "";
        QTest::newRow("accented capital inside") << "pÉ" << "1[pÉ]>pé";
        QTest::newRow("accented capitals") << "ÁGUA" << "";
        QTest::newRow("inner capital on the second line") << "Sim|aLto" << "5[aLto]>alto";
        QTest::newRow("inner capital after a tag") << "<i>aLto</i>" << "4[aLto]>alto";
        QTest::newRow("brand") << "O meu iPhone" << "";
        QTest::newRow("name with apostrophe") << "no McDonald's" << "";
        QTest::newRow("plural of an acronym") << "Os CDs" << "";
        QTest::newRow("MicroDVD italic token") << "{Y:i}Olá" << "";
        QTest::newRow("MicroDVD italic token, small") << "{y:i}Olá|{y:i}Sim" << "";
        QTest::newRow("dialogue dash") << "-Olá" << "";
    }
    void whole_detector()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QStringList texts{text};
        ErrorRows rows;
        rows.subtitle_texts = &texts;
        // The braces leave the correction pairs and the context test empty, so only the built-in
        // rules decide. The text is passed as ANSI.
        OcrDetectorEnv env{rows, {}, TextEncoding::Ansi, {}};
        detectar_OCR_erros(env, text, QStringLiteral("1"));
        QCOMPARE(rendered(rows), expected);
    }

    // A lone letter that another subtitle writes as a symbol ("f(x)") is that symbol; once that
    // subtitle reads otherwise, the letter is reported again. A run's index of the texts gives
    // the same answers.
    void symbol_letter_follows_the_subtitle_list()
    {
        // 'x' is the twelfth character of this text, which is where "12[x]>" points.
        const QString text = QStringLiteral("Veja agora x e depois");
        QStringList texts{text, QStringLiteral("Seja f(x) a função")};
        const auto lone_letters = [&](bool indexed) {
            // The index is built again on each call, from the list as it stands at that moment, so
            // the indexed run sees each change made to texts[1].
            const SubtitleIndex index(texts);
            ErrorRows rows;
            rows.subtitle_texts = &texts;
            rows.subtitle_index = indexed ? &index : nullptr;
            detect_isolated_letters(rows, text, QStringLiteral("1"), {});
            return rendered(rows);
        };
        // The loop runs once without an index and once with it. Each pass starts again from
        // "f(x)", so both must give the same three answers.
        for (bool indexed : {false, true}) {
            texts[1] = QStringLiteral("Seja f(x) a função");
            QCOMPARE(lone_letters(indexed), QString());
            texts[1] = QStringLiteral("Seja f a função");
            QCOMPARE(lone_letters(indexed), QStringLiteral("12[x]>"));
            // "(x)" alone in parentheses is enough for the other subtitle to write x as a symbol.
            texts[1] = QStringLiteral("Seja (x) a variável");
            QCOMPARE(lone_letters(indexed), QString());
        }
    }

    void messages_by_kind()
    {
        // The text has one case of each kind, plus two quote runs. The expected list fixes the
        // order of the messages, not only their number.
        const QString text = QStringLiteral("Olá--tudo?. \"\"sim\"\" b aLto");
        QStringList texts{text};
        ErrorRows rows;
        rows.subtitle_texts = &texts;
        OcrDetectorEnv env{rows, {}, TextEncoding::Ansi, {}};
        detectar_OCR_erros(env, text, QStringLiteral("1"));
        QStringList m;
        for (const Tlinhas_erro &r : rows.rows)
            m.append(r.mensagem_erro);
        QCOMPARE(m, (QStringList{QString::fromUtf16(texts::ocr_pair_message),
                                 QString::fromUtf16(texts::ocr_mark_message),
                                 QString::fromUtf16(texts::repeated_quotes_message),
                                 QString::fromUtf16(texts::repeated_quotes_message),
                                 QString::fromUtf16(texts::isolated_letter_message),
                                 QString::fromUtf16(texts::inner_capital_message)}));
    }

    // The context test is asked about the letter at its own place in the text it is given, and
    // a context that allows the letter drops it.
    void isolated_letter_asks_the_context_data()
    {
        QTest::addColumn<QString>("text");
        // The lambda below allows the letter only when the text after it, trimmed, starts with
        // this column's value.
        QTest::addColumn<QString>("allowed"); // the text just after the letter that allows it
        QTest::addColumn<QString>("expected");
        QTest::newRow("allowed after") << "Plano b, se falhar" << "se" << "";
        QTest::newRow("not allowed") << "Plano b, se falhar" << "não" << "7[b]>";
        QTest::newRow("d allowed") << "vi d mesmo" << "mesmo" << "";
        // The first 'k' is followed by "e k sim", so it is not allowed and is reported at 1. The
        // second 'k' is followed by "sim" and is dropped.
        QTest::newRow("second of two") << "k e k sim" << "sim" << "1[k]>";
    }
    void isolated_letter_asks_the_context()
    {
        QFETCH(QString, text);
        QFETCH(QString, allowed);
        QFETCH(QString, expected);
        ErrorRows rows;
        OcrDetectorEnv env{rows, {}, TextEncoding::Ansi, {}};
        int asked = 0;
        env.allowed_context = [&](const QString &word, const QString &line, int position) {
            ++asked;
            // The position is 1-based. If the letter is not found at that place in the given line,
            // the context answers false and the letter is reported.
            if (line.mid(position - 1, word.size()) != word)
                return false;
            return line.mid(position + word.size()).trimmed().startsWith(allowed);
        };
        detectar_OCR_erros(env, text, QStringLiteral("1"));
        // Whatever the expected rows are, the context test must have been asked at least once.
        QVERIFY(asked > 0);
        QCOMPARE(rendered(rows), expected);
    }

    // The built-in phrase tables: a letter that names something in its phrase is no fault.
    void isolated_letters_in_their_phrases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plan b") << "Temos um plano b." << "";
        // The phrase is still found when the line join falls right after the letter.
        QTest::newRow("vitamin c") << "Toma vitamina c|todos os dias" << "";
        QTest::newRow("x-ray") << "Fez um raio x" << "";
        QTest::newRow("letter without its phrase") << "Fica b aqui" << "6[b]>";
    }
    void isolated_letters_in_their_phrases()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ErrorRows rows;
        OcrDetectorEnv env{rows, {}, TextEncoding::Ansi, {}};
        detectar_OCR_erros(env, text, QStringLiteral("1"));
        QCOMPARE(rendered(rows), expected);
    }

    // A letter that opens its cue goes on with the sentence of the cue before, when that cue
    // ends in a word: a symbol there is a symbol here; after a full stop, or after a word that
    // names nothing, the letter is still reported.
    void isolated_letter_after_the_cue_before_data()
    {
        QTest::addColumn<QStringList>("cues");
        // The rows belong to the last cue only: it is analysed under its own number, while
        // subtitle_texts gives access to the cues before it.
        QTest::addColumn<QString>("expected"); // the rows of the last cue
        QTest::newRow("symbol word at the end of the cue before")
            << QStringList{QStringLiteral("Calcula uma estatística"), QStringLiteral("z superior à média")} << "";
        QTest::newRow("through de") << QStringList{QStringLiteral("O valor de"), QStringLiteral("k é pequeno")} << "";
        QTest::newRow("after a full stop")
            << QStringList{QStringLiteral("Calcula uma estatística."), QStringLiteral("z superior à média")}
            << "1[z]>";
        QTest::newRow("after a word that names nothing")
            << QStringList{QStringLiteral("Ele disse que"), QStringLiteral("j vai sair")} << "1[j]>";
        QTest::newRow("not the first word of its cue")
            << QStringList{QStringLiteral("Calcula uma estatística"), QStringLiteral("e z superior")} << "3[z]>";
        QTest::newRow("the same letter as a symbol in an earlier cue")
            << QStringList{QStringLiteral("Um teste"), QStringLiteral("z dá zero"), QStringLiteral("Depois z cresce")}
            << "";
    }
    void isolated_letter_after_the_cue_before()
    {
        QFETCH(QStringList, cues);
        QFETCH(QString, expected);
        ErrorRows rows;
        rows.subtitle_texts = &cues;
        OcrDetectorEnv env{rows, {}, TextEncoding::Ansi, {}};
        detectar_OCR_erros(env, cues.back(), QString::number(cues.size()));
        QCOMPARE(rendered(rows), expected);
    }

    // The OCR word pairs correct an inner capital before the plain lower-casing does.
    void inner_capital_takes_the_ocr_pair()
    {
        ErrorRows rows;
        QStringList asked;
        const OcrCorrection pairs = [&](const QString &word) {
            asked.append(word);
            // Only "lSTO" has a pair. Any other word gets an empty answer, which leaves it to
            // plain lower-casing.
            return word == QStringLiteral("lSTO") ? QStringLiteral("isto") : QString();
        };
        OcrDetectorEnv env{rows, pairs, TextEncoding::Ansi, {}};
        detectar_letras_maiusculas_meio(env, QStringLiteral("Diz lSTO e aLto"), QStringLiteral("1"));
        // The pair's answer "isto" is used as it stands, at 5. "aLto", with no pair, is lowered to
        // "alto" at 12.
        QCOMPARE(rendered(rows), QStringLiteral("5[lSTO]>isto ; 12[aLto]>alto"));
        // The pairs are asked once per inner-capital word, in the order the words appear in the
        // text.
        QCOMPARE(asked, (QStringList{QStringLiteral("lSTO"), QStringLiteral("aLto")}));
    }

    // Every capitals exception is exempt where it stands as a word.
    void capitals_exceptions_are_never_reported()
    {
        // The list must not be empty, or the check below would pass without testing anything.
        const QStringList &words = fill_builtin_word_whitelist();
        QVERIFY(!words.isEmpty());
        ErrorRows rows;
        OcrDetectorEnv env{rows, {}, TextEncoding::Ansi, {}};
        // All whitelisted words are joined into one text, so each one stands as a word between
        // blanks.
        detectar_letras_maiusculas_meio(env, words.join(u' '), QStringLiteral("1"));
        QCOMPARE(rendered(rows), QString());
        // ...and each one holds a capital after its first character, or it would not be needed.
        for (const QString &w : words) {
            QString rest = w.mid(1);
            // A word whose rest equals its lower-case form has no capital after its first
            // character.
            QVERIFY2(rest != rest.toLower(), qPrintable(w));
        }
    }
};

QTEST_GUILESS_MAIN(TestDetectOcr)
#include "test_detect_ocr.moc"
