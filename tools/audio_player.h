#pragma once

// The player of downloaded audio (the window's hidden media player): WAV files (through
// SDL2's reader) and MP3 files (through libmpg123), decoded whole and played through an SDL2
// audio device. It lives on the main thread and tells the end of playback there.
//
// Use: set_file_name, open (false when the file is not audio it can play, or no audio
// device can be had), play; `notify(true)` once the sound has played to its end (the player
// stays open until close), `notify(false)` when a playing sound was stopped by close.

#include <QByteArray>
#include <QObject>
#include <QString>

class QTimer;

namespace corvelo {

// Decoded audio: interleaved samples in the SDL audio format `sdl_format`.
struct DecodedAudio {
    QByteArray samples;
    int rate = 0;
    int channels = 0;
    quint16 sdl_format = 0;
    bool empty() const { return samples.isEmpty() || rate <= 0 || channels <= 0; }
};

// Reads a WAV or MP3 file, told by its first bytes; empty for anything else or a file that
// does not decode.
DecodedAudio decode_audio_file(const QString &file);

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject *parent = nullptr);
    ~AudioPlayer() override;

    void set_file_name(const QString &file) { file_name_ = file; }
    QString file_name() const { return file_name_; }

    bool open();
    bool play();
    void close();
    bool is_open() const { return device_ != 0; }
    bool is_playing() const { return playing_; }
    // Length of the open sound, in milliseconds.
    int length_ms() const;

signals:
    void notify(bool success);

private:
    void poll();

    QString file_name_;
    DecodedAudio audio_;
    quint32 device_ = 0;
    bool playing_ = false;
    int drain_ticks_ = 0;
    QTimer *poll_timer_ = nullptr;
};

} // namespace corvelo
