#include "core/Imaging/WebpFrameCounter.h"

#include <QFile>

#include <webp/demux.h>

namespace mervane::core {

int WebpFrameCounter::frameCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Maps the file so that a large animation is not copied for a header walk.
    const qint64 size = file.size();
    if (size <= 0)
        return 0;
    const uchar* mapped = file.map(0, size);
    QByteArray copy;
    WebPData data {};
    if (mapped != nullptr) {
        data.bytes = mapped;
    } else {
        copy = file.readAll();
        data.bytes = reinterpret_cast<const uint8_t*>(copy.constData());
    }
    data.size = mapped != nullptr ? static_cast<size_t>(size) : static_cast<size_t>(copy.size());
    WebPDemuxer* demux = WebPDemux(&data);
    if (demux == nullptr)
        return 0;
    const int frames = static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT));
    WebPDemuxDelete(demux);
    return frames;
}

} // namespace mervane::core
