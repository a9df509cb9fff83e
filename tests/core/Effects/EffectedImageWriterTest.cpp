// The adjusted full picture of a file: decoded upright, adjusted at full size and written through
// the safe writer with the file's metadata; bad input gives nothing and leaves files as they were.
#include "core/Effects/EffectedImageWriter.h"
#include "core/Effects/ImageEffectsHelper.h"
#include "core/Imaging/MagickSetup.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/core/Saving/TiffFixtures.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <tiffio.h>
#include <unistd.h>

namespace effected_writer_test {

using namespace mervane;
using namespace mervane::core;

ImageEffectConfig negative()
{
    ImageEffectConfig config;
    config.NegativeColors = true;
    return config;
}

QString exifValue(const QString& path, const char* key)
{
    auto file = Exiv2::ImageFactory::open(path.toStdString());
    file->readMetadata();
    const Exiv2::ExifData& exif = file->exifData();
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    return it == exif.end() ? QString() : QString::fromStdString(it->toString());
}

class EffectedImageWriterTest : public testing::Test
{
protected:
    test::TempFolder folder;
    test::ImageFixtures fixtures { folder };
};

// A photo stored on its side is adjusted and saved upright, its metadata kept.
TEST_F(EffectedImageWriterTest, ASidewaysPhotoIsAdjustedAndSavedUpright)
{
    // Stored 40 x 20 with the red block top left; orientation 6 shows it 20 x 40.
    const QString source
        = fixtures.jpegWithExif(QStringLiteral("side.jpg"), test::ImageFixtures::markedImage(40, 20), 6);
    {
        auto file = Exiv2::ImageFactory::open(source.toStdString());
        file->readMetadata();
        Exiv2::ExifData exif = file->exifData();
        exif["Exif.Image.Artist"] = "Ada";
        file->setExifData(exif);
        file->writeMetadata();
    }
    const QImage adjusted = EffectedImageWriter::render(source, negative());
    ASSERT_FALSE(adjusted.isNull());
    EXPECT_EQ(adjusted.size(), QSize(20, 40));
    // The marker (red, inverted: cyan) is at the top right once the picture is upright.
    const QRgb marker = adjusted.pixel(17, 2);
    EXPECT_LT(qRed(marker), 100);
    EXPECT_GT(qGreen(marker), 150);

    const QString target = folder.filePath(QStringLiteral("out.jpg"));
    ASSERT_TRUE(EffectedImageWriter::write(adjusted, source, target));
    QImageReader reader(target);
    reader.setAutoTransform(true);
    const QImage written = reader.read();
    EXPECT_EQ(written.size(), QSize(20, 40));
    EXPECT_TRUE(exifValue(target, "Exif.Image.Orientation").isEmpty()
        || exifValue(target, "Exif.Image.Orientation") == QLatin1String("1"));
    EXPECT_EQ(exifValue(target, "Exif.Image.Artist"), QStringLiteral("Ada"));
}

TEST_F(EffectedImageWriterTest, TheViewsTurnAndMirrorAreWrittenToo)
{
    const QString source
        = fixtures.qtFile(QStringLiteral("plain.png"), test::ImageFixtures::markedImage(30, 10), "png");
    const QImage adjusted = EffectedImageWriter::render(source, ImageEffectConfig {});
    const QString target = folder.filePath(QStringLiteral("turned.png"));
    ASSERT_TRUE(EffectedImageWriter::write(adjusted, source, target, 90, false));
    const QImage written(target);
    EXPECT_EQ(written.size(), QSize(10, 30));
    // Turned clockwise, the top-left block lies at the top right.
    EXPECT_TRUE(test::isRed(written.pixel(8, 2)));
    const QString mirrored = folder.filePath(QStringLiteral("mirrored.png"));
    ASSERT_TRUE(EffectedImageWriter::write(adjusted, source, mirrored, 0, true));
    EXPECT_TRUE(test::isRed(QImage(mirrored).pixel(28, 2)));
}

TEST_F(EffectedImageWriterTest, TheFullSizeIsAdjustedAsThePreviewIs)
{
    const QImage picture = test::ImageFixtures::markedImage(64, 48);
    const QString source = fixtures.qtFile(QStringLiteral("full.png"), picture, "png");
    ImageEffectConfig config;
    config.Temperature = 40;
    config.Contrast = 20;
    const QImage adjusted = EffectedImageWriter::render(source, config);
    EXPECT_EQ(adjusted.size(), QSize(64, 48));
    EXPECT_EQ(adjusted, ImageEffectsHelper::ApplyEffects(picture, config, {}));
}

TEST_F(EffectedImageWriterTest, AFileThatCannotBeReadGivesNoPicture)
{
    EXPECT_TRUE(EffectedImageWriter::render(folder.filePath(QStringLiteral("gone.jpg")), negative()).isNull());
    const QString broken
        = folder.write(QStringLiteral("broken.jpg"), QByteArrayLiteral("\xFF\xD8\xFF\xE0 not a picture"));
    EXPECT_TRUE(EffectedImageWriter::render(broken, negative()).isNull());
    // A header that claims a canvas beyond the decoders' limits.
    const QString huge = fixtures.pngClaimingSize(QStringLiteral("huge.png"), 100000, 100000);
    EXPECT_TRUE(EffectedImageWriter::render(huge, negative()).isNull());
    EXPECT_TRUE(EffectedImageWriter::render(folder.path(), negative()).isNull());
}

// An adjusted TIFF saved over itself stays a TIFF as it was: its compression, its 8 bits a sample,
// its tags and its other pages; written upright.
TEST_F(EffectedImageWriterTest, ATiffSavedOverItselfKeepsItsLayoutTagsAndPages)
{
    using test::TiffFixtures;
    const QString source
        = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("scan.tif")), COMPRESSION_LZW, 8, true);
    const std::vector<TiffFixtures::PageLayout> before = TiffFixtures::pagesOf(source);
    const QImage adjusted = EffectedImageWriter::render(source, negative());
    ASSERT_EQ(adjusted.size(), QSize(TiffFixtures::StoredHeight, TiffFixtures::StoredWidth));
    ASSERT_TRUE(EffectedImageWriter::write(adjusted, source, source));

    const std::vector<TiffFixtures::PageLayout> after = TiffFixtures::pagesOf(source);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].width, std::uint32_t(TiffFixtures::StoredHeight));
    EXPECT_EQ(after[0].bits, 8);
    EXPECT_EQ(after[0].compression, COMPRESSION_LZW);
    EXPECT_EQ(after[0].orientation, 1);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2], before[3]);
    EXPECT_EQ(exifValue(source, "Exif.Image.Artist"), QString::fromLatin1(TiffFixtures::Artist));
    EXPECT_EQ(exifValue(source, "Exif.Image.Copyright"), QString::fromLatin1(TiffFixtures::Copyright));
    const QImage written(source);
    EXPECT_EQ(written.size(), QSize(TiffFixtures::StoredHeight, TiffFixtures::StoredWidth));
    // The marker (red, inverted: cyan) at the top right.
    EXPECT_GT(qGreen(written.pixel(TiffFixtures::StoredHeight - 3, 2)), 150);
    EXPECT_LT(qRed(written.pixel(TiffFixtures::StoredHeight - 3, 2)), 100);
}

TEST_F(EffectedImageWriterTest, AFailedWriteLeavesTheTargetAndWritesNothing)
{
    const QString source = fixtures.qtFile(QStringLiteral("keep.png"), test::ImageFixtures::markedImage(8, 8), "png");
    const QByteArray before = folder.read(QStringLiteral("keep.png"));
    const QImage adjusted = EffectedImageWriter::render(source, negative());
    // A folder that does not exist, and (where permissions bind the test) a folder without write
    // permission.
    EXPECT_FALSE(EffectedImageWriter::write(adjusted, source, folder.filePath(QStringLiteral("none/out.png"))));
    if (::geteuid() != 0) {
        const QString locked = folder.makeDir(QStringLiteral("locked"));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(EffectedImageWriter::write(adjusted, source, locked + QStringLiteral("/out.png")));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // A target that is a folder is never replaced.
    const QString folderTarget = folder.makeDir(QStringLiteral("taken.png"));
    EXPECT_FALSE(EffectedImageWriter::write(adjusted, source, folderTarget));
    EXPECT_TRUE(QFileInfo(folderTarget).isDir());
    EXPECT_FALSE(EffectedImageWriter::write(QImage(), source, source));
    EXPECT_EQ(folder.read(QStringLiteral("keep.png")), before);
}

// Adjusted and saved over itself, a page keeps its kind where the result still fits it (a bilevel or
// grey page inverted, a 16-bit one in 16 bits), else it is written in RGB at its bit depth.
TEST_F(EffectedImageWriterTest, ATiffPageKeepsItsKindWhereTheResultFits)
{
    using test::TiffFixtures;
    using Kind = TiffFixtures::Kind;
    using PageKind = TiffFixtures::PageKind;
    ImageEffectConfig warmer;
    warmer.Temperature = 60;
    struct Case
    {
        const char* name;
        Kind kind;
        ImageEffectConfig config;
        PageKind written;
    };
    const Case cases[] = {
        { "bilevel inverted", Kind::BilevelG4, negative(), { PHOTOMETRIC_MINISWHITE, 1, 1, COMPRESSION_CCITTFAX4 } },
        { "grey inverted", Kind::GreyLzw, negative(), { PHOTOMETRIC_MINISBLACK, 8, 1, COMPRESSION_LZW } },
        { "grey made warmer", Kind::GreyLzw, warmer, { PHOTOMETRIC_RGB, 8, 3, COMPRESSION_LZW } },
        { "bilevel made warmer", Kind::BilevelG4, warmer, { PHOTOMETRIC_RGB, 8, 3, COMPRESSION_LZW } },
        { "16-bit RGB inverted", Kind::Rgb16, negative(), { PHOTOMETRIC_RGB, 16, 3, COMPRESSION_LZW } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = TiffFixtures::kindTiff(folder.filePath(QStringLiteral("page.tif")), c.kind);
        const QImage before = TiffFixtures::decoded(source);
        const QImage adjusted = EffectedImageWriter::render(source, c.config);
        ASSERT_FALSE(adjusted.isNull());
        ASSERT_TRUE(EffectedImageWriter::write(adjusted, source, source));
        EXPECT_EQ(TiffFixtures::kindOf(source), c.written);
        if (c.config.NegativeColors && c.kind != Kind::Rgb16) {
            const QImage after = TiffFixtures::decoded(source);
            ASSERT_EQ(after.size(), before.size());
            EXPECT_EQ(qRed(after.pixel(5, 0)), 255 - qRed(before.pixel(5, 0)));
        }
        EXPECT_EQ(exifValue(source, "Exif.Image.Software"), QString::fromLatin1(TiffFixtures::Software));
    }
}

// The effects work at 8 bits a channel: a picture of deeper samples loses precision, which the
// overwrite question tells; an 8-bit one does not.
TEST_F(EffectedImageWriterTest, OnlyDeeperPicturesLosePrecision)
{
    using test::TiffFixtures;
    EXPECT_TRUE(EffectedImageWriter::losesPrecision(
        TiffFixtures::kindTiff(folder.filePath(QStringLiteral("deep.tif")), TiffFixtures::Kind::Rgb16)));
    EXPECT_FALSE(EffectedImageWriter::losesPrecision(
        TiffFixtures::kindTiff(folder.filePath(QStringLiteral("grey.tif")), TiffFixtures::Kind::GreyLzw)));
    EXPECT_FALSE(EffectedImageWriter::losesPrecision(
        fixtures.qtFile(QStringLiteral("plain.png"), test::ImageFixtures::markedImage(8, 8), "png")));
    EXPECT_FALSE(EffectedImageWriter::losesPrecision(folder.filePath(QStringLiteral("gone.png"))));
}

} // namespace effected_writer_test
