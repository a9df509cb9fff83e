#include "core/Imaging/ImageAnalyzer.h"

#include "core/Imaging/GifFrameCounter.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSetup.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <Magick++.h>

#include <stdexcept>
#include <vector>

Q_LOGGING_CATEGORY(lcAnalyzer, "mervane.analyze", QtWarningMsg)

namespace mervane::core {

namespace {

// The coder for the file: the one its content shows (its extension only when the content shows
// none). Files that ImageMagick must not read (scripts, vector languages, formats with readers of
// their own) are refused.
QString magickFormat(const QFileInfo& file)
{
    const QString format = ImageProbe::detectFormat(file, ImageTrust::Trusted);
    if (format == MagickFormats::Jxl || MagickFormats::isSvg(format) || MagickFormats::isCameraRaw(format))
        throw std::runtime_error("The image format is not read by ImageMagick: " + format.toStdString());
    return format;
}

} // namespace

int ImageAnalyzer::GetImageFrames(const QString& path)
{
    if (path.isEmpty())
        return 0;
    try {
        const QFileInfo file(path);
        const QString format = magickFormat(file);
        // GIF frames are counted by the program's own block walk.
        if (MagickFormats::isGif(format))
            return GifFrameCounter::inspect(path).FrameCount;
        // Ping: every frame's header and attributes, no pixels.
        return static_cast<int>(MagickPerformanceReader::readFrames(file, format, ImageTrust::Trusted, true).size());
    } catch (const std::exception& error) {
        qCDebug(lcAnalyzer) << "frame count failed for" << path << error.what();
        return 0;
    }
}

quint32 ImageAnalyzer::GetCompressionQuality(const QString& path)
{
    if (path.isEmpty())
        throw std::invalid_argument("empty image path");
    const QFileInfo file(path);
    ensureMagickInitialized();
    Magick::Image image;
    image.quiet(true);
    MagickPerformanceReader::pingFile(file, image, magickFormat(file), ImageTrust::Trusted);
    return static_cast<quint32>(image.quality());
}

} // namespace mervane::core
