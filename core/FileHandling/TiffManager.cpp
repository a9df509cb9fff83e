#include "core/FileHandling/TiffManager.h"

#include "core/Exif/ExifOrientationHelper.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/OrientationTransform.h"
#include "core/Infrastructure/InputLimits.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace mervane::core {

namespace {

bool isTiffExtension(QStringView extension)
{
    return extension.compare(QLatin1String(".tif"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String(".tiff"), Qt::CaseInsensitive) == 0;
}

struct CachedCount
{
    qint64 size = -1;
    qint64 modified = 0;
    std::int32_t pages = 0;
};

// Page counts of the files seen lately; bounded so a long session does not grow it without end.
class PageCountCache
{
public:
    bool find(const QString& path, qint64 size, qint64 modified, std::int32_t& pages)
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_counts.constFind(path);
        if (it == m_counts.cend() || it->size != size || it->modified != modified)
            return false;
        pages = it->pages;
        return true;
    }

    void store(const QString& path, qint64 size, qint64 modified, std::int32_t pages)
    {
        const std::lock_guard lock(m_mutex);
        if (m_counts.size() >= maxEntries)
            m_counts.clear();
        m_counts.insert(path, CachedCount { size, modified, pages });
    }

private:
    static constexpr qsizetype maxEntries = 512;
    std::mutex m_mutex;
    QHash<QString, CachedCount> m_counts;
};

PageCountCache& pageCountCache()
{
    static PageCountCache cache;
    return cache;
}

// Keeps the first libtiff error of one open file; warnings are dropped.
int collectError(TIFF*, void* userData, const char* module, const char* format, va_list arguments)
{
    auto* message = static_cast<std::string*>(userData);
    if (message->empty()) {
        char buffer[512];
        std::vsnprintf(buffer, sizeof buffer, format, arguments);
        *message = std::string(module ? module : "TIFF") + ": " + buffer;
    }
    return 1;
}

int ignoreWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TiffCloser
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// Opens the file with libtiff, which reads the name as it is; error carries libtiff's first error.
TiffPtr openTiff(const QString& path, std::string& error)
{
    // A FIFO would block the open, a device would be read without end.
    ImageFileBytes::requireRegularFile(path);
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, collectError, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
    TiffPtr tiff(TIFFOpenExt(QFile::encodeName(path).constData(), "r", options));
    TIFFOpenOptionsFree(options);
    if (!tiff)
        throw std::runtime_error(error.empty() ? "cannot open TIFF file " + path.toStdString() : error);
    return tiff;
}

std::int32_t countDirectories(const QString& path)
{
    std::string error;
    const TiffPtr tiff = openTiff(path, error);
    const tdir_t count = TIFFNumberOfDirectories(tiff.get());
    if (count == 0)
        throw std::runtime_error(error.empty() ? "TIFF file without pages: " + path.toStdString() : error);
    return std::int32_t(count);
}

// The pixels of every page together, read from the directories (no pixel data is read).
qint64 totalPageArea(const QString& path)
{
    std::string error;
    const TiffPtr tiff = openTiff(path, error);
    qint64 area = 0;
    do {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
        area += qint64(width) * height;
    } while (TIFFReadDirectory(tiff.get()) == 1);
    return area;
}

} // namespace

bool TiffManager::IsTiff(QStringView path)
{
    return path.endsWith(QLatin1String(".tif"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".tiff"), Qt::CaseInsensitive);
}

bool TiffManager::IsTiff(const QFileInfo& file)
{
    return isTiffExtension(SupportedFiles::extensionOf(file.fileName()));
}

std::vector<Magick::Image> TiffManager::LoadTiffPages(const QString& path)
{
    // Bounded before ImageMagick decodes anything: the count and the page sizes come from the
    // directories alone.
    const std::int32_t pages = GetTiffPageCount(path);
    if (pages > InputLimits::TiffMaxPagesLoadedAtOnce)
        throw std::runtime_error("The TIFF file has too many pages to load at once: " + std::to_string(pages));
    if (totalPageArea(path) > InputLimits::ImageMaxAreaPixels)
        throw std::runtime_error("The pages of the TIFF file are too large to load at once.");
    // The bytes, never the path: ImageMagick would read "scan.tif[0]" as the first page of scan.tif.
    std::vector<Magick::Image> result
        = MagickPerformanceReader::readFrames(QFileInfo(path), QStringLiteral("TIFF"), ImageTrust::Trusted, false);
    for (Magick::Image& page : result)
        page.quality(100);
    return result;
}

QImage TiffManager::LoadTiffPage(const QString& path, std::int32_t index)
{
    // libtiff itself: it seeks to the page through the directory chain, where a general reader
    // counts every page again for each one it reads.
    std::string error;
    const TiffPtr tiff = openTiff(path, error);
    if (index < 0 || !TIFFSetDirectory(tiff.get(), tdir_t(index)))
        throw std::runtime_error("The TIFF file has no page " + std::to_string(index) + ".");
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    if (width == 0 || height == 0 || width > 65535 || height > 65535
        || qint64(width) * height * 4 > InputLimits::ImageMaxDecodedBytes)
        throw std::runtime_error("The TIFF page is too large to decode.");
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff.get(), message))
        throw std::runtime_error(std::string("The TIFF page cannot be decoded: ") + message);
    QImage page(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
    if (page.isNull())
        throw std::runtime_error("The bitmap cannot be allocated.");
    // Rows as stored (the page's own orientation asked for), then turned by that orientation.
    if (!TIFFReadRGBAImageOriented(
            tiff.get(), width, height, reinterpret_cast<std::uint32_t*>(page.bits()), orientation, 0))
        throw std::runtime_error(error.empty() ? "The TIFF page cannot be decoded." : error);
    page = OrientationTransform::apply(page, ExifOrientationHelper::fromTagValue(orientation));
    // Shown in the colours the page's profile gives them.
    std::uint32_t profileBytes = 0;
    void* profile = nullptr;
    if (TIFFGetField(tiff.get(), TIFFTAG_ICCPROFILE, &profileBytes, &profile) && profile != nullptr)
        DisplayColours::toSrgb(page, QByteArray(static_cast<const char*>(profile), qsizetype(profileBytes)));
    MagickImageConverter::setStandardResolution(page);
    return page;
}

std::int32_t TiffManager::GetTiffPageCount(const QString& path)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    const qint64 size = info.size();
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    std::int32_t pages = 0;
    if (info.exists() && pageCountCache().find(key, size, modified, pages))
        return pages;
    pages = countDirectories(path);
    pageCountCache().store(key, size, modified, pages);
    qCDebug(lcFiles) << "TIFF" << path << "has" << pages << "pages";
    return pages;
}

} // namespace mervane::core
