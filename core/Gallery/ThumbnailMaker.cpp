#include "core/Gallery/ThumbnailMaker.h"

#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/SvgLoader.h"
#include "core/Imaging/SvgRenderer.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <cmath>
#include <exception>

namespace mervane::core {

namespace {

Q_LOGGING_CATEGORY(lcGalleryThumb, "mervane.gallery.thumb", QtWarningMsg)

// Longer sides than this are not worth drawing for a tile.
constexpr int kMaxThumbnailSide = 4096;

} // namespace

bool ThumbnailMaker::isSvgName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("svgz"), Qt::CaseInsensitive) == 0;
}

QImage ThumbnailMaker::svgThumbnail(const QString& path, std::uint32_t height)
{
    if (height == 0)
        return {};
    try {
        const QByteArray document = SvgLoader::LoadSvgFile(path).Text.toUtf8();
        bool ok = false;
        const QSize natural = SvgRenderer::intrinsicSize(document, &ok);
        if (!ok || natural.isEmpty())
            return {};
        const int side = static_cast<int>(std::min<std::uint32_t>(height, kMaxThumbnailSide));
        const double width = std::ceil(double(natural.width()) * side / natural.height());
        if (!(width >= 1) || width > kMaxThumbnailSide)
            return {};
        return SvgRenderer::render(document, QSize(static_cast<int>(width), side));
    } catch (const std::exception& error) {
        qCDebug(lcGalleryThumb) << "no SVG thumbnail for" << path << error.what();
    }
    return {};
}

ThumbnailResult ThumbnailMaker::Make(const QString& path, std::uint32_t height, std::stop_token stop)
{
    ThumbnailResult result;
    result.Path = path;
    result.Height = height;
    // Taken first: a write while the picture is made shows as a file that no longer matches.
    result.Read = FileSnapshot::TryCreate(path);
    const QFileInfo file(path);
    if (file.exists()) {
        result.Size = file.size();
        result.LastWrite = file.lastModified().toUTC();
    }
    if (stop.stop_requested() || !file.isFile() || result.Size == 0)
        return result;
    try {
        result.Image = isSvgName(path) ? svgThumbnail(path, height) : GetThumbnails::getThumb(file, height);
    } catch (...) {
        // getThumb never throws; an SVG failure leaves the tile without a picture.
        result.Image = QImage();
    }
    // A picture goes to the screen as it is: palette and grey pictures are turned into the formats a
    // texture takes (some drivers draw others black), on the worker rather than the GUI thread.
    if (!result.Image.isNull())
        result.Image = result.Image.convertToFormat(
            result.Image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return result;
}

} // namespace mervane::core
