// The pages of the TIFF file being browsed and the page shown.
#pragma once

#include <Magick++.h>

#include <cstdint>
#include <vector>

namespace mervane::core {

class TiffNavigationInfo
{
public:
    // Takes the pages (at least one) read by TiffManager::LoadTiffPages.
    explicit TiffNavigationInfo(std::vector<Magick::Image> pages);
    ~TiffNavigationInfo();
    TiffNavigationInfo(const TiffNavigationInfo&) = delete;
    TiffNavigationInfo& operator=(const TiffNavigationInfo&) = delete;

    // Releases the pages; later calls do nothing. PageCount keeps its value.
    void Dispose();
    bool isDisposed() const { return m_disposed; }

    std::vector<Magick::Image> Pages;
    std::int32_t PageCount = 0;
    // Zero-based index of the page shown, 0 to PageCount - 1.
    std::int32_t CurrentPage = 0;

private:
    bool m_disposed = false;
};

} // namespace mervane::core
