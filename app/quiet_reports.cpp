#include "app/quiet_reports.h"

#include "analysis/analysis_run.h"
#include "app/app_texts.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/stale_files.h"
#include "foundation/text_routines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace corvelo {

namespace {

// A report is small (one line a match); the cap only guards the copy against the absurd.
constexpr qint64 max_report_bytes = 256 * 1024 * 1024;

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QString create_own_report(QString *error)
{
    QTemporaryFile own(program_folder() + to_qstring(texts::quiet_own_report_pattern));
    own.setAutoRemove(false);
    if (own.open())
        return own.fileName();
    fail(error, to_qstring(texts::quiet_report_not_created).arg(QDir::toNativeSeparators(program_folder()), own.errorString()));
    return QString();
}

bool publish_latest_report(const QString &own, QString *error)
{
    const QString latest = quiet_report_path();
    const QByteArray own_name = QFile::encodeName(own);
    const QByteArray latest_name = QFile::encodeName(latest);
    // A second name for the same file, under a temporary name of the usual name's pattern
    // (what an interrupted write leaves), renamed over the usual name in one step.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray temp = QFile::encodeName(latest + u'.' + random_name().left(6));
        if (::link(own_name.constData(), temp.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            break; // no hard links on this file system: a copy below
        }
        if (::rename(temp.constData(), latest_name.constData()) == 0)
            return true;
        const int why = errno;
        ::unlink(temp.constData());
        return fail(error, to_qstring(texts::quiet_report_not_published).arg(QDir::toNativeSeparators(latest)).arg(why));
    }
    const FileRead read = read_regular_file(own, max_report_bytes);
    if (!read.ok())
        return fail(error, read.reason);
    return write_file_replacing(latest, read.bytes, error);
}

int remove_old_reports(const QDateTime &before)
{
    // The reports, and what an interrupted write of one left.
    const QString pattern = to_qstring(texts::quiet_own_report_pattern);
    return remove_stale_files(
        program_folder(), [&](QStringView name) { return matches_temporary_name(name, pattern); }, before);
}

} // namespace corvelo
