/*
 * Decodes animated WebP data held in memory and writes one composed canvas at a time into the
 * frame image. The constructor takes the rest of the stream, checks the canvas size, opens the
 * decoder, gathers the frame durations and renders frame 0. Later requests, through
 * ProcessFrameIndex or showFrame, meet in processFrameIndexLocked and RenderFrame. The decoder
 * only moves forward, so m_nextFrame and m_lastCanvas record its position and decide whether a
 * request copies, continues or restarts.
 */
#include "core/Animation/WebpInstance.h"

#include "core/Animation/BoundedStreamReader.h"
#include "core/Animation/PlayerErrors.h"
#include "core/Infrastructure/InputLimits.h"

#include <webp/demux.h>

#include <cstring>
#include <string>

namespace mervane::core {

bool WebpInstance::fitsMemoryLimit(QSize canvas)
{
    // Widening the first factor makes the whole product 64-bit. A canvas of 1000 x 500 needs 1000
    // * 500 * 12 = 6,000,000 bytes.
    return qint64(canvas.width()) * canvas.height() * BytesPerCanvasPixel <= InputLimits::AnimationMaxBytes;
}

WebpInstance::WebpInstance(QIODevice* stream)
{
    checkStream(stream);
    std::optional<QByteArray> bytes = BoundedStreamReader::readRest(stream, InputLimits::ImageFileMaxBytes);
    if (!bytes)
        throw InvalidDataError("The stream is too large.");
    m_data = std::move(*bytes);
    // Points into m_data instead of copying it, so m_data must stay unmodified until the decoder
    // is deleted.
    WebPData data { reinterpret_cast<const std::uint8_t*>(m_data.constData()), static_cast<size_t>(m_data.size()) };
    // The canvas, from the container's headers alone: the animation decoder allocates two of its
    // size at once, so a canvas beyond the limit is refused before that.
    WebPDemuxer* headers = WebPDemux(&data);
    if (!headers)
        throw InvalidDataError("The stream holds no image that can be decoded.");
    const QSize canvas(static_cast<int>(WebPDemuxGetI(headers, WEBP_FF_CANVAS_WIDTH)),
        static_cast<int>(WebPDemuxGetI(headers, WEBP_FF_CANVAS_HEIGHT)));
    WebPDemuxDelete(headers);
    if (!fitsMemoryLimit(canvas))
        throw InvalidDataError("The animation is too large to play.");

    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        throw InvalidDataError("The image decoder is not available.");
    options.color_mode = MODE_bgrA; // premultiplied BGRA, the memory layout of Format_ARGB32_Premultiplied
    options.use_threads = 0;
    m_decoder = WebPAnimDecoderNew(&data, &options);
    if (!m_decoder)
        throw InvalidDataError("The stream holds no image that can be decoded.");

    WebPAnimInfo info;
    // Refusing a count of 0 guarantees that index 0 is in range for the first render below.
    if (!WebPAnimDecoderGetInfo(m_decoder, &info) || info.frame_count == 0) {
        WebPAnimDecoderDelete(m_decoder);
        m_decoder = nullptr;
        throw InvalidDataError("The stream holds no image that can be decoded.");
    }
    m_frameCount = static_cast<int>(info.frame_count);
    m_pixelSize = QSize(static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height));
    m_frameImage = QImage(m_pixelSize, QImage::Format_ARGB32_Premultiplied);

    // Frame durations as stored, in milliseconds; 0 stays 0.
    std::vector<AnimationTicks> delays;
    delays.reserve(static_cast<size_t>(m_frameCount));
    const WebPDemuxer* demuxer = WebPAnimDecoderGetDemuxer(m_decoder);
    for (int i = 0; i < m_frameCount; ++i) {
        WebPIterator iterator;
        int duration = 0;
        // The demuxer numbers frames from 1, and 0 would mean the last one. A frame it cannot
        // deliver still adds a delay of 0, so delays and frame indexes stay aligned.
        if (WebPDemuxGetFrame(demuxer, i + 1, &iterator)) {
            duration = iterator.duration;
            WebPDemuxReleaseIterator(&iterator);
        }
        delays.push_back(std::chrono::milliseconds(duration));
    }
    setFrameDelays(delays);
    RenderFrame(0);
}

WebpInstance::~WebpInstance()
{
    Dispose();
}

QImage WebpInstance::ProcessFrameIndex(int index)
{
    // processFrameIndexLocked takes no lock itself; showFrame calls it directly and so relies on
    // its caller holding the lock.
    const auto lock = lockPlayer();
    return processFrameIndexLocked(index);
}

QImage WebpInstance::processFrameIndexLocked(int index)
{
    if (!m_decoder)
        throw InvalidOperationError("The codec is null.");
    if (m_frameImage.isNull())
        throw InvalidOperationError("The target bitmap is null.");
    RenderFrame(index);
    // Set only after rendering, so a decode that throws leaves the previous index in place.
    m_currentFrame = index;
    return m_frameImage;
}

void WebpInstance::showFrame(int index)
{
    processFrameIndexLocked(index);
}

void WebpInstance::RenderFrame(int index)
{
    const auto fail = [&] {
        throw InvalidDataError(
            "Could not decode frame " + std::to_string(index) + " of " + std::to_string(m_frameCount) + ".");
    };
    if (index < 0 || index >= m_frameCount)
        fail();
    // The decoder composes frames in order: going back restarts it from the first frame.
    if (index < m_nextFrame - 1 || (index == m_nextFrame - 1 && !m_lastCanvas)) {
        // With m_nextFrame at 5, a request for 4 copies the held canvas, 6 decodes 5 and 6, and 2
        // restarts and decodes 0, 1 and 2.
        WebPAnimDecoderReset(m_decoder);
        m_nextFrame = 0;
        m_lastCanvas = nullptr;
    }
    while (m_nextFrame <= index) {
        if (m_cancellation.stop_requested())
            return;
        std::uint8_t* canvas = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(m_decoder, &canvas, &timestamp) || !canvas) {
            // Without a canvas, a repeated request for the frame before m_nextFrame restarts the
            // decoder instead of copying from null.
            m_lastCanvas = nullptr;
            fail();
        }
        m_lastCanvas = canvas;
        ++m_nextFrame;
    }
    // A frame image still shared with a drawn copy gets fresh memory rather than a detach copy.
    if (!m_frameImage.isDetached())
        m_frameImage = QImage(m_pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (!m_frameImage.isNull())
        std::memcpy(m_frameImage.bits(), m_lastCanvas, static_cast<size_t>(m_frameImage.sizeInBytes()));
}

void WebpInstance::releaseDecoder()
{
    if (m_decoder)
        WebPAnimDecoderDelete(m_decoder);
    m_decoder = nullptr;
    // The canvas memory belongs to the decoder, so the pointer must not outlive it.
    m_lastCanvas = nullptr;
}

} // namespace mervane::core
