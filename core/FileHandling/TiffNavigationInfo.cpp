/*
 * Serves the pages of a TIFF from images held in memory or by decoding them from the file on
 * request; Page chooses by whether Path is set. Both routes end in a cache of one picture, which
 * Dispose empties together with the held images.
 */
#include "core/FileHandling/TiffNavigationInfo.h"

#include "core/FileHandling/TiffManager.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickOrientation.h"

#include <stdexcept>
#include <string>

namespace mervane::core {

TiffNavigationInfo::TiffNavigationInfo(std::vector<Magick::Image> pages)
    : Pages(std::move(pages))
    , PageCount(std::int32_t(Pages.size()))
{ }

TiffNavigationInfo::TiffNavigationInfo(const QString& path)
    : Path(path)
    , PageCount(TiffManager::GetTiffPageCount(path))
{ }

TiffNavigationInfo::~TiffNavigationInfo()
{
    Dispose();
}

void TiffNavigationInfo::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Swapping with an empty vector frees the storage, not only the images.
    std::vector<Magick::Image>().swap(Pages);
    m_decodedPage = QImage();
    m_decodedIndex = -1;
}

QImage TiffNavigationInfo::Page(std::int32_t index)
{
    if (m_disposed)
        throw std::runtime_error("The TIFF pages are released.");
    if (index < 0 || index >= PageCount)
        throw std::runtime_error("The TIFF file has no page " + std::to_string(index) + ".");
    if (index == m_decodedIndex)
        return m_decodedPage;
    if (!Path.isEmpty()) {
        m_decodedPage = TiffManager::LoadTiffPage(Path, index);
    } else {
        // Turned as a copy, so the image in Pages keeps its own orientation and a later call
        // starts from the same state.
        Magick::Image page = Pages.at(std::size_t(index));
        MagickOrientation::autoOrient(page);
        m_decodedPage = MagickImageConverter::toDisplayImage(page);
    }
    // Set only once decoding has succeeded: when a load throws, the old index and the old picture
    // still belong together.
    m_decodedIndex = index;
    return m_decodedPage;
}

} // namespace mervane::core
