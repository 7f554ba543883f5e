#pragma once
// The About box's tune: an Extended Module held in memory, rendered by libopenmpt and played,
// looping, through an SDL2 audio device of its own. Nothing is written to disk. The device's
// callback is the only reader of the module while it plays; stop() closes the device (which
// waits for a running callback) before the module goes.

#include <QByteArray>
#include <QString>

#include <SDL2/SDL_audio.h>

struct openmpt_module;

namespace corvelo {

class AboutMusic {
public:
    AboutMusic() = default;
    AboutMusic(const AboutMusic &) = delete;
    AboutMusic &operator=(const AboutMusic &) = delete;
    ~AboutMusic();

    // Reads the module and starts it, looping; false, and silence, when the module cannot be
    // read or no audio output opens (error() says why). A tune already playing is stopped first.
    bool play(const QByteArray &module_bytes);
    // Stops the tune and releases the output; false when there was nothing to stop.
    bool stop();
    bool playing() const { return device_ != 0; }
    QString error() const { return error_; }

private:
    static void fill_audio(void *self, Uint8 *stream, int len);

    openmpt_module *module_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    bool audio_subsystem_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    QString error_;
};

} // namespace corvelo
