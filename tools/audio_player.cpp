/*
 * Decodes a WAV or MP3 file entirely into memory, choosing the decoder from the file's first
 * bytes, and plays the whole buffer through one SDL queued-audio device with no callback. open
 * decodes the file and opens the device; play queues the samples and unpauses the device. A 40 ms
 * timer then polls the queue, and once it has stayed empty for three ticks the device is paused
 * and notify(true) is emitted. close stops the timer, closes the device, drops the samples and
 * emits notify(false) when sound was playing. The SDL audio subsystem is started lazily, once.
 */
#include "tools/audio_player.h"

#include <QFile>
#include <QTimer>

#include <SDL.h>
#include <mpg123.h>
#include <memory>
#include <mutex>

namespace corvelo {

namespace {

constexpr int poll_interval_ms = 40;
// Decoded sound kept at the most (about six minutes of stereo at 44.1 kHz); the rest of a
// longer file is not played.
constexpr qsizetype max_decoded_bytes = 64 * 1024 * 1024;

bool looks_like_wav(const QByteArray &head)
{
    // "RIFF" at offset 0 and "WAVE" at offset 8, so at least 12 bytes are needed.
    return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

bool looks_like_mp3(const QByteArray &head)
{
    if (head.startsWith("ID3"))
        return true;
    // Accepted either by an ID3 tag or by an MPEG frame sync: a 0xFF byte followed by a byte whose
    // top three bits are set.
    return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0;
}

DecodedAudio decode_wav(const QString &file)
{
    DecodedAudio out;
    const QByteArray name = QFile::encodeName(file);
    SDL_AudioSpec spec;
    Uint8 *buffer = nullptr;
    Uint32 length = 0;
    // On failure out stays empty; on success the samples are copied, cut at the cap, and SDL's
    // buffer is freed, keeping the file's own format unconverted.
    if (!SDL_LoadWAV(name.constData(), &spec, &buffer, &length))
        return out;
    out.samples = QByteArray(reinterpret_cast<const char *>(buffer), qMin(qsizetype(length), max_decoded_bytes));
    SDL_FreeWAV(buffer);
    out.rate = spec.freq;
    out.channels = spec.channels;
    out.sdl_format = spec.format;
    return out;
}

// Closes and then deletes the handle, so every early return in decode_mp3 releases it.
struct Mpg123Deleter {
    void operator()(mpg123_handle *h) const
    {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

DecodedAudio decode_mp3(const QString &file)
{
    DecodedAudio out;
    static std::once_flag once;
    // call_once runs the library's global initialisation a single time, even when the decoder is
    // used from several threads.
    std::call_once(once, [] { mpg123_init(); });
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> mh(mpg123_new(nullptr, &error));
    if (!mh)
        return out;
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Signed 16-bit samples at whatever rate and channel count the file has.
    mpg123_format_none(mh.get());
    const long *rates = nullptr;
    size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    // Every supported rate is allowed, mono or stereo, but only signed 16-bit, which matches the
    // AUDIO_S16SYS stored at the end.
    for (size_t i = 0; i < rate_count; ++i)
        mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh.get(), QFile::encodeName(file).constData()) != MPG123_OK)
        return out;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK)
        return out;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        size_t done = 0;
        const int r = mpg123_read(mh.get(), reinterpret_cast<unsigned char *>(chunk.data()),
                                  size_t(chunk.size()), &done);
        // The bytes are appended before r is checked, so the data returned together with
        // MPG123_DONE or an error is kept.
        out.samples.append(chunk.constData(), qsizetype(done));
        // The cap is checked after appending, so the total can run past it by up to one 64 KiB
        // chunk.
        if (out.samples.size() >= max_decoded_bytes)
            break;
        if (r == MPG123_NEW_FORMAT) {
            // After a format change, the rate and channel count read last are the ones stored in
            // out for the whole buffer.
            mpg123_getformat(mh.get(), &rate, &channels, &encoding);
            continue;
        }
        if (r != MPG123_OK)
            break; // MPG123_DONE at the end; an error keeps what was decoded before it
    }
    out.rate = int(rate);
    out.channels = channels;
    out.sdl_format = AUDIO_S16SYS;
    return out;
}

// The audio subsystem, started once on the thread that plays.
bool audio_ready()
{
    static const bool ready = [] {
        // SDL would otherwise take SIGINT and SIGTERM for its own event queue, and the program
        // would no longer end on them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }();
    return ready;
}

} // namespace

DecodedAudio decode_audio_file(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // 16 bytes are enough for both sniffers.
    const QByteArray head = f.read(16);
    f.close();
    DecodedAudio audio;
    if (looks_like_wav(head))
        audio = decode_wav(file);
    else if (looks_like_mp3(head))
        audio = decode_mp3(file);
    // A head neither sniffer recognises leaves audio default-constructed, and so empty.
    if (audio.empty())
        return {};
    return audio;
}

AudioPlayer::AudioPlayer(QObject *parent) : QObject(parent)
{
    poll_timer_ = new QTimer(this);
    poll_timer_->setInterval(poll_interval_ms);
    connect(poll_timer_, &QTimer::timeout, this, &AudioPlayer::poll);
}

AudioPlayer::~AudioPlayer()
{
    poll_timer_->stop();
    if (device_)
        SDL_CloseAudioDevice(device_);
}

bool AudioPlayer::open()
{
    // Reopening first closes the current sound, which emits notify(false) if it was playing.
    close();
    audio_ = decode_audio_file(file_name_);
    if (audio_.empty() || !audio_ready())
        return false;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = audio_.rate;
    want.format = audio_.sdl_format;
    want.channels = Uint8(audio_.channels);
    // The device buffer holds 2048 sample frames.
    want.samples = 2048;
    // Without allowed changes SDL converts to the device's own format itself.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        // The decoded samples are dropped when no device opens, so length_ms then reports 0.
        audio_ = {};
        return false;
    }
    return true;
}

bool AudioPlayer::play()
{
    if (!device_)
        return false;
    // Clearing before queueing the whole buffer makes a repeated play start again from the
    // beginning.
    SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, audio_.samples.constData(), Uint32(audio_.samples.size())) != 0)
        return false;
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
    drain_ticks_ = 0;
    poll_timer_->start();
    return true;
}

void AudioPlayer::close()
{
    poll_timer_->stop();
    const bool was_playing = playing_;
    playing_ = false;
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    audio_ = {};
    if (was_playing)
        emit notify(false);
}

int AudioPlayer::length_ms() const
{
    if (audio_.empty())
        return 0;
    // A frame is one sample for every channel: 16-bit stereo is 4 bytes, so 176400 bytes at 44100
    // Hz give 176400·1000/(4·44100) = 1000 ms; the 64-bit products avoid overflow.
    const int frame_bytes = audio_.channels * (SDL_AUDIO_BITSIZE(audio_.sdl_format) / 8);
    return int(qint64(audio_.samples.size()) * 1000 / (qint64(frame_bytes) * audio_.rate));
}

void AudioPlayer::poll()
{
    if (!playing_ || !device_)
        return;
    if (SDL_GetQueuedAudioSize(device_) > 0)
        return;
    // The queue is empty; the device's own buffer still sounds for a moment.
    if (++drain_ticks_ < 3)
        return;
    poll_timer_->stop();
    playing_ = false;
    // The device is paused, not closed, so is_open stays true until close.
    SDL_PauseAudioDevice(device_, 1);
    emit notify(true);
}

} // namespace corvelo
