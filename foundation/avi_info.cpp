/*
 * Reads the headers of an AVI (RIFF) file through a ByteReader callback into an AviInfo, and turns
 * that into Portuguese display labels. read_avi_info walks the top-level chunks, loads the "hdrl"
 * list whole into memory and parses it with for_each_chunk (main header, stream lists, OpenDML
 * list), then sums the video chunks of an "idx1" index found after it. AviInfo's methods derive
 * frame rate, frame count, duration and bitrate from those fields, preferring stream values over
 * main-header ones. read_avi_info_file checks the file's kind with stat before opening it, and the
 * QByteArray overload reads from memory.
 */
#include "foundation/avi_info.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvelo {

namespace {

// The header list is small (a few kilobytes, padding included); more is not an AVI header.
constexpr qint64 max_header_list = qint64(1) << 20;
// Top-level chunks looked at before giving up the search for the index.
constexpr int max_top_level_chunks = 4096;
// Each old-index entry is 16 bytes: read_index matches the chunk id in its first four bytes and
// adds the length held in its last four.
constexpr qint64 index_entry = 16;
// Entries fetched per read: 4096 * 16 bytes = 64 KiB, the size of read_index's stack block.
constexpr qint64 index_block_entries = 4096;

// Reasons, completing "Não foi possível ler o ficheiro ...: ".
const char *const reason_not_avi = "não é um vídeo AVI";
const char *const reason_truncated = "o ficheiro AVI está danificado (termina a meio dos cabeçalhos)";
const char *const reason_no_header_list = "o ficheiro AVI está danificado (falta a lista de cabeçalhos)";
const char *const reason_no_main_header = "o ficheiro AVI está danificado (falta o cabeçalho principal)";
const char *const reason_header_too_large = "o ficheiro AVI está danificado (cabeçalhos com mais de 1 MiB)";
const char *const reason_missing = "o ficheiro não existe";
const char *const reason_folder = "é uma pasta, não um ficheiro";
const char *const reason_special = "não é um ficheiro comum (é um canal, um dispositivo ou outro ficheiro especial)";
const char *const reason_cannot_open = "não foi possível abrir o ficheiro (erro %1 do sistema)";

// Each byte is taken as unsigned first, so a byte above 0x7F cannot sign-extend into the high
// bits.
quint16 le16(const char *p)
{
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

// Little-endian: the bytes 10 00 00 00 give 16.
quint32 le32(const char *p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16)
           | (quint32(quint8(p[3])) << 24);
}

// Compares exactly four bytes with no terminator, so p may point anywhere into binary data.
bool is_id(const char *p, const char *id)
{
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}

// Takes info by value, so the fields read before the failure stay in the result beside the status
// and reason.
AviInfo failed(AviInfo info, AviInfo::Status status, const char *reason)
{
    info.status = status;
    info.reason = QString::fromUtf8(reason);
    return info;
}

// One chunk of a list held in memory: its id and its payload.
struct Chunk {
    // Points at the four-character id; data points just past the 8-byte chunk header.
    const char *id;
    const char *data;
    qint64 size;
};

// Calls `each` for every whole chunk of [data, data + size); a chunk that passes the end
// ends the walk (what came before it stands).
template <typename F>
void for_each_chunk(const char *data, qint64 size, F each)
{
    // For size 20 and a 5-byte chunk at 0: 5 <= 12 is accepted, pos becomes 8 + 5 + 1 = 14, and 14
    // + 8 > 20 ends the walk.
    qint64 pos = 0;
    while (pos + 8 <= size) {
        const qint64 length = le32(data + pos + 4);
        // Written as a subtraction so that a huge declared length is compared without being added
        // to pos.
        if (length > size - pos - 8)
            return;
        each(Chunk{data + pos, data + pos + 8, length});
        // RIFF pads an odd payload with one byte, so each chunk starts at an even offset.
        pos += 8 + length + (length & 1);
    }
}

bool is_list(const Chunk &c, const char *type)
{
    return is_id(c.id, "LIST") && c.size >= 4 && is_id(c.data, type);
}

void read_stream_list(const Chunk &strl, int index, AviInfo &info)
{
    // The stream type is the first four bytes of "strh", so it needs no chunk of its own.
    const char *type = nullptr;
    const char *strh = nullptr;
    const char *strf = nullptr;
    qint64 strf_size = 0;
    // The payload opens with the list type "strl", which is skipped.
    for_each_chunk(strl.data + 4, strl.size - 4, [&](const Chunk &c) {
        // Only the first strh and the first strf of the list count; 48 bytes reach the length
        // field at offset 32.
        if (is_id(c.id, "strh") && c.size >= 48 && !strh) {
            strh = c.data;
            type = c.data;
        } else if (is_id(c.id, "strf") && !strf) {
            strf = c.data;
            strf_size = c.size;
        }
    });
    // A list with no usable strh adds to neither stream count, though the caller still gave it a
    // stream number.
    if (!strh)
        return;
    if (is_id(type, "vids")) {
        // Every video stream is counted, but only the first fills in the fields.
        ++info.video_streams;
        if (info.has_video)
            return;
        info.has_video = true;
        info.video_stream_index = index;
        // Kept as raw bytes; describe_avi falls back to it when there is no format chunk.
        info.video_handler = QByteArray(strh + 4, 4);
        info.video_scale = le32(strh + 20);
        info.video_rate = le32(strh + 24);
        info.video_length = le32(strh + 32);
        // A BITMAPINFOHEADER: 20 bytes reach the compression at offset 16; the height may be
        // negative.
        if (strf && strf_size >= 20) {
            info.has_video_format = true;
            info.frame_width = qint32(le32(strf + 4));
            info.frame_height = qint32(le32(strf + 8));
            info.bit_count = le16(strf + 14);
            info.video_compression = le32(strf + 16);
        }
    } else if (is_id(type, "auds")) {
        ++info.audio_streams;
        if (info.has_audio)
            return;
        info.has_audio = true;
        // A WAVEFORMATEX: 14 bytes reach the byte rate; the bits per sample at offset 14 need 16.
        if (strf && strf_size >= 14) {
            info.has_audio_format = true;
            info.audio_format = le16(strf);
            info.audio_channels = le16(strf + 2);
            info.audio_sample_rate = le32(strf + 4);
            info.audio_avg_bytes_per_sec = le32(strf + 8);
            if (strf_size >= 16)
                info.audio_bits_per_sample = le16(strf + 14);
            // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format GUID.
            if (info.audio_format == 0xFFFE && strf_size >= 26)
                info.audio_format = le16(strf + 24);
        }
    }
}

// hdrl is the list's payload after its type; the result tells whether a main header was found.
bool read_header_list(const QByteArray &hdrl, AviInfo &info)
{
    bool main_header = false;
    // Stream lists are numbered in file order; that number names the stream's chunks in the index.
    int stream = 0;
    for_each_chunk(hdrl.constData(), hdrl.size(), [&](const Chunk &c) {
        // 40 bytes reach the width and height at offsets 32 and 36.
        if (is_id(c.id, "avih") && c.size >= 40 && !main_header) {
            main_header = true;
            info.micro_sec_per_frame = le32(c.data);
            info.total_frames = le32(c.data + 16);
            info.streams = le32(c.data + 24);
            info.width = le32(c.data + 32);
            info.height = le32(c.data + 36);
        } else if (is_list(c, "strl")) {
            read_stream_list(c, stream++, info);
        } else if (is_list(c, "odml")) {
            for_each_chunk(c.data + 4, c.size - 4, [&](const Chunk &d) {
                if (is_id(d.id, "dmlh") && d.size >= 4)
                    info.odml_total_frames = le32(d.data);
            });
        }
    });
    return main_header;
}

// The video chunks of the old index: "##dc" and "##db" of the video stream's number.
void read_index(qint64 offset, qint64 size, qint64 file_size, const ByteReader &read, AviInfo &info)
{
    // Index ids hold the stream number as two decimal digits, so only streams 0 to 99 can be
    // matched.
    if (info.video_stream_index < 0 || info.video_stream_index > 99)
        return;
    const char tens = char('0' + info.video_stream_index / 10);
    const char units = char('0' + info.video_stream_index % 10);
    // Clamped to what the file holds; a trailing partial entry is dropped by the division.
    const qint64 available = qMin(size, file_size - offset);
    const qint64 entries = available / index_entry;
    std::array<char, index_block_entries * index_entry> block;
    quint64 bytes = 0, chunks = 0;
    for (qint64 done = 0; done < entries;) {
        const qint64 n = qMin(index_block_entries, entries - done);
        // A short read gives up and leaves video_bytes_known false.
        if (read(offset + done * index_entry, block.data(), n * index_entry) != n * index_entry)
            return;
        for (qint64 i = 0; i < n; ++i) {
            const char *e = block.data() + i * index_entry;
            // Stream 1 matches "01dc" and "01db".
            if (e[0] == tens && e[1] == units && e[2] == 'd' && (e[3] == 'c' || e[3] == 'b')) {
                bytes += le32(e + 12);
                ++chunks;
            }
        }
        done += n;
    }
    if (available < size)
        return; // a cut index does not give the whole
    if (bytes > quint64(file_size))
        return; // nor does one that counts more video than the file holds
    info.video_bytes_known = true;
    info.video_bytes = bytes;
    info.video_chunks = chunks;
}

// 29.970 with 3 decimals gives "29.970", then "29.97", then "29,97"; 25.000 gives "25". Only text
// with a point is trimmed, so "100" keeps its zeros.
QString number_pt(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s.replace(u'.', u',');
}

} // namespace

// The stream's rate/scale comes first (30000/1001 is about 29.97); otherwise 40000 microseconds
// per frame give 25.
double AviInfo::frames_per_second() const
{
    if (has_video && video_scale > 0 && video_rate > 0)
        return double(video_rate) / double(video_scale);
    if (micro_sec_per_frame > 0)
        return 1e6 / double(micro_sec_per_frame);
    return 0;
}

// The OpenDML count covers the whole file, so it comes before the stream length and the main
// header's count.
quint64 AviInfo::frames() const
{
    if (odml_total_frames > 0)
        return odml_total_frames;
    if (has_video && video_length > 0)
        return video_length;
    return total_frames;
}

double AviInfo::duration_seconds() const
{
    const double fps = frames_per_second();
    return fps > 0 ? double(frames()) / fps : 0;
}

// -1 when unknown. The estimate takes the audio byte rate times the duration from the whole file
// size, so headers and index count as video.
qint64 AviInfo::video_bitrate(bool *estimated) const
{
    if (estimated)
        *estimated = false;
    const double seconds = duration_seconds();
    if (!has_video || seconds <= 0)
        return -1;
    // 10,000,000 bytes over 80 seconds give 1,000,000 bits per second.
    if (video_bytes_known)
        return qint64(std::llround(double(video_bytes) * 8 / seconds));
    const double audio = has_audio ? double(audio_avg_bytes_per_sec) * seconds : 0;
    const double video = double(file_size) - audio;
    if (video <= 0)
        return -1;
    if (estimated)
        *estimated = true;
    return qint64(std::llround(video * 8 / seconds));
}

AviInfo read_avi_info(qint64 size, const ByteReader &read)
{
    AviInfo info;
    info.file_size = size;
    char head[12];
    if (size < 12 || read(0, head, 12) != 12 || !is_id(head, "RIFF") || !is_id(head + 8, "AVI "))
        return failed(info, AviInfo::Status::NotAvi, reason_not_avi);
    // A RIFF form longer than the file: the file was cut.
    const qint64 declared_end = 8 + qint64(le32(head + 4));
    // The walk stops at whichever comes first, the declared end of the form or the end of the
    // file.
    const qint64 riff_end = qMin(declared_end, size);

    bool header_list = false;
    qint64 pos = 12;
    // Capped, so that a file of many tiny chunks cannot make the walk long.
    for (int count = 0; count < max_top_level_chunks && pos + 8 <= riff_end; ++count) {
        // 8 bytes of chunk header, then room for the list type read into c + 8.
        char c[12];
        if (read(pos, c, 8) != 8)
            break;
        const qint64 length = le32(c + 4);
        const qint64 payload = pos + 8;
        if (is_id(c, "LIST") && length >= 4 && payload + 4 <= size && read(payload, c + 8, 4) == 4) {
            if (is_id(c + 8, "hdrl") && !header_list) {
                const qint64 list_size = length - 4;
                // Checked before allocating, so that a bogus length cannot ask for a huge buffer.
                if (list_size > max_header_list)
                    return failed(info, AviInfo::Status::Damaged, reason_header_too_large);
                if (payload + 4 + list_size > size)
                    return failed(info, AviInfo::Status::Damaged, reason_truncated);
                QByteArray hdrl(list_size, Qt::Uninitialized);
                if (read(payload + 4, hdrl.data(), list_size) != list_size)
                    return failed(info, AviInfo::Status::Damaged, reason_truncated);
                if (!read_header_list(hdrl, info))
                    return failed(info, AviInfo::Status::Damaged, reason_no_main_header);
                header_list = true;
            }
        } else if (is_id(c, "idx1") && header_list) {
            // Only after the header list, since read_index needs video_stream_index from it.
            read_index(payload, length, size, read, info);
        }
        // Advances by the declared length even past the file; the loop condition then ends the
        // walk.
        pos = payload + length + (length & 1);
    }
    // A form declared longer than the file explains a missing header list better than damage does.
    if (!header_list)
        return failed(info, AviInfo::Status::Damaged,
                      declared_end > size ? reason_truncated : reason_no_header_list);
    // An OpenDML file goes on past the first form, which alone the old index covers.
    if (info.odml_total_frames > info.video_chunks)
        info.video_bytes_known = false;
    info.status = AviInfo::Status::Ok;
    return info;
}

AviInfo read_avi_info(const QByteArray &bytes)
{
    // Copies what lies in range and returns fewer bytes near the end, or 0 for an offset outside
    // the array.
    return read_avi_info(bytes.size(), [&bytes](qint64 offset, char *buffer, qint64 size) -> qint64 {
        if (offset < 0 || offset >= bytes.size() || size <= 0)
            return 0;
        const qint64 n = qMin(size, bytes.size() - offset);
        std::copy_n(bytes.constData() + offset, n, buffer);
        return n;
    });
}

AviInfo read_avi_info_file(const QString &path)
{
    // Builds a fresh AviInfo, so file_size stays 0 on these failures.
    auto cannot_open = [](const QString &why) {
        AviInfo info;
        info.status = AviInfo::Status::CannotOpen;
        info.reason = why;
        return info;
    };
    // The kind first: a FIFO or a device is never opened (opening one can wait for ever).
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // An empty path counts as missing without calling stat.
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        const int e = path.isEmpty() ? ENOENT : errno;
        return cannot_open(e == ENOENT || e == ENOTDIR ? QString::fromUtf8(reason_missing)
                                                       : QString::fromUtf8(reason_cannot_open).arg(e));
    }
    if (S_ISDIR(st.st_mode))
        return cannot_open(QString::fromUtf8(reason_folder));
    if (!S_ISREG(st.st_mode))
        return cannot_open(QString::fromUtf8(reason_special));
    // O_NONBLOCK keeps open from waiting should the path have become a FIFO after stat.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        return cannot_open(QString::fromUtf8(reason_cannot_open).arg(e));
    }
    QFile file;
    // The kind is checked again on the open descriptor, since the path can change between stat and
    // open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannot_open(QString::fromUtf8(reason_special));
    }
    // The reader loops because a read may return less than asked; a short count means end of file
    // or error.
    return read_avi_info(file.size(), [&file](qint64 offset, char *buffer, qint64 size) -> qint64 {
        if (!file.seek(offset))
            return 0;
        qint64 done = 0;
        while (done < size) {
            const qint64 n = file.read(buffer + done, size - done);
            if (n <= 0)
                break;
            done += n;
        }
        return done;
    });
}

// The bytes come low byte first; any byte outside printable ASCII makes the whole code print as
// hex, and trailing blanks are trimmed.
QString fourcc_text(quint32 fourcc)
{
    QString s;
    for (int i = 0; i < 4; ++i) {
        const char c = char((fourcc >> (8 * i)) & 0xFF);
        // char may be signed, so a byte above 0x7F is negative and also caught by c < 0x20.
        if (c < 0x20 || c > 0x7E)
            return QStringLiteral("0x%1").arg(fourcc, 8, 16, QLatin1Char('0'));
        s += QLatin1Char(c);
    }
    while (s.endsWith(u' '))
        s.chop(1);
    if (s.isEmpty()) // four blanks
        return QStringLiteral("0x%1").arg(fourcc, 8, 16, QLatin1Char('0'));
    return s;
}

// The name of a WAVE format tag, with the tag in hex ("MP3 (0x0055)").
static QString audio_format_name(quint16 tag)
{
    struct Name {
        quint16 tag;
        const char *name;
    };
    static const Name names[] = {
        {0x0001, "PCM"},        {0x0002, "ADPCM"},     {0x0003, "PCM em vírgula flutuante"},
        {0x0006, "A-law"},      {0x0007, "µ-law"},     {0x0011, "IMA ADPCM"},
        {0x0031, "GSM 6.10"},   {0x0050, "MP2"},       {0x0055, "MP3"},
        {0x00FF, "AAC"},        {0x0160, "WMA"},       {0x0161, "WMA"},
        {0x0162, "WMA Pro"},    {0x1600, "AAC"},       {0x1610, "AAC"},
        {0x2000, "AC-3"},       {0x2001, "DTS"},       {0x674F, "Vorbis"},
        {0x6750, "Vorbis"},     {0x6751, "Vorbis"},    {0x706D, "AAC"},
        {0xF1AC, "FLAC"},
    };
    const QString hex = QStringLiteral("0x%1").arg(tag, 4, 16, QLatin1Char('0'));
    for (const Name &n : names)
        if (n.tag == tag)
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(n.name), hex);
    return QStringLiteral("desconhecido (%1)").arg(hex);
}

AviLabels describe_avi(const AviInfo &info)
{
    AviLabels l;
    // An AviInfo that failed gives labels that are all empty.
    if (!info.ok())
        return l;
    if (!info.has_video)
        l.video_codec = QStringLiteral("Sem vídeo");
    else if (info.has_video_format && info.video_compression == 0)
        l.video_codec = QStringLiteral("RGB (sem compressão)");
    else if (info.has_video_format)
        l.video_codec = fourcc_text(info.video_compression);
    else
        l.video_codec = fourcc_text(le32(info.video_handler.constData()));

    bool estimated = false;
    const qint64 bits = info.video_bitrate(&estimated);
    if (bits >= 0)
        l.video_bitrate = (estimated ? QStringLiteral("cerca de %1 kbps") : QStringLiteral("%1 kbps"))
                              .arg(std::llround(double(bits) / 1000));

    if (!info.has_audio) {
        l.audio_codec = QStringLiteral("Sem áudio");
    } else if (info.has_audio_format) {
        l.audio_codec = QStringLiteral("%1, %2 Hz, %3")
                            .arg(audio_format_name(info.audio_format))
                            .arg(info.audio_sample_rate)
                            .arg(info.audio_channels == 1 ? QStringLiteral("1 canal")
                                                          : QStringLiteral("%1 canais").arg(info.audio_channels));
        // From the average byte rate: 16000 bytes a second give 128 kbps.
        l.audio_bitrate = QStringLiteral("%1 kbps").arg(std::llround(double(info.audio_avg_bytes_per_sec) * 8 / 1000));
    } else {
        l.audio_codec = QStringLiteral("desconhecido (sem formato)");
    }

    const qint64 w = info.has_video_format ? info.frame_width : qint64(info.width);
    // The format's height is made positive, since a top-down bitmap stores it negative.
    const qint64 h = info.has_video_format ? std::llabs(info.frame_height) : qint64(info.height);
    if (w > 0 && h > 0)
        l.resolution = QStringLiteral("%1 x %2").arg(w).arg(h);

    const double seconds = info.duration_seconds();
    if (seconds > 0) {
        // Rounded to whole seconds, and the hours do not wrap: 3725 s gives 01:02:05.
        const qint64 s = std::llround(seconds);
        l.duration = QStringLiteral("%1:%2:%3")
                         .arg(s / 3600, 2, 10, QLatin1Char('0'))
                         .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                         .arg(s % 60, 2, 10, QLatin1Char('0'));
    }
    const double fps = info.frames_per_second();
    // The frame count, with the rate when it is known, as "1500 (25 fps)".
    l.frames = fps > 0 ? QStringLiteral("%1 (%2 fps)").arg(info.frames()).arg(number_pt(fps, 3))
                       : QString::number(info.frames());
    return l;
}

} // namespace corvelo
