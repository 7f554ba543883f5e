/*
 * A modal chooser of archive entries. The constructor fills one row per name with its folder, a
 * double click or Return on a row accepts the dialog, and chosen_row reads the selection after
 * exec returns, whether the dialog was accepted or not.
 */
#include "widgets/listagem_zip.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvelo {

TformListagemZip::TformListagemZip(const QStringList &names, const QStringList &folders, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TformListagemZip"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Escolhe a legenda que pretendes abrir:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lstFicheiros = new QTreeWidget(this);
    lstFicheiros->setObjectName(QStringLiteral("lstFicheiros"));
    lstFicheiros->setRootIsDecorated(false);
    lstFicheiros->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstFicheiros->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFicheiros->setHeaderLabels({QStringLiteral("Ficheiro"), QStringLiteral("Caminho")});
    for (int i = 0; i < names.size(); ++i)
        new QTreeWidgetItem(lstFicheiros, {names[i], folders.value(i)});
    lstFicheiros->resizeColumnToContents(0);
    lstFicheiros->resizeColumnToContents(1);
    // A folder column left narrow, for example by empty folders, still gets 80 pixels.
    if (lstFicheiros->columnWidth(1) < 80)
        lstFicheiros->setColumnWidth(1, 80);
    layout->addWidget(Label1);
    layout->addWidget(lstFicheiros);
    // A double click, or Return on a row, takes it.
    connect(lstFicheiros, &QTreeWidget::itemActivated, this, [this] { lstFicheirosDblClick(); });
}

int TformListagemZip::chosen_row() const
{
    const QList<QTreeWidgetItem *> sel = lstFicheiros->selectedItems();
    // Single selection allows at most one item, and its top-level index equals its position in
    // names.
    return sel.isEmpty() ? -1 : lstFicheiros->indexOfTopLevelItem(sel.first());
}

void TformListagemZip::lstFicheirosDblClick()
{
    accept();
}

int choose_archive_entry_dialog(const QStringList &names, const QStringList &folders, QWidget *parent)
{
    TformListagemZip dlg(names, folders, parent);
    if (parent) {
        dlg.setWindowTitle(parent->windowTitle());
        dlg.setGeometry(parent->geometry());
    }
    dlg.exec();
    // Also read after Escape or closing, so a row selected before cancelling is still returned.
    return dlg.chosen_row();
}

} // namespace corvelo
