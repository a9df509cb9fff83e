// The pages of the TIFF file being browsed and the page shown.
//
// Made from a path, it counts the pages (no pixel is decoded) and decodes a page when it is asked
// for, so a file of any number of pages takes the memory of one. Made from pages that
// TiffManager::LoadTiffPages read at once, it holds them all.
#pragma once

#include <QImage>
#include <QString>

#include <Magick++.h>

#include <cstdint>
#include <vector>

namespace mervane::core {

class TiffNavigationInfo
{
public:
    // Takes the pages (at least one) read by TiffManager::LoadTiffPages.
    explicit TiffNavigationInfo(std::vector<Magick::Image> pages);
    // Browses the file's pages one at a time. Throws std::runtime_error when the pages cannot be
    // counted (TiffManager::GetTiffPageCount).
    explicit TiffNavigationInfo(const QString& path);
    ~TiffNavigationInfo();
    TiffNavigationInfo(const TiffNavigationInfo&) = delete;
    TiffNavigationInfo& operator=(const TiffNavigationInfo&) = delete;

    // Releases the pages; later calls do nothing. PageCount keeps its value.
    void Dispose();
    bool isDisposed() const { return m_disposed; }

    // The page at index (0 to PageCount - 1) as a picture, upright, 8 bits per channel at 96 DPI:
    // converted from Pages, or decoded from the file now (the last page decoded is kept, so asking
    // again for the page shown costs nothing). Throws std::runtime_error for an index outside the
    // pages, a page that cannot be decoded, or after Dispose.
    QImage Page(std::int32_t index);

    // Every page, when they were loaded at once; empty when the pages are read from Path.
    std::vector<Magick::Image> Pages;
    // The file whose pages are read one at a time; empty when Pages holds them.
    QString Path;
    std::int32_t PageCount = 0;
    // Zero-based index of the page shown, 0 to PageCount - 1.
    std::int32_t CurrentPage = 0;

private:
    bool m_disposed = false;
    std::int32_t m_decodedIndex = -1;
    QImage m_decodedPage;
};

} // namespace mervane::core
