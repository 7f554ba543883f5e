// The main window's side of the converter window: opening it from the hidden "Converter".
#include "tools/frm_converter.h"
#include "ui/principal.h"

#include <QPushButton>

namespace corvelo {

void TfrmPrincipal::btnConverterClick()
{
    if (!converter_window) {
        // Its messages go where the window's go.
        converter_window = new TfrmConverter(nullptr, &ui());
        converter_window->source = [this]() -> const LoadedSubtitle * { return &workflow_.subtitle(); };
        converter_window->source_archive = [this] { return workflow_.archive_source(); };
        // Closing it frees it and brings this window back.
        converter_window->closed = [this] { show(); };
        connect(this, &QObject::destroyed, converter_window.data(), &QObject::deleteLater);
    }
    converter_window->show();
    converter_window->raise();
    hide();
}

} // namespace corvelo
