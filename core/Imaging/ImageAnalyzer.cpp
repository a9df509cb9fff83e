#include "core/Imaging/ImageAnalyzer.h"

#include "core/Imaging/MagickSetup.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <Magick++.h>

#include <stdexcept>
#include <string>
#include <vector>

Q_LOGGING_CATEGORY(lcAnalyzer, "mervane.analyze", QtWarningMsg)

namespace mervane::core {

namespace {

// ImageMagick reads "format:" prefixes, "@list" files and relative names specially; an absolute
// path starting with "/" is taken as a plain file name.
std::string magickPath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath().toStdString();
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
