// The entry chooser: the choice is the selected row however the dialog closes.
#include "widgets/listagem_zip.h"

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace corvelo;

// The dialog is built from two parallel lists: file names, and each name's folder by position.
// Cases that call exec() queue a zero-delay timer, so the interaction runs once the modal loop is
// already running.
class TestListagemZip : public QObject {
    Q_OBJECT
private slots:
    void lists_names_and_folders()
    {
        TformListagemZip d({"a.srt", "b.sub"}, {"", "pasta"});
        QCOMPARE(d.Label1->text(), QStringLiteral("Escolhe a legenda que pretendes abrir:"));
        QCOMPARE(d.lstFicheiros->headerItem()->text(0), QStringLiteral("Ficheiro"));
        QCOMPARE(d.lstFicheiros->headerItem()->text(1), QStringLiteral("Caminho"));
        QCOMPARE(d.lstFicheiros->topLevelItemCount(), 2);
        QCOMPARE(d.lstFicheiros->topLevelItem(1)->text(1), QStringLiteral("pasta"));
        QVERIFY(d.lstFicheiros->columnWidth(1) >= 80);
        // Before any interaction no row is chosen, which reads as -1.
        QCOMPARE(d.chosen_row(), -1);
    }

    void double_click_closes_with_the_row()
    {
        TformListagemZip d({"a.srt", "b.sub"}, {"", ""});
        QTimer::singleShot(0, &d, [&d] {
            d.lstFicheiros->setCurrentItem(d.lstFicheiros->topLevelItem(1));
            // The handler is called directly, as a double-click would call it, and it closes the
            // dialog.
            d.lstFicheirosDblClick();
        });
        d.exec();
        QCOMPARE(d.chosen_row(), 1);
    }

    void return_takes_the_row()
    {
        TformListagemZip d({"a.srt", "b.sub"}, {"", ""});
        QTimer::singleShot(0, &d, [&d] {
            d.lstFicheiros->setFocus();
            d.lstFicheiros->setCurrentItem(d.lstFicheiros->topLevelItem(1));
            QTest::keyClick(d.lstFicheiros, Qt::Key_Return);
            // If Return did not close the dialog, reject closes it, so exec returns and the
            // Accepted comparison fails instead of the test hanging.
            if (d.isVisible())
                d.reject();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.chosen_row(), 1);
    }

    void closing_after_a_single_click_keeps_the_row()
    {
        TformListagemZip d({"a.srt", "b.sub"}, {"", ""});
        QTimer::singleShot(0, &d, [&d] {
            d.lstFicheiros->setCurrentItem(d.lstFicheiros->topLevelItem(0));
            // Even a reject reports the row that was current when it closed.
            d.reject();
        });
        d.exec();
        QCOMPARE(d.chosen_row(), 0);
    }
};

QTEST_MAIN(TestListagemZip)
#include "test_listagem_zip.moc"
