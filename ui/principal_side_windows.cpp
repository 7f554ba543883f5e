// The main window's side windows: the About box ("Acerca"), the video-information window
// (a dropped or named video file, the hidden "Video Info") and the association routines that
// nothing calls.

#include "foundation/version.h"
#include "foundation/fixed_text.h"
#include "tools/acerca.h"
#include "tools/credits.h"
#include "tools/file_association.h"
#include "tools/video_info.h"
#include "ui/principal.h"

#include <QCoreApplication>
#include <QPushButton>

namespace corvelo {

void TfrmPrincipal::install_side_windows()
{
    show_about_box = [](TfrmPrincipal *w) {
        TfrmAcerca box(w);
        box.ScrollingCredits1->SetAnimate(true);
        box.iniciar();
        box.exec();
    };
    open_video = [this](const QString &video_path) {
        // Named on the command line, before the start-up shows the main window: it stays
        // hidden until the video window is left.
        if (!isVisible())
            stays_hidden_at_start_ = true;
        open_video_info_window(this, video_path);
    };
    connect(btnVideoinfo, &QPushButton::clicked, this, &TfrmPrincipal::btnVideoinfoClick);
}

void TfrmPrincipal::btnVideoinfoClick()
{
    open_video_info_window(this);
}

void TfrmPrincipal::CreateDefaultprogramRegistryKeys(const QString &AppName, const QString &extensao)
{
    Q_UNUSED(AppName)
    create_alternative_association(to_qstring(program_name), extensao,
                                   QCoreApplication::applicationFilePath());
}

void TfrmPrincipal::apagar_chave(const QString &extensao)
{
    remove_alternative_association(to_qstring(program_name), extensao);
}

} // namespace corvelo
