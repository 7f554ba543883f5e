// The re-check of one subtitle after an edit: rows found again or removed, six detectors run
// again, other subtitles untouched.
#include "analysis/analysis_run.h"
#include "analysis/detector_texts.h"
#include "analysis/recheck.h"
#include "foundation/fixed_text.h"

#include <QtTest>

using namespace corvelo;

namespace {

// Message of the word rows the tests add by hand, such as vôce with suggestion você.
const QString brazilian = QStringLiteral("Palavras brasileiras: ");

// Shorthand for building QStrings from UTF-8 literals that hold accented letters and the ellipsis
// character.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

QString rendered(const ErrorRows &rows)
{
    QStringList out;
    for (const Tlinhas_erro &r : rows.rows) {
        QString word = r.palavra_erro;
        word.replace(u' ', u'·');
        out.append(QStringLiteral("%1:%2[%3]>%4").arg(r.linha).arg(r.posicao.toInt()).arg(word, r.sugestao));
    }
    return out.join(QStringLiteral(" ; "));
}

// Subtitles with hand-made rows and no real analysis; five detectors are ticked and no database is
// passed. rows.subtitle_texts points at this object's own list, so a Fixture is used where it is
// built and never copied.
struct Fixture {
    LoadedSubtitle subtitle;
    ErrorRows rows;
    AnalysisOptions options;
    RecheckState state;

    explicit Fixture(const QStringList &texts)
    {
        subtitle.subtitle_texts = texts;
        subtitle.subtitle_count_text = QString::number(texts.size());
        subtitle.subtitle_encoding = TextEncoding::Ansi;
        rows.subtitle_texts = &subtitle.subtitle_texts;
        options.chkEspacosDesnecessarios = true;
        options.chkRemoverEspacosEntreNr = true;
        options.chkErrosOCR = true;
        options.chkTraduAuto = true;
        options.cbErrosPercent = true;
    }
    // Appends one row, its position formatted as stored text, plus an "old" log entry, so a test
    // can check that the re-check empties error_log.
    void row(int line, int pos, const QString &msg, const QString &word, const QString &sug)
    {
        rows.rows.append({QString::number(line), position_format(pos), msg, word, sug});
        rows.error_log.append(QStringLiteral("old"));
    }
    // Re-checks subtitle n (counted from 1) with the edited text in place of its stored one; no
    // database is given.
    void recheck(int n, const QString &edited)
    {
        state.current_subtitle_number = n;
        erros_check_pos(rows, subtitle, nullptr, options, state, &edited);
    }
};

// One subtitle analysed with every detector and, when asked, the post-pass; the places
// "line:position" of `ignored` are ignored errors.
struct Analysed {
    LoadedSubtitle subtitle;
    ErrorDatabase database;
    ErrorRows rows;
    AnalysisOptions options;

    Analysed(const QString &text, bool post_pass, const QStringList &ignored)
    {
        subtitle.subtitle_texts = QStringList{text};
        subtitle.subtitle_count_text = QStringLiteral("1");
        subtitle.subtitle_encoding = TextEncoding::Ansi;
        rows.subtitle_texts = &subtitle.subtitle_texts;
        rows.is_ignored_error = [ignored](const QString &linha, const QString &posicao, const QString &) {
            return ignored.contains(QStringLiteral("%1:%2").arg(linha.toInt()).arg(posicao.toInt()));
        };
        options.chkEspacosDesnecessarios = options.chkErrosOCR = options.chkTraduAuto = true;
        options.chkLineDetect = options.chkRemoverEspacosEntreNr = options.chkNrMisturadosLetras = true;
        options.chkAcentosErrados = options.chkSubstituirPeliculas = options.cbErrosPercent = true;
        // The job holds pointers to this object's members, which stay alive through run_analysis;
        // the post-pass runs only when asked.
        AnalysisJob job;
        job.subtitle = &subtitle;
        job.database = &database;
        job.rows = &rows;
        job.options = options;
        job.post_pass_options.chkOutrosErros = post_pass;
        run_analysis(job);
    }
    // A null edited pointer means there is no editor text to take in.
    void recheck(const QString *edited)
    {
        RecheckState state;
        state.current_subtitle_number = 1;
        erros_check_pos(rows, subtitle, &database, options, state, edited);
    }
};

// Columns shared by the two Analysed data tables; each table adds its own columns after these.
void add_analysed_columns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("post_pass");
    QTest::addColumn<QStringList>("ignored");
}

} // namespace

class TestRecheck : public QObject {
    Q_OBJECT
private slots:
    // Subtitle 2 is edited, and expected is its rows after the re-check, in order of position.
    // Positions count from 1: in "Então ele disse vôce" the prefix "Então " adds 6, moving vôce
    // from 11 to 17.
    void rows_of_the_edited_subtitle_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("expected");
        QTest::newRow("corrected word") << "Ele disse vôce" << "Ele disse você" << "";
        QTest::newRow("text inserted before") << "Ele disse vôce" << "Então ele disse vôce"
                                              << "2:17[vôce]>você";
        QTest::newRow("word moved") << "Ele disse vôce" << "vôce disse ele" << "2:1[vôce]>você";
        QTest::newRow("now touching punctuation") << "Ele disse vôce" << "Ele disse: «vôce»!"
                                                  << "2:13[vôce]>você";
        // The second of the two blanks, at position 5, is reported, and vôce moves one place on to
        // 12.
        QTest::newRow("new double blank") << "Ele disse vôce" << "Ele  disse vôce"
                                          << "2:5[·]>Apagar Espaços ; 2:12[vôce]>você";
        QTest::newRow("new blank before a full stop") << "Ele disse vôce" << "Ele disse vôce ."
                                                      << "2:11[vôce]>você ; 2:15[·.]>.";
        QTest::newRow("new OCR fault") << "Ele disse vôce" << "Ele--disse vôce"
                                       << "2:4[--]>- ; 2:12[vôce]>você";
        QTest::newRow("new percent fault") << "Ele disse vôce" << "vôce 50 %"
                                           << "2:1[vôce]>você ; 2:8[·%]>%";
        QTest::newRow("new trace of translation") << "Ele disse vôce" << ",vôce"
                                                  << "2:1[,]> ; 2:2[vôce]>você";
        QTest::newRow("new number blank") << "Ele disse vôce" << "vôce 1 00"
                                          << "2:1[vôce]>você ; 2:7[·]>Apagar Espaços Entre Nr";
    }
    void rows_of_the_edited_subtitle()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, expected);
        // The rows of subtitles 1 and 3 (the blank at 9 and vôce at 10) must survive untouched
        // around the edited one.
        Fixture f({QStringLiteral("Primeira  legenda"), before, QStringLiteral("Terceira vôce")});
        f.row(1, 9, to_qstring(texts::blank_spaces_message), QStringLiteral(" "),
              to_qstring(texts::blank_spaces_suggestion));
        f.row(2, 11, brazilian, QStringLiteral("vôce"), QStringLiteral("você"));
        f.row(3, 10, brazilian, QStringLiteral("vôce"), QStringLiteral("você"));
        // Copies are taken before the re-check so the outer rows can be compared afterwards.
        const Tlinhas_erro first = f.rows.rows[0], last = f.rows.rows[2];
        f.recheck(2, after);
        QCOMPARE(f.subtitle.subtitle_texts[1], after);
        QVERIFY(f.rows.error_log.isEmpty());
        // The rows of the other subtitles stay as they were.
        QCOMPARE(f.rows.rows.first(), first);
        QCOMPARE(f.rows.rows.last(), last);
        ErrorRows middle;
        // The rows between the first and the last are subtitle 2's, because the other subtitles'
        // rows stay at the two ends.
        middle.rows = f.rows.rows.mid(1, f.rows.rows.size() - 2);
        QCOMPARE(rendered(middle), expected);
    }

    // Rows of one word are found in turn, each one after the place where the row before it was
    // found. In "você e tu" the first row takes the tu at 8, and the second finds no later tu and
    // is dropped.
    void two_rows_of_one_word_are_found_in_order_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both still there") << "tu e tu" << "1:1[tu]>você ; 1:6[tu]>você";
        QTest::newRow("only one left") << "tu e você" << "1:1[tu]>você";
        QTest::newRow("before the previous one") << "você e tu" << "1:8[tu]>você";
    }
    void two_rows_of_one_word_are_found_in_order()
    {
        QFETCH(QString, after);
        QFETCH(QString, expected);
        Fixture f({QStringLiteral("tu e tu"), QStringLiteral("x"), QStringLiteral("y"),
                   QStringLiteral("z"), QStringLiteral("w")});
        f.row(1, 1, brazilian, QStringLiteral("tu"), QStringLiteral("você"));
        f.row(1, 6, brazilian, QStringLiteral("tu"), QStringLiteral("você"));
        f.recheck(1, after);
        QCOMPARE(rendered(f.rows), expected);
    }

    // A move away from a subtitle that was not edited leaves its rows exactly as the analysis
    // listed them: none moves onto an earlier occurrence of its word, none is found twice.
    void unedited_subtitle_keeps_its_rows_data()
    {
        add_analysed_columns();
        QTest::addColumn<QString>("rows");
        // In "''Olá''" the pairs sit at 1 and 6, since O, l and á take 3 to 5.
        QTest::newRow("two apostrophes") << u("''Olá''") << true << QStringList()
                                         << u("1:1['']>\" ; 1:6['']>\"");
        // Only the b at 16 is reported and the b at 7 is not; with the post-pass the ellipsis at 9
        // is also reported, with suggestion "...".
        QTest::newRow("letter allowed before") << u("plano b … fica b") << false << QStringList()
                                               << u("1:16[b]>");
        QTest::newRow("letter allowed before, with the post-pass")
            << u("plano b … fica b") << true << QStringList() << u("1:9[…]>... ; 1:16[b]>");
        // The row for aLto at 12 must not move onto "alto" at 3, which differs only in case.
        QTest::newRow("same word in another case") << u("O alto e o aLto") << false << QStringList()
                                                   << u("1:12[aLto]>alto");
        // The first aLto is an ignored place, so the row at 8 must not move onto it.
        QTest::newRow("first occurrence ignored") << u("aLto e aLto") << false << QStringList{u("1:1")}
                                                  << u("1:8[aLto]>alto");
    }
    void unedited_subtitle_keeps_its_rows()
    {
        QFETCH(QString, text);
        QFETCH(bool, post_pass);
        QFETCH(QStringList, ignored);
        QFETCH(QString, rows);
        Analysed a(text, post_pass, ignored);
        QCOMPARE(rendered(a.rows), rows);
        const QVector<Tlinhas_erro> listed = a.rows.rows;
        // The editor's text given back as it is, and no editor text at all.
        a.recheck(&text);
        // Giving back the same text, or no text at all, must leave every row equal to the analysis
        // output.
        QCOMPARE(a.rows.rows, listed);
        a.recheck(nullptr);
        QCOMPARE(a.rows.rows, listed);
        QCOMPARE(a.subtitle.subtitle_texts.first(), text);
    }

    // After an edit each row stays with its own occurrence of its word, looked for in its own
    // case, never on a place the analysis would not report (ignored, allowed by the words
    // around it); rows of detectors that do not run again stay while their word is there.
    void edited_subtitle_keeps_rows_at_their_own_places_data()
    {
        add_analysed_columns();
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("rows");
        // Text added after the words leaves both places unchanged.
        QTest::newRow("apostrophes, text added")
            << u("''Olá''") << true << QStringList() << u("''Olá'' disse ele")
            << u("1:1['']>\" ; 1:6['']>\"");
        // The first pair is now a double quote, so only the row for the pair at 5 remains.
        QTest::newRow("apostrophes, one pair gone")
            << u("''Olá''") << true << QStringList() << u("\"Olá''") << u("1:5['']>\"");
        // The prefix "O " adds 2, moving the b from 16 to 18.
        QTest::newRow("letter, text added before")
            << u("plano b … fica b") << false << QStringList() << u("O plano b … fica b") << u("1:18[b]>");
        // The reported b is gone, and the row must not move onto the allowed b at 7.
        QTest::newRow("letter corrected, the allowed one stays free")
            << u("plano b … fica b") << false << QStringList() << u("plano b … fica bem") << QString();
        // The ellipsis row goes; the comma shortens the text by one, so the b moves from 16 to 15.
        QTest::newRow("ellipsis gone, letter kept")
            << u("plano b … fica b") << true << QStringList() << u("plano b, fica b") << u("1:15[b]>");
        // The prefix "Sim, " adds 5, moving the row from 12 to 17.
        QTest::newRow("own case, text added before")
            << u("O alto e o aLto") << false << QStringList() << u("Sim, o alto e o aLto")
            << u("1:17[aLto]>alto");
        QTest::newRow("own case, text taken out before")
            << u("O alto e o aLto") << false << QStringList() << u("O alto e aLto") << u("1:10[aLto]>alto");
        QTest::newRow("own case, corrected")
            << u("O alto e o aLto") << false << QStringList() << u("O alto e o alto") << QString();
        // Once the second word is corrected, the row must not move onto the ignored place at 1, so
        // it is dropped.
        QTest::newRow("ignored place stays free")
            << u("aLto e aLto") << false << QStringList{u("1:1")} << u("aLto e alto") << QString();
        // The word inside brackets at 9 still takes the row, since the bracket at 8 comes before
        // it.
        QTest::newRow("ignored place, word touched")
            << u("aLto e aLto") << false << QStringList{u("1:1")} << u("aLto e (aLto)")
            << u("1:9[aLto]>alto");
    }
    void edited_subtitle_keeps_rows_at_their_own_places()
    {
        QFETCH(QString, text);
        QFETCH(bool, post_pass);
        QFETCH(QStringList, ignored);
        QFETCH(QString, edited);
        QFETCH(QString, rows);
        Analysed a(text, post_pass, ignored);
        a.recheck(&edited);
        QCOMPARE(rendered(a.rows), rows);
        QCOMPARE(a.subtitle.subtitle_texts.first(), edited);
        // The rows now belong to the edited text: a second move changes nothing.
        const QVector<Tlinhas_erro> after = a.rows.rows;
        a.recheck(&edited);
        QCOMPARE(a.rows.rows, after);
    }

    // '|' separates the shown lines; the row stays only while the text still has three lines.
    void more_than_two_lines_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("kept");
        QTest::newRow("still three lines") << "Um|dois|três." << 1;
        QTest::newRow("two lines now") << "Um dois|três." << 0;
    }
    void more_than_two_lines()
    {
        QFETCH(QString, after);
        QFETCH(int, kept);
        Fixture f({QStringLiteral("Um|dois|três")});
        // A whole-subtitle row: position 0 and no word.
        f.row(1, 0, to_qstring(texts::more_than_two_lines_message), QString(), QString());
        f.recheck(1, after);
        QCOMPARE(f.rows.rows.size(), kept);
    }

    // Spacing rows are always taken away and found again only while their box is ticked.
    void spacing_rows_follow_their_boxes()
    {
        // In "Um  dois 1 00" the extra blank is at 4 and the blank between the numbers is at 11;
        // with chkEspacosDesnecessarios off, only the number row comes back.
        Fixture f({QStringLiteral("Um  dois 1 00")});
        f.row(1, 4, to_qstring(texts::blank_spaces_message), QStringLiteral(" "),
              to_qstring(texts::blank_spaces_suggestion));
        f.row(1, 11, to_qstring(texts::spaces_between_numbers_message), QStringLiteral(" "),
              to_qstring(texts::spaces_between_numbers_suggestion));
        f.options.chkEspacosDesnecessarios = false;
        f.recheck(1, QStringLiteral("Um  dois 1 00"));
        QCOMPARE(rendered(f.rows), QStringLiteral("1:11[·]>Apagar Espaços Entre Nr"));
    }

    // A row with this message follows its text as a substring even with the OCR detector off:
    // "Pois " adds 5, moving it from 4 to 9.
    void relocation_as_substring()
    {
        Fixture f({QStringLiteral("Olá--tudo")});
        f.row(1, 4, to_qstring(texts::substring_relocation_message), QStringLiteral("--"),
              QStringLiteral("-"));
        f.options.chkErrosOCR = false;
        f.recheck(1, QStringLiteral("Pois olá--tudo"));
        QCOMPARE(rendered(f.rows), QStringLiteral("1:9[--]>-"));
    }

    // The tag is blanked, not removed, so positions still count its 6 characters and the "--"
    // lands at 10; a "--" inside the tag itself is not reported.
    void tags_are_blanked_for_the_ocr_detector()
    {
        Fixture f({QStringLiteral("x")});
        f.options.ignore_curly_tags = true;
        f.recheck(1, QStringLiteral("{\\an8}Sim--não"));
        QCOMPARE(rendered(f.rows), QStringLiteral("1:10[--]>-"));
        Fixture g({QStringLiteral("x")});
        g.options.ignore_curly_tags = true;
        g.recheck(1, QStringLiteral("{a--b}Sim"));
        QCOMPARE(rendered(g.rows), QString());
    }

    // The OCR detector of the re-check takes its corrections from the database's OCR pairs.
    void ocr_pairs_of_the_database()
    {
        // The pair "lsto" matches "lSTO" at 5, and the suggestion comes from the corrections list
        // at the same index.
        Fixture f({QStringLiteral("x")});
        ErrorDatabase db;
        db.ocr_pair_errors = QStringList{QStringLiteral("lsto")};
        db.ocr_pair_corrections = QStringList{QStringLiteral("isto")};
        const QString edited = QStringLiteral("Diz lSTO");
        f.state.current_subtitle_number = 1;
        erros_check_pos(f.rows, f.subtitle, &db, f.options, f.state, &edited);
        QCOMPARE(rendered(f.rows), QStringLiteral("1:5[lSTO]>isto"));
    }

    // A subtitle number left at its default is treated as the first subtitle and stored back as 1;
    // the extra blank is at 5.
    void subtitle_zero_is_the_first()
    {
        Fixture f({QStringLiteral("Ele  disse"), QStringLiteral("Outra")});
        const QString edited = QStringLiteral("Ele  disse");
        erros_check_pos(f.rows, f.subtitle, nullptr, f.options, f.state, &edited);
        QCOMPARE(f.state.current_subtitle_number, 1);
        QCOMPARE(rendered(f.rows), QStringLiteral("1:5[·]>Apagar Espaços"));
    }

    // Subtitle 7 lies outside a one-subtitle list, so the call changes neither the text nor the
    // rows.
    void subtitle_outside_the_list_changes_nothing()
    {
        Fixture f({QStringLiteral("Um")});
        f.row(1, 1, brazilian, QStringLiteral("Um"), QStringLiteral("um"));
        const QString edited = QStringLiteral("Dois");
        f.state.current_subtitle_number = 7;
        erros_check_pos(f.rows, f.subtitle, nullptr, f.options, f.state, &edited);
        QCOMPARE(f.subtitle.subtitle_texts, QStringList{QStringLiteral("Um")});
        QCOMPARE(f.rows.rows.size(), 1);
    }

    // current_error ends as the last row of the re-checked subtitle (suggestion vós), not as a row
    // of subtitle 2.
    void current_error_is_the_last_row_read()
    {
        Fixture f({QStringLiteral("tu e tu"), QStringLiteral("vôce")});
        f.row(1, 1, brazilian, QStringLiteral("tu"), QStringLiteral("você"));
        f.row(1, 6, brazilian, QStringLiteral("tu"), QStringLiteral("vós"));
        f.row(2, 1, brazilian, QStringLiteral("vôce"), QStringLiteral("você"));
        f.recheck(1, QStringLiteral("tu e tu"));
        QCOMPARE(f.state.current_error.sugestao, QStringLiteral("vós"));
    }
};

QTEST_GUILESS_MAIN(TestRecheck)
#include "test_recheck.moc"
