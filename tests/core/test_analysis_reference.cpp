// The run's automaton search gives exactly the rows and report lines of the plain search of
// every entry on its own, on the fixture subtitles and the bundled samples, with the rebuilt
// database and with a large database made of the subtitles' own words and word pairs.
#include "analysis/analysis_run.h"
#include "database/database_texts.h"
#include "database/rebuild.h"
#include "foundation/fixed_text.h"
#include "foundation/scan_text.h"
#include "subtitles/subtitle_open.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace corvelo;

namespace {

// The loop of the run written plainly: for each subtitle, each entry in database order, the
// first form holding " " + erro + " ", then every occurrence from the previous index + 1.
void reference_run(const LoadedSubtitle &sub, const ErrorDatabase &db, const AnalysisOptions &o,
                   const MatchExceptions &ex, ErrorRows &rows, QStringList &lines)
{
    // j is the 1-based subtitle number, and its padded text comes from the count text, as in the
    // run.
    for (int j = 1; j <= sub.subtitle_texts.size(); ++j) {
        const QString nr = line_number_text(j, sub.subtitle_count_text);
        const QString &stored = sub.subtitle_texts[j - 1];
        const QString t = blank_tags(stored, o.ignore_curly_tags, o.ignore_angle_tags);
        const SearchForms forms = build_search_forms(t, sub.subtitle_encoding, true);
        for (const TlstLegendas &e : db.error_database) {
            const QString p = u' ' + e.erro + u' ';
            // Only the first of the three forms that holds the pattern is searched; the break
            // after its loop skips the later forms even when they would match too.
            for (int f = 0; f < 3; ++f) {
                const QString &form = forms.form(f);
                qsizetype i = form.indexOf(p);
                if (i < 0)
                    continue;
                for (; i >= 0; i = form.indexOf(p, i + 1)) {
                    // The pattern begins with the blank before the word, and the form has one
                    // extra blank at its front, so form index i is the 1-based place of the word:
                    // in "Voce sabe, voce sabe." the second match sits at index 11, giving place
                    // 12.
                    const int position = int(i) + 1;
                    const QString posicao = position_format(position);
                    const QString msg = reported_message(e.msg);
                    // The matched text is read from the stored text, not the form, so its case and
                    // accents stay; a line break '|' inside it reads as a blank.
                    QString matched = stored.mid(position - 1, e.erro.size());
                    matched.replace(u'|', u' ');
                    // Any fate other than Listed drops the row, but the match still gets its quiet
                    // line below.
                    const bool dropped = database_match_fate(matched, e.erro, e.sugestao, msg, stored, t,
                                                             position, ex)
                        != MatchFate::Listed;
                    if (!dropped)
                        rows.add_error_row(nr, posicao, msg, e.erro, e.sugestao);
                    lines << quiet_match_line(nr, posicao, msg, e.erro, e.sugestao);
                }
                break;
            }
        }
    }
    // The same sort and merge the run applies, so both row lists are compared after it.
    rows.tratar_lista_erros();
}

QStringList subtitle_files()
{
    QStringList files;
    // Both the fixtures and the bundled samples, each folder sorted by name, so the data rows come
    // in a fixed order.
    for (const QString &folder : {QStringLiteral(CORVELO_FIXTURES "/subtitles"),
                                  QStringLiteral(CORVELO_SOURCE_DIR "/data/samples")}) {
        QDir d(folder);
        for (const QString &name : d.entryList({"*.srt", "*.sub"}, QDir::Files, QDir::Name))
            files << d.filePath(name);
    }
    return files;
}

// Every word, every pair of neighbouring words and a capitalised form of each, from the
// subtitle's own text: many matches, overlapping ones and shared prefixes included.
ErrorDatabase words_database(const LoadedSubtitle &sub)
{
    ErrorDatabase db;
    QStringList seen;
    // Blanks, line breaks and the common stops split the text into words.
    const QRegularExpression split(QStringLiteral("[\\s|,.!?\"():;]+"));
    for (const QString &text : sub.subtitle_texts) {
        const QStringList w = text.split(split, Qt::SkipEmptyParts);
        for (int i = 0; i < w.size(); ++i) {
            // Each word in small letters and as written, plus the small-letter pair with the next
            // word; the form as written only matches where the text has those capitals.
            QStringList candidates{w[i].toLower(), w[i]};
            if (i + 1 < w.size())
                candidates << (w[i] + u' ' + w[i + 1]).toLower();
            for (const QString &c : candidates) {
                // A candidate is added once, so equal words in several subtitles make one entry.
                if (seen.contains(c))
                    continue;
                seen << c;
                // seen.size() picks the message and the suggestion: two entries in three get the
                // Brazilian-words message and every third "Outro"; odd counts take the word itself
                // as suggestion, even ones none.
                const QString msg = (seen.size() % 3) ? to_qstring(texts::brazilian_words_message)
                                                      : QStringLiteral("Outro");
                db.error_database.append({(seen.size() % 2) ? c : QString(), msg, c});
            }
        }
    }
    // The count is kept equal to the number of entries.
    db.error_database_count = int(db.error_database.size());
    return db;
}

QStringList row_texts(const ErrorRows &rows)
{
    QStringList out;
    for (const Tlinhas_erro &r : rows.rows)
        out << QStringList{r.linha, r.posicao, r.mensagem_erro, r.palavra_erro, r.sugestao}.join(u'\t');
    return out;
}

} // namespace

class TestAnalysisReference : public QObject {
    Q_OBJECT
private slots:
    void equals_reference_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("own_words");
        QTest::addColumn<bool>("tags");
        const QStringList files = subtitle_files();
        QVERIFY(!files.isEmpty());
        for (const QString &f : files) {
            const QString name = QFileInfo(f).fileName();
            QTest::newRow(qPrintable(name + " rebuilt")) << f << false << false;
            QTest::newRow(qPrintable(name + " own words")) << f << true << false;
            QTest::newRow(qPrintable(name + " own words, tags blanked")) << f << true << true;
        }
    }
    void equals_reference()
    {
        QFETCH(QString, file);
        QFETCH(bool, own_words);
        QFETCH(bool, tags);
        LoadedSubtitle sub;
        OpenContext ctx;
        ctx.show_messages = false;
        const OpenOutcome out = open_file_by_extension(file, true, sub, ctx);
        QVERIFY2(out.opened(), qPrintable(out.message));
        ErrorDatabase db;
        if (own_words) {
            db = words_database(sub);
        } else {
            QStringList log;
            QVERIFY(rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log));
        }
        // Only the own-words database is held to a size, so that it yields many matches.
        QVERIFY(own_words ? db.error_database.size() > 20 : true);

        AnalysisOptions o;
        o.ignore_curly_tags = o.ignore_angle_tags = tags;
        // A context test that drops some matches, so that both paths are exercised.
        MatchExceptions ex;
        // Drops a match when place plus length is a multiple of 5: "voce" at place 1 gives 5 and
        // is dropped, at place 12 gives 16 and stays.
        ex.word_has_allowed_context = [](const QString &m, const QString &, int p) { return (p + m.size()) % 5 == 0; };

        ErrorRows rows;
        rows.subtitle_texts = &sub.subtitle_texts;
        AnalysisJob job;
        job.subtitle = &sub;
        job.database = &db;
        job.rows = &rows;
        job.options = o;
        job.exceptions = ex;
        // An empty detector table leaves only the database search, which is all the reference
        // does.
        const DetectorTable none;
        job.detectors = &none;
        job.quiet_mode = true;
        const AnalysisResult res = run_analysis(job);
        QCOMPARE(res.end, RunEnd::Finished);

        ErrorRows ref_rows;
        ref_rows.subtitle_texts = &sub.subtitle_texts;
        QStringList ref_lines;
        reference_run(sub, db, o, ex, ref_rows, ref_lines);

        QCOMPARE(res.quiet_match_lines, ref_lines);
        QCOMPARE(row_texts(rows), row_texts(ref_rows));
        // match_count counts every match, dropped ones included, as each gives one quiet line.
        QCOMPARE(res.match_count, int(ref_lines.size()));
        if (own_words)
            QVERIFY(res.match_count > 20);
    }
};

QTEST_GUILESS_MAIN(TestAnalysisReference)
#include "test_analysis_reference.moc"
