#pragma once
// The headers of an AVI file: the RIFF "AVI " form's header list ("hdrl") with the main
// header ("avih"), each stream's header and format ("strl": "strh", "strf") and the OpenDML
// frame count ("odml": "dmlh"); then, when the file has one, the old index ("idx1") for the
// exact size of the video data.
//
// Reading is bounded: the header list is read whole only up to a fixed size, the index is
// walked in blocks, and no length field of the file decides an allocation. A file that is not
// an AVI file, or whose headers are cut short or do not fit together, gives a reason.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace corvelo {

struct AviInfo {
    enum class Status { Ok, CannotOpen, NotAvi, Damaged };
    Status status = Status::NotAvi;
    QString reason; // for a status other than Ok: a phrase in Portuguese

    qint64 file_size = 0;
    // Main header.
    quint32 micro_sec_per_frame = 0;
    quint32 total_frames = 0;
    quint32 streams = 0;
    quint32 width = 0, height = 0;
    // OpenDML frame count (0 when absent).
    quint32 odml_total_frames = 0;

    // The first video stream.
    bool has_video = false;
    QByteArray video_handler;     // strh fccHandler (4 bytes)
    quint32 video_compression = 0; // strf biCompression (a FourCC, or 0 for uncompressed)
    bool has_video_format = false;
    qint32 frame_width = 0, frame_height = 0; // strf biWidth, biHeight
    quint16 bit_count = 0;
    quint32 video_scale = 0, video_rate = 0, video_length = 0;
    int video_stream_index = -1;

    // The first audio stream.
    bool has_audio = false;
    bool has_audio_format = false;
    quint16 audio_format = 0;
    quint16 audio_channels = 0;
    quint32 audio_sample_rate = 0;
    quint32 audio_avg_bytes_per_sec = 0;
    quint16 audio_bits_per_sample = 0;
    int audio_streams = 0;
    int video_streams = 0;

    // The video data: its bytes counted in the index (exact) or left unknown.
    bool video_bytes_known = false;
    quint64 video_bytes = 0;
    quint64 video_chunks = 0;

    bool ok() const { return status == Status::Ok; }
    // Seconds of video (from the video stream's rate, else the main header); 0 when unknown.
    double duration_seconds() const;
    // Frames of video: the OpenDML count, the video stream's length, or the main header's.
    quint64 frames() const;
    // Frames a second; 0 when unknown.
    double frames_per_second() const;
    // Video bits a second: exact from the index, else estimated from the file size less the
    // audio; -1 when neither is possible. `estimated` tells which.
    qint64 video_bitrate(bool *estimated = nullptr) const;
};

// Reads `size` bytes at `offset` into `buffer`; returns how many were read (fewer at the end).
using ByteReader = std::function<qint64(qint64 offset, char *buffer, qint64 size)>;

// The headers of a source of `size` bytes.
AviInfo read_avi_info(qint64 size, const ByteReader &read);
AviInfo read_avi_info(const QByteArray &bytes);
AviInfo read_avi_info_file(const QString &path);

// The values of the video-information window, as the window shows them.
struct AviLabels {
    QString video_codec, video_bitrate, audio_codec, audio_bitrate, resolution, duration, frames;
};
AviLabels describe_avi(const AviInfo &info);
// A FourCC as text: its four characters, trailing blanks removed, or its value in hex when it
// is not printable.
QString fourcc_text(quint32 fourcc);

} // namespace corvelo
