// TIFF files for the tests of the saves that write TIFF: a picture stored sideways with the tags a
// scanner or an editor writes, and the layout of each page of a written file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <exiv2/exiv2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mervane::test {

class TiffFixtures
{
public:
    // The marked picture (ImageFixtures::markedImage) is stored this size, with orientation 6.
    static constexpr int StoredWidth = 80;
    static constexpr int StoredHeight = 40;
    static constexpr const char* Artist = "Ada Lovelace";
    static constexpr const char* Copyright = "(c) the artist";
    static constexpr const char* DateTime = "2021:06:07 08:09:10";

    // The marked picture stored sideways, RGB with the compression (a libtiff code) and the bits a
    // sample asked for, with an artist, a copyright, a date, the sRGB profile and XMP, and EXIF
    // (DateTimeOriginal, the pixel dimensions) and IPTC (a caption) added by Exiv2. With more pages:
    // a reduced-size copy of the first page, then a yellow 30 × 20 page (Deflate) and a magenta
    // 16 × 24 one (LZW, 16 bits). `mode`: libtiff's ("w" in the machine's byte order, "wb" big-endian).
    static QString sidewaysTiff(
        const QString& path, quint16 compression, int bits, bool morePages = false, const char* mode = "w");

    // A plain RGB TIFF of one page with an artist, in strips of two rows: `mode` is libtiff's ("w",
    // "wb", "w8" for BigTIFF), `sample` gives each sample (x counts samples along the row). False
    // when libtiff cannot write it.
    static bool plainTiff(const QString& path, const char* mode, QSize size, int bits, quint16 compression,
        const std::function<std::uint16_t(int x, int y)>& sample);

    // The pages a scanner or a camera writes, each with an artist, a description and the software
    // that made it: 8-bit grey (LZW), bilevel (group 4 fax, white is zero), a 16-colour palette
    // (LZW), JPEG-compressed RGB (photometric RGB, not YCbCr) and 16-bit RGB (LZW) of samples that
    // are no widened 8-bit ones. Upright; `size` pixels.
    enum class Kind { GreyLzw, BilevelG4, Palette, JpegRgb, Rgb16 };
    static constexpr const char* Description = "Page 3 of the parish register";
    static constexpr const char* Software = "ScanSoft 2.1";
    static QString kindTiff(const QString& path, Kind kind, QSize size = QSize(96, 64));
    static const char* nameOf(Kind kind);
    // The sample of channel `c` at (x, y) of a kind's page: grey, bilevel (1 black) and the palette
    // index have one channel.
    static std::uint16_t kindSample(Kind kind, int x, int y, int c);

    // How a file's first page stores its pixels, and its samples as stored (rows packed as libtiff
    // reads them).
    struct PageKind
    {
        std::uint16_t photometric = 0;
        std::uint16_t bits = 0;
        std::uint16_t samples = 0;
        std::uint16_t compression = 0;
        bool operator==(const PageKind&) const = default;
    };
    static PageKind kindOf(const QString& path);
    static std::vector<QByteArray> rowsOf(const QString& path);
    // The first page decoded by libtiff as 8-bit RGBA, upright.
    static QImage decoded(const QString& path);

    // Expects in a file written from sidewaysTiff what it held beside its pixels: its tags, its EXIF
    // directory with the pixel size `written`, IPTC, XMP and the colour profile, and orientation 1.
    static void expectTheSidewaysTiffsMetadata(const QString& path, QSize written);

    struct PageLayout
    {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint16_t bits = 0;
        std::uint16_t compression = 0;
        std::uint16_t orientation = 1;
        QByteArray firstStrip; // as stored, compressed

        bool operator==(const PageLayout&) const = default;
    };
    static std::vector<PageLayout> pagesOf(const QString& path);

    // The text of an EXIF value; empty when the file has none.
    static std::string exifText(const Exiv2::ExifData& exif, const char* key);
};

} // namespace mervane::test
