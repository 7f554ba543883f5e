/*
 * Puts Qt's own dialog texts into European Portuguese and sets up the program's file dialogs. A
 * translator installed once on the application looks up each (context, English) pair in a table
 * read from a built-in tab-separated list. Pairs not in the table get an empty answer, so the
 * toolkit keeps its English text. The file dialogs are forced to the non-native form so that their
 * labels can be set and a proxy model can rewrite the size and date columns in the program's
 * locale.
 */
#include "widgets/portuguese_dialogs.h"

#include "database/builtin_lists.h"
#include "foundation/fixed_text.h"
#include "widgets/widget_texts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTranslator>

namespace corvelo {

namespace {

QString key_of(const QString &context, const QString &source)
{
    // The 0x1f separator keeps "ab"+"c" and "a"+"bc" as different keys, unless a part itself
    // contains that character.
    return context + QChar(0x1f) + source;
}

// (context, English) -> ours, read once from the built-in list.
const QHash<QString, QString> &qt_texts()
{
    // A function-local static, built on the first call only.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const QString &line : builtin_word_file(QStringLiteral("qt_texts"))) {
            const QStringList f = line.split(u'\t');
            // Lines with other than three tab-separated fields are skipped. A later line with the
            // same context and source replaces the earlier one.
            if (f.size() != 3)
                continue;
            // Only the two-character sequence backslash-n is unescaped, into a newline; no other
            // escape is recognised.
            auto unescaped = [](QString s) { return s.replace(QStringLiteral("\\n"), QStringLiteral("\n")); };
            t.insert(key_of(f.at(0), unescaped(f.at(1))), unescaped(f.at(2)));
        }
        return t;
    }();
    return table;
}

class QtTextsTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // An empty answer means no translation, so Qt keeps the source text both here and for any
        // pair missing from the table.
        if (!context || !source)
            return {};
        return portuguese_qt_text(QString::fromUtf8(context), QString::fromUtf8(source));
    }
    // Returning false keeps the translator consulted although it loads no translation file.
    bool isEmpty() const override { return false; }
};

// The file dialogs' columns as the program's locale writes them: the toolkit's model writes
// sizes and dates in the system's locale, whatever the program's is.
class LocaleFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        // Column 1 holds sizes and column 3 dates in QFileSystemModel; every other column and role
        // passes through unchanged.
        if (role == Qt::DisplayRole && files && (index.column() == 1 || index.column() == 3)) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == 3)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            // Folders keep the toolkit's own text in the size column.
            if (!files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QString portuguese_qt_text(const QString &context, const QString &source)
{
    return qt_texts().value(key_of(context, source));
}

void install_portuguese_qt_texts()
{
    static QtTextsTranslator *installed = nullptr;
    // Installs at most once, and only when an application exists. The static pointer is set only
    // on success, so a call made before the application is created can be repeated later.
    if (installed || !QCoreApplication::instance())
        return;
    // The program's locale: dates, sizes and file types (the system's descriptions) in
    // European Portuguese.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Parented to the application, which owns and deletes it.
    installed = new QtTextsTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

void label_file_dialog(QFileDialog &dialog, const QString &accept)
{
    // Required because labels and a proxy model apply only to the non-native dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new LocaleFileColumns(&dialog));
    dialog.setLabelText(QFileDialog::LookIn, to_qstring(texts::open_dialog_look_in));
    // Reads the file mode, so callers must set it before this call, as choose_folder does.
    dialog.setLabelText(QFileDialog::FileName, dialog.fileMode() == QFileDialog::Directory
                                                   ? to_qstring(texts::folder_dialog_folder_name)
                                                   : to_qstring(texts::open_dialog_file_name));
    dialog.setLabelText(QFileDialog::FileType, to_qstring(texts::open_dialog_file_type));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, to_qstring(texts::open_dialog_reject));
}

QString choose_folder(QWidget *parent, const QString &title, const QString &start)
{
    QFileDialog dialog(parent, title, start);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    label_file_dialog(dialog, to_qstring(texts::folder_dialog_accept));
    // A cancel, or an accept with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString choose_subtitle_save_path(QWidget *parent, const QString &proposed)
{
    // Starts in the proposed path's folder, with its file name preselected further down.
    QFileDialog dialog(parent, to_qstring(texts::save_dialog_title), QFileInfo(proposed).path(),
                       to_qstring(texts::open_dialog_filter));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    label_file_dialog(dialog, to_qstring(texts::save_dialog_accept));
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace corvelo
