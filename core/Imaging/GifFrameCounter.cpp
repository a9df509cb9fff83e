/*
 * Hands the file's size-limited bytes to GifDecoder's inspection.
 */
#include "core/Imaging/GifFrameCounter.h"

#include "core/Animation/GifDecoder.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Infrastructure/InputLimits.h"

namespace mervane::core {

AnimationInfo GifFrameCounter::inspect(const QString& path)
{
    // Named, so that the bytes outlive the view Inspect reads.
    const ImageFileBytes bytes(path, InputLimits::ImageFileMaxBytes);
    return GifDecoder::Inspect(bytes.view());
}

} // namespace mervane::core
