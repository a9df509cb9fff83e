/*
 * Turns a picture into 8-bit RGB or RGBA and hands it with its metadata to the libheif module,
 * giving nothing when the picture is null or the module has no object.
 */
#include "core/Saving/HeifCodec.h"

#include "core/Imaging/IHeifBackend.h"
#include "core/Infrastructure/LibraryModule.h"

#include <algorithm>

namespace mervane::core {

std::optional<QByteArray> HeifCodec::encode(
    const QImage& image, bool av1, std::optional<int> quality, const PictureMetadata& metadata)
{
    if (image.isNull())
        return std::nullopt;
    const auto module = LibraryModule::create<IHeifBackend>(QStringLiteral("mervane-heif"), "mervaneCreateHeifBackend");
    if (!module.object)
        return std::nullopt;
    const bool alpha = image.hasAlphaChannel();
    // Alpha decides the layout, so an opaque picture goes out with three bytes a pixel instead of
    // four.
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return module.object->encode(pixels, av1, quality ? std::optional<int>(std::clamp(*quality, 1, 100)) : std::nullopt,
        metadata.iccDescribesRgb() ? metadata.Icc : QByteArray(), metadata.Exif, metadata.Xmp);
}

} // namespace mervane::core
