#include "core/FileHandling/TiffNavigationInfo.h"

namespace mervane::core {

TiffNavigationInfo::TiffNavigationInfo(std::vector<Magick::Image> pages)
    : Pages(std::move(pages))
    , PageCount(std::int32_t(Pages.size()))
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
}

} // namespace mervane::core
