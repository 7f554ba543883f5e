// The main window's online services: the automatic update check of the first open of a run,
// the old-version notice, and "Ouvir" (the shown subtitle read aloud by the speech service).
//
// Both requests run on workers (OnlineWorker); what they change in the window they change
// on the main thread, in the worker's delivery.

#include "foundation/file_routines.h"
#include "tools/audio_player.h"
#include "tools/speech.h"
#include "tools/update_check.h"
#include "ui/principal.h"
#include "widgets/program_flags.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace corvelo {

void TfrmPrincipal::install_online_services()
{
    tmrUpdates = new QTimer(this);
    tmrUpdates->setObjectName(QStringLiteral("tmrUpdates"));
    tmrUpdates->setInterval(1);
    tmrUpdates->setSingleShot(true);
    connect(tmrUpdates, &QTimer::timeout, this, &TfrmPrincipal::tmrUpdatesTimer);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfrmPrincipal::play_downloaded_speech);

    MediaPlayer2 = new AudioPlayer(this);
    MediaPlayer2->setObjectName(QStringLiteral("MediaPlayer2"));
    connect(MediaPlayer2, &AudioPlayer::notify, this, &TfrmPrincipal::speech_playback_ended);

    btnPlay->setEnabled(true);
    connect(btnPlay, &QPushButton::clicked, this, &TfrmPrincipal::btnPlayClick);
}

QString TfrmPrincipal::service_address() const
{
    return settings.service_address;
}

// ---------------------------------------------------------------------------------------------
// The automatic update check

void TfrmPrincipal::arm_automatic_update_check()
{
    if (flags().quiet_mode)
        tmrUpdates_tag_ = 1;
    if (settings.auto_update_check && tmrUpdates_tag_ == 0) {
        tmrUpdates->start();
        tmrUpdates_tag_ = 1;
    }
}

void TfrmPrincipal::tmrUpdatesTimer()
{
    tmrUpdates->stop();
    const QString address = service_address();
    const bool advanced = flags().advanced_mode;
    // Off the main thread, so the window keeps answering while the service does not.
    automatic_update_worker.start(
        [address, advanced](const std::atomic_bool &cancel) {
            return verifica_updates(address, advanced, &cancel);
        },
        [this](const QString &answer) {
            // Every other answer, a failure included, is dropped without a word.
            if (classify_update_answer(answer) == UpdateAnswer::NewVersion)
                MsgTemUpdate();
        });
}

void TfrmPrincipal::MsgTemUpdate()
{
    show_old_version_notice();
}

// ---------------------------------------------------------------------------------------------
// "Ouvir"

void TfrmPrincipal::btnPlayClick()
{
    const QString text = editor->text();
    if (text.trimmed().isEmpty() || thrPlayer.running())
        return;
    btnPlay->setEnabled(false);
    MediaPlayer2->set_file_name(QString());
    const QString address = service_address();
    thrPlayer.start(
        [address, text](const std::atomic_bool &cancel) {
            download_speech(address, text, &cancel);
            return QString();
        },
        [this](const QString &) { Timer1->start(); });
}

void TfrmPrincipal::play_downloaded_speech()
{
    Timer1->stop();
    const QString file = speech_audio_file();
    const QFileInfo info(file);
    if (!info.isFile() || info.size() <= 0) {
        // No audio came.
        btnPlay->setEnabled(true);
        return;
    }
    MediaPlayer2->set_file_name(file);
    if (!MediaPlayer2->open() || !MediaPlayer2->play()) {
        // Not audio the player can open (an error page, say): back to idle, without a word.
        btnPlay->setEnabled(true);
        MediaPlayer2->close();
    }
    // Otherwise the button stays disabled until the player tells the end.
}

void TfrmPrincipal::speech_playback_ended(bool success)
{
    if (success)
        MediaPlayer2->close();
    btnPlay->setEnabled(true);
}

} // namespace corvelo
