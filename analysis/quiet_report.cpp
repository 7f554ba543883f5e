#include "analysis/run_steps.h"

#include "analysis/analysis_texts.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"

#include <exception>

namespace corvelo {

bool save_quiet_report(const QString &path, const QStringList &lines, QString *error)
{
    // save_text_ansi writes CR LF after every line; an empty list writes an empty file.
    if (save_text_ansi(path, lines.join(QStringLiteral("\r\n"))))
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

QString quiet_report_path()
{
    return program_folder() + to_qstring(texts::quiet_report_file_name);
}

bool append_quiet_report_caption(const QString &path, const QString &caption, QString *error)
{
    try {
        append_line_to_file(path, caption);
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

AnalysisResult run_quiet_analysis(AnalysisJob job, const QString &report_path)
{
    job.quiet_mode = true;
    // Saved whole once the run has ended, through a temporary file renamed over the report:
    // a reader never sees the match lines without their last line.
    job.quiet_report_file.clear();
    AnalysisResult r = run_analysis(std::move(job));
    if (r.end != RunEnd::Finished)
        return r;
    QString error;
    if (!save_quiet_report(report_path, QStringList(r.quiet_match_lines) << r.final_caption(), &error)) {
        r.end = RunEnd::Failed;
        r.failure = error;
    }
    return r;
}

} // namespace corvelo
