/*
 * Builds small AVI files in memory and saves them. make_avi first lays out the header list from
 * the Spec. It then writes each frame, and an audio chunk at the start of each second, through one
 * helper that also records the entry for the old index. Last it wraps everything in a RIFF form
 * whose size is only known at the end. chunk and list add the size field and any pad byte, and
 * le32 and le16 give the little-endian numbers that every field uses.
 */
#pragma once
// Small AVI files written by the tests themselves: a RIFF "AVI " form with its header list,
// the frames (and audio) in "movi" and, when asked, the old index.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace avi_fixture {

struct Spec {
    qint32 width = 320, height = 240;
    quint32 rate = 25, scale = 1; // frames a second = rate / scale
    quint32 frames = 50;
    QByteArray fourcc = "XVID";
    int frame_bytes = 1000;
    bool audio = false;
    quint16 audio_tag = 0x0055;
    quint16 channels = 2;
    quint32 sample_rate = 48000;
    quint32 audio_bytes_per_sec = 16000;
    bool index = true;
    quint32 odml_frames = 0; // an OpenDML frame count, when not 0
};

// Least significant byte first: 0x01020304 gives the bytes 04 03 02 01.
inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

inline QByteArray le16(quint16 v)
{
    // The low two bytes of the 32-bit little-endian form are the 16-bit form.
    return le32(v).left(2);
}

inline QByteArray chunk(const QByteArray &id, const QByteArray &data)
{
    // The size field counts the data only, and odd data gets one pad byte: 3 bytes of data give a
    // 12-byte chunk whose field still says 3.
    QByteArray c = id + le32(quint32(data.size())) + data;
    if (data.size() % 2)
        c += '\0';
    return c;
}

inline QByteArray list(const QByteArray &type, const QByteArray &content)
{
    return chunk("LIST", type + content);
}

inline QByteArray make_avi(const Spec &s)
{
    const quint32 streams = s.audio ? 2 : 1;
    // Microseconds per frame come from scale / rate: 1 over 25 gives 40000.
    QByteArray avih = le32(quint32(1000000.0 * s.scale / s.rate)) + le32(500000) + le32(0)
                      + le32(s.index ? 0x10 : 0) + le32(s.frames) + le32(0) + le32(streams)
                      + le32(quint32(s.frame_bytes)) + le32(quint32(s.width)) + le32(quint32(s.height))
                      + QByteArray(16, '\0');
    QByteArray vstrh = QByteArray("vids") + s.fourcc + le32(0) + le16(0) + le16(0) + le32(0) + le32(s.scale)
                       + le32(s.rate) + le32(0) + le32(s.frames) + le32(quint32(s.frame_bytes))
                       + le32(0xFFFFFFFF) + le32(0) + le16(0) + le16(0) + le16(quint16(s.width))
                       + le16(quint16(s.height));
    // An empty fourcc writes a zero field here; any other is appended as is, so it must be four
    // bytes to keep the later fields in place.
    QByteArray vstrf = le32(40) + le32(quint32(s.width)) + le32(quint32(s.height)) + le16(1) + le16(24)
                       + (s.fourcc.isEmpty() ? le32(0) : s.fourcc)
                       + le32(quint32(s.width * s.height * 3)) + QByteArray(16, '\0');
    QByteArray hdrl = chunk("avih", avih) + list("strl", chunk("strh", vstrh) + chunk("strf", vstrf));
    // Whole seconds of video by integer division: 50 frames at 25 over 1 give 2.
    const quint32 seconds = s.frames * s.scale / s.rate;
    if (s.audio) {
        QByteArray astrh = QByteArray("auds") + le32(0) + le32(0) + le16(0) + le16(0) + le32(0) + le32(1)
                           + le32(s.audio_bytes_per_sec) + le32(0) + le32(s.audio_bytes_per_sec * seconds)
                           + le32(4096) + le32(0xFFFFFFFF) + le32(1) + QByteArray(8, '\0');
        QByteArray astrf = le16(s.audio_tag) + le16(s.channels) + le32(s.sample_rate)
                           + le32(s.audio_bytes_per_sec) + le16(1) + le16(0) + le16(0);
        hdrl += list("strl", chunk("strh", astrh) + chunk("strf", astrf));
    }
    if (s.odml_frames)
        hdrl += list("odml", chunk("dmlh", le32(s.odml_frames) + QByteArray(244, '\0')));

    QByteArray movi = "movi";
    QByteArray idx1;
    auto add = [&](const QByteArray &id, const QByteArray &data) {
        // The offset is taken before the chunk is appended and counts from the "movi" type, so the
        // first chunk sits at 4.
        idx1 += id + le32(0x10) + le32(quint32(movi.size())) + le32(quint32(data.size()));
        movi += chunk(id, data);
    };
    for (quint32 f = 0; f < s.frames; ++f) {
        add("00dc", QByteArray(s.frame_bytes, char('a' + f % 26)));
        // One second of audio at each frame that starts a second: with 50 frames at rate 25,
        // frames 0 and 25 each add 16000 bytes.
        if (s.audio && f % s.rate == 0)
            add("01wb", QByteArray(int(s.audio_bytes_per_sec), 'z'));
    }
    QByteArray body = QByteArray("AVI ") + list("hdrl", hdrl) + chunk("LIST", movi);
    if (s.index)
        body += chunk("idx1", idx1);
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

inline bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace avi_fixture
