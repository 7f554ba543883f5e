// The whole analysis, every box a user can tick in normal mode, on the subtitles named on the
// command line (with none: the bundled European dialogue). Prints one line per row, TAB
// between the fields: file, line, position, message, word, suggestion, the subtitle's text;
// then "words<TAB>N" for each file. bench/false_alarms.sh turns this into rows per 1000 words.
// "--advanced" runs in advanced mode.
#include "analysis/analysis_run.h"
#include "database/rebuild.h"
#include "subtitles/subtitle_open.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

using namespace corvelo;

namespace {

QString one_line(QString s)
{
    s.replace(u'\t', u' ');
    s.replace(u'\n', u' ');
    s.replace(u'\r', u' ');
    return s;
}

int word_count(const LoadedSubtitle &sub)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\d]+"));
    int n = 0;
    for (const QString &t : sub.subtitle_texts)
        for (auto it = word.globalMatch(t); it.hasNext(); it.next())
            ++n;
    return n;
}

bool run_file(const QString &path, bool advanced)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    LoadedSubtitle sub;
    OpenContext octx;
    octx.show_messages = false;
    octx.advanced_mode = advanced;
    const OpenOutcome out = open_subtitle_bytes(f.readAll(), QStringLiteral("srt"), sub, octx);
    if (!out.opened()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(out.message));
        return false;
    }
    DatabaseCategoryBoxes boxes = DatabaseCategoryBoxes::all_ticked();
    boxes.chkTraduAuto = false; // hidden outside advanced mode
    ErrorDatabase db;
    db.mode.advanced = advanced;
    QStringList log;
    QString error;
    if (!rebuild_error_database(db, &sub, boxes, log, 0, &error)) {
        std::fprintf(stderr, "rebuild: %s\n", qPrintable(error));
        return false;
    }
    ErrorRows rows;
    rows.subtitle_texts = &sub.subtitle_texts;
    AnalysisJob job;
    job.subtitle = &sub;
    job.database = &db;
    job.rows = &rows;
    job.options = AnalysisOptions::every_normal_box();
    job.post_pass_options.chkOutrosErros = true;
    const AnalysisResult r = run_analysis(job);
    if (r.end != RunEnd::Finished) {
        std::fprintf(stderr, "run failed on %s: %s\n", qPrintable(path), qPrintable(r.failure));
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    for (const Tlinhas_erro &row : rows.rows) {
        const int n = row.linha.toInt();
        const QString text = n >= 1 && n <= sub.subtitle_texts.size() ? sub.subtitle_texts.at(n - 1) : QString();
        const QString line = QStringList{name, row.linha, row.posicao, row.mensagem_erro.trimmed(),
                                         one_line(row.palavra_erro), one_line(row.sugestao), one_line(text)}
                                 .join(u'\t');
        std::printf("%s\n", line.toUtf8().constData());
    }
    std::printf("words\t%d\n", word_count(sub));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList files;
    bool advanced = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--advanced"))
            advanced = true;
        else
            files << a;
    }
    if (files.isEmpty())
        files << QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/dialogo_europeu.srt");
    for (const QString &f : files)
        if (!run_file(f, advanced))
            return 1;
    return 0;
}
