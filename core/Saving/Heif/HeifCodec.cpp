/*
 * Brings a picture into a layout for the libheif module, or has the module decode finished bytes;
 * without the module both give nothing, upon which ImageFileEncoder and ImageReadBack turn to the
 * imaging library.
 */
#include "core/Saving/Heif/HeifCodec.h"

#include "core/Imaging/HeifImageDecoder.h"

#include <algorithm>

namespace mervane::core {

namespace {

LibraryModule::Instance<IHeifBackend> heifModule()
{
    return HeifImageDecoder::module();
}

} // namespace

std::optional<QByteArray> HeifCodec::encode(
    QImage image, bool av1, std::optional<int> quality, const PictureMetadata& metadata)
{
    if (image.isNull())
        return std::nullopt;
    const auto module = heifModule();
    if (!module.object)
        return std::nullopt;
    // 8-bit RGB(A) as they are; anything else converted once.
    const QImage::Format format = image.format();
    const bool taken = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_RGB888 || format == QImage::Format_RGBA8888;
    if (!taken)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // A quality of 0 goes out as 1 and 150 as 100, while an absent one stays absent. The pixels
    // are RGB, so a profile for another colour model is left out.
    return module.object->encode(std::move(image), av1,
        quality ? std::optional<int>(std::clamp(*quality, 1, 100)) : std::nullopt,
        metadata.iccDescribesRgb() ? metadata.Icc : QByteArray(), metadata.Exif, metadata.Xmp);
}

std::optional<bool> HeifCodec::decodes(const QByteArray& bytes)
{
    const auto module = heifModule();
    if (!module.object)
        return std::nullopt;
    return module.object->decodes(bytes);
}

} // namespace mervane::core
