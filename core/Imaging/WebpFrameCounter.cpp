/*
 * Reads the frame count and canvas size through a demuxer over the file's bytes; inspect() throws
 * on failure, and frameCount() turns that into 0.
 */
#include "core/Imaging/WebpFrameCounter.h"

#include "core/Imaging/ImageFileBytes.h"
#include "core/Infrastructure/InputLimits.h"

#include <webp/demux.h>

#include <stdexcept>

namespace mervane::core {

AnimationInfo WebpFrameCounter::inspect(const QString& path)
{
    // Mapped, so that a large animation is not copied for a header walk.
    const ImageFileBytes bytes(path, InputLimits::ImageFileMaxBytes, ImageFileBytes::Access::Map);
    // WebPData only points into the buffer, so bytes must outlive the demuxer.
    const WebPData data { bytes.data(), static_cast<size_t>(bytes.size()) };
    WebPDemuxer* demux = WebPDemux(&data);
    if (demux == nullptr)
        throw std::runtime_error("Not a valid WebP container.");
    const AnimationInfo info { static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT)),
        QSize(static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH)),
            static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT))) };
    // The three values are already copied into info, so nothing refers to the demuxer any more.
    WebPDemuxDelete(demux);
    return info;
}

int WebpFrameCounter::frameCount(const QString& path)
{
    try {
        return inspect(path).FrameCount;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace mervane::core
