/*
 * Builds small TIFF files with libtiff for tests and reads finished files back as page layouts,
 * stored rows, decoded pixels or checked metadata. Each writer sets a page's tags first and then
 * sends its rows from top to bottom; closing the handle finishes the file. The sideways fixture
 * goes through two libraries: libtiff writes and closes it, then Exiv2 reopens it to add EXIF and
 * IPTC. The sample generator is separate from the writer that uses it, so expected values can be
 * computed without reading a file. The readers open the file anew each time, and those built on
 * libtiff return an empty or default result when it cannot be opened.
 */
#include "tests/core/Saving/TiffFixtures.h"

#include "core/Imaging/TiffErrorRouting.h"
#include "tests/core/Imaging/ImageFixtures.h"

#include <QColorSpace>
#include <QFile>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <functional>
#include <memory>

namespace mervane::test {
namespace tifffixtures {

// The dc:format property is what expectTheSidewaysTiffsMetadata looks for in a saved file's
// packet, so the two must change together.
const QByteArray Xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                       "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:format=\"image/tiff\"/></rdf:RDF></x:xmpmeta>";

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

// The handle is null when libtiff cannot open the file, and the deleter then does not run. On a
// written file TIFFClose also flushes pending data, so the file is complete only once the handle
// is gone.
Tiff openTiff(const QString& path, const char* mode)
{
    return Tiff(TIFFOpen(QFile::encodeName(path).constData(), mode), &TIFFClose);
}

// One page of a picture, RGB, with the compression and bits asked for; `moreTags` sets further
// tags before the pixels are written.
void writePage(TIFF* tiff, const QImage& picture, quint16 compression, int bits, int orientation,
    const std::function<void()>& moreTags = {})
{
    // TIFFSetField is variadic and does not convert its arguments, so each value is cast to the
    // width libtiff reads for that tag. The layout tags must all be set before the first scanline,
    // which fixes them.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(picture.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(picture.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(bits));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(3));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    // The predictor tag belongs to the LZW and Deflate codecs, so libtiff accepts it only after
    // the compression has been chosen.
    if (compression != COMPRESSION_NONE)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, std::uint16_t(orientation));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, std::uint32_t(8));
    // An empty std::function tests false; calling one would throw.
    if (moreTags)
        moreTags();
    // Multiplying by 257 repeats the byte in both halves of the 16-bit sample: 0x80 becomes 0x8080
    // and 255 becomes 65535, so full intensity stays full.
    const int scale = bits == 16 ? 257 : 1;
    // Both rows are filled for each line and `bits` picks the one written. They are refilled every
    // time because libtiff may change the buffer it is given, for example when it swaps bytes for
    // the other byte order.
    std::vector<std::uint16_t> wide(std::size_t(picture.width()) * 3);
    std::vector<std::uint8_t> narrow(wide.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                const int value = c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p);
                wide[std::size_t(x) * 3 + c] = std::uint16_t(value * scale);
                narrow[std::size_t(x) * 3 + c] = std::uint8_t(value);
            }
        }
        TIFFWriteScanline(tiff, bits == 16 ? static_cast<void*>(wide.data()) : narrow.data(), std::uint32_t(y), 0);
    }
}

} // namespace tifffixtures

QString TiffFixtures::sidewaysTiff(const QString& path, quint16 compression, int bits, bool morePages, const char* mode)
{
    using namespace tifffixtures;
    {
        // Locals are destroyed in reverse order, so the TIFF is closed while this scope is still
        // active. The enclosing block ends both before Exiv2 opens the same path.
        const core::TiffErrorRouting::ForeignReaderScope quiet;
        const Tiff tiff = openTiff(path, mode);
        const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
        // Orientation 6 means that the stored rows run down the right side of the upright picture:
        // 80 × 40 stored is shown as 40 × 80.
        writePage(tiff.get(), ImageFixtures::markedImage(StoredWidth, StoredHeight), compression, bits, 6, [&] {
            TIFFSetField(tiff.get(), TIFFTAG_ARTIST, Artist);
            TIFFSetField(tiff.get(), TIFFTAG_COPYRIGHT, Copyright);
            TIFFSetField(tiff.get(), TIFFTAG_DATETIME, DateTime);
            // The profile and the XMP are passed as a 32-bit byte count followed by a pointer; an
            // uncast qsizetype would have the wrong width for the variadic call.
            TIFFSetField(tiff.get(), TIFFTAG_ICCPROFILE, std::uint32_t(icc.size()), icc.constData());
            TIFFSetField(tiff.get(), TIFFTAG_XMLPACKET, std::uint32_t(Xmp.size()), Xmp.constData());
        });
        // This ends the page and starts an empty directory. Tags set afterwards belong to the next
        // page, which inherits none, so writePage sets the whole layout again.
        TIFFWriteDirectory(tiff.get());
        if (morePages) {
            TIFFSetField(tiff.get(), TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
            // A quarter of the first page's width and height, with the same orientation, but
            // without the artist, date, profile or XMP.
            writePage(tiff.get(), ImageFixtures::markedImage(20, 10), COMPRESSION_NONE, 8, 6);
            TIFFWriteDirectory(tiff.get());
            TIFFSetField(tiff.get(), TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            writePage(tiff.get(), ImageFixtures::solidImage(30, 20, Qt::yellow), COMPRESSION_ADOBE_DEFLATE, 8, 1);
            TIFFWriteDirectory(tiff.get());
            TIFFSetField(tiff.get(), TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            writePage(tiff.get(), ImageFixtures::solidImage(16, 24, Qt::magenta), COMPRESSION_LZW, 16, 1);
            TIFFWriteDirectory(tiff.get());
        }
    }
    auto file = Exiv2::ImageFactory::open(path.toStdString());
    // Reading comes first because setExifData replaces the whole set: the copy below has to hold
    // the tags libtiff wrote, or they would be lost.
    file->readMetadata();
    Exiv2::ExifData exif = file->exifData();
    exif["Exif.Photo.DateTimeOriginal"] = DateTime;
    // These are the stored dimensions, 80 × 40, not the upright ones; a save that turns the pixels
    // has to change them.
    exif["Exif.Photo.PixelXDimension"] = std::uint32_t(StoredWidth);
    exif["Exif.Photo.PixelYDimension"] = std::uint32_t(StoredHeight);
    file->setExifData(exif);
    Exiv2::IptcData iptc;
    iptc["Iptc.Application2.Caption"] = "a caption";
    file->setIptcData(iptc);
    // Nothing set on the image object reaches the disk before this call.
    file->writeMetadata();
    return path;
}

bool TiffFixtures::plainTiff(const QString& path, const char* mode, QSize size, int bits, quint16 compression,
    const std::function<std::uint16_t(int x, int y)>& sample)
{
    const core::TiffErrorRouting::ForeignReaderScope quiet;
    const tifffixtures::Tiff tiff = tifffixtures::openTiff(path, mode);
    if (!tiff)
        return false;
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, std::uint32_t(size.width()));
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, std::uint32_t(size.height()));
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, std::uint16_t(bits));
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(3));
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, std::uint32_t(2));
    TIFFSetField(tiff.get(), TIFFTAG_ARTIST, Artist);
    // The callback's x runs over samples, not pixels: a width of 30 gives 0 to 89, and x = 4 is
    // the green of pixel 1.
    const int samples = size.width() * 3;
    std::vector<std::uint16_t> wide(static_cast<std::size_t>(samples));
    std::vector<std::uint8_t> narrow(wide.size());
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < samples; ++x) {
            wide[std::size_t(x)] = sample(x, y);
            // Keeps the low byte only, so 0x1234 would be written as 0x34; callers asking for 8
            // bits should return at most 255.
            narrow[std::size_t(x)] = std::uint8_t(wide[std::size_t(x)]);
        }
        if (TIFFWriteScanline(
                tiff.get(), bits == 16 ? static_cast<void*>(wide.data()) : narrow.data(), std::uint32_t(y), 0)
            < 0)
            return false;
    }
    // The page has no explicit TIFFWriteDirectory: TIFFClose writes its directory when the handle
    // goes out of scope.
    return true;
}

const char* TiffFixtures::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::GreyLzw:
        return "grey, LZW";
    case Kind::BilevelG4:
        return "bilevel, group 4";
    case Kind::Palette:
        return "palette of 16 colours";
    case Kind::JpegRgb:
        return "RGB, JPEG-compressed";
    case Kind::Rgb16:
        return "RGB, 16 bits";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new Kind is not handled.
    return "";
}

std::uint16_t TiffFixtures::kindSample(Kind kind, int x, int y, int c)
{
    switch (kind) {
    case Kind::GreyLzw:
        // The ramp wraps at 256: (95, 63) gives 285 + 315 = 600, stored as 88.
        return std::uint16_t((x * 3 + y * 5) & 0xFF);
    case Kind::BilevelG4:
        // Text-like strokes on white: a black bar every 8 rows and a black column every 12.
        return std::uint16_t(y % 8 < 2 || x % 12 == 5);
    case Kind::Palette:
        // Tiles of 12 × 8 pixels, each of one index from 0 to 15, which fits 4 bits: (24, 8) gives
        // 2 + 3 = 5.
        return std::uint16_t((x / 12 + y / 8 * 3) % 16);
    case Kind::JpegRgb:
        // At the default 96 × 64 the highest values are 190 and 189. Red passes 255 from x = 128
        // and green from y = 86, where the cast to a byte in kindTiff would wrap them.
        return std::uint16_t(c == 0 ? x * 2 : c == 1 ? y * 3 : 128);
    case Kind::Rgb16:
        // The two bytes of a sample generally differ, as in 997 = 0x03E5 at (1, 0) in red, so
        // reducing the page to 8 bits loses detail that a test can detect.
        return std::uint16_t((x * 997 + y * 131 + c * 7919) & 0xFFFF);
    }
    return 0;
}

QString TiffFixtures::kindTiff(const QString& path, Kind kind, QSize size)
{
    const core::TiffErrorRouting::ForeignReaderScope quiet;
    const tifffixtures::Tiff tiff = tifffixtures::openTiff(path, "w");
    TIFF* t = tiff.get();
    const bool rgb = kind == Kind::JpegRgb || kind == Kind::Rgb16;
    const int bits = kind == Kind::BilevelG4 ? 1 : kind == Kind::Palette ? 4 : kind == Kind::Rgb16 ? 16 : 8;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(size.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(size.height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(bits));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(rgb ? 3 : 1));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_ARTIST, Artist);
    TIFFSetField(t, TIFFTAG_IMAGEDESCRIPTION, Description);
    TIFFSetField(t, TIFFTAG_SOFTWARE, Software);
    // Red, green and blue follow each other in runs of 16 entries, one for each value of a 4-bit
    // index.
    std::vector<std::uint16_t> map(3 * 16);
    switch (kind) {
    case Kind::GreyLzw:
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        break;
    case Kind::BilevelG4:
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        break;
    case Kind::Palette:
        for (int i = 0; i < 16; ++i) {
            // Colour map entries are 16 bits wide, hence the 257. Entry 15 has the 8-bit values
            // 255, 60 and 41, stored as 65535, 15420 and 10537.
            map[std::size_t(i)] = std::uint16_t((i * 17) * 257);
            map[std::size_t(16 + i)] = std::uint16_t((255 - i * 13) * 257);
            map[std::size_t(32 + i)] = std::uint16_t(((i * 71) & 0xFF) * 257);
        }
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // libtiff takes the length of each run from the bits per sample, so that tag must already
        // be set to 4.
        TIFFSetField(t, TIFFTAG_COLORMAP, map.data(), map.data() + 16, map.data() + 32);
        break;
    case Kind::JpegRgb:
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
        // A setting of the JPEG codec rather than a tag stored in the file; it exists only once
        // that compression is selected.
        TIFFSetField(t, TIFFTAG_JPEGQUALITY, 90);
        break;
    case Kind::Rgb16:
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        break;
    }
    // JPEG strips need a row count that is a multiple of the 8-row block, so 64 rows make four
    // strips of 16. The other kinds put the whole page in one strip.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, kind == Kind::JpegRgb ? std::uint32_t(16) : std::uint32_t(size.height()));
    const int channels = rgb ? 3 : 1;
    // The size follows from the width, bits and samples set above: at 96 pixels, 12 bytes for
    // bilevel, 48 for the palette and 576 for 16-bit RGB.
    std::vector<std::uint8_t> row(std::size_t(TIFFScanlineSize(t)));
    for (int y = 0; y < size.height(); ++y) {
        // Samples below 8 bits are combined with OR, so bits left from the previous row would show
        // through.
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < size.width(); ++x) {
            for (int c = 0; c < channels; ++c) {
                const std::uint16_t v = kindSample(kind, x, y, c);
                const std::size_t i = std::size_t(x) * channels + c;
                // Smaller samples are packed from the high bit down. With 4 bits, sample 3 goes to
                // byte 1 with shift 0, the low half; with 1 bit, sample 10 goes to byte 1 with
                // shift 5.
                if (bits == 16)
                    reinterpret_cast<std::uint16_t*>(row.data())[i] = v;
                else if (bits == 8)
                    row[i] = std::uint8_t(v);
                else // white is zero: a black pixel is 1
                    row[i * bits / 8] |= std::uint8_t(v << (8 - bits - int(i * bits % 8)));
            }
        }
        TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0);
    }
    return path;
}

TiffFixtures::PageKind TiffFixtures::kindOf(const QString& path)
{
    const core::TiffErrorRouting::ForeignReaderScope quiet;
    PageKind kind;
    const tifffixtures::Tiff tiff = tifffixtures::openTiff(path, "r");
    if (!tiff)
        return kind;
    // The defaulted getter fills in the standard's value when a tag is absent, such as 1 for bits
    // and for samples, so a file that omits them compares equal to one that states them.
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PHOTOMETRIC, &kind.photometric);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &kind.bits);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &kind.samples);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &kind.compression);
    return kind;
}

std::vector<QByteArray> TiffFixtures::rowsOf(const QString& path)
{
    const core::TiffErrorRouting::ForeignReaderScope quiet;
    std::vector<QByteArray> rows;
    const tifffixtures::Tiff tiff = tifffixtures::openTiff(path, "r");
    if (!tiff)
        return rows;
    std::uint32_t height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // libtiff hands 16-bit samples over in the machine's byte order, so rows from
        // little-endian and big-endian files can be compared directly. One unreadable row discards
        // those already read, so a caller never gets part of a page.
        QByteArray row(qsizetype(TIFFScanlineSize(tiff.get())), '\0');
        if (TIFFReadScanline(tiff.get(), row.data(), y, 0) < 0)
            return {};
        rows.push_back(row);
    }
    return rows;
}

QImage TiffFixtures::decoded(const QString& path)
{
    const core::TiffErrorRouting::ForeignReaderScope quiet;
    const tifffixtures::Tiff tiff = tifffixtures::openTiff(path, "r");
    if (!tiff)
        return {};
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    std::vector<std::uint32_t> raster(std::size_t(width) * height);
    // The requested origin puts the top row first, where TIFFReadRGBAImage would start at the
    // bottom. libtiff may mirror the pixels for this but does not swap rows and columns, so the
    // image keeps the stored width and height.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // libtiff packs red in the lowest byte and QRgb has blue there, so channels are moved
            // one by one: opaque red goes from 0xFF0000FF to 0xFFFF0000.
            const std::uint32_t p = raster[std::size_t(y) * width + x];
            image.setPixel(
                int(x), int(y), qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p))));
        }
    }
    return image;
}

void TiffFixtures::expectTheSidewaysTiffsMetadata(const QString& path, QSize written)
{
    auto file = Exiv2::ImageFactory::open(path.toStdString());
    file->readMetadata();
    const Exiv2::ExifData& exif = file->exifData();
    EXPECT_EQ(exifText(exif, "Exif.Image.Artist"), Artist);
    EXPECT_EQ(exifText(exif, "Exif.Image.Copyright"), Copyright);
    EXPECT_EQ(exifText(exif, "Exif.Image.DateTime"), DateTime);
    EXPECT_EQ(exifText(exif, "Exif.Photo.DateTimeOriginal"), DateTime);
    // Compared with the size the caller expects, since the source's 80 × 40 no longer describes
    // turned or resized pixels.
    EXPECT_EQ(exifText(exif, "Exif.Photo.PixelXDimension"), std::to_string(written.width()));
    EXPECT_EQ(exifText(exif, "Exif.Photo.PixelYDimension"), std::to_string(written.height()));
    EXPECT_EQ(exifText(exif, "Exif.Image.Orientation"), "1");
    const auto caption = file->iptcData().findKey(Exiv2::IptcKey("Iptc.Application2.Caption"));
    // ASSERT leaves only this function, before the end iterator is dereferenced; the calling test
    // continues, marked as failed.
    ASSERT_NE(caption, file->iptcData().end());
    EXPECT_EQ(caption->toString(), "a caption");
    EXPECT_NE(file->xmpPacket().find("dc:format"), std::string::npos);
    const auto icc = exif.findKey(Exiv2::ExifKey("Exif.Image.InterColorProfile"));
    ASSERT_NE(icc, exif.end());
    // Only the profile's length in bytes is compared, not its content.
    EXPECT_EQ(qsizetype(icc->size()), QColorSpace(QColorSpace::SRgb).iccProfile().size());
}

std::vector<TiffFixtures::PageLayout> TiffFixtures::pagesOf(const QString& path)
{
    const core::TiffErrorRouting::ForeignReaderScope quiet;
    std::vector<PageLayout> pages;
    const tifffixtures::Tiff tiff = tifffixtures::openTiff(path, "r");
    if (!tiff)
        return pages;
    // Opening selects the first directory, so the body runs before the first advance;
    // TIFFReadDirectory returns 0 after the last page.
    do {
        PageLayout page;
        TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &page.width);
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &page.height);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &page.bits);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &page.compression);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &page.orientation);
        // The strip is read without decompression, so comparing two layouts also shows whether the
        // first strip was encoded again.
        page.firstStrip.resize(qsizetype(TIFFRawStripSize(tiff.get(), 0)));
        TIFFReadRawStrip(tiff.get(), 0, page.firstStrip.data(), page.firstStrip.size());
        pages.push_back(page);
    } while (TIFFReadDirectory(tiff.get()));
    return pages;
}

std::string TiffFixtures::exifText(const Exiv2::ExifData& exif, const char* key)
{
    // findKey leaves the data unchanged, while operator[] would add a missing key and needs a
    // non-const object. A missing key and an empty value both give an empty string.
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? std::string() : found->toString();
}

} // namespace mervane::test
