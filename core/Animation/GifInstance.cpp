#include "core/Animation/GifInstance.h"

namespace mervane::core {

GifInstance::GifInstance(QIODevice* stream)
{
    checkStream(stream);
    m_decoder = std::make_unique<GifDecoder>(stream, m_cancellation.get_token());
    m_pixelSize = m_decoder->Header().Dimensions.size();
    // Premultiplied BGRA: the decoder's clear colour is transparent black, opaque colours are as is.
    m_frameImage = QImage(m_pixelSize, QImage::Format_ARGB32_Premultiplied);
    // A stream without image descriptors never writes a frame: show it clear, not stale memory.
    m_frameImage.fill(Qt::transparent);

    std::vector<AnimationTicks> delays;
    delays.reserve(m_decoder->Frames().size());
    for (const GifFrame& frame : m_decoder->Frames())
        delays.push_back(frame.Delay);
    setFrameDelays(delays);
    m_decoder->RenderFrame(0, m_frameImage);
}

GifInstance::~GifInstance()
{
    Dispose();
}

void GifInstance::showFrame(int index)
{
    if (m_decoder)
        m_decoder->RenderFrame(index, m_frameImage);
}

void GifInstance::releaseDecoder()
{
    if (m_decoder)
        m_decoder->Dispose();
    m_decoder.reset();
}

} // namespace mervane::core
