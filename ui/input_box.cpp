/*
 * Holds one replaceable input-box function in a function-local static, made on first use and
 * returned by reference. ask_input calls whatever the static holds, and mostrar_mensagem forwards
 * to the UI services unless messages are suppressed.
 */
#include "ui/input_box.h"

#include "foundation/ui_services.h"
#include "widgets/program_flags.h"

#include <QInputDialog>

namespace corvelo {

InputBoxFunction &input_box()
{
    static InputBoxFunction f = [](QWidget *parent, const QString &caption, const QString &prompt,
                                   const QString &default_text) {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, default_text, &ok);
        return ok ? text : QString();
    };
    return f;
}

QString ask_input(QWidget *parent, const QString &caption, const QString &prompt,
                  const QString &default_text)
{
    const InputBoxFunction &f = input_box();
    // An empty function gives an empty answer instead of throwing std::bad_function_call.
    return f ? f(parent, caption, prompt, default_text) : QString();
}

void mostrar_mensagem(const QString &mensagem)
{
    if (!flags().messages_suppressed)
        ui().show_message(mensagem);
}

} // namespace corvelo
