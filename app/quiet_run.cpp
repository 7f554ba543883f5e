#include "app/quiet_run.h"

#include "analysis/analysis_run.h"
#include "analysis/examine.h"
#include "analysis/profiles.h"
#include "app/app_texts.h"
#include "database/ignored_errors.h"
#include "foundation/program_flags.h"
#include "foundation/ui_services.h"
#include "subtitles/archive_open.h"
#include "ui/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace corvelo {

namespace {

void say(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

QString u8(const char *s) { return QString::fromUtf8(s); }

} // namespace

namespace {

// Quiet services that remember the archive entries they chose among.
class QuietRunServices : public QuietUiServices {
public:
    QStringList archive_names;
    int choose_archive_entry(const QStringList &names, const QStringList &paths) override
    {
        archive_names = names;
        return QuietUiServices::choose_archive_entry(names, paths);
    }
};

} // namespace

int run_quiet(const QString &file)
{
    flags().quiet_mode = true;
    QuietRunServices quiet;
    quiet.echo_to_stderr = false; // what matters is said once, below
    set_ui(&quiet);

    // A report left by an earlier run must never be taken for this one's.
    const QString report = quiet_report_path();
    const bool had_report = QFile::exists(report);
    QFile::remove(report);
    auto fail = [&](int status, const QString &reason) {
        say(stderr, reason);
        QFile::remove(report);
        say(stderr, had_report ? u8(texts::quiet_old_report_removed).arg(report) : u8(texts::quiet_no_report));
        set_ui(nullptr);
        return status;
    };

    if (QFileInfo(file).isDir())
        return fail(quiet_file_missing, u8(texts::quiet_is_a_folder).arg(file));
    if (!QFileInfo(file).isFile())
        return fail(quiet_file_missing, u8(texts::quiet_file_missing).arg(file));

    // The settings: read, then "Rápida" applied and stored.
    const QString settings_path = settings_file_path();
    ProgramSettings settings = ler_ini(settings_path);
    flags().advanced_mode = settings.advanced_mode;
    flags().ignore_curly_tags = settings.ignore_curly_tags;
    flags().ignore_angle_tags = settings.ignore_angle_tags;
    OptionsModel options;
    options.load_stored_boxes(settings.boxes);
    bool settings_warned = false;
    options.write_settings = [&] {
        settings.boxes = options.stored_boxes();
        settings.profile_index = options.profile_index();
        QString why;
        if (!guardar_ini(settings_path, settings, &why) && !settings_warned) {
            settings_warned = true;
            say(stderr, u8(texts::quiet_settings_failed).arg(settings_path, why));
        }
    };

    QStringList ignored_words;
    load_ignored_words_file(ignored_words, flags().advanced_mode);

    LoadedSubtitle subtitle;
    const OpenOutcome opened = open_file_with_archives(file, true, subtitle);
    flags().main_form_ready = true;
    options.set_profile_index(profile_rapida);
    options.perfil();
    if (!opened.opened()) {
        QString reason = opened.message;
        if (reason.isEmpty() && !quiet.messages.isEmpty())
            reason = quiet.messages.last();
        if (reason.isEmpty())
            return fail(quiet_open_failed, u8(texts::quiet_not_a_subtitle).arg(file));
        return fail(quiet_open_failed, u8(texts::quiet_open_refused).arg(file, reason));
    }

    // A batch user is told which of an archive's subtitles the report is about.
    if (quiet.archive_names.size() > 1)
        say(stderr, u8(texts::quiet_archive_first_entry)
                        .arg(quiet.archive_names.size())
                        .arg(quiet.archive_names.first()));

    ErrorDatabase db;
    ErrorRows rows;
    IgnoredErrors ignored;
    QString rebuild_error;
    if (!prepare_examine(subtitle, db, rows, ignored, ignored_words, options.category_boxes(), &rebuild_error))
        say(stderr, u8(texts::quiet_rebuild_failed).arg(rebuild_error));

    AnalysisJob job;
    job.subtitle = &subtitle;
    job.database = &db;
    job.rows = &rows;
    job.options = options.snapshot(settings.ignore_curly_tags, settings.ignore_angle_tags);
    job.post_pass_options = options.post_pass_options();
    job.quiet_mode = true;
    const AnalysisResult result = run_quiet_analysis(job, report);
    set_ui(nullptr);
    if (result.end != RunEnd::Finished) {
        const QString why = result.end == RunEnd::Stopped ? u8(texts::quiet_analysis_stopped) : result.failure;
        return fail(quiet_analysis_failed, u8(texts::quiet_analysis_failed).arg(file, why));
    }
    say(stdout, QFileInfo(report).absoluteFilePath());
    return quiet_ok;
}

} // namespace corvelo
