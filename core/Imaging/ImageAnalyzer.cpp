#include "core/Imaging/ImageAnalyzer.h"

#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <Magick++.h>

#include <stdexcept>
#include <string>
#include <vector>

Q_LOGGING_CATEGORY(lcAnalyzer, "mervane.analyze", QtWarningMsg)

namespace mervane::core {

namespace {

// The file's name for ImageMagick with the coder named in front ("GIF:/path"), so that the
// library never picks a coder of its own. The coder is the one the file's content shows (its
// extension only when the content shows none); files that ImageMagick must not read (scripts,
// vector languages, formats with readers of their own) are refused.
std::string magickPath(const QString& path)
{
    const QFileInfo file(path);
    const QString format = ImageProbe::detectFormat(file, ImageTrust::Trusted);
    if (format == MagickFormats::Jxl || MagickFormats::isSvg(format) || MagickFormats::isCameraRaw(format))
        throw std::runtime_error("The image format is not read by ImageMagick: " + format.toStdString());
    MagickSafety::requireReadable(format, ImageTrust::Trusted);
    return format.toStdString() + ':' + QFile::encodeName(file.absoluteFilePath()).toStdString();
}

} // namespace

int ImageAnalyzer::GetImageFrames(const QString& path)
{
    if (path.isEmpty())
        return 0;
    try {
        ensureMagickInitialized();
        Magick::ReadOptions options;
        options.quiet(true);
        // Ping: every frame's header and attributes, no pixels.
        options.imageInfo()->ping = MagickCore::MagickTrue;
        std::vector<Magick::Image> frames;
        Magick::readImages(&frames, magickPath(path), options);
        return static_cast<int>(frames.size());
    } catch (const std::exception& error) {
        qCDebug(lcAnalyzer) << "frame count failed for" << path << error.what();
        return 0;
    }
}

quint32 ImageAnalyzer::GetCompressionQuality(const QString& path)
{
    if (path.isEmpty())
        throw std::invalid_argument("empty image path");
    ensureMagickInitialized();
    Magick::Image image;
    image.quiet(true);
    image.ping(magickPath(path));
    return static_cast<quint32>(image.quality());
}

} // namespace mervane::core
