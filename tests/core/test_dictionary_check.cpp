// The dictionary spelling check on small dictionaries made here: which words each rule
// accepts, pairs and triples and the words they cover, numbers and units, abbreviations, the
// positions reported, and one report per analysis.
#include "analysis/analysis_run.h"
#include "analysis/dictionary_check.h"
#include "dictionary_fixtures.h"
#include "database/dictionary_texts.h"
#include "database/multiword_exceptions.h"
#include "foundation/fixed_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

using fixtures::write_file;

// A dictionary of a few words, filed as the generator files them.
struct Fixture {
    QTemporaryDir dir;
    DictionaryRun run;
    ErrorRows rows;
    QStringList subtitle_texts;
    QStringList ignored_words;

    explicit Fixture(const QStringList &words = {QStringLiteral("o"), QStringLiteral("a"),
                                                 QStringLiteral("de"), QStringLiteral("gato"),
                                                 QStringLiteral("come"), QStringLiteral("peixe"),
                                                 QStringLiteral("Lisboa"), QStringLiteral("casa"),
                                                 QStringLiteral("mede"), QStringLiteral("pesa"),
                                                 QStringLiteral("deixa"), QStringLiteral("disse"),
                                                 QStringLiteral("põe"), QStringLiteral("faz"),
                                                 QStringLiteral("sentamos"), QStringLiteral("fizemos")})
    {
        fixtures::write_shipped_dictionaries(dir.path() + u'/', fixtures::plain_keys(words));
        DictionaryLoadInput in;
        in.folders.shipped = dir.path() + u'/';
        load_dictionary_buckets(run.buckets, in);
        rows.subtitle_texts = &subtitle_texts;
        rows.ignored_words = &ignored_words;
    }

    void multiword(const char *pairs_file, const QByteArray &pairs)
    {
        write_file(dir.filePath(QString::fromLatin1(pairs_file)), pairs);
        run.multiword.load_word_pair_lists(dir.path() + u'/');
        run.multiword.load_word_triple_lists(dir.path() + u'/');
    }

    // Checks one subtitle (number n) as the run gives it; the words reported.
    QStringList check(const QString &stored, int n = 1)
    {
        while (subtitle_texts.size() < n)
            subtitle_texts << QString();
        subtitle_texts[n - 1] = stored;
        const QString cased = build_search_forms(stored, TextEncoding::Ansi, false).cased;
        const qsizetype before = rows.rows.size();
        check_line_against_dictionary(run, rows, QString::number(n), cased, stored);
        QStringList words;
        for (qsizetype i = before; i < rows.rows.size(); ++i)
            words << rows.rows[i].palavra_erro;
        return words;
    }
};

} // namespace

class TestDictionaryCheck : public QObject {
    Q_OBJECT

private slots:
    void reports_words_no_rule_accepts()
    {
        Fixture f;
        QCOMPARE(f.check(QStringLiteral("O gatu come peixe em Lisboa.")), (QStringList{"gatu", "em"}));
        const Tlinhas_erro &r = f.rows.rows.first();
        QCOMPARE(r.mensagem_erro, to_qstring(texts::dictionary_message));
        QCOMPARE(r.posicao, position_format(3));
        QVERIFY(r.sugestao.isEmpty());
        // Capitals and the sentence start compare without regard to case.
        QVERIFY(f.check(QStringLiteral("GATO|LISBOA, casa")).isEmpty());
    }

    // A misspelt word is reported once, at its first place; when that first report is dropped
    // (an ignored word) the later places are not reported either.
    void one_report_per_analysis()
    {
        Fixture f;
        QCOMPARE(f.check(QStringLiteral("gatu gatu"), 1), QStringList{"gatu"});
        QCOMPARE(f.check(QStringLiteral("O Gatu"), 2), QStringList());
        QCOMPARE(f.rows.rows.size(), 1);
        QCOMPARE(f.rows.rows[0].posicao, position_format(1));

        Fixture g;
        g.ignored_words << QStringLiteral("gatu");
        QCOMPARE(g.check(QStringLiteral("gatu"), 1), QStringList());
        QVERIFY(g.rows.rows.isEmpty());
        g.ignored_words.clear();
        QCOMPARE(g.check(QStringLiteral("o gatu"), 2), QStringList());
        QVERIFY(g.run.known_words.contains(QStringLiteral("gatu")));
    }

    void marks_before_and_apostrophes_after_are_no_part_of_the_word()
    {
        Fixture f;
        QCOMPARE(f.check(QStringLiteral("-Gatu!|'peixi'")), (QStringList{"Gatu", "peixi"}));
        QCOMPARE(f.rows.rows[0].posicao, position_format(2));
        QCOMPARE(f.rows.rows[1].posicao, position_format(9));
        QVERIFY(f.check(QStringLiteral("- gato -peixe ''casa'' /casa ºcasa")).isEmpty());
    }

    // A verb form with pronouns after it, the verb form in the dictionaries.
    void verb_forms_with_pronouns()
    {
        Fixture f;
        for (const char *w : {"Deixa-me!", "Disse-lhe:", "põe-no,", "fá-lo.", "Sentamo-nos,", "fizemo-lo,", "disse-se-lhe."})
            QVERIFY2(f.check(QString::fromUtf8(w)).isEmpty(), w);
        QCOMPARE(f.check(QStringLiteral("dá-se gato-xyz deixa- -me")), (QStringList{"dá-se", "gato-xyz", "deixa-", "me"}));
    }

    // Words of the dictionaries joined by hyphens, part by part; a prefix decides its own hyphen,
    // and phrases of linking words or a verb with a pronoun are no such compound.
    void compounds_of_words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("nouns and adjectives") << "chave-passe processo-pai Azul-Celeste casa-gato-peixe" << QStringList();
        QTest::newRow("names") << "Euler-Lagrange" << QStringList();
        QTest::newRow("a prefix that keeps its hyphen") << "não-declarado micro-ondas" << QStringList();
        QTest::newRow("prefixes written joined") << "anti-política sub-menu" << QStringList{"anti-política", "sub-menu"};
        QTest::newRow("linking words") << "ponto-e-vírgula casa-de-peixe gato-a-gato"
                                       << QStringList{"ponto-e-vírgula", "casa-de-peixe", "gato-a-gato"};
        QTest::newRow("a pronoun after a verb") << "fazer-lo" << QStringList{"fazer-lo"};
        QTest::newRow("a misspelt part") << "chave-pase" << QStringList{"chave-pase"};
        QTest::newRow("a part of one letter") << "x-casa" << QStringList{"x-casa"};
        QTest::newRow("an empty part") << "casa--gato" << QStringList{"casa--gato"};
    }
    void compounds_of_words()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, reported);
        QStringList words;
        for (const char *w : {"o", "a", "de", "e", "x", "gato", "casa", "peixe", "chave", "passe", "processo",
                              "pai", "azul", "celeste", "Euler", "Lagrange", "anti", "política", "sub", "menu",
                              "não", "declarado", "ondas", "ponto", "vírgula", "fazer", "lo"})
            words << QString::fromUtf8(w);
        Fixture f(words);
        QCOMPARE(f.check(text), reported);
    }

    void numbers_and_units_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("digits with marks") << "10h 50% 3kg 1º 2ª 25ºC 100km 5€ 2g" << QStringList();
        QTest::newRow("number with points: digit items") << "1.000.000 e 3,5" << QStringList{"e"};
        QTest::newRow("cm after a number") << "mede 30 cm" << QStringList();
        QTest::newRow("cm first in a subtitle") << "cm" << QStringList();
        QTest::newRow("mm mg ml km after a number") << "5 mm 2 mg 3 ml 4 km" << QStringList();
        // A unit alone is a number with an empty number part.
        QTest::newRow("units alone") << "casa cm kg g" << QStringList();
        // A letter standing with a number is no word to spell ("3x4", "A2", "F12").
        QTest::newRow("a letter with digits") << "3x4 a2 F12" << QStringList();
        QTest::newRow("number tokens") << "nº & Cº nºs" << QStringList();
        QTest::newRow("a 31-letter word")
            << "abcdefghijabcdefghijabcdefghija" << QStringList{"abcdefghijabcdefghijabcdefghija"};
    }
    void numbers_and_units()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, reported);
        Fixture f;
        QCOMPARE(f.check(text), reported);
    }

    void abbreviations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("Dr before a point") << "O Dr. Gato" << QStringList();
        QTest::newRow("Dr without a point") << "O Dr Gato" << QStringList{"Dr"};
        QTest::newRow("sr in any case") << "o SR. o sr. o Sr." << QStringList();
        QTest::newRow("Sra exact only") << "a Sra. a SRA." << QStringList{"SRA"};
        QTest::newRow("etc in any case") << "gato, etc. ETC." << QStringList();
        QTest::newRow("tokens whatever follows") << "°C n° €" << QStringList();
        QTest::newRow("the word always accepted") << "OK" << QStringList();
    }
    void abbreviations()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, reported);
        Fixture f;
        QCOMPARE(f.check(text), reported);
    }

    void listed_pairs_and_triples()
    {
        Fixture f;
        f.multiword("pares_palavras_4.pal", "alea jacta est\r\nipso facto\r\nsemespaco\r\n");
        write_file(f.dir.filePath(QStringLiteral("trios_palavras_2.pal")), "in vitro veritas extra\r\nab  ovo\r\n");
        f.run.multiword.load_word_pair_lists(f.dir.path() + u'/');
        f.run.multiword.load_word_triple_lists(f.dir.path() + u'/');
        QCOMPARE(f.run.multiword.word_pair_second[4], (QStringList{"jacta est", "facto"}));
        QCOMPARE(f.run.multiword.word_triple_third[2], (QStringList{"veritas", "ovo"}));
        QCOMPARE(f.run.multiword.word_triple_second[2].value(1), QString());

        // A pair accepts its two words; a triple its first word and the two after it,
        // whatever they are.
        QCOMPARE(f.check(QStringLiteral("ipso facto casa")), QStringList());
        QCOMPARE(f.check(QStringLiteral("In Vitro Veritas xyz")), QStringList{"xyz"});
        // Three words in a pair line never pair: the second word holds a space.
        QCOMPARE(f.check(QStringLiteral("alea jacta")), (QStringList{"alea", "jacta"}));
        // The following word is lower-cased in A to Z only: an accented capital never matches.
        write_file(f.dir.filePath(QStringLiteral("pares_palavras_2.pal")), "\xEF\xBB\xBF" "de água\r\n");
        f.run.multiword.load_word_pair_lists(f.dir.path() + u'/');
        QCOMPARE(f.check(QStringLiteral("de água")), QStringList());
        QCOMPARE(f.check(QStringLiteral("de ÁGUA")), QStringList{"ÁGUA"});
        // The last word of a line starts no pair.
        QCOMPARE(f.check(QStringLiteral("casa ipso")), QStringList{"ipso"});
    }

    // After a listed triple the next two words are accepted, whatever they are; empty items,
    // "ª" and "ºC" do not count among them, a lone dash does.
    void covered_words_after_a_triple_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reported");
        // "ab  ovo": a triple whose second word is empty.
        QTest::newRow("two words covered") << "ab  ovo xyz qqq" << QStringList{"qqq"};
        QTest::newRow("ª and ºC skipped") << "ab  ovo ª ºC xyz qqq" << QStringList{"qqq"};
        QTest::newRow("a lone dash counts") << "ab  ovo - qqq" << QStringList{"qqq"};
    }
    void covered_words_after_a_triple()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, reported);
        Fixture f;
        f.multiword("trios_palavras_2.pal", "ab  ovo\r\n");
        QCOMPARE(f.check(text), reported);
    }

    // Tokens holding marks or numbers joined to words: the words reported and their places
    // ("word@position", 1-based in the stored text), each word once.
    void words_of_marked_and_numbered_tokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("markup mark") << "%docname" << QStringList{"docname@2"};
        // "G" is the unit of grams; "B" a letter that is no word, listed once.
        QTest::newRow("key names") << "Ctrl+G Ctrl+B B+Ctrl" << QStringList{"Ctrl@1", "B@13"};
        QTest::newRow("once across pieces") << "%mod1+%mod2+q" << QStringList{"mod@2", "q@13"};
        QTest::newRow("after a line break") << "gato|a=qqq" << QStringList{"qqq@8"};
        QTest::newRow("an entity beside a letter") << "d&#39;água" << QStringList{"d@1"};
        QTest::newRow("formula and markup marks")
            << ">insere e<=o #valor *negrito* @gato casa->peixe gato—casa casa→peixe \u200Bcasa" << QStringList();
        QTest::newRow("words between marks judged alone") << "charset=utf-8 xyz+gato" << QStringList{"charset@1", "utf@9", "xyz@15"};
        QTest::newRow("numbers with marks") << "50% 5$00 +49 5-10 m² ½" << QStringList();
        QTest::newRow("numbers joined to words")
            << "etiqueta9 Expressão1 3D 23em a1 x86 A-1b 64-bit gato-19 gato1" << QStringList();
        QTest::newRow("the letters of a numbered word") << "xyzzy9 9qqq" << QStringList{"xyzzy@1", "qqq@9"};
        QTest::newRow("digits inside a word") << "c0m l1vro ra1nha" << QStringList{"c0m@1", "l1vro@5", "ra1nha@11"};
        QTest::newRow("a letter read as a digit") << "l0 1O O1 I0 3o" << QStringList{"l0@1", "1O@4", "O1@7", "I0@10", "3o@13"};
        QTest::newRow("an ordinal written with a letter") << "1a" << QStringList{"1a@1"};
        QTest::newRow("a digit read as a letter") << "ma1 sol0 1sso" << QStringList{"ma1@1", "sol0@5", "1sso@10"};
        QTest::newRow("a letter and a digit read as a word") << "n0 d0 a0 0s" << QStringList{"n0@1", "d0@4", "a0@7", "0s@10"};
        QTest::newRow("typographic apostrophes") << "agora’ ’casa’ ‘peixe’" << QStringList();
        QTest::newRow("English apostrophes") << "don’t it's" << QStringList{"don’t@1", "it's@7"};
        QTest::newRow("elided de") << "copo d'água mãe-d’água D'Água" << QStringList();
        QTest::newRow("elisions written joined") << "d'ele d'um" << QStringList{"d'ele@1", "d'um@7"};
        QTest::newRow("no elision in Portuguese") << "l'água d'xyz d'casa" << QStringList{"l'água@1", "d'xyz@8", "d'casa@14"};
        QTest::newRow("prefixes the spelling joins") << "sub-menu" << QStringList{"sub-menu@1"};
        QTest::newRow("addresses and paths")
            << "https://xyz.pt/qqq www.xyz.pt xyz@qqq.pt C:\\qqq\\xyz /usr/qqq/xyz" << QStringList();
        QTest::newRow("not addresses") << "/xyz/ /qqq abc@ @def" << QStringList{"xyz@2", "qqq@8", "abc@12", "def@18"};
    }
    void words_of_marked_and_numbered_tokens()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, reported);
        QStringList words;
        for (const char *w : {"o", "a", "e", "de", "em", "gato", "casa", "peixe", "etiqueta", "expressão", "água",
                              "mãe", "copo", "ele", "dele", "um", "dum", "sub", "menu", "valor", "negrito", "insere",
                              "mal", "ma", "solo", "sol", "isso", "agora", "bit", "no", "do", "ao", "os"})
            words << QString::fromUtf8(w);
        Fixture f(words);
        QStringList expected;
        for (const QString &r : reported)
            expected << r.left(r.lastIndexOf(u'@')) + u'@' + position_format(r.mid(r.lastIndexOf(u'@') + 1).toInt());
        f.check(text);
        QStringList got;
        for (const Tlinhas_erro &r : f.rows.rows)
            got << r.palavra_erro + u'@' + r.posicao;
        QCOMPARE(got, expected);
    }

    // A word cut out of a token is a word like any other for the once-per-analysis rule.
    void pieces_are_reported_once_per_analysis()
    {
        Fixture f;
        QCOMPARE(f.check(QStringLiteral("Ctrl+gatu"), 1), (QStringList{"Ctrl", "gatu"}));
        QCOMPARE(f.check(QStringLiteral("gatu %CTRL gatu9"), 2), QStringList());

        Fixture g;
        g.ignored_words << QStringLiteral("gatu");
        QCOMPARE(g.check(QStringLiteral("xyz=gatu"), 1), QStringList{"xyz"});
        QCOMPARE(g.check(QStringLiteral("gatu"), 2), QStringList());
        QVERIFY(g.run.known_words.contains(QStringLiteral("gatu")));
    }

    // The check inside a run: dictionary mode calls it for every subtitle.
    void run_in_dictionary_mode()
    {
        Fixture f;
        LoadedSubtitle s;
        s.subtitle_texts = {QStringLiteral("O gatu come."), QStringLiteral("<i>Peixe</i> fresco"),
                            QStringLiteral("gatu")};
        s.subtitle_count_text = QStringLiteral("3");
        s.subtitle_encoding = TextEncoding::Ansi;
        ErrorDatabase db;
        ErrorRows rows;
        rows.subtitle_texts = &s.subtitle_texts;
        AnalysisJob job;
        job.subtitle = &s;
        job.database = &db;
        job.rows = &rows;
        job.options.chkDicionario = true;
        job.options.ignore_angle_tags = true;
        job.dictionary = &f.run;
        job.dictionary_verdict_text = dictionary_count_text(f.run.buckets.total());
        std::atomic<bool> stop{false};
        job.stop = &stop;
        const AnalysisResult r = run_analysis(job);
        QCOMPARE(r.end, RunEnd::Finished);
        QStringList words;
        for (const Tlinhas_erro &row : rows.rows)
            words << row.linha + u':' + row.palavra_erro;
        QCOMPARE(words, (QStringList{"1:gatu", "2:fresco"}));
        QCOMPARE(r.verdict.text, QStringLiteral("Palavras nos dicionários: 16"));
    }
};

QTEST_GUILESS_MAIN(TestDictionaryCheck)
#include "test_dictionary_check.moc"
