/*
 * Reads a picture in two steps: probe() finds its format and upright size, and decodeUpright()
 * later uses that stored result to produce 32-bit pixels. Both choose a route by the probed format
 * name, but not the same routes: JPEG and SVG have their own decoders, while the rest go through
 * GetImageModel. The file is opened again for decoding, so it has to stay in place between the
 * steps. Exceptions derived from std::exception leave either step as ImageStitchError.
 */
#include "core/ImageEditing/StitchSource.h"

#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/OrientationTransform.h"
#include "core/Imaging/RawImageDecoder.h"
#include "core/Imaging/SvgDocumentScan.h"
#include "core/Imaging/SvgLoader.h"
#include "core/Imaging/SvgRenderer.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Infrastructure/InputLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <optional>

namespace mervane::core {

namespace {

bool isJpeg(const QString& format)
{
    return MagickFormats::qtFormatFor(format) == "jpeg";
}

bool readByQt(const QString& format)
{
    return MagickFormats::isCommonRaster(format) || MagickFormats::isGif(format) || MagickFormats::isWebp(format);
}

// The stored size from the header, for the formats Qt reads.
std::optional<QSize> qtStoredSize(const QString& path, const QString& format)
{
    QFile file(path);
    ImageFileBytes::openForReading(file);
    // Declared before the reader and so destroyed after it, which keeps the scope active for all
    // of the reader's work.
    const TiffErrorRouting::ForeignReaderScope foreignReader;
    QImageReader reader(&file, MagickFormats::qtFormatFor(format));
    // The format was settled by the probe, so Qt tries only the named handler instead of guessing
    // again from the content.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // QImageReader gives an invalid size when it cannot tell one; isEmpty() covers that as well as
    // a zero side.
    return size.isEmpty() ? std::nullopt : std::optional<QSize>(size);
}

QSize svgSize(const QString& path)
{
    const SvgLoader::LoadedSvg loaded = SvgLoader::LoadSvgFile(path);
    if (loaded.Scan.outcome != SvgDocumentScan::Outcome::WellFormed)
        throw std::runtime_error("The SVG document is not well-formed.");
    const std::optional<QSize> size = SvgDocumentScan::intrinsicSize(loaded.Text);
    // Either side above MaxSide fails here, during the probe, so decodeUpright() is never handed
    // such a size to render.
    if (!size || size->width() > SvgRenderer::MaxSide || size->height() > SvgRenderer::MaxSide)
        throw std::runtime_error("The SVG document has no size to draw it at.");
    return *size;
}

QImage svgPicture(const QString& path, QSize size)
{
    SvgRenderer::requireModule();
    const SvgLoader::LoadedSvg loaded = SvgLoader::LoadSvgFile(path);
    if (loaded.Scan.outcome != SvgDocumentScan::Outcome::WellFormed)
        throw std::runtime_error("The SVG document is not well-formed.");
    return SvgRenderer::render(loaded.Text.toUtf8(), size);
}

// 32 bits per pixel, as the joined picture is made of.
QImage toThirtyTwoBits(QImage image)
{
    // The service copies RGB32 rows as four bytes per pixel and paints the two ARGB forms, so
    // these three pass through unconverted. Anything else is converted by whether it has alpha: an
    // opaque RGB888 picture becomes RGB32 and gets the plain row copy.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
}

} // namespace

QString StitchSource::unreadableMessage(const QString& path, const QString& reason)
{
    QString message = QStringLiteral("The image \"%1\" cannot be read.").arg(QFileInfo(path).fileName());
    if (!reason.isEmpty())
        message += u' ' + reason;
    return message;
}

StitchSource StitchSource::probe(const QString& path)
{
    StitchSource source;
    source.m_path = path;
    try {
        ImageFileBytes::requireRegularFile(path);
        source.m_probe = ImageProbe::probeFile(QFileInfo(path), ImageTrust::Trusted);
        const QString& format = source.m_probe.Format;
        std::optional<QSize> stored;
        bool upright = false; // whether the size below is the upright one already
        if (isJpeg(format)) {
            if (const auto header = JpegDecoder::readHeader(path))
                stored = header->size;
        } else if (readByQt(format)) {
            stored = qtStoredSize(path, format);
        } else if (MagickFormats::isCameraRaw(format)) {
            stored = RawImageDecoder::probeSize(path);
            upright = true;
        } else if (format == MagickFormats::Jxl) {
            stored = JxlImageDecoder::probeSize(ImageFileBytes::readAll(path, InputLimits::ImageFileMaxBytes));
            upright = true;
        } else if (MagickFormats::isSvg(format)) {
            stored = svgSize(path);
            upright = true;
        } else if (!source.m_probe.Size.isEmpty()) {
            stored = source.m_probe.Size;
        }
        // Every branch that found no size ends here, including a JPEG without a readable header
        // and a format that matched no branch and had no probed size.
        if (!stored || stored->isEmpty())
            throw std::runtime_error("Its header is damaged or its format is not known.");
        // A stored 4000×3000 picture whose orientation swaps sides is reported as 3000×4000. Sizes
        // marked upright skip this, since swapping them again would reserve the wrong place in the
        // joined picture.
        const bool swaps = !upright && OrientationTransform::swapsSides(source.m_probe.Orientation);
        source.m_uprightSize = swaps ? stored->transposed() : *stored;
    } catch (const ImageStitchError&) {
        // ImageStitchError is itself a std::exception, so without this earlier handler its message
        // would be wrapped in a second "cannot be read" sentence.
        throw;
    } catch (const std::exception& error) {
        throw ImageStitchError(unreadableMessage(path, QString::fromUtf8(error.what())).toStdString());
    }
    return source;
}

QImage StitchSource::decodeUpright() const
{
    QImage picture;
    try {
        const QString& format = m_probe.Format;
        if (isJpeg(format)) {
            // libjpeg-turbo straight into 32-bit pixels; CMYK files go the imaging library's way.
            picture = JpegDecoder::decode(m_path);
            // A null result is no failure yet: the picture stays null and the general route below
            // gets its turn.
            if (!picture.isNull())
                picture = OrientationTransform::apply(picture, m_probe.Orientation);
        }
        if (picture.isNull() && MagickFormats::isSvg(format)) {
            // Drawn at the size found by the probe, so the pixels match the size that was checked
            // against the output limits.
            picture = svgPicture(m_path, m_uprightSize);
        } else if (picture.isNull()) {
            // Reached by a JPEG that its own decoder returned as null, and by every other format
            // except SVG.
            const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(m_path), m_probe.Magick);
            if (model)
                picture = model->Image;
        }
    } catch (const std::exception& error) {
        throw ImageStitchError(unreadableMessage(m_path, QString::fromUtf8(error.what())).toStdString());
    }
    if (picture.isNull())
        throw ImageStitchError(unreadableMessage(m_path).toStdString());
    picture = toThirtyTwoBits(std::move(picture));
    // A picture that was valid before the conversion and null after it means the new pixel buffer
    // could not be allocated, hence the separate reason.
    if (picture.isNull())
        throw ImageStitchError(unreadableMessage(m_path, QStringLiteral("There is not enough memory.")).toStdString());
    return picture;
}

} // namespace mervane::core
