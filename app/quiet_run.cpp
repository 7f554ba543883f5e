#include "app/quiet_run.h"

#include "analysis/analysis_run.h"
#include "analysis/examine.h"
#include "analysis/profiles.h"
#include "app/app_texts.h"
#include "database/ignored_errors.h"
#include "foundation/file_routines.h"
#include "foundation/program_flags.h"
#include "foundation/text_routines.h"
#include "foundation/ui_services.h"
#include "subtitles/archive_open.h"
#include "ui/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>

namespace corvelo {

namespace {

// One message on a terminal or in a batch log: names in it were escaped where they were put
// in, and no other control character gets through.
void say(FILE *stream, const QString &text)
{
    const QByteArray bytes = escape_control_characters(text, true).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

QString u8(const char *s) { return QString::fromUtf8(s); }

// A name as a message shows it.
QString shown(const QString &name)
{
    return escape_control_characters(QDir::toNativeSeparators(name));
}

// The report this run writes. The usual name belongs to the run holding the lock beside it; a
// run started while another holds it gets a file of its own under a unique name (created
// empty here, so no other run takes the name).
struct ReportPlace {
    std::unique_ptr<QLockFile> lock;
    QString path;
    bool own = false;
};

ReportPlace claim_report()
{
    ReportPlace place;
    place.path = quiet_report_path();
    place.lock = std::make_unique<QLockFile>(program_folder() + u8(texts::quiet_report_lock_name));
    // A holder that died leaves a lock its process no longer owns, which is taken over; a
    // long analysis keeps its lock however old it is.
    place.lock->setStaleLockTime(0);
    if (place.lock->tryLock(0) || place.lock->error() != QLockFile::LockFailedError)
        return place; // ours, or no lock can be made there (the report write will say why)
    QTemporaryFile own(program_folder() + u8(texts::quiet_own_report_pattern));
    own.setAutoRemove(false);
    if (own.open()) {
        place.path = own.fileName();
        place.own = true;
    }
    return place;
}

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

    const ReportPlace place = claim_report();
    const QString report = place.path;
    // A report left by an earlier run must never be taken for this one's.
    const bool had_report = !place.own && QFile::exists(report);
    if (!place.own)
        QFile::remove(report);
    auto fail = [&](int status, const QString &reason) {
        say(stderr, reason);
        QFile::remove(report);
        say(stderr, had_report ? u8(texts::quiet_old_report_removed).arg(shown(report)) : u8(texts::quiet_no_report));
        set_ui(nullptr);
        return status;
    };

    const QFileInfo info(file);
    if (info.isDir())
        return fail(quiet_file_missing, u8(texts::quiet_is_a_folder).arg(shown(file)));
    // A FIFO, a device or a socket is never opened: reading one can wait for ever.
    if (info.exists() && !info.isFile())
        return fail(quiet_file_missing, u8(texts::quiet_not_a_regular_file).arg(shown(file)));
    if (!info.isFile())
        return fail(quiet_file_missing, u8(texts::quiet_file_missing).arg(shown(file)));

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
            say(stderr, u8(texts::quiet_settings_failed).arg(shown(settings_path), why));
        }
    };

    QStringList ignored_words;
    load_ignored_words_file(ignored_words, flags().advanced_mode);

    LoadedSubtitle subtitle;
    OpenContext open;
    open.advanced_mode = flags().advanced_mode;
    const OpenOutcome opened = open_file_with_archives(file, true, subtitle, open);
    options.set_ready(true);
    options.set_profile_index(profile_rapida);
    options.perfil();
    if (!opened.opened()) {
        QString reason = opened.message;
        if (reason.isEmpty() && !quiet.messages.isEmpty())
            reason = quiet.messages.last();
        if (reason.isEmpty())
            return fail(quiet_open_failed, u8(texts::quiet_not_a_subtitle).arg(shown(file)));
        return fail(quiet_open_failed, u8(texts::quiet_open_refused).arg(shown(file), reason));
    }

    // A batch user is told which of an archive's subtitles the report is about.
    if (quiet.archive_names.size() > 1)
        say(stderr, u8(texts::quiet_archive_first_entry)
                        .arg(quiet.archive_names.size())
                        .arg(shown(quiet.archive_names.first())));

    ErrorDatabase db;
    db.mode = flags().mode();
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
        return fail(quiet_analysis_failed, u8(texts::quiet_analysis_failed).arg(shown(file), why));
    }
    say(stdout, shown(QFileInfo(report).absoluteFilePath()));
    return quiet_ok;
}

} // namespace corvelo
