#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace corvelo {

// An input box with a caption, a prompt and a default text; the text entered, or an empty
// text when it was cancelled.
using InputBoxFunction =
    std::function<QString(QWidget *parent, const QString &caption, const QString &prompt,
                          const QString &default_text)>;

// The input box in force (a QInputDialog at first; tests put their own answers here).
InputBoxFunction &input_box();
QString ask_input(QWidget *parent, const QString &caption, const QString &prompt,
                  const QString &default_text = QString());

// A plain message box, unless flags().messages_suppressed is set.
void mostrar_mensagem(const QString &mensagem);

} // namespace corvelo
