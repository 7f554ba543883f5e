// The AVI header reader on outside bytes: any input gives a status, and a header read as good
// gives the window's values without trouble.
#include "foundation/avi_info.h"

#include <cstdint>
#include <cstdlib>

using namespace corvelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const AviInfo info = read_avi_info(bytes);
    if (info.ok() != info.reason.isEmpty())
        abort();
    if (info.ok()) {
        const AviLabels labels = describe_avi(info);
        if (labels.video_codec.isEmpty() || labels.audio_codec.isEmpty())
            abort();
        if (info.video_bytes_known && info.video_bytes > quint64(size) * 4294967295ull)
            abort();
    }
    return 0;
}
