// Player of animated GIF images, built on GifDecoder.
#pragma once

#include "core/Animation/FramePlayer.h"
#include "core/Animation/GifDecoder.h"

#include <memory>

namespace mervane::core {

class GifInstance final : public FramePlayer
{
public:
    // The stream must be seekable and readable; it stays the caller's and is not closed.
    // Throws InvalidDataError, InvalidOperationError or the decoder's errors; frame 0 is shown.
    explicit GifInstance(QIODevice* stream);
    ~GifInstance() override;

protected:
    void showFrame(int index) override;
    void releaseDecoder() override;

private:
    std::unique_ptr<GifDecoder> m_decoder;
};

} // namespace mervane::core
