#include "core/Imaging/GetThumbnails.h"

#include "core/Exif/ExifLibrary.h"
#include "core/Exif/ExifOrientationHelper.h"
#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/GetImage.h"
#include "core/Imaging/HeifImageDecoder.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickOrientation.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Imaging/OrientationTransform.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Imaging/RawImageDecoder.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Imaging/WebpThumbnail.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/InputLimits.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <Magick++.h>
#include <exiv2/exiv2.hpp>

#include <cmath>
#include <stdexcept>

namespace mervane::core {

Q_LOGGING_CATEGORY(lcThumb, "mervane.thumb", QtWarningMsg)

namespace {

QImage scaledToHeight(const QImage& image, int height)
{
    if (image.isNull() || image.height() == height)
        return image;
    if (!QtImageReading::scaledSizeForHeight(image.size(), height, false))
        throw std::runtime_error("The scaled image would be too large.");
    return image.scaledToHeight(height, Qt::SmoothTransformation);
}

// The orientation and the embedded thumbnail of a file's EXIF data, read in one pass.
struct ExifThumbInfo
{
    ExifOrientation orientation = ExifOrientation::Undefined;
    QByteArray thumbnail;
    // The Qt reader for the thumbnail: EXIF thumbnails are JPEG or uncompressed TIFF.
    QByteArray qtFormat;
    // The file's colour profile: the thumbnail's pixels are made from the picture's.
    QByteArray icc;
};

// withThumbnail false: the orientation and the profile only. The second directory of a TIFF file is
// its second page, which the EXIF reader takes for the first page's thumbnail.
ExifThumbInfo readExifThumbInfo(const QString& path, bool withThumbnail)
{
    ExifThumbInfo result;
    ExifLibrary::ensureInitialized();
    try {
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        if (image.get() == nullptr)
            return result;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        if (exif.empty())
            return result;
        if (image->iccProfileDefined()) {
            const Exiv2::DataBuf* icc = image->iccProfile();
            result.icc = QByteArray(reinterpret_cast<const char*>(icc->pData_), static_cast<qsizetype>(icc->size_));
        }
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (it != exif.end() && it->count() > 0)
            result.orientation = ExifOrientationHelper::fromTagValue(it->toLong(0));
        if (!withThumbnail)
            return result;
        const Exiv2::ExifThumbC thumb(exif);
        const Exiv2::DataBuf data = thumb.copy();
        if (data.size_ > 0) {
            result.thumbnail
                = QByteArray(reinterpret_cast<const char*>(data.pData_), static_cast<qsizetype>(data.size_));
            result.qtFormat = std::string(thumb.extension()) == ".tif" ? "tiff" : "jpeg";
        }
    } catch (const Exiv2::AnyError&) {
        // No readable EXIF data: no orientation, no thumbnail.
    }
    return result;
}

// The embedded thumbnail as stored, not yet turned; a damaged one passes the failure on.
QImage decodeStoredExifThumb(const ExifThumbInfo& info)
{
    if (info.thumbnail.isEmpty())
        return {};
    // The reader is pinned to the thumbnail's format and bounded like every other read.
    QBuffer buffer;
    buffer.setData(info.thumbnail);
    const TiffErrorRouting::ForeignReaderScope foreignReader;
    QImageReader reader(&buffer, info.qtFormat);
    reader.setAllocationLimit(QtImageReading::AllocationLimitMegabytes);
    reader.setAutoTransform(false);
    reader.setAutoDetectImageFormat(false);
    QImage thumb;
    if (!reader.read(&thumb) || thumb.isNull())
        throw std::runtime_error("The EXIF thumbnail is damaged.");
    return QtImageReading::toEightBit(thumb);
}

// The thumbnail is stored like the main picture, so the main picture's orientation turns it, and
// its colours are shown as the picture's are.
QImage uprightExifThumb(const QImage& stored, const ExifThumbInfo& info)
{
    QImage thumb = OrientationTransform::apply(stored, info.orientation);
    DisplayColours::toSrgb(thumb, info.icc);
    MagickImageConverter::setStandardResolution(thumb);
    return thumb;
}

// Whether a file of this format may carry an EXIF thumbnail: a TIFF's other directories are pages.
bool mayHoldExifThumbnail(const QString& format)
{
    return format != QLatin1String("TIFF");
}

} // namespace

QImage GetThumbnails::GetExifThumb(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    QString format;
    try {
        format = ImageProbe::detectFormat(file, ImageTrust::Trusted);
    } catch (const std::exception&) {
        return {};
    }
    if (!mayHoldExifThumbnail(format))
        return {};
    const ExifThumbInfo exif = readExifThumbInfo(path, true);
    const QImage stored = decodeStoredExifThumb(exif);
    return stored.isNull() ? QImage() : uprightExifThumb(stored, exif);
}

QImage GetThumbnails::GetSkBitmapThumb(
    const std::optional<QFileInfo>& file, std::uint32_t height, const QString& format, ExifOrientation orientation)
{
    if (!file || !file->isFile())
        return {};
    if (height == 0 || height > 65535)
        throw std::runtime_error("The thumbnail height is out of range.");
    const QString path = file->absoluteFilePath();
    const QByteArray qtFormat = format.isEmpty() ? QByteArray() : MagickFormats::qtFormatFor(format);
    QImage image;
    if (qtFormat == "jpeg")
        image = JpegDecoder::decodeScaled(
            path, int(height), OrientationTransform::swapsSides(orientation), JpegDecoder::Colours::ForDisplay);
    // An animation's first frame, at the thumbnail's scale: never a canvas of the announced size.
    if (MagickFormats::isWebp(format)) {
        if (std::optional<QImage> frame
            = WebpThumbnail::firstFrameScaledToHeight(path, int(height), OrientationTransform::swapsSides(orientation)))
            image = std::move(*frame);
    }
    if (image.isNull()) {
        // Qt's readers attach the file's colour profile to the picture.
        image = QtImageReading::readScaledToHeight(
            path, qtFormat, int(height), OrientationTransform::swapsSides(orientation));
        DisplayColours::toSrgb(image);
    }
    image = OrientationTransform::apply(image, orientation);
    MagickImageConverter::setStandardResolution(image);
    return image;
}

QImage GetThumbnails::CreateThumb(ImageProbe& probe, const QFileInfo& file, std::uint32_t height, ImageTrust trust)
{
    const QString& format = probe.Format;
    if (MagickFormats::isSvg(format))
        return {};
    if (MagickFormats::isCommonRaster(format) || MagickFormats::isGif(format) || MagickFormats::isWebp(format))
        return GetSkBitmapThumb(file, height, format, probe.Orientation);
    if (height == 0 || height > 65535)
        throw std::runtime_error("The thumbnail height is out of range.");
    const QString path = file.absoluteFilePath();
    if (MagickFormats::isCameraRaw(format)) {
        QImage preview = RawImageDecoder::embeddedPreview(path, int(height));
        if (preview.isNull())
            preview = scaledToHeight(RawImageDecoder::decode(path, true), int(height));
        MagickImageConverter::setStandardResolution(preview);
        return preview;
    }
    if (format == MagickFormats::Jxl) {
        QImage image = scaledToHeight(GetImage::GetJxlBitmap(file), int(height));
        MagickImageConverter::setStandardResolution(image);
        return image;
    }
    if (MagickFormats::isHeif(format)) {
        // The file's own thumbnail when it is tall enough, else the picture.
        QImage image = scaledToHeight(HeifImageDecoder::decodeForDisplay(
                                          ImageFileBytes::readAll(path, InputLimits::ImageFileMaxBytes), int(height)),
            int(height));
        MagickImageConverter::setStandardResolution(image);
        return image;
    }
    ensureMagickInitialized();
    Magick::Image own;
    Magick::Image& image = probe.Magick ? *probe.Magick : own;
    image.quiet(true);
    if (const std::uint64_t bytes = std::uint64_t(image.columns()) * image.rows() * MagickTemporaryFolder::PixelBytes)
        MagickTemporaryFolder::requireRoom({ { bytes }, { bytes, probe.isUpright() ? 0 : bytes } });
    MagickPerformanceReader::ReadMagickImageWithSpan(file, image, format, trust);
    MagickOrientation::autoOrient(image, probe.Orientation);
    Magick::Geometry geometry(0, height);
    // The thumbnail keeps the colour profile (other profiles go).
    image.thumbnail(geometry);
    return MagickImageConverter::toDisplayImage(image);
}

QImage GetThumbnails::getThumb(const QFileInfo& file, std::uint32_t height, ImageTrust trust)
{
    try {
        if (!file.isFile())
            return {};
        // A base64 text is no picture a reader knows: its picture is the one the text holds.
        if (GetImage::isBase64File(file)) {
            QImage picture = scaledToHeight(GetImage::GetBase64Image(file), int(height));
            MagickImageConverter::setStandardResolution(picture);
            return picture;
        }
        ImageProbe probe;
        probe.Format = ImageProbe::detectFormat(file, trust);
        if (MagickFormats::isSvg(probe.Format))
            return {};
        // JPEG XL and HEIF pictures are upright as decoded, and their files hold no EXIF thumbnail.
        if (probe.Format != MagickFormats::Jxl && !MagickFormats::isHeif(probe.Format)) {
            // One EXIF read gives the orientation and the embedded thumbnail; a tall enough
            // thumbnail needs no decoding of the picture itself.
            const ExifThumbInfo exif = readExifThumbInfo(file.absoluteFilePath(), mayHoldExifThumbnail(probe.Format));
            probe.Orientation = exif.orientation;
            // The height as stored decides, before the thumbnail is turned upright.
            const QImage stored = decodeStoredExifThumb(exif);
            if (!stored.isNull() && static_cast<std::uint32_t>(stored.height()) >= height)
                return uprightExifThumb(stored, exif);
        }
        return CreateThumb(probe, file, height, trust);
    } catch (const std::exception& error) {
        qCDebug(lcThumb) << "thumbnail failed" << file.absoluteFilePath() << error.what();
    } catch (...) {
        qCDebug(lcThumb) << "thumbnail failed" << file.absoluteFilePath();
    }
    return {};
}

QCoro::Task<QImage> GetThumbnails::GetThumbAsync(QFileInfo file, std::uint32_t height, ImageTrust trust)
{
    // A plain function, not a coroutine: GCC 12 mishandles temporaries passed by value to coroutines.
    return runOnPool(
        std::stop_token {}, [file = std::move(file), height, trust] { return getThumb(file, height, trust); });
}

} // namespace mervane::core
