/*
 * Builds what the editor knows of a file in one pass: snapshot, probed header, upright size with
 * its area limit, frame count and finally the decoded copy. The snapshot is taken before the
 * reads, so a change made during them counts as a change since loading. A step that fails throws,
 * so the caller gets a filled source or none.
 */
#include "core/Annotation/AnnotationSource.h"

#include "core/FileHandling/TiffManager.h"
#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/GifFrameCounter.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/OrientationTransform.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Imaging/WebpFrameCounter.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mervane::core {
namespace {

// Asks the counter that belongs to the format. Other formats, and files whose counter throws a
// std::exception, give 1, so a failed count does not stop the load.
int countFrames(const QString& path, const QString& format)
{
    try {
        if (format == u"GIF")
            return GifFrameCounter::inspect(path).FrameCount;
        if (format == u"WEBP")
            return WebpFrameCounter::frameCount(path);
        if (format == u"TIFF" || format == u"TIF" || format == u"TIFF64")
            return TiffManager::GetTiffPageCount(path);
    } catch (const std::exception&) {
        // The count only decides a warning; the file itself is read below.
    }
    return 1;
}

} // namespace

AnnotationSource AnnotationSource::load(const QString& path, QSize displayLimit, const QString& tooLargeText)
{
    const QFileInfo file(path);
    AnnotationSource source;
    source.Path = file.absoluteFilePath();
    source.Snapshot = FileSnapshot::TryCreate(source.Path);
    if (!source.Snapshot || !source.Snapshot->IsRegularFile)
        throw std::runtime_error("the file is missing or is not a regular file.");
    ImageProbe probe = ImageProbe::probeFile(file, ImageTrust::Trusted);
    QSize stored = probe.Size;
    const bool readByQt = MagickFormats::isCommonRaster(probe.Format) || MagickFormats::isGif(probe.Format)
        || MagickFormats::isWebp(probe.Format);
    if (stored.isEmpty() && readByQt) {
        // The formats Qt decodes leave their size to the decoder; their header holds it.
        const TiffErrorRouting::ForeignReaderScope foreignReader;
        QImageReader reader(source.Path, MagickFormats::qtFormatFor(probe.Format));
        // The format is already known from the probe, so the reader must not guess another one.
        // Turning is left to the swap of sides below, which expects the size as stored.
        reader.setAutoDetectImageFormat(false);
        reader.setAutoTransform(false);
        stored = reader.size();
    }
    // JPEG XL's header gives the size upright already (its decoder turns the pixels itself).
    const bool jxl = probe.Format == MagickFormats::Jxl;
    if (stored.isEmpty() && jxl)
        stored = JxlImageDecoder::probeSize(ImageFileBytes::readAll(source.Path, InputLimits::ImageFileMaxBytes));
    if (stored.isEmpty())
        throw std::runtime_error("the picture has no size.");
    // A stored 4000 x 3000 picture whose orientation swaps the sides becomes 3000 x 4000 here.
    // JPEG XL is left out because its size would otherwise be turned twice.
    const QSize upright = !jxl && OrientationTransform::swapsSides(probe.Orientation) ? stored.transposed() : stored;
    // The product is taken in 64 bits: 50000 x 50000 is 2.5 billion, more than a 32-bit int holds.
    // A picture of exactly MaxAreaPixels, such as 20000 x 10000, still passes.
    if (qint64(upright.width()) * upright.height() > MaxAreaPixels)
        throw std::runtime_error(tooLargeText.arg(upright.width()).arg(upright.height()).toStdString());
    source.UprightSize = upright;
    source.FrameCount = countFrames(source.Path, probe.Format);
    source.OverwriteKeepsPages = TiffPictureWriter::keepsOtherPages(source.Path, probe.Format);

    // The copy's height: the picture fitted inside the limit, never enlarged.
    double scale = 1.0;
    // For a 4000 x 3000 picture and a 1600 x 900 limit the factors are 1.0, 0.4 and 0.3; the
    // smallest wins and the height becomes 900. A limit with a side of zero or less leaves the
    // scale at 1.0.
    if (displayLimit.width() > 0 && displayLimit.height() > 0)
        scale = std::min(
            { 1.0, double(displayLimit.width()) / upright.width(), double(displayLimit.height()) / upright.height() });
    // A very flat picture can round to height 0: 10000 x 2 in a limit 1000 wide gives 0.2. The
    // lower bound asks for one row instead.
    const auto height = std::uint32_t(std::max(1.0, std::round(upright.height() * scale)));
    QImage copy = GetThumbnails::CreateThumb(probe, file, height, ImageTrust::Trusted);
    if (copy.isNull())
        throw std::runtime_error("the picture cannot be decoded.");
    source.DisplayCopy = std::move(copy);
    return source;
}

} // namespace mervane::core
