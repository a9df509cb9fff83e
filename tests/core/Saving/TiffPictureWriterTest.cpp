// A TIFF written from a TIFF source in each of its layouts: big-endian, BigTIFF, JPEG-compressed,
// with transparency, with tiles on a further page and a private tag. The first page takes the
// source's layout, every page reads back whole, and what the source held beside its first page's
// pixels is there.
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Saving/Tiff/TiffStructure.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace mervane::core {
namespace tiffpicturewriter {

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

// Makes two-page TIFF files with libtiff, passes their bytes with an edited picture to
// TiffPictureWriter::encode, and reads the result back. sourceFile builds a source from a Source
// entry, using writeRgb for the pixels of both pages, and pagesOf decodes what was written. The
// main test then compares byte order, BigTIFF, compression, pixels and a private tag with the
// source. A last test damages a source's header and expects no output.
constexpr quint16 PrivateTag = 65000;
// The length of 15 takes in the closing NUL after 14 characters, because a TIFF ASCII value stores
// it and the test compares the whole value.
const QByteArray PrivateValue("kept as it was", 15);

struct Source
{
    const char* name;
    // The test reads this by position: the second character is the byte order and the third, if it
    // is 8, means BigTIFF. In a two-letter mode the third is the closing NUL.
    const char* mode; // libtiff's: byte order, BigTIFF
    quint16 compression;
    bool alpha = false;
    bool tiledSecondPage = false;
};

// Sets the tags and writes the pixels of the current page but does not end it, so the caller can
// still add tags before TIFFWriteDirectory.
void writeRgb(TIFF* tiff, const QImage& picture, quint16 compression, bool alpha, bool tiled)
{
    const int channels = alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(picture.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(picture.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(channels));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // This comes before the JPEG colour mode, which libtiff knows only once the JPEG codec has
    // been chosen.
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, compression == COMPRESSION_JPEG ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB);
    // Lets the rows be handed over as RGB while the codec converts them to the YCbCr that the page
    // declares.
    if (compression == COMPRESSION_JPEG)
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    if (alpha) {
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // This format has its bytes in the order R, G, B, A on any machine, so the first three or four
    // can be copied as they are.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    std::vector<std::uint8_t> row(std::size_t(picture.width()) * channels);
    // Loads row y into the shared buffer, leaving out the alpha byte when there are three
    // channels.
    const auto fill = [&](int y) {
        for (int x = 0; x < picture.width(); ++x)
            for (int c = 0; c < channels; ++c)
                row[std::size_t(x * channels + c)] = rgba.constScanLine(y)[x * 4 + c];
    };
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, std::uint32_t(16));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, std::uint32_t(16));
        std::vector<std::uint8_t> tile(16 * 16 * std::size_t(channels));
        for (int ty = 0; ty < picture.height(); ty += 16) {
            for (int tx = 0; tx < picture.width(); tx += 16) {
                // Tiles at the edges are only partly covered. On the 40 by 24 page the last column
                // of tiles has 8 columns of picture, and without this the rest would keep pixels
                // of the tile before.
                std::fill(tile.begin(), tile.end(), 0);
                for (int y = ty; y < std::min(ty + 16, picture.height()); ++y) {
                    fill(y);
                    const int columns = std::min(16, picture.width() - tx);
                    // Rows in the tile are a full 16 pixels apart even when fewer are copied. At
                    // tx 32 with three channels, 24 bytes are taken from byte 96 of the row.
                    std::memcpy(&tile[std::size_t((y - ty) * 16 * channels)], &row[std::size_t(tx * channels)],
                        std::size_t(columns * channels));
                }
                TIFFWriteTile(tiff, tile.data(), std::uint32_t(tx), std::uint32_t(ty), 0, 0);
            }
        }
        // A tiled page has no strips, so it must not reach the strip tag and scanlines below.
        return;
    }
    // A JPEG strip with libtiff's default colour subsampling needs a multiple of 16 rows.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, std::uint32_t(16));
    for (int y = 0; y < picture.height(); ++y) {
        fill(y);
        TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0);
    }
}

// Returns an empty array if the file cannot be read back, which the main test checks for.
QByteArray sourceFile(const test::TempFolder& folder, const Source& source)
{
    const QString path = folder.filePath(QString::fromLatin1(source.name));
    {
        // Declared before the handle, so it is destroyed after it and still applies while the file
        // is being closed. The block ends before the file is read, as closing is what completes
        // it.
        const TiffErrorRouting::ForeignReaderScope quiet;
        const Tiff tiff(TIFFOpen(QFile::encodeName(path).constData(), source.mode), &TIFFClose);
        // The counts of -1 allow a text of any length, and the 0 before the name means no count is
        // passed to TIFFSetField, which finds the end by the NUL.
        static const TIFFFieldInfo privateField
            = { PrivateTag, -1, -1, TIFF_ASCII, FIELD_CUSTOM, 1, 0, const_cast<char*>("Private") };
        // libtiff refuses to set a tag it does not know, so the field is registered first.
        TIFFMergeFieldInfo(tiff.get(), &privateField, 1);
        QImage first = test::ImageFixtures::markedImage(48, 32);
        if (source.alpha) {
            first = first.convertToFormat(QImage::Format_ARGB32);
            // Gives the source a pixel that really is translucent, as the marked image is not
            // painted with alpha here.
            first.setPixel(0, 0, qRgba(10, 20, 30, 40));
        }
        writeRgb(tiff.get(), first, source.compression, source.alpha, false);
        TIFFSetField(tiff.get(), PrivateTag, PrivateValue.constData());
        // Ends the first page; tags set after this belong to the second.
        TIFFWriteDirectory(tiff.get());
        writeRgb(tiff.get(), test::ImageFixtures::solidImage(40, 24, Qt::yellow), COMPRESSION_ADOBE_DEFLATE, false,
            source.tiledSecondPage);
        TIFFWriteDirectory(tiff.get());
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pixels stay null when libtiff cannot decode the page, which the test asserts against.
struct Page
{
    QImage pixels;
    std::uint16_t compression = 0;
    std::uint16_t samples = 0;
};

// Every page of the file, decoded whole by libtiff.
std::vector<Page> pagesOf(const test::TempFolder& folder, const QByteArray& bytes, bool& bigEndian, bool& bigTiff)
{
    const QString path = folder.filePath(QStringLiteral("written.tif"));
    QFile file(path);
    // On a failed or partial write no pages are returned and the two flags keep the caller's
    // values.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    const TiffErrorRouting::ForeignReaderScope quiet;
    const Tiff tiff(TIFFOpen(QFile::encodeName(path).constData(), "r"), &TIFFClose);
    std::vector<Page> pages;
    if (!tiff)
        return pages;
    bigEndian = TIFFIsBigEndian(tiff.get());
    bigTiff = TIFFIsBigTIFF(tiff.get());
    // TIFFOpen has already read the first directory, so the loop handles a page before it moves
    // on.
    do {
        Page page;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
        // The defaulted call fills in the standard's value when the tag is absent, where the plain
        // one would leave the 0.
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &page.compression);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &page.samples);
        // libtiff gives the colours multiplied by their alpha.
        QImage pixels(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
        // libtiff packs red in the lowest byte, which on a little-endian machine is the byte order
        // of this QImage format. The top-left orientation puts the first row first, as QImage has
        // it.
        if (TIFFReadRGBAImageOriented(
                tiff.get(), width, height, reinterpret_cast<std::uint32_t*>(pixels.bits()), ORIENTATION_TOPLEFT, 0))
            page.pixels = pixels;
        pages.push_back(page);
    } while (TIFFReadDirectory(tiff.get()));
    return pages;
}

TEST(TiffPictureWriter, EveryLayoutOfTheSourceIsWrittenAgainWithAllItHeld)
{
    // Each entry brings one trait of its own to the first page or the file, and the last one puts
    // tiles on the second page.
    const Source sources[] = {
        { "big-endian.tif", "wb", COMPRESSION_LZW },
        { "bigtiff.tif", "wl8", COMPRESSION_ADOBE_DEFLATE },
        { "jpeg.tif", "wl", COMPRESSION_JPEG },
        { "alpha.tif", "wl", COMPRESSION_PACKBITS, true },
        { "tiles.tif", "wb8", COMPRESSION_NONE, false, true },
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        test::TempFolder folder;
        const QByteArray original = sourceFile(folder, source);
        ASSERT_FALSE(original.isEmpty());
        // The edited picture has the size of the source's first page, and ARGB32 lets the green
        // block carry alpha.
        QImage edited = test::ImageFixtures::markedImage(48, 32).convertToFormat(QImage::Format_ARGB32);
        // A green block in the bottom-right corner (large enough for JPEG's blocks).
        for (int y = 16; y < 32; ++y)
            for (int x = 32; x < 48; ++x)
                edited.setPixel(x, y, source.alpha ? qRgba(0, 255, 0, 128) : qRgb(0, 255, 0));
        const std::optional<QByteArray> written = TiffPictureWriter::encode(edited, {}, {}, original);
        ASSERT_TRUE(written);

        bool bigEndian = false;
        bool bigTiff = false;
        const std::vector<Page> pages = pagesOf(folder, *written, bigEndian, bigTiff);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(bigEndian, source.mode[1] == 'b');
        EXPECT_EQ(bigTiff, source.mode[2] == '8');
        EXPECT_EQ(pages[0].compression, source.compression);
        EXPECT_EQ(pages[0].samples, source.alpha ? 4 : 3);
        ASSERT_FALSE(pages[0].pixels.isNull());
        ASSERT_FALSE(pages[1].pixels.isNull());
        // This is the middle of the green block, away from edges that JPEG would blur. The
        // conversion to ARGB32 also divides the colours by their alpha again.
        const QRgb mark = pages[0].pixels.convertToFormat(QImage::Format_ARGB32).pixel(40, 24);
        // The limits are loose because JPEG does not keep colours exactly.
        EXPECT_GT(qGreen(mark), 200);
        EXPECT_LT(qRed(mark), 60);
        if (source.alpha) {
            EXPECT_NEAR(qAlpha(mark), 128, 1);
        }
        // A pixel outside the green block shows that the rest of the picture came through too.
        EXPECT_TRUE(test::isRed(pages[0].pixels.convertToFormat(QImage::Format_ARGB32).pixel(2, 2)));
        // The second page was stored without loss, so its yellow must match exactly.
        EXPECT_EQ(pages[1].pixels.convertToFormat(QImage::Format_RGB32).pixel(20, 12), QColor(Qt::yellow).rgb());

        // The private tag of the first page, as it was.
        const std::optional<TiffStructure> structure = TiffStructure::parse(*written);
        ASSERT_TRUE(structure);
        const std::optional<TiffStructure::Directory> first = structure->directory(structure->firstDirectory());
        ASSERT_TRUE(first);
        const TiffStructure::Entry* kept = first->find(PrivateTag);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->value, PrivateValue);
    }
}

// A source whose structure cannot be followed is not written over with a part of it.
TEST(TiffPictureWriter, ASourceItCannotFollowIsNotWritten)
{
    test::TempFolder folder;
    // The mode gives a classic little-endian file, whose header holds the first directory's offset
    // in bytes 4 to 7. The changes below make it 0x7FFFFFFF.
    QByteArray broken = sourceFile(folder, { "broken.tif", "wl", COMPRESSION_LZW });
    // The first directory's offset points past the end.
    broken[4] = char(0xFF);
    broken[5] = char(0xFF);
    broken[6] = char(0xFF);
    broken[7] = char(0x7F);
    EXPECT_FALSE(TiffPictureWriter::encode(test::ImageFixtures::markedImage(8, 8), {}, {}, broken));
}

} // namespace tiffpicturewriter
} // namespace mervane::core
