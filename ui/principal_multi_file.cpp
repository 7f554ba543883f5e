// The main window's way into the window that sorts many subtitle files: the pop-up menu of
// "Seleccionar" (when the settings ask for it) and its item "Examinar Várias".
#include "tools/varias_legendas.h"
#include "foundation/fixed_text.h"
#include "tools/varias_legendas_texts.h"
#include "ui/principal.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <memory>

namespace corvelo {

void TfrmPrincipal::install_multi_file_menu()
{
    if (!settings.multi_file_menu || PopupMenu1)
        return;
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ExaminarVarias1 = PopupMenu1->addAction(to_qstring(texts::examinar_varias_caption));
    ExaminarVarias1->setObjectName(QStringLiteral("ExaminarVarias1"));
    connect(ExaminarVarias1, &QAction::triggered, this, &TfrmPrincipal::ExaminarVarias1Click);
    btnSeleccionar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnSeleccionar, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenu1->popup(btnSeleccionar->mapToGlobal(p));
    });
}

void TfrmPrincipal::ExaminarVarias1Click()
{
    try {
        // No owner: the tool stands in the main window's place while the main window is hidden.
        auto tool = std::make_unique<TfrmVariasLegendas>();
        tool->setWindowTitle(windowTitle());
        tool->setGeometry(geometry());
        hide();
        tool->exec();
        show();
        // Each quiet run stored "Rápida" in the settings file: the window's own options go
        // back there.
        if (tool->quiet_runs_started() > 0 && options.write_settings)
            options.write_settings();
    } catch (...) {
        show();
    }
}

} // namespace corvelo
