// Recognises TIFF files, counts their pages and reads them: one page at a time as they are shown,
// or (bounded) every page at once.
#pragma once

#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringView>

#include <Magick++.h>

#include <cstdint>
#include <vector>

namespace mervane::core {

class TiffManager
{
public:
    // True when the text ends with ".tif" or ".tiff" (ASCII letter case ignored); reads nothing.
    static bool IsTiff(QStringView path);
    // True when the file's extension is ".tif" or ".tiff" (ASCII letter case ignored).
    static bool IsTiff(const QFileInfo& file);

    // Every page of the file in file order, each set to quality 100 so that writing it again keeps
    // full quality. Throws (std::runtime_error, Magick::Exception) for an unreadable or missing
    // file, and for a file of more than TiffMaxPagesLoadedAtOnce pages or of pages larger than
    // ImageMaxAreaPixels together: such a file is browsed a page at a time (LoadTiffPage).
    static std::vector<Magick::Image> LoadTiffPages(const QString& path);

    // One page (zero-based), decoded now for display (in sRGB by the page's colour profile), turned
    // by its own orientation, 8 bits per channel at 96 DPI. Throws std::runtime_error for an unreadable file, a missing
    // page or a page beyond the decoded-pixel limit.
    static QImage LoadTiffPage(const QString& path, std::int32_t index);

    // The number of pages, read from the file's directory chain without decoding pixels and
    // remembered per file (path, size, modification time), so a title update reads nothing again.
    // Throws std::runtime_error for an unreadable or missing file.
    static std::int32_t GetTiffPageCount(const QString& path);
};

} // namespace mervane::core
