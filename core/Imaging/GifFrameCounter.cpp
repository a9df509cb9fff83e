#include "core/Imaging/GifFrameCounter.h"

#include "core/Animation/GifDecoder.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Infrastructure/InputLimits.h"

#include <stdexcept>

namespace mervane::core {

AnimationInfo GifFrameCounter::inspect(const QString& path)
{
    // Mapped: the walk only reads the block headers and seeks over the image data.
    const ImageFileBytes bytes(path, InputLimits::ImageFileMaxBytes, ImageFileBytes::Access::Map);
    return GifDecoder::Inspect(bytes.view());
}

int GifFrameCounter::frameCount(const QString& path)
{
    try {
        return inspect(path).FrameCount;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace mervane::core
