#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QTreeWidget;

namespace corvelo {

// The archive entry chooser: one row per subtitle entry, file name and folder.
class TformListagemZip : public QDialog {
    Q_OBJECT
public:
    TformListagemZip(const QStringList &names, const QStringList &folders, QWidget *parent = nullptr);

    // The selected row when the dialog closed, however it was closed; -1 for none.
    int chosen_row() const;

    void lstFicheirosDblClick();

    QLabel *Label1 = nullptr;
    QTreeWidget *lstFicheiros = nullptr;
};

// Shows the chooser modally over `parent` (its caption and geometry) and gives the chosen
// index or -1.
int choose_archive_entry_dialog(const QStringList &names, const QStringList &folders, QWidget *parent);

} // namespace corvelo
