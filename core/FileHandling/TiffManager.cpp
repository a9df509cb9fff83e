#include "core/FileHandling/TiffManager.h"

#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/Imaging/MagickSetup.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <list>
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

std::int32_t countDirectories(const QString& path)
{
    std::string error;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, collectError, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
    TIFF* tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        throw std::runtime_error(error.empty() ? "cannot open TIFF file " + path.toStdString() : error);
    const tdir_t count = TIFFNumberOfDirectories(tiff);
    TIFFClose(tiff);
    if (count == 0)
        throw std::runtime_error(error.empty() ? "TIFF file without pages: " + path.toStdString() : error);
    return std::int32_t(count);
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
    ensureMagickInitialized();
    std::list<Magick::Image> pages;
    Magick::ReadOptions options;
    options.quiet(true);
    // Naming the format keeps ImageMagick from choosing a coder by the content.
    Magick::readImages(&pages, "TIFF:" + std::string(QFile::encodeName(path).constData()), options);
    std::vector<Magick::Image> result;
    result.reserve(pages.size());
    for (Magick::Image& page : pages) {
        page.quality(100);
        result.push_back(std::move(page));
    }
    return result;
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
