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

const QByteArray Xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                       "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:format=\"image/tiff\"/></rdf:RDF></x:xmpmeta>";

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

Tiff openTiff(const QString& path, const char* mode)
{
    return Tiff(TIFFOpen(QFile::encodeName(path).constData(), mode), &TIFFClose);
}

// One page of a picture, RGB, with the compression and bits asked for; `moreTags` sets further
// tags before the pixels are written.
void writePage(TIFF* tiff, const QImage& picture, quint16 compression, int bits, int orientation,
    const std::function<void()>& moreTags = {})
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(picture.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(picture.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(bits));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(3));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    if (compression != COMPRESSION_NONE)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, std::uint16_t(orientation));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, std::uint32_t(8));
    if (moreTags)
        moreTags();
    const int scale = bits == 16 ? 257 : 1;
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
        const core::TiffErrorRouting::ForeignReaderScope quiet;
        const Tiff tiff = openTiff(path, mode);
        const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
        writePage(tiff.get(), ImageFixtures::markedImage(StoredWidth, StoredHeight), compression, bits, 6, [&] {
            TIFFSetField(tiff.get(), TIFFTAG_ARTIST, Artist);
            TIFFSetField(tiff.get(), TIFFTAG_COPYRIGHT, Copyright);
            TIFFSetField(tiff.get(), TIFFTAG_DATETIME, DateTime);
            TIFFSetField(tiff.get(), TIFFTAG_ICCPROFILE, std::uint32_t(icc.size()), icc.constData());
            TIFFSetField(tiff.get(), TIFFTAG_XMLPACKET, std::uint32_t(Xmp.size()), Xmp.constData());
        });
        TIFFWriteDirectory(tiff.get());
        if (morePages) {
            TIFFSetField(tiff.get(), TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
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
    file->readMetadata();
    Exiv2::ExifData exif = file->exifData();
    exif["Exif.Photo.DateTimeOriginal"] = DateTime;
    exif["Exif.Photo.PixelXDimension"] = std::uint32_t(StoredWidth);
    exif["Exif.Photo.PixelYDimension"] = std::uint32_t(StoredHeight);
    file->setExifData(exif);
    Exiv2::IptcData iptc;
    iptc["Iptc.Application2.Caption"] = "a caption";
    file->setIptcData(iptc);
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
    const int samples = size.width() * 3;
    std::vector<std::uint16_t> wide(static_cast<std::size_t>(samples));
    std::vector<std::uint8_t> narrow(wide.size());
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < samples; ++x) {
            wide[std::size_t(x)] = sample(x, y);
            narrow[std::size_t(x)] = std::uint8_t(wide[std::size_t(x)]);
        }
        if (TIFFWriteScanline(
                tiff.get(), bits == 16 ? static_cast<void*>(wide.data()) : narrow.data(), std::uint32_t(y), 0)
            < 0)
            return false;
    }
    return true;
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
    EXPECT_EQ(exifText(exif, "Exif.Photo.PixelXDimension"), std::to_string(written.width()));
    EXPECT_EQ(exifText(exif, "Exif.Photo.PixelYDimension"), std::to_string(written.height()));
    EXPECT_EQ(exifText(exif, "Exif.Image.Orientation"), "1");
    const auto caption = file->iptcData().findKey(Exiv2::IptcKey("Iptc.Application2.Caption"));
    ASSERT_NE(caption, file->iptcData().end());
    EXPECT_EQ(caption->toString(), "a caption");
    EXPECT_NE(file->xmpPacket().find("dc:format"), std::string::npos);
    const auto icc = exif.findKey(Exiv2::ExifKey("Exif.Image.InterColorProfile"));
    ASSERT_NE(icc, exif.end());
    EXPECT_EQ(qsizetype(icc->size()), QColorSpace(QColorSpace::SRgb).iccProfile().size());
}

std::vector<TiffFixtures::PageLayout> TiffFixtures::pagesOf(const QString& path)
{
    const core::TiffErrorRouting::ForeignReaderScope quiet;
    std::vector<PageLayout> pages;
    const tifffixtures::Tiff tiff = tifffixtures::openTiff(path, "r");
    if (!tiff)
        return pages;
    do {
        PageLayout page;
        TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &page.width);
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &page.height);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &page.bits);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &page.compression);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &page.orientation);
        page.firstStrip.resize(qsizetype(TIFFRawStripSize(tiff.get(), 0)));
        TIFFReadRawStrip(tiff.get(), 0, page.firstStrip.data(), page.firstStrip.size());
        pages.push_back(page);
    } while (TIFFReadDirectory(tiff.get()));
    return pages;
}

std::string TiffFixtures::exifText(const Exiv2::ExifData& exif, const char* key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? std::string() : found->toString();
}

} // namespace mervane::test
