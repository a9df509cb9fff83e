// Player of animated WebP images, built on libwebp's animation decoder.
#pragma once

#include "core/Animation/FramePlayer.h"

#include <QByteArray>

struct WebPAnimDecoder;

namespace mervane::core {

class WebpInstance final : public FramePlayer
{
public:
    // Bytes the player keeps for each canvas pixel: the decoder's canvas and its copy of the
    // previous frame, and the frame image (4 each).
    static constexpr qint64 BytesPerCanvasPixel = 12;

    // The stream must be seekable and readable; it stays the caller's and is not closed.
    // Throws InvalidDataError (also for a stream beyond the largest image file accepted, or a
    // canvas whose buffers would pass the memory limit of one animation) or
    // InvalidOperationError; frame 0 is shown.
    explicit WebpInstance(QIODevice* stream);

    // Whether the buffers for a canvas of this size stay within the limit of one animation.
    static bool fitsMemoryLimit(QSize canvas);
    ~WebpInstance() override;

    // Writes frame `index` into the frame image and makes it current.
    QImage ProcessFrameIndex(int index);
    int frameCount() const { return m_frameCount; }

protected:
    void showFrame(int index) override;
    void releaseDecoder() override;

private:
    QImage processFrameIndexLocked(int index);
    // Decodes frame `index` into the frame image, continuing from the frame the decoder holds.
    void RenderFrame(int index);

    QByteArray m_data; // the decoder reads from it for its whole life
    WebPAnimDecoder* m_decoder = nullptr;
    int m_frameCount = 0;
    int m_nextFrame = 0; // the frame the decoder produces next
    const std::uint8_t* m_lastCanvas = nullptr;
};

} // namespace mervane::core
