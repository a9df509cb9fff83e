#include "core/Batch/BatchImageReader.h"

#include "core/Batch/BatchFailure.h"
#include "core/Imaging/GetImage.h"
#include "core/Imaging/GifFrameCounter.h"
#include "core/Imaging/HeifImageDecoder.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/LanczosRowResampler.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickOrientation.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Imaging/OrientationTransform.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Imaging/RawImageDecoder.h"
#include "core/Imaging/SvgLoader.h"
#include "core/Imaging/SvgRenderer.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Imaging/WebpFrameCounter.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/Jpeg/JpegMetadataCopy.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/Png/PngMetadata.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Saving/Webp/WebpMetadata.h"

#include <Magick++.h>

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <optional>
#include <stdexcept>

namespace mervane::core {
namespace {

bool batchLooksLikeJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(3);
    return head.size() == 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

ExifOrientation batchOrientation(const PictureMetadata& metadata)
{
    const std::optional<int> value = metadata.orientation();
    return value && *value >= 1 && *value <= 8 ? static_cast<ExifOrientation>(*value) : ExifOrientation::Undefined;
}

// The frames of an animation or the pages of a document; 1 when there is only one or it cannot be told.
int batchFrameCount(const QString& path, const std::string& format)
{
    try {
        if (format == "GIF")
            return std::max(1, GifFrameCounter::inspect(path).FrameCount);
        if (format == "WEBP")
            return std::max(1, WebpFrameCounter::frameCount(path));
        if (format == "TIFF") {
            const TiffErrorRouting::ForeignReaderScope foreignReader;
            return std::max(1, QImageReader(path).imageCount());
        }
    } catch (const std::exception&) {
        // A damaged stream: the picture that could be read is all there is.
    }
    return 1;
}

// Memory that could not be had, told apart from damaged data.
struct BatchMemoryShort : BatchFailure
{
    using BatchFailure::BatchFailure;
};

// The decoder's rows go straight into the resample, so the whole picture is never in memory.
class BatchResampleSink final : public JpegDecoder::RowSink
{
public:
    explicit BatchResampleSink(QSize target)
        : m_target(target)
    { }

    bool begin(QSize size, QImage::Format format) override
    {
        m_resampler.emplace(size, format, m_target);
        if (m_resampler->isNull())
            throw BatchMemoryShort(
                LanguageKey::BatchNoMemoryToResize, "There is not enough memory to resize the image.");
        return true;
    }
    void addRow(const uchar* pixels) override { m_resampler->addRow(pixels); }

    QImage take() { return m_resampler ? m_resampler->take() : QImage(); }

private:
    QSize m_target;
    std::optional<LanczosRowResampler> m_resampler;
};

// The JPEG's pixels at the size wanted (on the stored grid), or as stored when none is wanted: decoded
// and resampled row by row, or decoded whole when the size stays. Null for CMYK and YCCK.
QImage batchDecodeJpeg(const QString& path, int eighths, const std::optional<QSize>& stored)
{
    if (!stored)
        return JpegDecoder::decodeReduced(path, eighths);
    BatchResampleSink sink(*stored);
    if (!JpegDecoder::decodeRows(path, eighths, sink))
        return {};
    QImage pixels = sink.take();
    if (pixels.isNull())
        throw BatchFailure(LanguageKey::BatchJpegEndsEarly, "The JPEG data ends early.");
    MagickImageConverter::setStandardResolution(pixels);
    return pixels;
}

// Decoded pixels in the formats the batch resamples and encodes; throws when memory runs out.
QImage batchPixels(const QImage& decoded)
{
    QImage pixels = decoded.convertToFormat(
        decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (pixels.isNull())
        throw BatchFailure(LanguageKey::BatchNoMemoryToDecode, "There is not enough memory to decode the image.");
    return pixels;
}

// An SVG drawing as the viewer draws it, at the size the batch makes of it (a drawing has no pixels
// of its own to resample), else at its own size.
QImage batchDrawSvg(const QString& path, const std::function<std::optional<QSize>(QSize)>& sizeFor)
{
    const SvgLoader::LoadedSvg loaded = SvgLoader::LoadSvgFile(path);
    if (loaded.Scan.outcome != SvgDocumentScan::Outcome::WellFormed)
        throw BatchFailure(LanguageKey::BatchSvgMalformed, "The SVG document is not well-formed.");
    const QByteArray document = loaded.Text.toUtf8();
    bool ok = false;
    const QSize natural = SvgRenderer::intrinsicSize(document, &ok);
    const auto drawable = [](QSize size) {
        return !size.isEmpty() && size.width() <= SvgRenderer::MaxSide && size.height() <= SvgRenderer::MaxSide
            && BatchPicture::fitsInMemory(size);
    };
    if (!ok || !drawable(natural))
        throw BatchFailure(LanguageKey::BatchSvgWithoutSize, "The SVG drawing has no size it can be drawn at.");
    const std::optional<QSize> wanted = sizeFor(natural);
    const QImage drawn = SvgRenderer::render(document, wanted && drawable(*wanted) ? *wanted : natural);
    if (drawn.isNull())
        throw BatchFailure(LanguageKey::BatchSvgNotDrawn, "The SVG drawing cannot be drawn.");
    return batchPixels(drawn);
}

// A HEIC, HEIF or AVIF picture by libheif, upright, with its colour profile and metadata.
BatchPicture batchHeif(const QByteArray& data, const QString& format)
{
    IHeifBackend::Metadata read;
    QImage pixels = batchPixels(
        HeifImageDecoder::decodeForSave(data, quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024, &read));
    PictureMetadata metadata;
    metadata.Exif = read.exif;
    metadata.Xmp = read.xmp;
    metadata.Icc = PictureMetadata::usableIcc(read.icc);
    return BatchPicture(
        std::move(pixels), std::move(metadata), format == u"AVIF" ? QStringLiteral(".avif") : QStringLiteral(".heic"));
}

// A picture of a format Qt reads, turned upright by its EXIF orientation; none when Qt cannot read it.
std::optional<BatchPicture> batchReadWithQt(const QString& path, const QByteArray& data, const QString& format)
{
    const QByteArray qtFormat = MagickFormats::qtFormatFor(format);
    QImage pixels;
    try {
        pixels = QtImageReading::readFull(path, qtFormat);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    PictureMetadata metadata;
    if (qtFormat == "png")
        metadata = PngMetadata::read(data);
    else if (qtFormat == "webp")
        metadata = WebpMetadata::read(data);
    else // The profile Qt's reader found (a TIFF's, say).
        metadata.Icc = PictureMetadata::usableIcc(pixels.colorSpace().iccProfile());
    pixels = OrientationTransform::apply(batchPixels(pixels), batchOrientation(metadata));
    if (pixels.isNull())
        throw BatchFailure(LanguageKey::BatchNoMemoryToTurn, "There is not enough memory to turn the image upright.");
    BatchPicture picture(std::move(pixels), std::move(metadata), u'.' + QString::fromLatin1(qtFormat));
    picture.setSourceFrames(batchFrameCount(path, format.toStdString()));
    return picture;
}

} // namespace

QSize BatchImageReader::uprightSize(const QString& path, QSize stored)
{
    const PictureMetadata metadata = PictureMetadata::fromJpegSegments(JpegMetadataCopy::read(path));
    return OrientationTransform::swapsSides(batchOrientation(metadata)) ? stored.transposed() : stored;
}

int BatchImageReader::reductionFor(QSize stored, QSize wanted)
{
    if (stored.isEmpty() || wanted.isEmpty())
        return 8;
    // Only halving steps, and only while at least twice the wanted size remains for the resample that
    // follows: a DCT reduction aliases fine detail, and closer to the wanted size the result ends far
    // from a proper resample (a 6000-pixel photo reduced by 1/2 and resampled to 1920 pixels is about
    // 38 dB from a Lanczos resample of the whole picture; decoded whole it is above 50 dB).
    for (const int eighths : { 1, 2, 4 }) {
        // libjpeg rounds reduced sides up.
        const qint64 width = (qint64(stored.width()) * eighths + 7) / 8;
        const qint64 height = (qint64(stored.height()) * eighths + 7) / 8;
        if (width >= 2 * qint64(wanted.width()) && height >= 2 * qint64(wanted.height()))
            return eighths;
    }
    return 8;
}

bool BatchImageReader::resamplesWhileDecoding(QSize upright, const std::optional<QSize>& wanted)
{
    return wanted && !wanted->isEmpty() && *wanted != upright && BatchPicture::fitsInMemory(*wanted);
}

std::optional<JpegDecoder::Header> BatchImageReader::directJpeg(const QString& path)
{
    if (!batchLooksLikeJpeg(path))
        return std::nullopt;
    std::optional<JpegDecoder::Header> header = JpegDecoder::readHeader(path);
    if (!header || !header->decodable)
        return std::nullopt;
    return header;
}

BatchPicture BatchImageReader::read(const QString& path, const std::function<std::optional<QSize>(QSize)>& sizeFor)
{
    if (const std::optional<JpegDecoder::Header> header = directJpeg(path)) {
        QList<JpegMetadataCopy::Segment> segments = JpegMetadataCopy::read(path);
        const ExifOrientation orientation = batchOrientation(PictureMetadata::fromJpegSegments(segments));
        // Sizes are the upright picture's; the reduction works on the stored grid.
        const bool swaps = OrientationTransform::swapsSides(orientation);
        const QSize upright = swaps ? header->size.transposed() : header->size;
        const std::optional<QSize> wanted = sizeFor(upright);
        const int eighths = wanted ? reductionFor(upright, *wanted) : 8;
        // Resized while decoded unless it keeps its size or would be too large (which resize refuses);
        // turned upright afterwards, on the smaller picture.
        std::optional<QSize> stored;
        if (resamplesWhileDecoding(upright, wanted))
            stored = swaps ? wanted->transposed() : *wanted;
        QImage pixels;
        try {
            pixels = batchDecodeJpeg(path, eighths, stored);
        } catch (const BatchMemoryShort&) {
            throw;
        } catch (const JpegDecoder::EndedEarly&) {
            // The viewer shows the rows that arrived; written out they would pass for the whole picture.
            throw BatchFailure(
                LanguageKey::BatchPictureEndsEarly, "The file ends early: only part of its picture is there.");
        } catch (const std::bad_alloc&) {
            throw BatchFailure(LanguageKey::BatchNoMemoryToDecode, "There is not enough memory to decode the image.");
        } catch (const std::exception&) {
            // libjpeg-turbo is the imaging library's JPEG decoder too: what it cannot decode whole
            // (damaged or ending early, which the viewer does not show either) is no picture to write.
            // It also says so when its memory ran out.
            const QSize decoded(
                (qint64(header->size.width()) * eighths + 7) / 8, (qint64(header->size.height()) * eighths + 7) / 8);
            if (!stored && QImage(decoded, QImage::Format_RGB32).isNull())
                throw BatchFailure(
                    LanguageKey::BatchNoMemoryToDecode, "There is not enough memory to decode the image.");
            throw BatchFailure(LanguageKey::BatchNoImage, "The file is no image that can be decoded.");
        }
        if (pixels.isNull())
            throw BatchFailure(LanguageKey::BatchNoImage, "The file is no image that can be decoded.");
        pixels = OrientationTransform::apply(pixels, orientation);
        if (pixels.isNull())
            throw BatchFailure(
                LanguageKey::BatchNoMemoryToTurn, "There is not enough memory to turn the image upright.");
        return BatchPicture(std::move(pixels), std::move(segments), QStringLiteral(".jpg"));
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BatchFailure(LanguageKey::BatchOpenFailed, "The file cannot be opened.");
    if (file.size() > InputLimits::ImageFileMaxBytes)
        throw BatchFailure(LanguageKey::BatchFileTooLarge, "The file is too large.");
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        throw BatchFailure(LanguageKey::BatchEmptyFile, "The file is empty.");
    // The imaging library has no JPEG XL coder here: libjxl decodes it (upright, with its alpha).
    if (MagickFormats::isJxlSignature(data))
        return BatchPicture(batchPixels(JxlImageDecoder::decode(data)), PictureMetadata {}, QStringLiteral(".jxl"));
    // Every other file by the decoders the viewer shows it with.
    const QFileInfo info(path);
    if (GetImage::isBase64File(info))
        return BatchPicture(batchPixels(GetImage::GetBase64Image(info)), PictureMetadata {}, QString());
    QString format;
    try {
        format = ImageProbe::detectFormat(info, ImageTrust::Trusted);
    } catch (const std::exception&) {
        // No format of the viewer's: the imaging library may still know the file's extension.
    }
    if (MagickFormats::isSvg(format))
        return BatchPicture(batchDrawSvg(path, sizeFor), PictureMetadata {}, QString());
    if (MagickFormats::isCameraRaw(format))
        return BatchPicture(batchPixels(RawImageDecoder::decode(path)), PictureMetadata {}, QString());
    if (MagickFormats::isHeif(format))
        return batchHeif(data, format);
    ensureMagickInitialized();
    Magick::Image image;
    MagickTemporaryFolder::takeShortage();
    if (!MagickBlobReader::read(image, data, u'.' + info.suffix())) {
        if (MagickTemporaryFolder::takeShortage())
            throw std::runtime_error(MagickTemporaryFolder::shortageMessage().toStdString());
        // What the imaging library refuses (a side past its system policy's limit, say) the viewer
        // shows through Qt's readers.
        const bool qtReads
            = MagickFormats::isCommonRaster(format) || MagickFormats::isGif(format) || MagickFormats::isWebp(format);
        if (std::optional<BatchPicture> picture = qtReads ? batchReadWithQt(path, data, format) : std::nullopt)
            return std::move(*picture);
        if (JpegDecoder::endsEarly(path))
            throw BatchFailure(
                LanguageKey::BatchPictureEndsEarly, "The file ends early: only part of its picture is there.");
        throw BatchFailure(LanguageKey::BatchNoImage, "The file is no image that can be decoded.");
    }
    // The imaging library reads neither PNG's standard EXIF and XMP chunks nor WebP's EXIF chunk.
    // Nor does it make EXIF of a TIFF's tags.
    PictureMetadata metadata = PictureMetadata::fromMagick(image);
    const bool tiff = TiffPictureWriter::isTiffFormat(QString::fromStdString(image.magick()));
    if (image.magick() == "PNG")
        metadata.fillFrom(PngMetadata::read(data));
    else if (image.magick() == "WEBP")
        metadata.fillFrom(WebpMetadata::read(data));
    else if (tiff)
        metadata.takeTiffTags(data);
    MagickOrientation::autoOrient(image, batchOrientation(metadata));
    metadata.applyTo(image);
    BatchPicture picture(image);
    picture.setSourceFrames(batchFrameCount(path, image.magick()));
    if (tiff)
        picture.setSourceTiff(data);
    return picture;
}

} // namespace mervane::core
