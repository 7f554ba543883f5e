// The options frame's manual update check: "Ve&rificar", its worker TUpdates and the answer
// shown in boxes and in lblSituacao2.

#include "foundation/ui_services.h"
#include "foundation/fixed_text.h"
#include "foundation/version.h"
#include "tools/online_texts.h"
#include "tools/update_check.h"
#include "ui/frame_opcoes.h"
#include "widgets/program_flags.h"

#include <QToolButton>

namespace corvelo {

QString TFrame2::update_answer;

namespace {

// The answer as the label shows it: a long one cut, so that the frame keeps its size.
QString label_text_of(const QString &answer)
{
    constexpr int shown = 300;
    if (answer.size() <= shown)
        return answer;
    return answer.left(shown) + QChar(0x2026);
}

} // namespace

void TFrame2::btnUpdateClick()
{
    if (TUpdates.running())
        return;
    btnUpdate->setEnabled(false);
    const QString address = settings_.service_address;
    const bool advanced = flags().advanced_mode;
    TUpdates.start(
        [address, advanced](const std::atomic_bool &cancel) {
            return verifica_updates(address, advanced, &cancel);
        },
        [this](const QString &answer) {
            update_answer = answer;
            update_mesagem();
        });
}

void TFrame2::update_mesagem()
{
    switch (classify_update_answer(update_answer)) {
    case UpdateAnswer::Failed:
        ui().show_information(to_qstring(texts::update_failed_text),
                              to_qstring(texts::update_failed_caption));
        update_answer.clear();
        break;
    case UpdateAnswer::UpToDate:
        ui().show_information(to_qstring(texts::update_latest_text), to_qstring(program_name));
        update_answer = to_qstring(texts::update_situation_latest);
        break;
    case UpdateAnswer::NewVersion:
        show_old_version_notice();
        update_answer = to_qstring(texts::update_situation_newer);
        break;
    case UpdateAnswer::Message:
        break; // the service's own words, shown as they came
    }
    set_update_situation(label_text_of(update_answer));
    btnUpdate->setEnabled(true);
}

} // namespace corvelo
