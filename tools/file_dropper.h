#pragma once

// TFileDropper turns a widget into a drop target for files from the desktop: each dropped
// local file is offered to OnFileQuery (when set) and then handed to OnAddFile. A scroll area
// (a list, a memo) takes drops on its viewport.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace corvelo {

class TFileDropper : public QObject {
    Q_OBJECT
public:
    // Called with the full path of one dropped file; the answer of OnAddFile is not used.
    using TFileDropHandler = std::function<bool(const QString &filename)>;

    explicit TFileDropper(QObject *owner = nullptr);
    ~TFileDropper() override;

    QWidget *Target() const { return FTarget; }
    // A new target replaces the old one; nullptr stops taking drops.
    void SetTarget(QWidget *value);
    bool AcceptDrop() const { return FTarget != nullptr; }

    TFileDropHandler OnAddFile;
    TFileDropHandler OnFileQuery;

    // The drop being handled: how many files, and the 1-based number of the current one.
    int nr_ficheiros() const { return iFileCount; }
    int nr_actual() const { return iPosicaoActual; }

    // The files of one drop, in order.
    void HandleDropFiles(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *drop_widget() const;

    QPointer<QWidget> FTarget;
    int iFileCount = 0;
    int iPosicaoActual = 0;
};

} // namespace corvelo
