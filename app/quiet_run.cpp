#include "app/quiet_run.h"

#include "analysis/analysis_run.h"
#include "analysis/examine.h"
#include "analysis/profiles.h"
#include "app/app_texts.h"
#include "app/quiet_reports.h"
#include "database/ignored_errors.h"
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/program_mode.h"
#include "foundation/text_routines.h"
#include "foundation/ui_services.h"
#include "subtitles/archive_open.h"
#include "subtitles/large_buffers.h"
#include "ui/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace corvelo {

namespace {

// From this size of file on, a quiet run's heap is worth large pages.
constexpr qint64 large_subtitle_size = 64 * 1024;

// One message on a terminal or in a batch log: names in it were escaped where they were put
// in, and no other control character gets through.
void say(FILE *stream, const QString &text)
{
    const QByteArray bytes = escape_control_characters(text, true).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// A message of several lines as one line of a batch log.
QString one_line(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A name as a message shows it.
QString shown(const QString &name)
{
    return escape_control_characters(QDir::toNativeSeparators(name));
}

// Quiet services that remember the archive entries they chose among; what the core says
// goes to standard error as warnings, once the run knows its outcome.
class QuietRunServices : public QuietUiServices {
public:
    QStringList archive_names;
    int choose_archive_entry(const QStringList &names, const QStringList &paths) override
    {
        archive_names = names;
        return QuietUiServices::choose_archive_entry(names, paths);
    }
    // Every message said so far but the one the run's outcome already gives.
    void say_warnings(const QString &outcome = QString())
    {
        for (const QString &m : std::as_const(messages))
            if (outcome.isEmpty() || !outcome.contains(m))
                say(stderr, to_qstring(texts::quiet_warning).arg(one_line(m)));
        messages.clear();
    }
};

} // namespace

QString name_of_argument(const QByteArray &argument, QString *shown_name)
{
    shown_name->clear();
    const QString decoded = QFile::decodeName(argument);
    if (QFile::encodeName(decoded) == argument)
        return decoded;
    struct stat st {};
    if (::stat(argument.constData(), &st) != 0)
        return decoded; // nothing there under either name: "does not exist" is true
    const qsizetype slash = argument.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : argument.left(slash + 1);
    const QString base = decode_ansi(argument.mid(slash + 1));
    *shown_name = decode_ansi(folder) + base;
    char absolute[PATH_MAX];
    if (!::realpath(argument.constData(), absolute))
        return decoded;
    const QString link = temp_folder() + base;
    if (::symlink(absolute, QFile::encodeName(link).constData()) != 0)
        return decoded;
    return link;
}

int run_quiet(const QString &file, const QString &shown_name)
{
    const QString display = shown_name.isEmpty() ? file : shown_name;
    QuietRunServices quiet;
    quiet.echo_to_stderr = false; // said once the outcome is known, below
    set_ui(&quiet);

    remove_old_reports(QDateTime::currentDateTime().addSecs(-3600 * qint64(quiet_report_keep_hours)));
    const QString latest = quiet_report_path();
    QString report_error;
    const QString report = create_own_report(&report_error);
    // A run without a report removes the usual one: a reader of the usual name must never
    // take an earlier run's report for this one's.
    auto fail = [&](int status, const QString &reason) {
        quiet.say_warnings(reason);
        say(stderr, reason);
        if (!report.isEmpty())
            QFile::remove(report);
        const bool had_latest = QFileInfo(latest).isFile();
        if (had_latest && QFile::remove(latest))
            say(stderr, to_qstring(texts::quiet_old_report_removed).arg(shown(latest)));
        else
            say(stderr, to_qstring(texts::quiet_no_report));
        set_ui(nullptr);
        return status;
    };
    if (report.isEmpty())
        return fail(quiet_analysis_failed, to_qstring(texts::quiet_analysis_failed).arg(shown(display), report_error));

    const QFileInfo info(file);
    if (info.isDir())
        return fail(quiet_file_missing, to_qstring(texts::quiet_is_a_folder).arg(shown(display)));
    // A FIFO, a device or a socket is never opened: reading one can wait for ever.
    if (info.exists() && !info.isFile())
        return fail(quiet_file_missing, to_qstring(texts::quiet_not_a_regular_file).arg(shown(display)));
    if (!info.isFile())
        return fail(quiet_file_missing, to_qstring(texts::quiet_file_missing).arg(shown(display)));
    // What the run allocates for a large subtitle, megabytes, in large pages; a small one's
    // would not fill one.
    if (info.size() >= large_subtitle_size)
        heap_in_large_pages(std::size_t(16) << 20);

    // The settings: read, then "Rápida" applied and stored.
    const QString settings_path = settings_file_path();
    QString settings_problem;
    ProgramSettings settings = ler_ini(settings_path, &settings_problem);
    if (!settings_problem.isEmpty())
        say(stderr, to_qstring(texts::quiet_warning).arg(one_line(settings_problem)));
    const ProgramMode mode{settings.advanced_mode, false, true};
    OptionsModel options;
    options.load_stored_boxes(settings.boxes);
    bool settings_warned = false;
    options.write_settings = [&] {
        settings.boxes = options.stored_boxes();
        settings.profile_index = options.profile_index();
        QString why;
        if (!guardar_ini(settings_path, settings, &why) && !settings_warned) {
            settings_warned = true;
            say(stderr, to_qstring(texts::quiet_settings_failed).arg(shown(settings_path), why));
        }
    };

    QStringList ignored_words;
    load_ignored_words_file(ignored_words, mode.advanced);

    LoadedSubtitle subtitle;
    OpenContext open;
    open.advanced_mode = mode.advanced;
    const OpenOutcome opened = open_file_with_archives(file, true, subtitle, open);
    options.set_ready(true);
    options.set_profile_index(profile_rapida);
    options.perfil();
    if (!opened.opened()) {
        QString reason = opened.message;
        if (reason.isEmpty() && !quiet.messages.isEmpty())
            reason = quiet.messages.last();
        if (reason.isEmpty())
            return fail(quiet_open_failed, to_qstring(texts::quiet_not_a_subtitle).arg(shown(display)));
        return fail(quiet_open_failed, to_qstring(texts::quiet_open_refused).arg(shown(display), reason));
    }

    // A batch user is told which of an archive's subtitles the report is about.
    if (quiet.archive_names.size() > 1)
        say(stderr, to_qstring(texts::quiet_archive_first_entry)
                        .arg(quiet.archive_names.size())
                        .arg(shown(quiet.archive_names.first())));

    ErrorDatabase db;
    db.mode = mode;
    ErrorRows rows;
    IgnoredErrors ignored;
    QString rebuild_error;
    if (!prepare_examine(subtitle, db, rows, ignored, ignored_words, options.category_boxes(), &rebuild_error))
        say(stderr, to_qstring(texts::quiet_rebuild_failed).arg(rebuild_error));

    AnalysisJob job;
    job.subtitle = &subtitle;
    job.database = &db;
    job.rows = &rows;
    job.options = options.snapshot(settings.ignore_curly_tags, settings.ignore_angle_tags);
    job.post_pass_options = options.post_pass_options();
    job.quiet_mode = true;
    // One thread: worker threads cost a quiet run more to start than they save on one subtitle,
    // and batch runs side by side (xargs -P) keep the other cores busy.
    job.threads = 1;
    const AnalysisResult result = run_quiet_analysis(job, report);
    if (result.end != RunEnd::Finished) {
        const QString why = result.end == RunEnd::Stopped ? to_qstring(texts::quiet_analysis_stopped) : result.failure;
        return fail(quiet_analysis_failed, to_qstring(texts::quiet_analysis_failed).arg(shown(display), why));
    }
    quiet.say_warnings();
    set_ui(nullptr);
    QString not_published;
    if (!publish_latest_report(report, &not_published))
        say(stderr, to_qstring(texts::quiet_report_latest_failed).arg(shown(report), not_published));
    say(stdout, shown(QFileInfo(report).absoluteFilePath()));
    return quiet_ok;
}

} // namespace corvelo
