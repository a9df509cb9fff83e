// Writing EXIF into files: round trips through the EXIF library, picture bytes kept, refusals that
// leave the file as it was.
#include "tests/core/Exif/ExifFixtures.h"

#include "core/Exif/ExifDateTime.h"
#include "core/Exif/ExifReader.h"
#include "core/Exif/ExifTags.h"
#include "core/Exif/ExifWriter.h"
#include "core/Exif/ImageDataSignature.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using test::ExifFixtures;

namespace {

using Kind = ImageDataSignature::Kind;

// Takes the task by rvalue and moves it on, because a coroutine task has a single owner. The
// calling test waits here until the write has ended, so the file can be examined on the next line.
ExifWriteResult await(QCoro::Task<ExifWriteResult>&& task)
{
    return test::awaitTask(std::move(task));
}

class ExifWriterTest : public ::testing::Test
{
protected:
    // Must stand before the fixtures, whose initialiser takes it. Each test gets its own folder,
    // so the same file names can be used again and a search for leftovers sees only files of that
    // test.
    test::TempFolder folder;
    ExifFixtures fixtures { folder };
};

// Ties a file name to the format name Qt saves it in and to the kind that tells the signature how
// to find the picture data.
struct FormatCase
{
    const char* name;
    const char* qtFormat;
    Kind kind;
};

const FormatCase kFormats[] = {
    { "a.jpg", "jpeg", Kind::Jpeg },
    { "a.png", "png", Kind::Png },
    { "a.webp", "webp", Kind::Webp },
    { "a.tif", "tiff", Kind::Tiff },
};

} // namespace

TEST_F(ExifWriterTest, ratingRoundTripKeepsThePictureBytesInEveryWritableFormat)
{
    for (const FormatCase& format : kFormats) {
        const QString path = fixtures.picture(QString::fromLatin1(format.name), format.qtFormat);
        // Taken before the write, since the file is changed in place under the same path and
        // nothing else would remain to compare with.
        const QByteArray before = ExifFixtures::bytesOf(path);
        const ExifWriteResult result = await(ExifWriter::SetExifRatingAsync(QFileInfo(path), 4));
        EXPECT_EQ(result, ExifWriteResult::written()) << format.name;

        // Read back by the EXIF library itself.
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        // Opening the file with Exiv2 directly keeps the check independent of the project's own
        // reader: a mistake shared by reader and writer would not show in a plain round trip.
        image->readMetadata();
        const auto rating = image->exifData().findKey(Exiv2::ExifKey("Exif.Image.Rating"));
        // Stops the test here, because the next check follows the iterator, which must not be done
        // at the end position.
        ASSERT_NE(rating, image->exifData().end()) << format.name;
        EXPECT_EQ(rating->toLong(0), 4) << format.name;

        const QByteArray after = ExifFixtures::bytesOf(path);
        // The files must differ as a whole, while the signature of the picture data must be the
        // same. Together the two checks show that the metadata was written and the picture was not
        // encoded again.
        EXPECT_NE(before, after) << format.name;
        EXPECT_EQ(ImageDataSignature::of(format.kind, before), ImageDataSignature::of(format.kind, after))
            << format.name;
        // Equal picture bytes are not enough on their own; the file around them must still be one
        // that decodes.
        EXPECT_FALSE(ExifFixtures::decoded(path).isNull()) << format.name;
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".mervane-")),
            QStringList())
            << format.name;
    }
}

TEST_F(ExifWriterTest, everyTypedFieldWritesItsTagAndReadsBack)
{
    // All edits go to the same file one after the other, so each later write must also keep the
    // fields written before it.
    const QString path = fixtures.picture(QStringLiteral("fields.jpg"), "jpeg");
    const struct
    {
        ExifTextField field;
        const char* text;
    } edits[] = {
        { ExifTextField::Authors, "Ann Author" },
        { ExifTextField::Copyright, "(c) Ann" },
        { ExifTextField::Software, "Mervane" },
        { ExifTextField::Subject, "Subject \u00E9" },
        { ExifTextField::Title, "Ab" },
        { ExifTextField::Comment, "Hi" },
        { ExifTextField::CameraMaker, "Acme" },
        { ExifTextField::CameraModel, "X10" },
        { ExifTextField::FNumber, "2.8" },
        { ExifTextField::ExposureTime, "1/250" },
        { ExifTextField::ExposureBias, "-1/3" },
        { ExifTextField::IsoSpeed, "200" },
        { ExifTextField::Contrast, " 2 " },
        { ExifTextField::Brightness, "-0.5" },
        { ExifTextField::ExifVersion, "0232" },
        { ExifTextField::LensModel, "50mm" },
    };
    // The profile is read only once, after the last edit. The result of each write is checked
    // here, so a refused field is named by its text.
    for (const auto& edit : edits) {
        const ExifWriteResult result
            = await(ExifWriter::SetText(QFileInfo(path), edit.field, QString::fromUtf8(edit.text)));
        EXPECT_EQ(result, ExifWriteResult::written()) << edit.text;
    }
    const ExifProfile profile = ExifFixtures::profileOf(path);
    EXPECT_EQ(profile.text(ExifTags::Artist), QStringLiteral("Ann Author"));
    EXPECT_EQ(ExifReader::GetSubject(&profile), QStringLiteral("Subject \u00E9"));
    // Two bytes for each character, low byte first, and no closing null pair: four bytes for two
    // letters.
    EXPECT_EQ(profile.bytes(ExifTags::XPTitle), QByteArray("A\0b\0", 4));
    // Plain ASCII text gets the eight-byte code in front, so two letters take ten bytes.
    EXPECT_EQ(profile.bytes(ExifTags::UserComment), QByteArray("ASCII\0\0\0Hi", 10));
    // The decimal text becomes a reduced fraction: 2.8 = 28/10 = 14/5.
    EXPECT_EQ(profile.urational(ExifTags::FNumber), (ExifURational { 14, 5 }));
    EXPECT_EQ(profile.urational(ExifTags::ExposureTime), (ExifURational { 1, 250 }));
    // A fraction that was typed as such keeps its parts, and the sign sits on the numerator.
    EXPECT_EQ(profile.srational(ExifTags::ExposureBiasValue), (ExifSRational { -1, 3 }));
    // The speed is written as a list with one element, under the tag that the reader looks at
    // first.
    EXPECT_EQ(profile.uint16Array(ExifTags::ISOSpeedRatings), (std::vector<std::uint16_t> { 200 }));
    // The spaces around the typed 2 are dropped before the number is read.
    EXPECT_EQ(profile.uint16(ExifTags::Contrast), 2);
    // Brightness may be negative, so it uses the signed type: -0.5 becomes -1/2.
    EXPECT_EQ(profile.srational(ExifTags::BrightnessValue), (ExifSRational { -1, 2 }));
    EXPECT_EQ(profile.bytes(ExifTags::ExifVersion), QByteArray("0232"));
    EXPECT_EQ(profile.text(ExifTags::LensModel), QStringLiteral("50mm"));
}

TEST_F(ExifWriterTest, refusedValuesLeaveTheFileUntouched)
{
    const QString path = fixtures.picture(QStringLiteral("refuse.jpg"), "jpeg");
    const QByteArray before = ExifFixtures::bytesOf(path);
    // The time is compared as well as the bytes, since rewriting the same content would leave the
    // bytes equal but move the time.
    const QDateTime modified = QFileInfo(path).lastModified();
    // An invalid value cannot be read for its field at all; one out of range can be read but does
    // not fit. So 2.0 is invalid for a whole number, while -1 and 70000 fall outside the 0 to
    // 65535 of a 16-bit value. A negative aperture is out of range, a zero denominator is invalid,
    // and the version takes four characters, not five. A null character inside a text is refused
    // too.
    const struct
    {
        ExifTextField field;
        // Optional, because no text at all and an empty text are different requests. For the
        // camera maker the first is refused here, while a later test shows that the second is
        // stored.
        std::optional<QString> text;
        ExifWriteProblem problem;
    } cases[] = {
        { ExifTextField::Contrast, QStringLiteral("2.0"), ExifWriteProblem::InvalidValue },
        { ExifTextField::Contrast, QStringLiteral("-1"), ExifWriteProblem::ValueOutOfRange },
        { ExifTextField::Contrast, QStringLiteral("70000"), ExifWriteProblem::ValueOutOfRange },
        { ExifTextField::Contrast, QStringLiteral("abc"), ExifWriteProblem::InvalidValue },
        { ExifTextField::Contrast, QString(), ExifWriteProblem::InvalidValue },
        { ExifTextField::FNumber, QStringLiteral("-2"), ExifWriteProblem::ValueOutOfRange },
        { ExifTextField::FNumber, QStringLiteral("1/0"), ExifWriteProblem::InvalidValue },
        { ExifTextField::Brightness, QStringLiteral(" "), ExifWriteProblem::InvalidValue },
        { ExifTextField::ExifVersion, QStringLiteral("02320"), ExifWriteProblem::InvalidValue },
        { ExifTextField::CameraMaker, QStringLiteral("A\u0000B"), ExifWriteProblem::InvalidValue },
        { ExifTextField::CameraMaker, std::nullopt, ExifWriteProblem::InvalidValue },
    };
    for (const auto& c : cases) {
        const ExifWriteResult result = await(ExifWriter::SetText(QFileInfo(path), c.field, c.text));
        EXPECT_EQ(result, ExifWriteResult::refused(c.problem))
            << c.text.value_or(QStringLiteral("<none>")).toStdString();
    }
    // Ratings have their own checks: 6 is too high, a missing rating is invalid, and a missing
    // file is reported as such even though the rating of 3 would do.
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(path), 6)),
        ExifWriteResult::refused(ExifWriteProblem::ValueOutOfRange));
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(path), std::nullopt)),
        ExifWriteResult::refused(ExifWriteProblem::InvalidValue));
    EXPECT_EQ(
        await(ExifWriter::SetExifRatingAsync(std::nullopt, 3)), ExifWriteResult::refused(ExifWriteProblem::NoFile));
    // Checked once after all the refusals, so a single write among them would be enough to fail.
    EXPECT_EQ(ExifFixtures::bytesOf(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST_F(ExifWriterTest, aValueAlreadyStoredWritesNothing)
{
    const QString path = fixtures.picture(QStringLiteral("same.jpg"), "jpeg");
    // Asserted, because the next call means something only if the value really is in the file.
    ASSERT_EQ(await(ExifWriter::AddCameraMaker(QFileInfo(path), QStringLiteral("Acme"))), ExifWriteResult::written());
    const QByteArray before = ExifFixtures::bytesOf(path);
    // The same value again is reported as unchanged, a result of its own, and the file is not
    // rewritten.
    EXPECT_EQ(await(ExifWriter::AddCameraMaker(QFileInfo(path), QStringLiteral("Acme"))), ExifWriteResult::unchanged());
    EXPECT_EQ(ExifFixtures::bytesOf(path), before);
    // An empty text is a value: the tag stays, empty.
    EXPECT_EQ(await(ExifWriter::AddCameraMaker(QFileInfo(path), QString(""))), ExifWriteResult::written());
    // A null and an empty QString compare equal, so the text alone says little; the check for the
    // tag itself shows that it was not removed.
    EXPECT_EQ(ExifFixtures::profileOf(path).text(ExifTags::Make), QString());
    EXPECT_TRUE(ExifFixtures::profileOf(path).has(ExifTags::Make));
}

TEST_F(ExifWriterTest, ratingZeroIsStoredAndOtherRatingsFollow)
{
    const QString path = fixtures.picture(QStringLiteral("rating.jpg"), "jpeg");
    // The file starts with both rating tags, at 2 and 25, so the test can see whether the second
    // follows the first.
    ExifFixtures::addExif(path, [](Exiv2::ExifData& exif) {
        exif["Exif.Image.Rating"] = uint16_t(2);
        exif["Exif.Image.RatingPercent"] = uint16_t(25);
    });
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(path), 4)), ExifWriteResult::written());
    // A rating of 4 goes with 75 percent. The 25 from before would contradict it if it stayed.
    EXPECT_EQ(ExifFixtures::profileOf(path).uint16(ExifTags::RatingPercent), 75);
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(path), 0)), ExifWriteResult::written());
    const ExifProfile profile = ExifFixtures::profileOf(path);
    // Zero is stored as a value in both tags; it does not remove them.
    EXPECT_EQ(profile.uint16(ExifTags::Rating), 0);
    EXPECT_EQ(profile.uint16(ExifTags::RatingPercent), 0);
}

TEST_F(ExifWriterTest, dateTakenIsWrittenInTheExifFormWithoutTimeZoneShifts)
{
    const QString path = fixtures.picture(QStringLiteral("date.jpg"), "jpeg");
    // An hour that some clocks skip on this day. A detour through local time or UTC could shift
    // it, so all three parts of the time are compared as text.
    const QDateTime reading = ExifDateTime::make(2024, 3, 31, 2, 30, 5);
    EXPECT_EQ(await(ExifWriter::SetDateTaken(QFileInfo(path), reading)), ExifWriteResult::written());
    const ExifProfile profile = ExifFixtures::profileOf(path);
    // Both the general and the original date are written. The digitized date was not in the file
    // and must not be created.
    EXPECT_EQ(profile.text(ExifTags::DateTime), QStringLiteral("2024:03:31 02:30:05"));
    EXPECT_EQ(profile.text(ExifTags::DateTimeOriginal), QStringLiteral("2024:03:31 02:30:05"));
    EXPECT_FALSE(profile.has(ExifTags::DateTimeDigitized));
    // A default QDateTime is not a valid date and is refused as a value, before it could be turned
    // into an empty text in the tags.
    EXPECT_EQ(await(ExifWriter::SetDateTaken(QFileInfo(path), QDateTime())),
        ExifWriteResult::refused(ExifWriteProblem::InvalidValue));
}

TEST_F(ExifWriterTest, commentsWithOtherCharactersKeepThem)
{
    const QString path = fixtures.picture(QStringLiteral("comment.jpg"), "jpeg");
    EXPECT_EQ(
        await(ExifWriter::AddComment(QFileInfo(path), QStringLiteral("caf\u00E9 \u4E2D"))), ExifWriteResult::written());
    const ExifProfile profile = ExifFixtures::profileOf(path);
    // Neither the accented letter nor the Chinese character fits into ASCII, so the writer has to
    // choose the other character code. Reading it back through ExifReader shows that both sides
    // agree on the byte order.
    EXPECT_TRUE(profile.bytes(ExifTags::UserComment)->startsWith(QByteArray("UNICODE\0", 8)));
    EXPECT_EQ(ExifReader::GetUserComment(&profile), QStringLiteral("caf\u00E9 \u4E2D"));
}

TEST_F(ExifWriterTest, removingTheProfileKeepsTheTurnAndTheColourProfile)
{
    const QString path = fixtures.picture(QStringLiteral("strip.jpg"), "jpeg");
    // The maker and the aperture are there to be removed, the orientation to be kept. They lie in
    // different groups, Image and Photo, so removal has to reach both.
    ExifFixtures::addExif(path, [](Exiv2::ExifData& exif) {
        exif["Exif.Image.Make"] = std::string("Acme");
        exif["Exif.Image.Orientation"] = uint16_t(6);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
    });
    {
        // The inner block ends the life of this image object before ExifWriter works on the same
        // path.
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        image->readMetadata();
        // The smallest profile the library accepts: its size, the signature and no tags.
        Exiv2::DataBuf icc(132);
        std::fill(icc.pData_, icc.pData_ + 132, Exiv2::byte(0));
        // The size is stored in the first four bytes, highest byte first. 132 fits into one byte,
        // so only the last of the four is set and the others keep their zeros.
        icc.pData_[3] = 132;
        // The signature belongs at offset 36. Exactly four letters are copied, without the closing
        // null of the literal.
        std::copy_n("acsp", 4, icc.pData_ + 36);
        image->setIccProfile(icc);
        image->writeMetadata();
    }
    EXPECT_EQ(await(ExifWriter::RemoveExifProfile(QFileInfo(path))), ExifWriteResult::written());
    const ExifProfile profile = ExifFixtures::profileOf(path);
    // The orientation is the one tag left. Without it, viewers would show the stored pixels
    // unturned.
    EXPECT_EQ(profile.keys(), QStringList { QStringLiteral("Exif.Image.Orientation") });
    EXPECT_EQ(profile.uint16(ExifTags::Orientation), 6);
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    // The colour profile is not part of the EXIF data, and its full 132 bytes must still be there.
    EXPECT_EQ(image->iccProfile()->size_, 132);

    // Nothing more to remove: nothing is written.
    const QByteArray before = ExifFixtures::bytesOf(path);
    // The orientation is still present, but it does not count as something to remove. Otherwise
    // each call would rewrite the file without changing it.
    EXPECT_EQ(await(ExifWriter::RemoveExifProfile(QFileInfo(path))), ExifWriteResult::unchanged());
    EXPECT_EQ(ExifFixtures::bytesOf(path), before);

    // A file that never had EXIF gives the same answer as one already cleared.
    const QString plain = fixtures.picture(QStringLiteral("plain.jpg"), "jpeg");
    EXPECT_EQ(await(ExifWriter::RemoveExifProfile(QFileInfo(plain))), ExifWriteResult::unchanged());
}

TEST_F(ExifWriterTest, removingFromATiffKeepsItsPicture)
{
    const QString path = fixtures.picture(QStringLiteral("strip.tif"), "tiff");
    // Asserted, because without the maker in place its absence after the removal would prove
    // nothing.
    ASSERT_EQ(await(ExifWriter::AddCameraMaker(QFileInfo(path), QStringLiteral("Acme"))), ExifWriteResult::written());
    EXPECT_EQ(await(ExifWriter::RemoveExifProfile(QFileInfo(path))), ExifWriteResult::written());
    EXPECT_FALSE(ExifFixtures::profileOf(path).has(ExifTags::Make));
    // A TIFF keeps its width, layout and data positions in tags as well, so clearing them all
    // would destroy the picture. Opening it at 24 x 16 shows that these were spared.
    const QImage image(path);
    EXPECT_EQ(image.size(), QSize(24, 16));
}

TEST_F(ExifWriterTest, filesThatCannotBeWrittenAreRefused)
{
    // A real picture, but in a format outside the four that can be written.
    const QString bmp = fixtures.picture(QStringLiteral("a.bmp"), "bmp");
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(bmp), 3)),
        ExifWriteResult::refused(ExifWriteProblem::UnsupportedFormat));
    // The name contains .jpg, but neither its ending nor its content is that of a picture.
    const QString text = folder.write(QStringLiteral("a.jpg.txt"), "not a picture");
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(text), 3)),
        ExifWriteResult::refused(ExifWriteProblem::UnsupportedFormat));
    // A path with nothing behind it and a path that is a folder are kept apart, each with its own
    // problem.
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(folder.filePath(QStringLiteral("missing.jpg"))), 3)),
        ExifWriteResult::refused(ExifWriteProblem::MissingFile));
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(folder.path()), 3)),
        ExifWriteResult::refused(ExifWriteProblem::NotARegularFile));
    // A TIFF with two pages is refused although a TIFF with one page is accepted. The bytes are
    // compared because a rewrite could lose the second page.
    const QString pages = fixtures.twoPageTiff(QStringLiteral("pages.tif"));
    const QByteArray pagesBefore = ExifFixtures::bytesOf(pages);
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(pages), 3)),
        ExifWriteResult::refused(ExifWriteProblem::MultiPageFile));
    EXPECT_EQ(ExifFixtures::bytesOf(pages), pagesBefore);
}

TEST_F(ExifWriterTest, readOnlyFilesAndFoldersAreRefused)
{
    const QString path = fixtures.picture(QStringLiteral("ro.jpg"), "jpeg");
    // Only the right to write is taken away, so the file can still be read for the comparison
    // below.
    QFile::setPermissions(path, QFile::ReadOwner);
    const QByteArray before = ExifFixtures::bytesOf(path);
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(path), 3)),
        ExifWriteResult::refused(ExifWriteProblem::ReadOnlyFile));
    EXPECT_EQ(ExifFixtures::bytesOf(path), before);
    // The right to write is given back once the check is done, so the restriction does not outlast
    // this part.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    const QString sub = folder.makeDir(QStringLiteral("locked"));
    const QString inside = fixtures.picture(QStringLiteral("locked/in.jpg"), "jpeg");
    // The file itself stays writable here; it is the folder that refuses new entries. The execute
    // right has to remain, or the file inside could not be reached at all.
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(inside), 3)),
        ExifWriteResult::refused(ExifWriteProblem::ReadOnlyFolder));
    // Restored so that the temporary folder and its content can be deleted afterwards.
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ExifWriterTest, aFileChangedByAnotherProgramMeanwhileIsNotOverwritten)
{
    const QString path = fixtures.picture(QStringLiteral("raced.jpg"), "jpeg");
    // Another size gives other bytes, so the final comparison can tell which of the two pictures
    // is on the disk.
    const QByteArray other = ExifFixtures::bytesOf(fixtures.picture(QStringLiteral("other.jpg"), "jpeg", 30, 20));
    // The hook runs just before the new content takes the place of the file and stands for the
    // other program. The local QFile closes at the end of the function, so the foreign bytes are
    // on disk before the update goes on.
    ExifFileUpdate::setBeforeCommitHook([&other](const QString& target) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(other);
    });
    const ExifWriteResult result = await(ExifWriter::SetExifRatingAsync(QFileInfo(path), 3));
    // The hook is set on the class and not on an object, so it would stay active for later tests.
    // It also refers to a local variable of this one.
    ExifFileUpdate::setBeforeCommitHook({});
    EXPECT_EQ(result, ExifWriteResult::refused(ExifWriteProblem::ChangedOnDisk));
    // The other program's content must win, and the prepared temporary file must be gone.
    EXPECT_EQ(ExifFixtures::bytesOf(path), other);
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".mervane-")), QStringList());
}

// A full disk (or a used-up quota) is told apart from other failures: the edit says that the disk
// is full, in either language, and the file stays as it was with nothing beside it.
TEST_F(ExifWriterTest, aFullDiskIsSaidSo)
{
    const QString path = fixtures.picture(QStringLiteral("full.jpg"), "jpeg");
    const QByteArray before = ExifFixtures::bytesOf(path);
    // Two system errors, no space left and quota used up, must lead to the same answer.
    for (const int error : { ENOSPC, EDQUOT }) {
        // A named object inside the loop body, so the simulated error lasts through this write and
        // ends with the round.
        const test::FullDisk disk(error);
        // This is a failure and not a refusal: the request was valid, and the attempt to write it
        // broke off.
        EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(path), 3)),
            ExifWriteResult::failed(ExifWriteProblem::DiskFull));
    }
    EXPECT_EQ(ExifFixtures::bytesOf(path), before);
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".mervane-")), QStringList());
    // The second argument chooses the language: false gives the English text and true the Chinese
    // one.
    EXPECT_EQ(ExifWriteResult::messageFor(ExifWriteProblem::DiskFull, false),
        QStringLiteral("The disk is full: nothing was changed."));
    EXPECT_EQ(
        ExifWriteResult::messageFor(ExifWriteProblem::DiskFull, true), QStringLiteral("磁盘已满：未做任何更改。"));
}

TEST_F(ExifWriterTest, aLinkIsFollowedAndKept)
{
    const QString target = fixtures.picture(QStringLiteral("target.jpg"), "jpeg");
    const QString link = folder.filePath(QStringLiteral("link.jpg"));
    // Asserted, because without a real link the checks below would test an ordinary path.
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(await(ExifWriter::SetExifRatingAsync(QFileInfo(link), 5)), ExifWriteResult::written());
    // Replacing the file at the link's own path would turn the link into a regular file and leave
    // the target without the rating. Both ends are checked for that reason.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ExifFixtures::profileOf(target).uint16(ExifTags::Rating), 5);
}

TEST_F(ExifWriterTest, textTooLargeForAJpegSegmentIsRefused)
{
    const QString path = fixtures.picture(QStringLiteral("big.jpg"), "jpeg");
    const QByteArray before = ExifFixtures::bytesOf(path);
    // The length field of a JPEG segment has 16 bits and so ends at 65535. The 70000 letters
    // cannot fit into one segment.
    const ExifWriteResult result = await(ExifWriter::AddAuthors(QFileInfo(path), QString(70000, QLatin1Char('a'))));
    // Only the status is compared here, so the test does not fix which problem is named.
    EXPECT_EQ(result.Status, ExifWriteStatus::Refused);
    EXPECT_EQ(ExifFixtures::bytesOf(path), before);
}

TEST_F(ExifWriterTest, messagesNameTheProblem)
{
    // No problem means no text, so a caller can take an empty message as nothing to show.
    EXPECT_EQ(ExifWriteResult::messageFor(ExifWriteProblem::None, false), QString());
    // Only the telling word is compared, which leaves the rest of the sentence free to change.
    EXPECT_TRUE(
        ExifWriteResult::messageFor(ExifWriteProblem::ReadOnlyFile, false).contains(QStringLiteral("read-only")));
    // Both languages must have a text of their own: the first check rules out an empty one, the
    // second an English one shown in place of the translation.
    EXPECT_FALSE(ExifWriteResult::messageFor(ExifWriteProblem::UnsupportedFormat, true).isEmpty());
    EXPECT_NE(ExifWriteResult::messageFor(ExifWriteProblem::UnsupportedFormat, true),
        ExifWriteResult::messageFor(ExifWriteProblem::UnsupportedFormat, false));
}
