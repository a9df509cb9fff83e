/*
 * Encodes a picture as JPEG XL: the quality becomes a distance, the pixels become 8-bit RGB or
 * RGBA, and both go with the metadata to the module object shared with the decoder.
 */
#include "core/Saving/JxlCodec.h"

#include "core/Imaging/IJxlBackend.h"
#include "core/Imaging/JxlImageDecoder.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {

float JxlCodec::distanceForQuality(int quality)
{
    quality = std::clamp(quality, 1, 100);
    if (quality >= 100)
        return 0.0f;
    // Quality 90 gives 0.1 + 10 * 0.09 = 1.0, the same distance encode uses when no quality is
    // set; 30 gives 6.4.
    if (quality >= 30)
        return 0.1f + static_cast<float>(100 - quality) * 0.09f;
    return 6.4f + std::pow(2.5f, static_cast<float>(30 - quality) / 5.0f) / 6.25f;
}

std::optional<QByteArray> JxlCodec::encode(
    const QImage& image, std::optional<int> quality, const PictureMetadata& metadata)
{
    if (image.isNull())
        return std::nullopt;
    // The decoder's module object: the first JPEG XL save or picture opens it.
    const auto& module = JxlImageDecoder::module();
    if (!module.object)
        return std::nullopt;
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return module.object->encode(
        pixels, quality ? distanceForQuality(*quality) : 1.0f, metadata.Icc, metadata.Exif, metadata.Xmp);
}

} // namespace mervane::core
