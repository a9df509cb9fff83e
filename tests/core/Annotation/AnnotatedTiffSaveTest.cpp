// The annotation editor's save of a TIFF onto itself: the marked picture is written upright as the
// first page, as the source's first page was (its compression, its bits a sample), and the rest of
// the file stays: its tags (Artist, Copyright, DateTime, colour profile, XMP, IPTC), its EXIF
// directory, and its further pages byte for byte.
#include "core/Annotation/AnnotatedImageWriter.h"
#include "core/Annotation/AnnotationColor.h"
#include "core/Annotation/ImageAnnotationRenderer.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/core/Saving/TiffFixtures.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestFolders.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace mervane::core {
namespace annotatedtiff {

using test::ImageFixtures;
using test::TiffFixtures;
using PageLayout = TiffFixtures::PageLayout;

// Checks that a marked picture can be written over the TIFF it came from, or saved as a new one,
// without losing what else the file holds. The tests build a fixture in a temporary folder, draw
// marks with ImageAnnotationRenderer, hand the result to AnnotatedImageWriter and read the file
// again through TiffFixtures, Exiv2 and AnnotatedPicture. Sizes, page layouts and raw rows have to
// be taken before the write, because source and target are mostly the same path. The fixture is
// stored 80 wide and 40 high, so the upright result is 40 by 80.
constexpr int StoredWidth = TiffFixtures::StoredWidth;
constexpr int StoredHeight = TiffFixtures::StoredHeight;

// The corners are in upright coordinates, not those of the stored page: y runs from 46 to 74,
// which fits a height of 80 but not the 40 stored rows. The middle is (20, 60), and
// expectMarkedUpright probes around it.
ImageAnnotation greenRectangle()
{
    ImageAnnotation a;
    a.Id = QUuid::createUuid();
    a.Tool = AnnotationTool::Rectangle;
    a.X1 = 6;
    a.Y1 = 46;
    a.X2 = 34;
    a.Y2 = 74;
    a.StrokeColor = QStringLiteral("#FF00FF00");
    a.StrokeWidth = 4;
    return a;
}

// Thresholds instead of an exact colour let a slightly blended outline pixel pass, while red and
// blue areas still fail.
bool isGreenish(QRgb p)
{
    return qGreen(p) > 170 && qRed(p) < 90 && qBlue(p) < 90;
}

// Upright 40 × 80, the red block top right, the green outline where it was drawn.
void expectMarkedUpright(const QImage& picture)
{
    // ASSERT leaves only this helper, not the calling test. It keeps the pixel reads below from
    // running outside a picture of the wrong size.
    ASSERT_EQ(picture.size(), QSize(StoredHeight, StoredWidth));
    EXPECT_TRUE(test::isRed(picture.pixel(30, 10)));
    EXPECT_TRUE(test::isBlue(picture.pixel(10, 10)));
    // (6, 60) is on the left edge, halfway between y 46 and 74. (20, 60) is the middle and must
    // still be blue, as the rectangle is an outline without a fill.
    EXPECT_TRUE(isGreenish(picture.pixel(6, 60)));
    EXPECT_TRUE(test::isBlue(picture.pixel(20, 60)));
}

TEST(AnnotatedTiffSave, OverwritingKeepsTheMetadataTheBitDepthAndTheCompression)
{
    struct Case
    {
        const char* name;
        quint16 compression;
        int bits;
    };
    // Each compression runs at both depths, so a writer that fell back to 8 bits or to one fixed
    // compression would fail some rows.
    const Case cases[] = {
        { "LZW, 8 bits", COMPRESSION_LZW, 8 },
        { "LZW, 16 bits", COMPRESSION_LZW, 16 },
        { "Deflate, 8 bits", COMPRESSION_ADOBE_DEFLATE, 8 },
        { "Deflate, 16 bits", COMPRESSION_ADOBE_DEFLATE, 16 },
        { "uncompressed, 8 bits", COMPRESSION_NONE, 8 },
        { "uncompressed, 16 bits", COMPRESSION_NONE, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the directory listing at the end of the loop can
        // expect exactly one file.
        test::TempFolder folder;
        const QString path
            = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("scan.tif")), c.compression, c.bits);
        // Taken now because the write below replaces this very file.
        const qint64 sizeBefore = QFileInfo(path).size();
        const AnnotatedPicture burnt = ImageAnnotationRenderer::Render(path, { greenRectangle() });
        ASSERT_TRUE(AnnotatedImageWriter::write(burnt, path));

        const std::vector<PageLayout> pages = TiffFixtures::pagesOf(path);
        ASSERT_EQ(pages.size(), 1u);
        // Width and height change places: the 80 by 40 page is now stored as 40 by 80.
        EXPECT_EQ(pages[0].width, std::uint32_t(StoredHeight));
        EXPECT_EQ(pages[0].height, std::uint32_t(StoredWidth));
        EXPECT_EQ(pages[0].bits, c.bits);
        EXPECT_EQ(pages[0].compression, c.compression);
        // The pixels themselves have been turned, so any other orientation value would make a
        // viewer turn them a second time.
        EXPECT_EQ(pages[0].orientation, 1);
        // A compressed page of big blocks stays about as small as it was.
        if (c.compression != COMPRESSION_NONE) {
            EXPECT_LT(QFileInfo(path).size(), 2 * sizeBefore);
        }

        auto file = Exiv2::ImageFactory::open(path.toStdString());
        file->readMetadata();
        const Exiv2::ExifData& exif = file->exifData();
        EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.Artist"), TiffFixtures::Artist);
        EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.Copyright"), TiffFixtures::Copyright);
        EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.DateTime"), TiffFixtures::DateTime);
        EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Photo.DateTimeOriginal"), TiffFixtures::DateTime);
        // The EXIF directory is kept, but its pixel dimensions must follow the turned picture: 40
        // across and 80 down.
        EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Photo.PixelXDimension"), std::to_string(StoredHeight));
        EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Photo.PixelYDimension"), std::to_string(StoredWidth));
        EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.Orientation"), "1");
        const auto caption = file->iptcData().findKey(Exiv2::IptcKey("Iptc.Application2.Caption"));
        // ASSERT, because the next check dereferences the iterator.
        ASSERT_NE(caption, file->iptcData().end());
        EXPECT_EQ(caption->toString(), "a caption");
        EXPECT_NE(file->xmpPacket().find("dc:format"), std::string::npos);
        const auto icc = exif.findKey(Exiv2::ExifKey("Exif.Image.InterColorProfile"));
        ASSERT_NE(icc, exif.end());
        // Compares only the byte count with Qt's sRGB profile, not the profile's content.
        EXPECT_EQ(qsizetype(icc->size()), QColorSpace(QColorSpace::SRgb).iccProfile().size());

        expectMarkedUpright(AnnotatedPicture::read(path).Pixels);
        // Hidden files are listed too, so a temporary file left beside the target fails the test,
        // whatever its name begins with.
        EXPECT_EQ(
            QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("scan.tif") });
    }
}

// The pages the editor does not show stay as they were; a reduced-size copy of the first page (the
// picture without its marks) does not.
TEST(AnnotatedTiffSave, TheOtherPagesStayAsTheyWere)
{
    test::TempFolder folder;
    const QString path
        = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("pages.tif")), COMPRESSION_LZW, 8, true);
    // Four pages go in: 0 is the shown one, 1 its reduced-size copy, 2 and 3 the further pages.
    const std::vector<PageLayout> before = TiffFixtures::pagesOf(path);
    ASSERT_EQ(before.size(), 4u);
    const AnnotatedPicture burnt = ImageAnnotationRenderer::Render(path, { greenRectangle() });
    ASSERT_TRUE(AnnotatedImageWriter::write(burnt, path));

    const std::vector<PageLayout> after = TiffFixtures::pagesOf(path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].compression, COMPRESSION_LZW);
    // With page 1 dropped, the later pages move up by one and keep their order: old 2 becomes 1,
    // old 3 becomes 2.
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2], before[3]);
    expectMarkedUpright(AnnotatedPicture::read(path).Pixels);
}

// A picture of another format saved as TIFF carries its EXIF tags, XMP and colour profile.
TEST(AnnotatedTiffSave, APictureOfAnotherFormatSavedAsTiffCarriesItsMetadata)
{
    test::TempFolder folder;
    const ImageFixtures fixtures(folder);
    const QString source
        = fixtures.jpegWithExif(QStringLiteral("photo.jpg"), ImageFixtures::markedImage(StoredWidth, StoredHeight), 6);
    {
        // The inner block destroys the Exiv2 image before the renderer opens the same file.
        auto file = Exiv2::ImageFactory::open(source.toStdString());
        file->readMetadata();
        // This is a copy of the image's EXIF data, so the new tag reaches the file only through
        // setExifData and then writeMetadata.
        Exiv2::ExifData exif = file->exifData();
        exif["Exif.Image.Artist"] = TiffFixtures::Artist;
        file->setExifData(exif);
        file->writeMetadata();
    }
    const AnnotatedPicture burnt = ImageAnnotationRenderer::Render(source, { greenRectangle() });
    // No file exists here yet, so the tags found later can only have come with the rendered
    // picture, not from an older target.
    const QString target = folder.filePath(QStringLiteral("photo.tif"));
    ASSERT_TRUE(AnnotatedImageWriter::write(burnt, target));
    const std::vector<PageLayout> pages = TiffFixtures::pagesOf(target);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].bits, 8);
    EXPECT_EQ(pages[0].orientation, 1);
    auto file = Exiv2::ImageFactory::open(target.toStdString());
    file->readMetadata();
    EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Image.Artist"), TiffFixtures::Artist);
    EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Image.Orientation"), "1");
    expectMarkedUpright(AnnotatedPicture::read(target).Pixels);
}

// Forces a write to fail for lack of space and checks that the old file is still complete. It
// needs a mounted file system of 64k and is skipped where mounting is not possible.
TEST(AnnotatedTiffSave, ARefusedOrFullTargetKeepsTheOriginal)
{
    test::TempFolder folder;
    const QString small = folder.makeDir(QStringLiteral("small"));
    // Declared after the folder, so it is destroyed before the folder that contains its mount
    // point.
    const test::SmallFileSystem full(small, QStringLiteral("64k"));
    if (!full.mounted())
        GTEST_SKIP() << "no small file system could be mounted (that needs root)";
    const QString path = TiffFixtures::sidewaysTiff(small + QStringLiteral("/scan.tif"), COMPRESSION_NONE, 8);
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    // Closed here and opened again after the write, so the second read goes by the path. A handle
    // kept open could still show the old content after the file had been replaced.
    original.close();
    // Only the pixels are exchanged below; whatever else the renderer put into the picture stays.
    // 600 × 300 pixels at 3 bytes make 540,000 bytes, against 65,536 in the file system.
    AnnotatedPicture burnt = ImageAnnotationRenderer::Render(path, { greenRectangle() });
    // Noise, uncompressed: far more than the file system holds.
    burnt.Pixels = QImage(600, 300, QImage::Format_RGB32);
    // The fixed seed gives the same noise on every run.
    QRandomGenerator random(5);
    for (int y = 0; y < burnt.Pixels.height(); ++y)
        for (int x = 0; x < burnt.Pixels.width(); ++x)
            burnt.Pixels.setPixel(x, y, random.generate() | 0xFF000000u);
    EXPECT_FALSE(AnnotatedImageWriter::write(burnt, path));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    // The failed attempt must not leave a partly written file behind either.
    EXPECT_EQ(QDir(small).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("scan.tif") });
}

// Starts from the green rectangle and so gets a fresh id with each call. The 3 pixel stroke on x =
// 10 covers about 8.5 to 11.5, which makes x = 10 a fully covered column for the tests to probe.
// The colour must not be null; the caller leaves the mark out instead.
ImageAnnotation kindRectangle(const char* colour)
{
    ImageAnnotation a = greenRectangle();
    a.X1 = 10;
    a.Y1 = 10;
    a.X2 = 30;
    a.Y2 = 30;
    a.StrokeWidth = 3;
    a.StrokeColor = QString::fromLatin1(colour);
    return a;
}

// A page keeps its kind where the marked picture still fits it (black marks on a bilevel scan, grey
// ones on a grey page, no marks at all), else it is written in RGB at its bit depth.
TEST(AnnotatedTiffSave, OverwritingKeepsThePagesKindWhereTheMarksFit)
{
    using Kind = TiffFixtures::Kind;
    using PageKind = TiffFixtures::PageKind;
    struct Case
    {
        Kind kind;
        const char* colour; // none: no mark
        PageKind written;
    };
    // The values are photometric, bits a sample, samples a pixel and compression. A bilevel page
    // that needs colour cannot keep this compression, since CCITT Group 4 codes only black and
    // white.
    const PageKind bilevel { PHOTOMETRIC_MINISWHITE, 1, 1, COMPRESSION_CCITTFAX4 };
    const PageKind grey { PHOTOMETRIC_MINISBLACK, 8, 1, COMPRESSION_LZW };
    const PageKind rgb { PHOTOMETRIC_RGB, 8, 3, COMPRESSION_LZW };
    // Black and white both fit a bilevel page and grey fits a grey one, but red turns either into
    // 8-bit RGB with LZW. The palette page keeps its 4 bits only without a mark.
    const Case cases[] = {
        { Kind::BilevelG4, "#FF000000", bilevel },
        { Kind::BilevelG4, "#FFFFFF", bilevel },
        { Kind::BilevelG4, "#FFFF0000", rgb },
        { Kind::GreyLzw, "#FF808080", grey },
        { Kind::GreyLzw, "#FF000000", grey },
        { Kind::GreyLzw, "#FFFF0000", rgb },
        { Kind::Palette, nullptr, { PHOTOMETRIC_PALETTE, 4, 1, COMPRESSION_LZW } },
        { Kind::Palette, "#FFFF0000", rgb },
        { Kind::JpegRgb, "#FF00FF00", { PHOTOMETRIC_RGB, 8, 3, COMPRESSION_JPEG } },
        { Kind::Rgb16, "#FF00FF00", { PHOTOMETRIC_RGB, 16, 3, COMPRESSION_LZW } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TiffFixtures::nameOf(c.kind)) + ", " + (c.colour ? c.colour : "no mark"));
        test::TempFolder folder;
        const QString path = TiffFixtures::kindTiff(folder.filePath(QStringLiteral("page.tif")), c.kind);
        const qint64 sizeBefore = QFileInfo(path).size();
        std::vector<ImageAnnotation> marks;
        if (c.colour)
            marks.push_back(kindRectangle(c.colour));
        const AnnotatedPicture burnt = ImageAnnotationRenderer::Render(path, marks);
        ASSERT_TRUE(AnnotatedImageWriter::write(burnt, path));

        EXPECT_EQ(TiffFixtures::kindOf(path), c.written);
        const QImage written = TiffFixtures::decoded(path);
        ASSERT_EQ(written.size(), QSize(96, 64));
        if (c.colour) {
            // The outline is there, the page beside it is as it was.
            const QRgb mark = AnnotationColor::parse(QString::fromLatin1(c.colour))->rgba();
            // On the left edge, between the corners at y 10 and 30. The tolerance of 40 leaves
            // room for JPEG loss.
            const QRgb drawn = written.pixel(10, 20);
            EXPECT_NEAR(qRed(drawn), qRed(mark), 40);
            EXPECT_NEAR(qGreen(drawn), qGreen(mark), 40);
            EXPECT_NEAR(qBlue(drawn), qBlue(mark), 40);
        }
        // JPEG is left out because compressing again may shift even untouched pixels, and the
        // check below is exact.
        if (c.kind != Kind::JpegRgb) {
            // The page at path has been overwritten, so the same fixture is built again under
            // another name for comparison.
            const QImage before
                = AnnotatedPicture::read(TiffFixtures::kindTiff(folder.filePath(QStringLiteral("again.tif")), c.kind))
                      .Pixels;
            // (70, 50) is far outside the mark. Setting alpha to opaque on both sides leaves only
            // the colours to compare.
            EXPECT_EQ(written.pixel(70, 50) | 0xFF000000u, before.pixel(70, 50) | 0xFF000000u);
        }
        // A bilevel page that stays bilevel stays about as small.
        if (c.written == bilevel) {
            EXPECT_LT(QFileInfo(path).size(), 2 * sizeBefore);
        }
        auto file = Exiv2::ImageFactory::open(path.toStdString());
        file->readMetadata();
        EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Image.Software"), TiffFixtures::Software);
    }
}

// The pixels no mark touches keep their 16-bit samples; the marked ones are the mark's.
TEST(AnnotatedTiffSave, SixteenBitSamplesTheMarksDoNotTouchStayAsTheyWere)
{
    test::TempFolder folder;
    const QString path = TiffFixtures::kindTiff(folder.filePath(QStringLiteral("deep.tif")), TiffFixtures::Kind::Rgb16);
    // Raw rows, since a decoded 8-bit picture would hide a loss in the lower bits.
    const std::vector<QByteArray> before = TiffFixtures::rowsOf(path);
    const AnnotatedPicture burnt = ImageAnnotationRenderer::Render(path, { kindRectangle("#FF00FF00") });
    ASSERT_TRUE(AnnotatedImageWriter::write(burnt, path));
    const std::vector<QByteArray> after = TiffFixtures::rowsOf(path);
    ASSERT_EQ(after.size(), before.size());
    // The outline (10..30, 3 pixels wide, soft edges) lies inside 0..40 by 0..40.
    for (std::size_t y = 0; y < after.size(); ++y) {
        // A pixel takes 6 bytes (3 samples of 2 bytes). Rows 0 to 39 are compared from byte 240,
        // which is pixel 40; the rows from 40 on are compared whole.
        const qsizetype from = y < 40 ? 40 * 6 : 0;
        ASSERT_EQ(after[y].mid(from), before[y].mid(from)) << "row " << y;
    }
    const auto* marked = reinterpret_cast<const quint16*>(after[20].constData());
    // Index 10 * 3 + 1 is the green sample of pixel 10. The full 8-bit value 0xFF must become the
    // full 16-bit 0xFFFF, not 0xFF00.
    EXPECT_EQ(marked[10 * 3 + 1], 0xFFFF);
    EXPECT_EQ(marked[10 * 3], 0);
}

} // namespace annotatedtiff
} // namespace mervane::core
