// The toolkit's own dialogs speak Portuguese: the buttons of the questions, the file and
// folder dialogs, the pop-up menu of a text field.

#include "database/builtin_lists.h"
#include "widgets/portuguese_dialogs.h"
#include "widgets/widget_ui_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>

using namespace corvelo;

namespace {

// Turns accented UTF-8 literals into QString.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

class TestPortugueseDialogs : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test, which all rely on the installed translations.
    void initTestCase() { install_portuguese_qt_texts(); }

    void the_list_is_well_formed()
    {
        // Each line holds three tab-separated fields: context, the toolkit's text and our text. A
        // context plus its text may appear only once, and our text must differ from the toolkit's,
        // except for "OK".
        const QStringList lines = builtin_word_file(u("qt_texts"));
        // Guards against a list cut to a handful of lines, which would still pass the per-line
        // checks.
        QVERIFY(lines.size() > 40);
        QSet<QString> keys;
        for (const QString &line : lines) {
            const QStringList f = line.split(u'\t');
            QVERIFY2(f.size() == 3, qPrintable(line));
            QVERIFY2(!f.at(2).isEmpty() && (f.at(2) != f.at(1) || f.at(1) == u("OK")), qPrintable(line));
            // A mnemonic in the toolkit's text keeps one in ours.
            QCOMPARE(f.at(2).contains(u'&'), f.at(1).contains(u'&'));
            QVERIFY2(!keys.contains(f.at(0) + f.at(1)), qPrintable(line));
            keys.insert(f.at(0) + f.at(1));
        }
        // A lookup that keeps the "%1" placeholder and the line break of the toolkit's text.
        QCOMPARE(portuguese_qt_text(u("QFileDialog"), u("%1 already exists.\nDo you want to replace it?")),
                 u("%1 já existe.\nQuer substituí-lo?"));
    }

    void questions_answer_sim_nao_cancelar()
    {
        WidgetUiServices services;
        QStringList buttons;
        // ask() blocks in the box's own event loop, and this zero-delay timer fires inside it.
        // That lets the lambda read the buttons and click Yes, so ask() returns.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                for (QAbstractButton *b : box->buttons())
                    buttons << b->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        QCOMPARE(services.ask(u("Continuar?"), u("Informação"), true), UiServices::Answer::Yes);
        // Sorted so the button order on screen does not matter; '&' sorts before 'C', so "&Não"
        // and "&Sim" come first.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{u("&Não"), u("&Sim"), u("Cancelar")}));
    }

    void the_folder_browser_has_our_labels()
    {
        QStringList shown;
        // Gathers the title, the first header of the tree view and every tool button's tooltip,
        // then rejects, so choose_folder returns an empty path.
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                shown << d->windowTitle();
                if (auto *view = d->findChild<QTreeView *>())
                    shown << view->model()->headerData(0, Qt::Horizontal).toString();
                for (QToolButton *b : d->findChildren<QToolButton *>())
                    shown << b->toolTip();
                d->reject();
            }
        });
        QVERIFY(choose_folder(nullptr, u("Pasta das cópias"), QDir::tempPath()).isEmpty());
        QVERIFY(shown.contains(u("Pasta das cópias")));
        QVERIFY(shown.contains(u("Nome")));
        QVERIFY(shown.contains(u("Recuar")));
        QVERIFY2(shown.contains(u("Criar pasta nova")), qPrintable(shown.join(u("; "))));
        // No English word may be left in any of the gathered labels.
        for (const QString &s : shown)
            QVERIFY2(!s.contains(u("Folder")) && !s.contains(u("Back")), qPrintable(s));
    }

    // The open dialog's type and date columns in European Portuguese, for folders and files.
    void the_file_columns_speak_portuguese()
    {
        // One 3000-byte file and one subfolder, so the view must show exactly two rows.
        QTemporaryDir dir;
        QFile f(dir.filePath(u("filme.srt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'x'));
        f.close();
        QVERIFY(QDir(dir.path()).mkdir(u("pasta")));
        const QDateTime when = QFileInfo(f.fileName()).lastModified();
        QMap<QString, QStringList> rows;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            auto *view = d->findChild<QTreeView *>();
            QAbstractItemModel *m = view ? view->model() : nullptr;
            // The file model fills in the background, so this waits for the two rows while serving
            // events. A failure returns from the lambda only, and the later size check then fails.
            QTRY_VERIFY(m && m->rowCount(view->rootIndex()) == 2);
            for (int r = 0; r < 2; ++r) {
                QStringList cols;
                for (int c = 0; c < 4; ++c)
                    cols << m->index(r, c, view->rootIndex()).data().toString();
                // Rows are keyed by their name column, so their order in the view does not matter.
                rows[cols.first()] = cols;
            }
            d->reject();
        });
        QFileDialog dialog(nullptr, u("Abrir"), dir.path());
        label_file_dialog(dialog, u("Abrir"));
        dialog.exec();
        QCOMPARE(rows.size(), 2);
        const QLocale pt(QLocale::Portuguese, QLocale::Portugal);
        QCOMPARE(rows[u("pasta")].at(2), u("Pasta"));
        // The date and the size must match what a Portugal Portuguese locale gives for this file's
        // modification time and for 3000 bytes.
        QCOMPARE(rows[u("filme.srt")].at(3), pt.toString(when, QLocale::ShortFormat));
        QCOMPARE(rows[u("filme.srt")].at(1), pt.formattedDataSize(3000));
        // The system's description of the type, in our language when it has one.
        const QString type = rows[u("filme.srt")].at(2);
        QVERIFY(!type.isEmpty());
        QVERIFY2(!type.contains(u("subtitle"), Qt::CaseInsensitive) && !type.contains(u("File")), qPrintable(type));
        // None of these English month abbreviations may appear in the date column.
        for (const QString &month : {u("Jan"), u("Feb"), u("Apr"), u("May"), u("Aug"), u("Sep"), u("Oct"), u("Dec")})
            QVERIFY(!rows[u("filme.srt")].at(3).contains(month));
    }

    void a_text_field_menu_is_portuguese()
    {
        QLineEdit edit;
        edit.setText(u("texto"));
        // createStandardContextMenu gives the caller the menu, and unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList items;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                items << a->text().section(u'\t', 0, 0);
        QVERIFY(items.contains(u("&Copiar")));
        QVERIFY(items.contains(u("Co&lar")));
        QVERIFY(items.contains(u("Seleccionar tudo")));
    }
};

QTEST_MAIN(TestPortugueseDialogs)
#include "test_portuguese_dialogs.moc"
