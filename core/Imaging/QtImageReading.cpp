#include "core/Imaging/QtImageReading.h"

#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/TiffErrorRouting.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mervane::core {

namespace {

void prepare(QImageReader& reader, const QByteArray& qtFormat)
{
    reader.setAllocationLimit(QtImageReading::AllocationLimitMegabytes);
    reader.setAutoTransform(false);
    if (qtFormat.isEmpty()) {
        reader.setDecideFormatFromContent(true);
        return;
    }
    // Only the reader of the format that the content showed may look at the file.
    reader.setFormat(qtFormat);
    reader.setAutoDetectImageFormat(false);
}

// Qt's BMP reader stops quietly at the end of the data and returns the rows it has: a file
// shorter than the size its header gives is cut off.
void requireComplete(QFile& file, const QByteArray& qtFormat)
{
    if (qtFormat != "bmp")
        return;
    const QByteArray header = file.read(6);
    file.seek(0);
    if (header.size() < 6 || !header.startsWith("BM"))
        return;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint32 declared
        = quint32(bytes[2]) | quint32(bytes[3]) << 8 | quint32(bytes[4]) << 16 | quint32(bytes[5]) << 24;
    if (declared != 0 && file.size() < qint64(declared))
        throw std::runtime_error("The BMP file ends early.");
}

[[noreturn]] void fail(const QImageReader& reader)
{
    throw std::runtime_error("The image cannot be decoded: " + reader.errorString().toStdString());
}

} // namespace

QImage QtImageReading::toEightBit(QImage image)
{
    if (image.depth() <= 32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage QtImageReading::readFull(const QString& path, const QByteArray& qtFormat)
{
    // The reader gets a file opened by us: only a regular file, never a FIFO or a device.
    QFile file(path);
    ImageFileBytes::openForReading(file);
    requireComplete(file, qtFormat);
    const TiffErrorRouting::ForeignReaderScope foreignReader;
    QImageReader reader(&file);
    prepare(reader, qtFormat);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        fail(reader);
    image = toEightBit(std::move(image));
    MagickImageConverter::setStandardResolution(image);
    return image;
}

std::optional<QSize> QtImageReading::scaledSizeForHeight(QSize stored, int height, bool swapsSides)
{
    const int uprightHeight = swapsSides ? stored.width() : stored.height();
    if (stored.isEmpty() || height <= 0)
        return std::nullopt;
    const double factor = double(height) / uprightHeight;
    // Worked out in floating point, so that no side can overflow before the check.
    const double width = std::max(1.0, std::round(stored.width() * factor));
    const double scaledHeight = std::max(1.0, std::round(stored.height() * factor));
    if (width * scaledHeight * 4 > double(AllocationLimitMegabytes) * 1024 * 1024)
        return std::nullopt;
    return QSize(int(width), int(scaledHeight));
}

QImage QtImageReading::readScaledToHeight(const QString& path, const QByteArray& qtFormat, int height, bool swapsSides)
{
    if (height <= 0)
        throw std::runtime_error("The thumbnail height must be positive.");
    QFile file(path);
    ImageFileBytes::openForReading(file);
    requireComplete(file, qtFormat);
    const TiffErrorRouting::ForeignReaderScope foreignReader;
    QImageReader reader(&file);
    prepare(reader, qtFormat);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        fail(reader);
    // Readers that cannot reduce while decoding would decode the full picture first: keep that
    // within the allocation limit too.
    const bool reducesWhileDecoding = reader.format() == "jpeg";
    const double fullMegabytes = double(stored.width()) * stored.height() * 4 / (1024.0 * 1024.0);
    if (!reducesWhileDecoding && fullMegabytes > AllocationLimitMegabytes)
        throw std::runtime_error("The image is too large to decode.");
    const std::optional<QSize> scaled = scaledSizeForHeight(stored, height, swapsSides);
    if (!scaled)
        throw std::runtime_error("The scaled image would be too large.");
    const QSize target = *scaled;
    // Qt reduces palette and 1-bit pictures into garbage or black: those are read whole, turned into
    // 32-bit pictures and then reduced.
    const QImage::Format storedFormat = reader.imageFormat();
    const bool paletted = storedFormat == QImage::Format_Mono || storedFormat == QImage::Format_MonoLSB
        || storedFormat == QImage::Format_Indexed8;
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && !paletted)
        reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        fail(reader);
    if (image.size() != target) {
        if (image.depth() <= 8)
            image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image = toEightBit(std::move(image));
    MagickImageConverter::setStandardResolution(image);
    return image;
}

} // namespace mervane::core
