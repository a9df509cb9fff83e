// Files with broken or huge EXIF blocks: reading never crashes or hangs, writing either refuses and
// leaves the file as it was or writes without touching the picture.
#include "tests/core/Exif/ExifFixtures.h"

#include "core/Exif/ExifFileReader.h"
#include "core/Exif/ExifReader.h"
#include "core/Exif/ExifTags.h"
#include "core/Exif/ExifWriter.h"
#include "core/Exif/GpsHelper.h"
#include "core/Exif/ImageDataSignature.h"
#include "tests/support/AwaitTask.h"

#include <QFileInfo>
#include <QImage>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <random>

using namespace mervane;
using namespace mervane::core;
using test::ExifFixtures;

namespace {

// The tests build their files in this fixture's folder and hand the paths to readAndWrite, which
// holds the checks they share. GoogleTest makes a new fixture object for each test, so no file
// carries over to the next one.
class DamagedExifTest : public ::testing::Test
{
protected:
    // Reads what can be read and tries a rating; the file must end either unchanged or with the
    // same picture bytes and the rating.
    void readAndWrite(const QString& path)
    {
        const ExifFileContent content = ExifFileReader::readFile(path);
        if (content.Profile) {
            // The results are dropped because the damage decides what the getters find; the check
            // is only that each call returns.
            const ExifProfile* profile = &*content.Profile;
            (void)ExifReader::GetDateTaken(profile);
            (void)ExifReader::GetTitle(profile);
            (void)ExifReader::GetUserComment(profile);
            (void)GpsHelper::GetGpsValues(profile);
        }
        const QByteArray before = ExifFixtures::bytesOf(path);
        const ExifWriteResult result = test::awaitTask(ExifWriter::SetExifRatingAsync(QFileInfo(path), 3));
        const QByteArray after = ExifFixtures::bytesOf(path);
        if (result.succeeded()) {
            // The metadata is expected to differ after a write, so only the picture data is
            // compared here. A refusal, in contrast, must leave every byte of the file as it was.
            EXPECT_EQ(ImageDataSignature::of(ImageDataSignature::Kind::Jpeg, before),
                ImageDataSignature::of(ImageDataSignature::Kind::Jpeg, after));
            EXPECT_EQ(ExifFixtures::profileOf(path).uint16(ExifTags::Rating), 3);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(result.message().isEmpty());
        }
        EXPECT_FALSE(ExifFixtures::decoded(path).isNull());
    }

    test::TempFolder folder;
    // Keeps a reference to the folder, so the folder must stay declared before it.
    ExifFixtures fixtures { folder };
};

} // namespace

TEST_F(DamagedExifTest, aWellFormedHandMadeBlockReads)
{
    // The control case: it shows that the hand-made blocks are readable as such, so trouble in the
    // other tests comes from their damage.
    const QString path = fixtures.jpegWithExifBlock(QStringLiteral("good.jpg"), ExifFixtures::wellFormedBlock());
    const ExifFileContent content = ExifFileReader::readFile(path);
    ASSERT_TRUE(content.ok());
    ASSERT_TRUE(content.Profile.has_value());
    EXPECT_EQ(content.Profile->text(ExifTags::Make), QStringLiteral("Acme"));
    EXPECT_EQ(content.Profile->text(ExifTags::Model), QStringLiteral("X10"));
    EXPECT_EQ(content.Profile->uint16(ExifTags::Rating), 3);
    readAndWrite(path);
}

TEST_F(DamagedExifTest, directoryLoops)
{
    readAndWrite(fixtures.jpegWithExifBlock(QStringLiteral("loop.jpg"), ExifFixtures::directoryLoopBlock()));
    readAndWrite(fixtures.jpegWithExifBlock(QStringLiteral("exifloop.jpg"), ExifFixtures::exifPointerLoopBlock()));
}

TEST_F(DamagedExifTest, countsLargerThanTheFile)
{
    readAndWrite(fixtures.jpegWithExifBlock(QStringLiteral("count.jpg"), ExifFixtures::countBeyondFileBlock()));
}

TEST_F(DamagedExifTest, truncatedAndGarbageBlocks)
{
    const QByteArray good = ExifFixtures::wellFormedBlock();
    // Twenty bytes hold the header (8), the entry count (2) and ten of the first entry's twelve
    // bytes, so the directory promises three entries and ends inside the first.
    readAndWrite(fixtures.jpegWithExifBlock(QStringLiteral("cut.jpg"), good.left(20)));
    readAndWrite(fixtures.jpegWithExifBlock(QStringLiteral("empty.jpg"), QByteArray()));
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    QByteArray noise(4000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // The intact header points to offset 8, where the noise starts, so random bytes are taken as
    // the entry count and the entries. The length is passed because the literal contains zeros.
    readAndWrite(fixtures.jpegWithExifBlock(QStringLiteral("noise.jpg"), QByteArray("II*\0\x08\0\0\0", 8) + noise));
}

TEST_F(DamagedExifTest, aHugeMakerNote)
{
    const QString path = fixtures.picture(QStringLiteral("makernote.jpg"), "jpeg");
    ExifFixtures::addExif(path, [](Exiv2::ExifData& exif) {
        exif["Exif.Image.Make"] = std::string("Acme");
        // 61440 bytes nearly fill a JPEG segment, whose two-byte length ends at 65535, yet leave
        // room for the other tags.
        std::vector<Exiv2::byte> note(60 * 1024);
        std::mt19937 random(11);
        for (Exiv2::byte& b : note)
            b = static_cast<Exiv2::byte>(random());
        Exiv2::DataValue value(note.data(), static_cast<long>(note.size()), Exiv2::invalidByteOrder, Exiv2::undefined);
        exif.add(Exiv2::ExifKey("Exif.Photo.MakerNote"), &value);
    });
    // Makes sure the note really reached the file; without it the test could pass on a plain small
    // picture.
    ASSERT_GT(QFileInfo(path).size(), 60 * 1024);
    readAndWrite(path);
}
