#include "core/Saving/Webp/WebpEncoder.h"

#include <webp/encode.h>

#include <algorithm>
#include <new>

namespace mervane::core {
namespace {

bool webpHasTransparency(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(pixels[x]) != 255)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<QByteArray> WebpEncoder::encode(QImage image, std::optional<int> quality)
{
    if (image.isNull() || image.width() > MaxSide || image.height() > MaxSide)
        return std::nullopt;
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    WebPConfig config;
    if (!WebPConfigInit(&config))
        return std::nullopt;
    config.quality = float(std::clamp(quality.value_or(DefaultQuality), 1, 100));
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return std::nullopt;
    picture.width = image.width();
    picture.height = image.height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    // QImage's 32-bit pixels are B, G, R, A in memory on little-endian machines.
    const bool alpha = webpHasTransparency(image);
    const auto* bytes = image.constBits();
    const int stride = int(image.bytesPerLine());
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const int imported
        = alpha ? WebPPictureImportBGRA(&picture, bytes, stride) : WebPPictureImportBGRX(&picture, bytes, stride);
#else
    // Big-endian: A, R, G, B; copied into RGBA order first.
    QImage ordered = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    const int imported = alpha ? WebPPictureImportRGBA(&picture, ordered.constBits(), int(ordered.bytesPerLine()))
                               : WebPPictureImportRGBX(&picture, ordered.constBits(), int(ordered.bytesPerLine()));
#endif
#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
    ordered = QImage();
#endif
    // The encoder works on its own copy (YUV) from here on.
    image = QImage();
    const bool encoded = imported && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    std::optional<QByteArray> result;
    try {
        if (encoded && writer.size > 0)
            result = QByteArray(reinterpret_cast<const char*>(writer.mem), qsizetype(writer.size));
    } catch (const std::bad_alloc&) {
        result.reset();
    }
    WebPMemoryWriterClear(&writer);
    return result;
}

} // namespace mervane::core
