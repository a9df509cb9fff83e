#include "core/Saving/LargePictureSave.h"

#include "core/Exif/ExifOrientation.h"
#include "core/Imaging/HeifImageDecoder.h"
#include "core/Imaging/IHeifBackend.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/LanczosResampler.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/OrientationTransform.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Localization/FixedTexts.h"
#include "core/Saving/DirectImageEncoder.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/Jpeg/JpegMetadataCopy.h"
#include "core/Saving/Jpeg/JpegReadBack.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/Png/PngMetadata.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Webp/WebpEncoder.h"
#include "core/Saving/Webp/WebpMetadata.h"

#include <Magick++.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <cmath>

namespace mervane::core {
namespace {

ExifOrientation largeOrientation(const PictureMetadata& metadata)
{
    const std::optional<int> value = metadata.orientation();
    return value && *value >= 1 && *value <= 8 ? static_cast<ExifOrientation>(*value) : ExifOrientation::Undefined;
}

// The upright picture and its metadata; a null picture when it cannot be decoded here.
QImage largeDecode(
    const QString& path, const QByteArray& bytes, PictureMetadata& metadata, QList<JpegMetadataCopy::Segment>& segments)
{
    if (MagickFormats::isJxlSignature(bytes))
        return JxlImageDecoder::decodeForSave(bytes, LargePictureSave::MaxDecodedBytes); // upright already
    if (HeifImageDecoder::isHeifSignature(bytes.left(64))) {
        IHeifBackend::Metadata read;
        QImage upright = HeifImageDecoder::decodeForSave(bytes, LargePictureSave::MaxDecodedBytes, &read);
        metadata = { read.exif, read.xmp, PictureMetadata::usableIcc(read.icc) };
        return upright;
    }
    QImage pixels;
    if (JpegReadBack::looksLikeJpeg(bytes)) {
        segments = JpegMetadataCopy::read(path);
        metadata = PictureMetadata::fromJpegSegments(segments);
        // Null for CMYK, which Qt's reader converts.
        pixels = JpegDecoder::decodeForSave(path, LargePictureSave::MaxDecodedBytes);
    }
    if (pixels.isNull()) {
        if (bytes.startsWith("\x89PNG"))
            metadata = PngMetadata::read(bytes);
        else if (bytes.startsWith("RIFF"))
            metadata = WebpMetadata::read(bytes);
        else if (PictureMetadata tiff = PictureMetadata::fromTiff(bytes); !tiff.isEmpty())
            metadata = std::move(tiff); // a TIFF's tags, which its EXIF block holds elsewhere
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(false);
        reader.setAllocationLimit(int(LargePictureSave::MaxDecodedBytes >> 20));
        pixels = QtImageReading::toEightBit(reader.read());
    }
    if (pixels.isNull())
        return pixels;
    return OrientationTransform::apply(pixels, largeOrientation(metadata));
}

// The request's mirroring, size and rotation, as the imaging library's route applies them.
QImage largeTransform(QImage pixels, const SaveImageRequest& request)
{
    if (request.Mirror)
        pixels = pixels.mirrored(true, false);
    const QSize target = SaveImageFileHelper::targetSize(pixels.size(), request.Width, request.Height);
    if (!pixels.isNull() && target != pixels.size())
        pixels = LanczosResampler::resample(pixels, target);
    if (!pixels.isNull() && request.RotationAngle && std::fmod(*request.RotationAngle, 360.0) != 0) {
        const double angle = *request.RotationAngle;
        const bool quarter = std::fmod(angle, 90.0) == 0;
        // Another angle turns the picture on a larger, transparent canvas.
        if (!quarter && !pixels.hasAlphaChannel())
            pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        pixels = pixels.transformed(
            QTransform().rotate(angle), quarter ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    return pixels;
}

} // namespace

QImage LargePictureSave::decodeUpright(
    const QString& path, const QByteArray& bytes, PictureMetadata& metadata, QList<JpegMetadataCopy::Segment>& segments)
{
    return largeDecode(path, bytes, metadata, segments);
}

std::optional<QSize> LargePictureSave::sizeOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(1 << 20);
    if (JpegReadBack::looksLikeJpeg(head)) {
        if (const std::optional<QSize> size = JpegDecoder::readSize(path))
            return size;
    }
    if (MagickFormats::isJxlSignature(head)) {
        const QSize size = JxlImageDecoder::probeSize(head);
        return size.isEmpty() ? std::nullopt : std::optional<QSize>(size);
    }
    if (HeifImageDecoder::isHeifSignature(head)) {
        // Its description may follow the picture's data: up to 64 MiB of it are read (more than the
        // files of the largest pictures take).
        try {
            file.seek(0);
            return HeifImageDecoder::probeSize(file.read(qint64(64) << 20));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // The imaging library reads on other threads: libtiff's warnings must not reach its records.
    const TiffErrorRouting::ForeignReaderScope foreignReader;
    const QSize size = QImageReader(path).size();
    return size.isValid() && !size.isEmpty() ? std::optional<QSize>(size) : std::nullopt;
}

bool LargePictureSave::needed(QSize size)
{
    ensureMagickInitialized();
    // The picture at 8 bytes a pixel, and the copy a resize, a turn or a writer makes of it; or a
    // side or an area past what the library reads at all (16000 pixels a side on Debian).
    const std::uint64_t pixels = std::uint64_t(size.width()) * std::uint64_t(size.height());
    return pixels * 8 * 2 > Magick::ResourceLimits::memory()
        || std::uint64_t(size.width()) > Magick::ResourceLimits::width()
        || std::uint64_t(size.height()) > Magick::ResourceLimits::height() || pixels > Magick::ResourceLimits::area();
}

QString LargePictureSave::refusal(QSize stored, QSize written, const QString& extension)
{
    // The format's own name ("TIFF" for ".tif").
    const QString format = QString::fromStdString(ImageFileEncoder::magickFormatForExtension(extension).value_or(
        (extension.startsWith(u'.') ? extension.mid(1) : extension).toUpper().toStdString()));
    // The largest side each format holds (HEIC and AVIF: what the program reads of them).
    const std::string named = ImageFileEncoder::magickFormatForExtension(extension).value_or(std::string());
    const int maxSide = named == "WEBP"      ? WebpEncoder::MaxSide
        : named == "JPEG"                    ? JpegMaxSide
        : named == "HEIC" || named == "AVIF" ? IHeifBackend::MaxSide
                                             : 0;
    if (maxSide > 0 && (written.width() > maxSide || written.height() > maxSide))
        return FixedTexts::pick("%1 holds at most %2 pixels a side and the picture is %3 × %4: nothing was saved. "
                                "Save it in another format.",
            "%1 每边最多 %2 像素，而此图片为 %3 × %4：未保存任何内容。请保存为其他格式。")
            .arg(named == "WEBP" ? QStringLiteral("WebP") : format)
            .arg(maxSide)
            .arg(written.width())
            .arg(written.height());
    // What the viewer could not open again is not written: it decodes a JPEG reduced to the screen, a
    // picture of any other format whole, within the bytes one decoded picture may take.
    if (DirectImageEncoder::encodes(extension) && pixelBytes(written) > maxWrittenBytes(extension))
        return FixedTexts::pick("The picture has %1 megapixels (%2 × %3): Mervane opens %4 pictures of at most %5 "
                                "megapixels, so nothing was saved. Save it smaller, or as JPEG.",
            "图片有 %1 百万像素（%2 × %3）：Mervane 只能打开最多 %5 百万像素的 %4 图片，因此未保存任何内容。"
            "请缩小尺寸后保存，或保存为 JPEG。")
            .arg(qint64(written.width()) * written.height() / 1'000'000)
            .arg(written.width())
            .arg(written.height())
            .arg(format)
            .arg(maxWrittenBytes(extension) / 4 / 1'000'000);
    if (!needed(stored) && !needed(written))
        return {};
    // A result small enough for the imaging library goes to it in any format.
    if (!DirectImageEncoder::encodes(extension) && needed(written))
        return FixedTexts::pick("The picture is too large to be saved as %1: nothing was saved. Save it as PNG, "
                                "JPEG, WebP, JPEG XL, AVIF or HEIC.",
            "图片太大，无法保存为 %1：未保存任何内容。请保存为 PNG、JPEG、WebP、JPEG XL、AVIF 或 HEIC。")
            .arg(format);
    const auto megapixels = [](QSize size) { return qint64(size.width()) * qint64(size.height()) / 1'000'000; };
    if (std::max(pixelBytes(stored), pixelBytes(written)) > MaxDecodedBytes)
        return FixedTexts::pick("The picture has %1 megapixels (%2 × %3): a save holds at most %4 megapixels. Nothing "
                                "was saved.",
            "图片有 %1 百万像素（%2 × %3）：保存最多只能处理 %4 百万像素。未保存任何内容。")
            .arg(std::max(megapixels(stored), megapixels(written)))
            .arg(std::max(stored.width(), written.width()))
            .arg(std::max(stored.height(), written.height()))
            .arg(MaxDecodedBytes / 4 / 1'000'000);
    const qint64 estimate = workingBytes(stored, written, extension);
    if (estimate > memoryBudget()) {
        const QString gigabytes = QString::number(double(estimate) / (1 << 30), 'f', 1);
        return FixedTexts::pick("Saving the picture (%1 × %2) as %3 would take about %4 GB of memory, more than this "
                                "computer can spare: nothing was saved. Save it smaller.",
            "将图片（%1 × %2）保存为 %3 约需 %4 GB 内存，超出本机可用内存：未保存任何内容。请缩小尺寸后保存。")
            .arg(written.width())
            .arg(written.height())
            .arg(format, gigabytes);
    }
    return {};
}

qint64 LargePictureSave::maxWrittenBytes(const QString& extension)
{
    const bool jpeg = ImageFileEncoder::magickFormatForExtension(extension) == std::optional<std::string>("JPEG");
    return jpeg ? MaxDecodedBytes : InputLimits::ImageMaxDecodedBytes;
}

qint64 LargePictureSave::pixelBytes(QSize size)
{
    return qint64(size.width()) * qint64(size.height()) * 4;
}

qint64 LargePictureSave::workingBytes(QSize stored, QSize written, const QString& extension)
{
    // Decoded, and the copy a resize or turn makes of it; then the picture written while the
    // encoder works on it; then the written file and what its check holds (a PNG's rows inflated).
    const qint64 decoding = pixelBytes(stored) + (written != stored ? pixelBytes(written) : 0);
    const qint64 encoding = pixelBytes(written) + DirectImageEncoder::workingBytes(written, extension);
    const bool png = ImageFileEncoder::magickFormatForExtension(extension) == std::optional<std::string>("PNG");
    const qint64 checking = pixelBytes(written) * (png ? 2 : 1);
    return std::max({ decoding, encoding, checking });
}

qint64 LargePictureSave::memoryBudget()
{
    // Three fifths of the memory: the shown picture, the program and the rest of the desktop keep
    // the others.
    return qint64(physicalMemoryBytes() / 5 * 3);
}

bool LargePictureSave::save(const SaveImageRequest& request, const QByteArray& sourceBytes, const QString& destination)
{
    PictureMetadata metadata;
    QList<JpegMetadataCopy::Segment> segments;
    QImage pixels = largeDecode(request.SourcePath, sourceBytes, metadata, segments);
    if (pixels.isNull()) {
        qCDebug(lcSave) << "the large picture" << request.SourcePath << "cannot be decoded outside the imaging library";
        return false;
    }
    return savePixels(request, std::move(pixels), std::move(metadata), segments, destination);
}

bool LargePictureSave::savePixels(const SaveImageRequest& request, QImage pixels, PictureMetadata metadata,
    const QList<JpegMetadataCopy::Segment>& segments, const QString& destination)
{
    const qsizetype dot = destination.lastIndexOf(u'.');
    const QString extension = dot > destination.lastIndexOf(u'/') ? destination.mid(dot) : QString();
    const QSize stored = pixels.size();
    pixels = largeTransform(std::move(pixels), request);
    if (pixels.isNull()) {
        qCDebug(lcSave) << "there is not enough memory to transform" << request.SourcePath;
        return false;
    }
    if (!refusal(stored, pixels.size(), extension).isEmpty())
        return false;
    metadata.markUpright(pixels.size());
    const std::optional<int> quality
        = request.Quality ? std::optional<int>(int(SaveImageFileHelper::limitQuality(*request.Quality))) : std::nullopt;
    ImageEncodeSettings settings;
    settings.optimise = request.Optimize;
    return SafeOverwrite::write(destination, [&](const QString& written) -> std::optional<QByteArray> {
        // The PNG and JPEG encoders optimise themselves; WebP, JPEG XL, AVIF and HEIC have no optimiser.
        // The pixels are handed over: the encoder lets go of them when it can, and the read-back
        // that follows does not find them still held.
        return encode(std::move(pixels), written, metadata, quality, settings, segments);
    });
}

std::optional<QByteArray> LargePictureSave::encode(QImage pixels, const QString& extension,
    const PictureMetadata& metadata, std::optional<int> quality, const ImageEncodeSettings& settings,
    const QList<JpegMetadataCopy::Segment>& segments)
{
    if (pixels.isNull())
        return std::nullopt;
    if (DirectImageEncoder::encodes(extension))
        return DirectImageEncoder::encode(std::move(pixels), extension, metadata, quality, settings, segments);
    if (needed(pixels.size()))
        return std::nullopt;
    // A picture made small (a resize, a crop) in a format only the imaging library writes.
    try {
        Magick::Image image = MagickImageConversion::toMagick(pixels);
        pixels = QImage();
        metadata.applyTo(image);
        if (quality)
            image.quality(std::size_t(*quality));
        return ImageFileEncoder::encode(image, extension, settings);
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "encoding the picture as" << extension << "failed:" << error.what();
        return std::nullopt;
    }
}

} // namespace mervane::core
