// Our European sentences with OCR confusions of every kind (made by
// tests/fixtures/ocr/make_ocr_fixture.py, with its key), analysed as the program does with
// every box ticked: nine in ten confusions of each kind get a row at their word (a list's
// entry names it in small letters) and eight in
// ten the word as written for first suggestion; the same sentences as written get no row
// from the OCR and missing-accent lists nor from the OCR detectors.
#include "analysis/analysis_run.h"
#include "analysis/detect_layout.h"
#include "analysis/detector_texts.h"
#include "database/builtin_lists.h"
#include "database/error_database.h"
#include "database/rebuild.h"
#include "foundation/fixed_text.h"
#include "subtitles/subtitle_open.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

const QString folder = QStringLiteral(CORVELO_FIXTURES "/ocr/");

struct Confusion {
    int cue = 0;
    int position = 0;
    QString kind, confused, word;
};

QVector<Confusion> read_key()
{
    QVector<Confusion> key;
    QFile f(folder + QStringLiteral("ocr_confusoes.key"));
    if (!f.open(QIODevice::ReadOnly))
        return key;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QStringList c = line.split(u'\t');
        if (line.startsWith(u'#') || c.size() != 5)
            continue;
        key.append({c[0].toInt(), c[1].toInt(), c[2], c[3], c[4]});
    }
    return key;
}

// The rows of the whole analysis of a fixture subtitle, every box ticked.
struct Analysed {
    QTemporaryDir program_folder;
    LoadedSubtitle subtitle;
    ErrorDatabase database;
    ErrorRows rows;

    bool run(const QString &file)
    {
        if (AbrirFicheiroLegenda(folder + file, true, subtitle).kind != OpenOutcome::Kind::Opened)
            return false;
        database.set_program_folder(program_folder.path());
        rows.subtitle_texts = &subtitle.subtitle_texts;
        if (!rebuild_error_database(database, &subtitle, DatabaseCategoryBoxes::all_ticked(),
                                    rows.error_log))
            return false;
        AnalysisJob job;
        job.subtitle = &subtitle;
        job.database = &database;
        job.rows = &rows;
        job.options = AnalysisOptions::every_box();
        job.post_pass_options.chkOutrosErros = true;
        return run_analysis(job).end == RunEnd::Finished;
    }
};

} // namespace

class TestOcrConfusions : public QObject {
    Q_OBJECT
private slots:
    void nine_in_ten_found_eight_in_ten_fixed()
    {
        const QVector<Confusion> key = read_key();
        QVERIFY(key.size() > 300);
        Analysed a;
        QVERIFY(a.run(QStringLiteral("ocr_confusoes.srt")));

        QMap<QString, int> total, found, fixed;
        QStringList missed;
        for (const Confusion &c : key) {
            ++total[c.kind];
            const Tlinhas_erro *row = nullptr;
            for (const Tlinhas_erro &r : a.rows.rows)
                if (r.linha.toInt() == c.cue && r.posicao.toInt() == c.position
                    && r.palavra_erro.compare(c.confused, Qt::CaseInsensitive) == 0)
                    row = &r;
            if (!row) {
                missed << c.kind + u' ' + c.confused;
                continue;
            }
            ++found[c.kind];
            // The first suggestion, as the correction shows it in the word's letter case.
            const QString first = row->sugestao.section(QStringLiteral(", "), 0, 0);
            if (first == c.word || match_suggestion_case(c.confused, first) == c.word)
                ++fixed[c.kind];
            else
                missed << c.kind + u' ' + c.confused + QStringLiteral(" -> ") + row->sugestao;
        }
        QStringList table, short_kinds;
        for (auto it = total.cbegin(); it != total.cend(); ++it) {
            const int n = it.value(), f = found.value(it.key()), x = fixed.value(it.key());
            table << QStringLiteral("%1 %2/%3/%4").arg(it.key()).arg(f).arg(x).arg(n);
            if (f * 10 < n * 9 || x * 10 < n * 8)
                short_kinds << it.key();
        }
        qInfo("kind found/fixed/total: %s", qPrintable(table.join(QStringLiteral("; "))));
        QVERIFY2(short_kinds.isEmpty(),
                 qPrintable(short_kinds.join(u' ') + QStringLiteral(" | ") + missed.join(QStringLiteral("; "))));
    }

    void written_sentences_get_no_ocr_row()
    {
        Analysed a;
        QVERIFY(a.run(QStringLiteral("ocr_limpas.srt")));
        QStringList of_these;
        for (const char *key : {"ocr_errors", "ocr_errors_b", "shared_u"})
            of_these << BuiltinLists::category_text(QLatin1String(key));
        of_these << to_qstring(texts::inner_capital_message)
                 << to_qstring(texts::numbers_letters_message);
        QStringList rows;
        for (const Tlinhas_erro &r : a.rows.rows)
            for (const QString &m : of_these)
                if (r.mensagem_erro.trimmed() == m.trimmed())
                    rows << r.linha + u' ' + r.palavra_erro + QStringLiteral(" (") + m + u')';
        QVERIFY2(rows.isEmpty(), qPrintable(rows.join(QStringLiteral("; "))));
    }
};

QTEST_GUILESS_MAIN(TestOcrConfusions)
#include "test_ocr_confusions.moc"
