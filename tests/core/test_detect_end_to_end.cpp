// One subtitle file with one fault for every detector and for the post-pass, opened and
// analysed as the program does, against the rows written out beside it.
#include "analysis/analysis_run.h"
#include "analysis/detectors.h"
#include "subtitles/subtitle_open.h"

#include <QFile>
#include <QStringDecoder>
#include <QtTest>

using namespace corvelo;

namespace {

// Base path shared by both fixture files: ".srt" is appended for the subtitle that is opened and
// ".rows" for the expected rows.
const QString fixture = QStringLiteral(CORVELO_FIXTURES "/detectors/todas_as_faltas");

QStringList expected_rows()
{
    QFile f(fixture + QStringLiteral(".rows"));
    // An unreadable ".rows" file gives an empty list, which the non-empty check in the test turns
    // into a failure rather than a match against nothing.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder dec(QStringDecoder::Utf8);
    const QString text = dec(f.readAll());
    QStringList out;
    for (QString line : text.split(u'\n')) {
        // Blank lines and lines starting with '#' are notes in the fixture and are never compared.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The fixture writes U+2423 (the open-box sign) where a row holds a blank, so trailing or
        // doubled spaces stay visible in the file; each one is turned back into a real space here.
        line.replace(u'\u2423', u' ');
        // Tab-separated fields are joined with '|' so that each expected row has the same form as
        // the rows built from the run below.
        out.append(line.split(u'\t').join(u'|'));
    }
    return out;
}

} // namespace

class TestDetectEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void every_detector_once()
    {
        LoadedSubtitle subtitle;
        const OpenOutcome opened =
            AbrirFicheiroLegenda(fixture + QStringLiteral(".srt"), true, subtitle);
        QCOMPARE(int(opened.kind), int(OpenOutcome::Kind::Opened));
        QCOMPARE(subtitle.count(), 18);

        ErrorDatabase database;
        ErrorRows rows;
        rows.subtitle_texts = &subtitle.subtitle_texts;
        AnalysisJob job;
        job.subtitle = &subtitle;
        job.database = &database;
        job.rows = &rows;
        job.options.chkEspacosDesnecessarios = true;
        job.options.chkErrosOCR = true;
        job.options.chkTraduAuto = true;
        job.options.chkLineDetect = true;
        job.options.chkRemoverEspacosEntreNr = true;
        job.options.chkNrMisturadosLetras = true;
        job.options.chkAcentosErrados = true;
        job.options.chkSubstituirPeliculas = true;
        // Every detector box and both tag filters are ticked, so a fault that any one detector
        // stops finding, or a new row from any of them, changes the compared list.
        job.options.cbErrosPercent = true;
        job.options.ignore_curly_tags = true;
        job.options.ignore_angle_tags = true;
        job.post_pass_options.chkOutrosErros = true;
        job.post_pass_options.deep_check = true;
        const AnalysisResult result = run_analysis(job);
        QCOMPARE(int(result.end), int(RunEnd::Finished));

        QStringList got;
        for (const Tlinhas_erro &r : rows.rows)
            got << QStringList{r.linha, r.posicao, r.mensagem_erro, r.palavra_erro, r.sugestao}.join(u'|');
        const QStringList expected = expected_rows();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(TestDetectEndToEnd)
#include "test_detect_end_to_end.moc"
