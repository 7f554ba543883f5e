/*
 * Plays a tracker module held in memory, looped without end, through an SDL audio device. play
 * first releases any earlier playback through stop, loads the module with libopenmpt, starts SDL
 * audio and opens a device whose callback, fill_audio, pulls rendered samples from the module at
 * the device's rate and channel count. stop releases device, module and audio subsystem in that
 * order and reports whether anything was held.
 */
#include "tools/about_music.h"

#include <SDL2/SDL.h>
#include <libopenmpt/libopenmpt.h>

#include <cstring>

namespace corvelo {

AboutMusic::~AboutMusic()
{
    stop();
}

bool AboutMusic::play(const QByteArray &module_bytes)
{
    stop();
    error_.clear();
    int error = 0;
    module_ = openmpt_module_create_from_memory2(module_bytes.constData(), size_t(module_bytes.size()),
                                                 openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
                                                 nullptr, &error, nullptr, nullptr);
    if (!module_) {
        const char *why = openmpt_error_string(error);
        error_ = QStringLiteral("libopenmpt: %1").arg(QString::fromUtf8(why ? why : "?"));
        openmpt_free_string(why);
        return false;
    }
    // A repeat count of -1 loops the module forever, so playback never runs out.
    openmpt_module_set_repeat_count(module_, -1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = QStringLiteral("SDL: %1").arg(QString::fromUtf8(SDL_GetError()));
        stop();
        return false;
    }
    // Set only after a successful init, so stop quits the subsystem only when it was started.
    audio_subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 2048;
    want.callback = &AboutMusic::fill_audio;
    want.userdata = this;
    // SDL converts to what the device takes; the module is rendered as asked.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = QStringLiteral("SDL: %1").arg(QString::fromUtf8(SDL_GetError()));
        stop();
        return false;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    // Unpausing starts the callbacks, so it comes after rate_ and channels_, which fill_audio
    // reads, are set.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool AboutMusic::stop()
{
    const bool anything = device_ != 0 || module_ != nullptr || audio_subsystem_;
    // The device closes before the module is destroyed, so no callback can render from a freed
    // module.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (module_) {
        openmpt_module_destroy(module_);
        module_ = nullptr;
    }
    if (audio_subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_subsystem_ = false;
    }
    return anything;
}

void AboutMusic::fill_audio(void *self, Uint8 *stream, int len)
{
    auto *music = static_cast<AboutMusic *>(self);
    auto *out = reinterpret_cast<int16_t *>(stream);
    // For example, 8192 bytes of 16-bit stereo give 8192 / (2 × 2) = 2048 frames.
    const size_t frames = size_t(len) / (sizeof(int16_t) * size_t(music->channels_));
    size_t done = 0;
    if (music->channels_ == 2)
        done = openmpt_module_read_interleaved_stereo(music->module_, music->rate_, frames, out);
    else if (music->channels_ == 1)
        done = openmpt_module_read_mono(music->module_, music->rate_, frames, out);
    const size_t bytes_done = done * sizeof(int16_t) * size_t(music->channels_);
    // When fewer frames are rendered, or the channel count is neither 1 nor 2 so none are, the
    // rest of the buffer is zeroed to silence.
    if (bytes_done < size_t(len))
        std::memset(stream + bytes_done, 0, size_t(len) - bytes_done);
}

} // namespace corvelo
