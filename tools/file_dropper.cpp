/*
 * Makes a widget accept file drops from the desktop by installing itself as an event filter on the
 * widget's drop surface. For a scroll area, that surface is the viewport. SetTarget moves the
 * filter and the accept-drops flags from the old target to the new one. eventFilter accepts a drag
 * only when its data holds local files, and on a drop it passes those files to HandleDropFiles.
 * HandleDropFiles updates the counters and then calls the OnFileQuery and OnAddFile callbacks for
 * each file in turn.
 */
#include "tools/file_dropper.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace corvelo {

namespace {

QStringList local_files(const QMimeData *mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls()) {
        // Only local files with a non-empty path are kept; remote URLs in a mixed drop are
        // skipped.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

TFileDropper::TFileDropper(QObject *owner) : QObject(owner) {}

TFileDropper::~TFileDropper()
{
    // Removes the filter and the flags from a target that still exists.
    SetTarget(nullptr);
}

QWidget *TFileDropper::drop_widget() const
{
    if (!FTarget)
        return nullptr;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(FTarget.data()))
        return area->viewport();
    return FTarget;
}

void TFileDropper::SetTarget(QWidget *value)
{
    if (value == FTarget)
        return;
    // The old drop widget is found before FTarget changes, because drop_widget reads FTarget. Both
    // the target and its viewport lose the flag.
    if (QWidget *old = drop_widget()) {
        old->removeEventFilter(this);
        old->setAcceptDrops(false);
        FTarget->setAcceptDrops(false);
    }
    FTarget = value;
    if (QWidget *now = drop_widget()) {
        FTarget->setAcceptDrops(true);
        now->setAcceptDrops(true);
        now->installEventFilter(this);
    }
}

void TFileDropper::HandleDropFiles(const QStringList &files)
{
    // The counters are set before each callback, so the handlers can read nr_ficheiros and
    // nr_actual. After the loop they still show the last file.
    iFileCount = int(files.size());
    for (int i = 0; i < files.size(); ++i) {
        iPosicaoActual = i + 1;
        // Without OnFileQuery, every file is passed to OnAddFile.
        if ((!OnFileQuery || OnFileQuery(files[i])) && OnAddFile)
            OnAddFile(files[i]);
    }
}

bool TFileDropper::eventFilter(QObject *watched, QEvent *event)
{
    if (!AcceptDrop() || watched != drop_widget())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        if (local_files(e->mimeData()).isEmpty())
            e->ignore();
        else
            e->acceptProposedAction();
        // Returning true keeps the widget's own drag handling out. Ignoring a drag that has no
        // local files makes it show as refused.
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        const QStringList files = local_files(e->mimeData());
        if (files.isEmpty()) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        HandleDropFiles(files);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace corvelo
