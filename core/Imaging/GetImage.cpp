/*
 * Turns a picture file, or picture bytes in memory, into a QImage for display, with one static
 * function for each decoding library. The functions keep no state between calls, and the caller
 * picks the route from the probed format. Base64 is the one route in two stages: the text is
 * decoded to bytes, whose content then picks a decoder as a file's format would. The ImageMagick
 * routes keep one order: initialize, set read options, read, turn upright, convert to QImage.
 */
#include "core/Imaging/GetImage.h"

#include "core/Exif/ExifOrientationHelper.h"
#include "core/Imaging/Base64Decoder.h"
#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/HeifImageDecoder.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickOrientation.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Imaging/RawImageDecoder.h"
#include "core/Infrastructure/InputLimits.h"

#include <QFile>
#include <QStringDecoder>

#include <Magick++.h>

#include <stdexcept>

namespace mervane::core {

namespace {

// UTF-8 unless a byte-order mark names another Unicode encoding.
QString decodeText(const QByteArray& bytes)
{
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    // A U+FEFF left at the front would survive trimmed(), which does not count it as white space,
    // and stay ahead of the base64 text.
    QString text = decoder.decode(bytes);
    if (!text.isEmpty() && text.front() == QChar(0xFEFF))
        text.remove(0, 1);
    return text;
}

// Tells whether turning needs a second picture beside the first, which doubles the room asked for
// in GetNonStandardBitmap.
bool turns(ExifOrientation orientation)
{
    return orientation != ExifOrientation::Undefined && orientation != ExifOrientation::Horizontal;
}

} // namespace

QImage GetImage::GetSkBitmap(const std::optional<QFileInfo>& file, const QString& format)
{
    if (!file)
        return {};
    if (MagickFormats::qtFormatFor(format) == "jpeg") {
        QImage image = JpegDecoder::decode(file->absoluteFilePath(), JpegDecoder::Colours::ForDisplay);
        // A null result is not final: the file then gets a second try with Qt's reader below.
        if (!image.isNull())
            return image;
    }
    // Qt's readers attach the file's colour profile to the picture.
    QImage image = QtImageReading::readFull(file->absoluteFilePath(), MagickFormats::qtFormatFor(format));
    DisplayColours::toSrgb(image);
    return image;
}

QImage GetImage::GetNonStandardBitmap(
    const QFileInfo& file, const QString& format, Magick::Image* image, ImageTrust trust, ExifOrientation orientation)
{
    ensureMagickInitialized();
    Magick::Image own;
    Magick::Image& target = image != nullptr ? *image : own;
    // Magick++ throws warnings as exceptions unless quiet; errors still throw.
    target.quiet(true);
    // The picture, and its turned copy, where the probe told its size.
    if (const std::uint64_t bytes = std::uint64_t(target.columns()) * target.rows() * MagickTemporaryFolder::PixelBytes)
        MagickTemporaryFolder::requireRoom({ { bytes }, { bytes, turns(orientation) ? bytes : 0 } });
    // Reads into the caller's object when one was passed, so ProcessNonStandardImage can ask it
    // for its format afterwards. A new image has 0 columns and rows, which makes the product above
    // 0 and skips the room request.
    MagickPerformanceReader::ReadMagickImageWithSpan(file, target, format, trust);
    MagickOrientation::autoOrient(target, orientation);
    return MagickImageConverter::toDisplayImage(target);
}

QImage GetImage::GetRawBitmap(const QFileInfo& file)
{
    return RawImageDecoder::decode(file.absoluteFilePath());
}

QImage GetImage::GetJxlBitmap(const QFileInfo& file)
{
    return JxlImageDecoder::decodeForDisplay(
        ImageFileBytes::readAll(file.absoluteFilePath(), InputLimits::ImageFileMaxBytes));
}

// Takes bytes rather than a path because getImageModel may already have probed the size from the
// same buffer.
QImage GetImage::GetHeifBitmap(const QByteArray& bytes)
{
    return HeifImageDecoder::decodeForDisplay(bytes);
}

QImage GetImage::decodeUntrustedBytes(const QByteArray& bytes)
{
    const QString sniffed = MagickFormats::sniff(bytes.left(4096), QString());
    if (sniffed == MagickFormats::Jxl)
        return JxlImageDecoder::decodeForDisplay(bytes);
    if (MagickFormats::isHeif(sniffed))
        return GetHeifBitmap(bytes);
    // From here on ImageMagick does the reading, so the format has to pass the allow-list before
    // any coder sees the bytes.
    const QString format = MagickFormats::identifierFor(sniffed);
    MagickSafety::requireReadable(format, ImageTrust::Untrusted);
    ensureMagickInitialized();
    // The read settings of base64 images: quality 100, a transparent black background and
    // 300 DPI (which only matters to formats with a physical size).
    Magick::Image image;
    image.quiet(true);
    image.quality(100);
    image.density(Magick::Geometry(300, 300));
    image.backgroundColor(Magick::Color("transparent"));
    MagickPerformanceReader::readFromBytes(bytes, image, format, ImageTrust::Untrusted);
    // Not every coder exposes the EXIF data (WebP, for one); Exiv2 reads it from the bytes.
    ExifOrientation orientation = ExifOrientationHelper::GetImageOrientation(image);
    // The orientation found by ImageMagick wins; the bytes are searched only when it reports none.
    if (orientation == ExifOrientation::Undefined)
        orientation = ExifOrientationHelper::orientationOfBytes(bytes);
    MagickOrientation::autoOrient(image, orientation);
    return MagickImageConverter::toDisplayImage(image);
}

bool GetImage::isBase64File(const QFileInfo& file)
{
    // Only the last suffix counts: "a.png.B64" matches, "a.b64.txt" does not.
    return file.suffix().compare(QLatin1String("b64"), Qt::CaseInsensitive) == 0;
}

QImage GetImage::GetBase64Image(const QFileInfo& file)
{
    const QString text
        = decodeText(ImageFileBytes::readAll(file.absoluteFilePath(), InputLimits::Base64TextMaxBytes)).trimmed();
    // A data-URI prefix of the known image types is accepted as well as the bare payload.
    const QString payload = Base64Decoder::IsBase64String(text);
    if (payload.isEmpty())
        throw std::runtime_error("The text is not a base64 image.");
    bool ok = false;
    const QByteArray bytes = Base64Decoder::decodeBase64(payload, &ok);
    // An empty result is refused even when decoding reports success, so decodeUntrustedBytes gets
    // at least one byte from here.
    if (!ok || bytes.isEmpty())
        throw std::runtime_error("The text is not a base64 image.");
    return decodeUntrustedBytes(bytes);
}

} // namespace mervane::core
