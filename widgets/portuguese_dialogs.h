#pragma once
// The toolkit's own dialogs in Portuguese: our texts for the buttons of message boxes, the file
// and folder dialogs and the pop-up menus of text fields (data/words/qt_texts.txt), and the
// file dialogs of the program built with our labels.

#include <QString>

class QFileDialog;
class QWidget;

namespace corvelo {

// Installs our texts for the toolkit's dialogs into the application and makes pt_PT the
// program's locale; once, later calls do nothing. Needs the application object.
void install_portuguese_qt_texts();

// The toolkit text our list gives for (context, English text); "" when the list has none.
QString portuguese_qt_text(const QString &context, const QString &source);

// Our labels on a file dialog ("Procurar em:", the name and type fields, "Cancelar"), with
// `accept` on its accept button, and its sizes and dates in the program's locale. The dialog is the toolkit's own, never the desktop's, so
// that the labels are ours.
void label_file_dialog(QFileDialog &dialog, const QString &accept);

// The folder browser: a folder chosen under `title`, starting at `start`; "" when cancelled.
QString choose_folder(QWidget *parent, const QString &title, const QString &start = QString());

// The save dialog for a subtitle: `proposed` filled in, asking before replacing a file;
// "" when cancelled.
QString choose_subtitle_save_path(QWidget *parent, const QString &proposed);

} // namespace corvelo
