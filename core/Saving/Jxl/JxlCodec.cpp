#include "core/Saving/Jxl/JxlCodec.h"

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
    // 8-bit RGB(A) as they are (the module converts a band at a time); anything else once.
    const QImage::Format format = image.format();
    const bool taken = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_RGB888 || format == QImage::Format_RGBA8888;
    const QImage pixels = taken
        ? image
        : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const float distance = quality ? distanceForQuality(*quality) : 1.0f;
    return module.object->encode(
        pixels, distance, metadata.Icc, metadata.Exif, metadata.Xmp, bandRowsFor(pixels.size(), distance == 0.0f));
}

qint64 JxlCodec::wholeFrameBytes(QSize size, bool lossless)
{
    // Measured with libjxl 0.7 at the default effort: about 48 bytes a pixel, 77 lossless.
    return qint64(size.width()) * qint64(size.height()) * (lossless ? 80 : 50);
}

int JxlCodec::bandRowsFor(QSize size, bool lossless)
{
    if (size.isEmpty() || wholeFrameBytes(size, lossless) <= WorkingBudget)
        return 0;
    // Whole groups of 256 rows, the coder's own blocks, so that no group is cut.
    const qint64 rowBytes = wholeFrameBytes(QSize(size.width(), 1), lossless);
    const int rows = int(std::max<qint64>(1, WorkingBudget / rowBytes / 256) * 256);
    return rows >= size.height() ? 0 : rows;
}

std::optional<bool> JxlCodec::decodes(const QByteArray& bytes)
{
    const auto& module = JxlImageDecoder::module();
    if (!module.object)
        return std::nullopt;
    return module.object->decodes(bytes);
}

} // namespace mervane::core
