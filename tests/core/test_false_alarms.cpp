// Correct European Portuguese gets no finding. A long dialogue of everyday speech (names,
// places, products, prices, dates, abbreviations) gives no row with every box of normal mode
// ticked; a dialogue of the lines that used to be reported wrongly gives only the true
// findings of the same rules, written out beside it; and the tests that tell names, codes and
// abbreviations from faults keep the faults.
#include "analysis/analysis_run.h"
#include "analysis/false_alarms.h"
#include "analysis/subtitle_index.h"
#include "database/database_texts.h"
#include "database/rebuild.h"
#include "subtitles/subtitle_open.h"

#include <QFile>
#include <QtTest>

using namespace corvelo;

namespace {

const QString fixtures = QStringLiteral(CORVELO_FIXTURES);

// Holds one subtitle, its error database and the rows of one analysis. run must come first:
// rendered reads the rows it fills, and failure says why run returned false.
struct WholeRun {
    LoadedSubtitle subtitle;
    ErrorDatabase database;
    ErrorRows rows;
    QString failure;

    // Every box a user can tick (the hidden ones of advanced mode apart), then the analysis.
    bool run(const QString &path, bool advanced)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            failure = QStringLiteral("cannot read ") + path;
            return false;
        }
        if (!open_subtitle_bytes(f.readAll(), QStringLiteral("srt"), subtitle).opened()) {
            failure = QStringLiteral("not opened: ") + path;
            return false;
        }
        database.mode.advanced = advanced;
        DatabaseCategoryBoxes boxes = DatabaseCategoryBoxes::all_ticked();
        boxes.chkTraduAuto = false;
        QStringList log;
        QString error;
        // The database is rebuilt for this subtitle before analysis. On failure, error receives
        // the reason; the log is kept only here.
        if (!rebuild_error_database(database, &subtitle, boxes, log, 0, &error)) {
            failure = error;
            return false;
        }
        // The rows need the subtitle texts for their drop rules, which compare each place with its
        // suggestion.
        rows.subtitle_texts = &subtitle.subtitle_texts;
        AnalysisJob job;
        job.subtitle = &subtitle;
        job.database = &database;
        job.rows = &rows;
        job.options = AnalysisOptions::every_normal_box();
        // The post pass for other errors is also on, so its findings would appear as rows too.
        job.post_pass_options.chkOutrosErros = true;
        const AnalysisResult r = run_analysis(job);
        // Any end other than Finished counts as a failure, and the analysis's own message is kept.
        if (r.end != RunEnd::Finished) {
            failure = r.failure;
            return false;
        }
        return true;
    }

    // One line per row holds line, position, trimmed message, word and suggestion, joined by TAB,
    // the same form as the .rows fixtures, so the two compare as text.
    QStringList rendered() const
    {
        QStringList out;
        for (const Tlinhas_erro &r : rows.rows)
            out << QStringList{r.linha, r.posicao, r.mensagem_erro.trimmed(), r.palavra_erro, r.sugestao}.join(u'\t');
        return out;
    }
};

// The expected rows of a fixture: one a line, fields TAB-separated, "#" comments.
QStringList expected_rows(const QString &path)
{
    // Lines are not trimmed, so the trailing TAB of an empty suggestion is kept and matches
    // rendered.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            out << line;
    return out;
}

} // namespace

class TestFalseAlarms : public QObject {
    Q_OBJECT
private slots:

    // The same dialogue is run in normal and in advanced mode, and both must give no row.
    void european_dialogue_gives_no_row_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("normal mode") << false;
        QTest::newRow("advanced mode") << true;
    }
    void european_dialogue_gives_no_row()
    {
        QFETCH(bool, advanced);
        WholeRun r;
        QVERIFY2(r.run(fixtures + QStringLiteral("/subtitles/dialogo_europeu_correto.srt"), advanced),
                 qPrintable(r.failure));
        // At least 300 cues show the whole dialogue was read; the message gives the count found.
        QVERIFY2(r.subtitle.count() >= 300, qPrintable(QString::number(r.subtitle.count())));
        // On failure the message lists every rendered row, one per line.
        QVERIFY2(r.rows.rows.isEmpty(), qPrintable(r.rendered().join(QStringLiteral("\n"))));
    }

    // In advanced mode, for the standard "o seu" of its lines.
    void false_classes_keep_only_true_findings()
    {
        WholeRun r;
        const QString base = fixtures + QStringLiteral("/detectors/falsos_alarmes");
        QVERIFY2(r.run(base + QStringLiteral(".srt"), true), qPrintable(r.failure));
        const QStringList expected = expected_rows(base + QStringLiteral(".rows"));
        QVERIFY(!expected.isEmpty());
        // The rows must equal the .rows file in content and in order, not merely as a set.
        QCOMPARE(r.rendered().join(u'\n'), expected.join(u'\n'));
    }

    void names_and_codes_data()
    {
        // Words that mix capitals, small letters and digits in the shapes of the first list must
        // count as names or codes.
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("name");
        for (const char *w : {"McLaren", "PlayStation", "DeLorean", "R2-D2", "C-3PO", "IPv6", "MP3", "A1",
                              "IC19", "COVID-19", "T2", "45-XZ-12", "Bobi2019", "iPhone", "amd64"})
            QTest::newRow(w) << QString::fromUtf8(w) << true;
        // OCR faults: letters around digits, a lone zero, look-alikes, an inner "I" for "l".
        for (const char *w : {"Tenh0", "N0s", "TR3S", "ISS0", "1O", "1o", "FaIar", "aLto", "ElE", "h3", "CoIsa"})
            QTest::newRow(w) << QString::fromUtf8(w) << false;
    }
    void names_and_codes()
    {
        QFETCH(QString, word);
        QFETCH(bool, name);
        QCOMPARE(is_name_or_code(word), name);
    }

    // Tried only once no reading of the digits made a word ("p1acas" never gets here).
    void letter_digit_codes_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("code");
        // "A1" is a name above, yet "a1" is no code here: small letters before a single digit stay
        // a fault.
        for (const char *w : {"eth1", "home0", "sda1", "md5", "sha256", "x86", "4K", "5G", "MD5sum", "L10N",
                              "K8s", "W3C", "0x", "1080p", "2000Mb", "20GiB", "libc6-dev",
                              "%10s", "Dialog1Show", "md5sum", "300m25"})
            QTest::newRow(w) << QString::fromUtf8(w) << true;
        // Digits around letters, digits before small letters, letters alone, other signs.
        for (const char *w : {"0r0", "1ob", "3o", "a1", "h3", "b1o", "qx1z", "abc", "123", "a1b2", "eth-1", "ma\xc3\xa7" "1"})
            QTest::newRow(w) << QString::fromUtf8(w) << false;
    }
    void letter_digit_codes()
    {
        QFETCH(QString, word);
        QFETCH(bool, code);
        QCOMPARE(is_letter_digit_code(word), code);
    }

    void token_used_elsewhere()
    {
        // "eth1" stands elsewhere from text 0 and from text 1, even after the "|" break. "eth12"
        // occurs only in its own text, and with a single text there is no elsewhere.
        const QStringList texts{QStringLiteral("Ligue a eth1 primeiro."), QStringLiteral("A eth1|fica ligada."),
                                QStringLiteral("A eth12 não.")};
        const QStringList alone{texts.at(0)};
        const SubtitleIndex index(texts), index_alone(alone);
        // Each case is checked without and then with a SubtitleIndex, and the two must agree.
        for (bool indexed : {false, true}) {
            QVERIFY(token_stands_elsewhere(texts, 0, QStringLiteral("eth1"), indexed ? &index : nullptr));
            QVERIFY(token_stands_elsewhere(texts, 1, QStringLiteral("eth1"), indexed ? &index : nullptr));
            QVERIFY(!token_stands_elsewhere(texts, 2, QStringLiteral("eth12"), indexed ? &index : nullptr));
            QVERIFY(!token_stands_elsewhere(alone, 0, QStringLiteral("eth1"), indexed ? &index_alone : nullptr));
        }
    }

    // Tokens of several runs, and runs without a digit: the index answers as the search of
    // every text does.
    void token_elsewhere_with_index_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("runs, both elsewhere") << QStringLiteral("x86-64") << 0 << true;
        QTest::newRow("runs, only a part elsewhere") << QStringLiteral("x86-32") << 0 << false;
        QTest::newRow("runs inside a longer word") << QStringLiteral("R2-D2") << 0 << false;
        QTest::newRow("runs, here and elsewhere") << QStringLiteral("R2-D2x") << 1 << true;
        QTest::newRow("in its own text only") << QStringLiteral("86x") << 1 << false;
        QTest::newRow("a run without digit") << QStringLiteral("placa") << 0 << true;
        QTest::newRow("a word of its own text only") << QStringLiteral("sistema") << 1 << false;
        QTest::newRow("digit run in a word") << QStringLiteral("86") << 1 << false;
        QTest::newRow("no run at all") << QStringLiteral("%%") << 0 << true;
        QTest::newRow("digit run, other case") << QStringLiteral("X86-64") << 0 << false;
    }
    void token_elsewhere_with_index()
    {
        QFETCH(QString, token);
        QFETCH(int, index);
        QFETCH(bool, elsewhere);
        // "x86-64" appears in text 1, while "x86-32" appears only inside "x86-32a" and "R2-D2"
        // only inside "R2-D2x". "X86-64" differs in case, and "sistema" occurs only in text 1.
        const QStringList texts{QStringLiteral("A placa x86-64 e o R2-D2x %% aqui"),
                                QStringLiteral("Um sistema x86-64 (placa x86) %%|R2-D2x, 86x"),
                                QStringLiteral("x86-32a e uma placa 32-bit")};
        const SubtitleIndex subtitle_index(texts);
        QCOMPARE(token_stands_elsewhere(texts, index, token), elsewhere);
        // The plain search over every text and the index must give the same answer for each row.
        QCOMPARE(token_stands_elsewhere(texts, index, token, &subtitle_index), elsewhere);
    }

    void abbreviations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("abbreviation");
        // Positions are 1-based: in "fruta, p.e., maçãs" the p is character 8 and the e is
        // character 10.
        QTest::newRow("p of p.e.") << "fruta, p.e., maçãs" << 8 << true;
        QTest::newRow("e of p.e.") << "fruta, p.e., maçãs" << 10 << true;
        QTest::newRow("n of n.º") << "o n.º 3" << 3 << true;
        // A single dotted letter, whether before a space or before a word with no space, is not an
        // abbreviation.
        QTest::newRow("b. alone") << "vi b. depois" << 4 << false;
        QTest::newRow("letter before a word") << "b.Ele" << 1 << false;
    }
    void abbreviations()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(bool, abbreviation);
        QCOMPARE(is_letter_of_dotted_abbreviation(text, position), abbreviation);
    }

    void points_ending_abbreviations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("abbreviation");
        // The position is that of the closing point: in "p.e., sim" it is character 4, and in "o
        // Sr., claro" it is character 5.
        QTest::newRow("p.e.,") << "p.e., sim" << 4 << true;
        QTest::newRow("etc.,") << "peras, etc., e" << 11 << true;
        QTest::newRow("Sr.,") << "o Sr., claro" << 5 << true;
        QTest::newRow("a sentence") << "Sim., claro" << 4 << false;
        QTest::newRow("a letter alone") << "vi b., sim" << 5 << false;
    }
    void points_ending_abbreviations()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(bool, abbreviation);
        QCOMPARE(point_ends_abbreviation(text, position), abbreviation);
    }

    // The word is found as the first occurrence of `word` in the text.
    void database_matches_that_are_no_fault_data()
    {
        // A word is no fault when an acronym in parentheses spells it, or when it sits inside a
        // run of capitalised unknown words. At a sentence start, in small letters, or beside an
        // acronym of other letters, it still counts. English words are excused only in capitals
        // within a line that is not all capitals.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("no_fault");
        QTest::newRow("spelled by the acronym") << "maybe_brazilian" << "Usa o Network Time Protocol (NTP)." << "Time" << true;
        QTest::newRow("acronym first, short word between") << "maybe_brazilian" << "A LAN, ou Local Area of Network." << "Area" << true;
        QTest::newRow("short word inside the name") << "maybe_brazilian" << "Rede de Time de Área (RTA) nova." << "Time" << true;
        QTest::newRow("acronym that spells other words") << "maybe_brazilian" << "O Time da CP ganhou." << "Time" << false;
        QTest::newRow("inside a name of unknown words") << "maybe_brazilian" << "Usa o Network Time Protocol." << "Time" << true;
        QTest::newRow("at the start of a sentence") << "maybe_brazilian" << "Time Warner comprou." << "Time" << false;
        QTest::newRow("in small letters") << "maybe_brazilian" << "o time de Network Protocol" << "time" << false;
        QTest::newRow("English word in capitals") << "other_language_c" << "O operador AND compara." << "AND" << true;
        QTest::newRow("English word in a line in capitals") << "other_language_c" << "THE END" << "THE" << false;
        QTest::newRow("English word in small letters") << "other_language_c" << "Disse and depois." << "and" << false;
        QTest::newRow("l for I in capitals") << "ocr_errors_b" << "Um LR parser." << "LR" << true;
        QTest::newRow("l for I") << "ocr_errors_b" << "Vamos lr embora." << "lr" << false;
    }
    void database_matches_that_are_no_fault()
    {
        QFETCH(QString, category);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, no_fault);
        QString message;
        // The message is the text of the named category. The last matching key wins, and an
        // unknown key leaves the message empty, which fails the check below.
        for (const auto &c : texts::category_texts)
            if (category == QLatin1String(c.key))
                message = QString::fromUtf8(c.text);
        QVERIFY(!message.isEmpty());
        // 1-based position of the first occurrence; a word not in the text gives 0 and fails.
        const int position = int(text.indexOf(word)) + 1;
        QVERIFY(position > 0);
        QCOMPARE(database_match_is_no_fault(message, text, position, int(word.size())), no_fault);
    }

    void phrases_of_acronyms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("spelled");
        // Capitals inside a word count toward the acronym, as "SHell" gives the S and H of "SSH".
        // The acronym may be plural or in another line after "|", but it must spell the phrase's
        // own initials.
        QTest::newRow("capitals inside the word") << "O Secure SHell (SSH) liga." << "SHell" << true;
        QTest::newRow("plural acronym") << "As Local Area Networks (LANs) ligam." << "Area" << true;
        QTest::newRow("acronym in another line") << "Secure SHell|é o SSH." << "SHell" << true;
        QTest::newRow("no acronym") << "O Secure SHell liga." << "SHell" << false;
        QTest::newRow("letters of another acronym") << "O SHell do PSD." << "SHell" << false;
    }
    void phrases_of_acronyms()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, spelled);
        const int position = int(text.indexOf(word)) + 1;
        QCOMPARE(is_in_phrase_of_acronym(text, position, int(word.size())), spelled);
    }
};

QTEST_GUILESS_MAIN(TestFalseAlarms)
#include "test_false_alarms.moc"
