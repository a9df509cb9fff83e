/*
 * Demuxes the file, derives the thumbnail's size from the canvas, has the decoder scale the first
 * frame as it decodes, and paints the result at its scaled offset on a transparent image. The
 * colour profile comes from the same demuxer and goes to toSrgb at the end. The demuxer and its
 * iterators point into the file's bytes, so these are declared first and destroyed last.
 */
#include "core/Imaging/WebpThumbnail.h"

#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Infrastructure/InputLimits.h"

#include <QPainter>

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace mervane::core {

namespace {

struct DemuxerDeleter
{
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

struct FrameIterator
{
    WebPIterator iterator {};
    bool valid = false;
    ~FrameIterator()
    {
        if (valid)
            WebPDemuxReleaseIterator(&iterator);
    }
};

// A frame's bitstream decoded to the given size, premultiplied.
QImage decodeScaled(const WebPIterator& frame, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw std::runtime_error("No memory for the thumbnail.");
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw std::runtime_error("The WebP decoder does not match its header.");
    config.options.use_scaling = 1;
    config.options.scaled_width = size.width();
    config.options.scaled_height = size.height();
    // Premultiplied BGRA is QImage's ARGB32_Premultiplied in memory on little-endian machines.
    config.output.colorspace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? MODE_bgrA : MODE_Argb;
    // The decoder writes straight into the QImage's pixels, using its row stride, so no second
    // buffer is needed. WebPFreeDecBuffer leaves such external memory alone, and the image stays
    // the owner.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = static_cast<int>(image.bytesPerLine());
    config.output.u.RGBA.size = static_cast<size_t>(image.sizeInBytes());
    const VP8StatusCode status = WebPDecode(frame.fragment.bytes, frame.fragment.size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        throw std::runtime_error("The first frame of the WebP animation cannot be decoded.");
    return image;
}

// The animation's colour profile (its ICCP chunk); empty when it has none.
QByteArray colourProfileOf(const WebPDemuxer* demux)
{
    WebPChunkIterator chunk {};
    if (!WebPDemuxGetChunk(demux, "ICCP", 1, &chunk))
        return {};
    // This constructor copies the bytes, so the profile stays usable after the chunk iterator is
    // released.
    const QByteArray icc(reinterpret_cast<const char*>(chunk.chunk.bytes), static_cast<qsizetype>(chunk.chunk.size));
    WebPDemuxReleaseChunkIterator(&chunk);
    return icc;
}

} // namespace

std::optional<QImage> WebpThumbnail::firstFrameScaledToHeight(const QString& path, int height, bool swapsSides)
{
    const ImageFileBytes bytes(path, InputLimits::ImageFileMaxBytes);
    const WebPData data { bytes.data(), static_cast<size_t>(bytes.size()) };
    const std::unique_ptr<WebPDemuxer, DemuxerDeleter> demux(WebPDemux(&data));
    // A file the demuxer rejects also ends here with no value rather than an exception, like a
    // still image.
    if (!demux || !(WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & ANIMATION_FLAG))
        return std::nullopt;
    const QSize canvas(static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH)),
        static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT)));
    // Declared after demux, so that its destructor releases the iterator before the demuxer is
    // deleted.
    FrameIterator frame;
    // Frame numbers start at 1; 0 would ask for the last frame.
    frame.valid = WebPDemuxGetFrame(demux.get(), 1, &frame.iterator) != 0;
    if (!frame.valid || canvas.isEmpty())
        throw std::runtime_error("The WebP animation has no first frame.");
    const std::optional<QSize> target = QtImageReading::scaledSizeForHeight(canvas, height, swapsSides);
    if (!target)
        throw std::runtime_error("The scaled image would be too large.");

    // The frame keeps its place and share of the canvas at the thumbnail's scale.
    const double sx = double(target->width()) / canvas.width();
    const double sy = double(target->height()) / canvas.height();
    const WebPIterator& it = frame.iterator;
    // With a canvas of 1000 x 500 and a target of 200 x 100 both scales are 0.2: an x offset of
    // 333 gives 66.6, floored to 66. A frame 2 pixels wide would round from 0.4 to 0, so the size
    // is kept at 1 or more, as the decoder needs a real size.
    const QRect placed(int(std::floor(it.x_offset * sx)), int(std::floor(it.y_offset * sy)),
        std::max(1, int(std::lround(it.width * sx))), std::max(1, int(std::lround(it.height * sy))));
    const QImage scaledFrame = decodeScaled(it, placed.size());

    QImage thumbnail(*target, QImage::Format_ARGB32_Premultiplied);
    if (thumbnail.isNull())
        throw std::runtime_error("No memory for the thumbnail.");
    thumbnail.fill(Qt::transparent);
    QPainter painter(&thumbnail);
    // Source mode copies the frame's pixels with their alpha instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(placed.topLeft(), scaledFrame);
    painter.end();
    DisplayColours::toSrgb(thumbnail, colourProfileOf(demux.get()));
    return thumbnail;
}

} // namespace mervane::core
