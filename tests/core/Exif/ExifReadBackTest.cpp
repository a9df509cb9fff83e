// The check every EXIF write passes before the file is replaced: the written metadata must read
// back as the edit left it, value for value (maker-note tags included), whatever the byte order
// and the offsets the writer chose. Files made by other programs (a camera's maker note, another
// tool's big-endian EXIF) are written, a write whose value would be lost is refused, and what the
// program wrote is read by two other EXIF readers.
#include "tests/core/Exif/ExifFixtures.h"

#include "core/Exif/ExifReader.h"
#include "core/Exif/ExifTags.h"
#include "core/Exif/ExifWriter.h"
#include "core/Exif/ImageDataSignature.h"
#include "tests/support/AwaitTask.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using test::ExifFixtures;

namespace {

ExifWriteResult awaitReadBack(QCoro::Task<ExifWriteResult>&& task)
{
    return test::awaitTask(std::move(task));
}

// The standard output of a program; fails the test when it is missing or fails.
QString runReaderTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Tags as exiftool reads them (plain values, -n), by their names; a tag the file lacks is absent.
QMap<QString, QString> exiftoolValues(const QString& path, const QStringList& tags)
{
    QStringList arguments { QStringLiteral("-S"), QStringLiteral("-n") };
    for (const QString& tag : tags)
        arguments << u'-' + tag;
    arguments << path;
    QMap<QString, QString> values;
    for (const QString& line : runReaderTool(QStringLiteral("exiftool"), arguments).split(u'\n')) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon > 0)
            values.insert(line.left(colon), line.mid(colon + 2).trimmed());
    }
    return values;
}

QString exiftoolValue(const QString& path, const QString& tag)
{
    return exiftoolValues(path, { tag }).value(tag);
}

// One key as the exiv2 program prints it: "tag group name type count value".
QString exiv2KeyLine(const QString& path, const QString& key)
{
    const QString all
        = runReaderTool(QStringLiteral("exiv2"), { QStringLiteral("-pv"), QStringLiteral("-K"), key, path });
    return all.simplified();
}

// The chunk types of a PNG, in file order.
QStringList pngChunkTypes(const QByteArray& png)
{
    QStringList types;
    qsizetype pos = 8;
    while (pos + 12 <= png.size()) {
        const quint32 length = (quint32(quint8(png[pos])) << 24) | (quint32(quint8(png[pos + 1])) << 16)
            | (quint32(quint8(png[pos + 2])) << 8) | quint8(png[pos + 3]);
        types << QString::fromLatin1(png.mid(pos + 4, 4));
        pos += 12 + qsizetype(length);
    }
    return types;
}

class ExifReadBackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : { "exiftool", "exiv2" }) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is missing (scripts/install-deps.sh installs it)";
        }
    }

    // A picture whose EXIF another program wrote (exiftool writes new EXIF big-endian).
    QString writtenByExiftool(const QString& name, const char* format)
    {
        const QString path = fixtures.picture(name, format);
        runReaderTool(QStringLiteral("exiftool"),
            { QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-EXIF:Make=Acme"),
                QStringLiteral("-EXIF:Artist=Ann"), path });
        return path;
    }

    // The picture with a camera maker note whose inner offsets count from the start of the EXIF
    // block, as a camera writes it, added in the file's own byte order.
    static QString withCanonMakerNote(const QString& path)
    {
        ExifFixtures::addExif(path, [](Exiv2::ExifData& exif) {
            exif["Exif.Image.Make"] = std::string("Canon");
            exif["Exif.Image.Model"] = std::string("Canon EOS 5D");
            exif["Exif.Canon.OwnerName"] = std::string("Owner Name");
            exif["Exif.Canon.FirmwareVersion"] = std::string("Firmware 1.1.1");
            exif["Exif.Canon.ModelID"] = uint32_t(0x80000213);
        });
        return path;
    }

    test::TempFolder folder;
    ExifFixtures fixtures { folder };
};

} // namespace

TEST_F(ExifReadBackTest, theFirstRatingAndTitleOnAPhotoWithACameraMakerNoteAreWritten)
{
    const QString path = withCanonMakerNote(fixtures.picture(QStringLiteral("camera.jpg"), "jpeg"));
    ASSERT_TRUE(exiv2KeyLine(path, QStringLiteral("Exif.Canon.OwnerName")).endsWith(QStringLiteral("Owner Name")));
    const QByteArray before = ExifFixtures::bytesOf(path);

    EXPECT_EQ(awaitReadBack(ExifWriter::SetExifRatingAsync(QFileInfo(path), 3)), ExifWriteResult::written());
    EXPECT_EQ(
        awaitReadBack(ExifWriter::AddTitle(QFileInfo(path), QStringLiteral("Harbour"))), ExifWriteResult::written());

    // The maker note moved, and still reads with its own values.
    const QMap<QString, QString> expected { { QStringLiteral("Rating"), QStringLiteral("3") },
        { QStringLiteral("XPTitle"), QStringLiteral("Harbour") },
        { QStringLiteral("OwnerName"), QStringLiteral("Owner Name") },
        { QStringLiteral("CanonFirmwareVersion"), QStringLiteral("Firmware 1.1.1") },
        { QStringLiteral("CanonModelID"), QString::number(0x80000213u) } };
    EXPECT_EQ(exiftoolValues(path, expected.keys()), expected);
    EXPECT_TRUE(exiv2KeyLine(path, QStringLiteral("Exif.Canon.OwnerName")).endsWith(QStringLiteral("Owner Name")));
    EXPECT_EQ(ImageDataSignature::of(ImageDataSignature::Kind::Jpeg, before),
        ImageDataSignature::of(ImageDataSignature::Kind::Jpeg, ExifFixtures::bytesOf(path)));
}

TEST_F(ExifReadBackTest, bigEndianExifOfOtherProgramsIsWritten)
{
    const struct
    {
        const char* name;
        const char* format;
        ImageDataSignature::Kind kind;
    } cases[] = {
        { "other.png", "png", ImageDataSignature::Kind::Png },
        { "other.webp", "webp", ImageDataSignature::Kind::Webp },
        { "other.jpg", "jpeg", ImageDataSignature::Kind::Jpeg },
    };
    for (const auto& c : cases) {
        const QString path = writtenByExiftool(QString::fromLatin1(c.name), c.format);
        ASSERT_EQ(exiftoolValue(path, QStringLiteral("ExifByteOrder")), QStringLiteral("MM")) << c.name;
        const QByteArray before = ExifFixtures::bytesOf(path);

        EXPECT_EQ(awaitReadBack(ExifWriter::SetExifRatingAsync(QFileInfo(path), 4)), ExifWriteResult::written())
            << c.name;
        const QMap<QString, QString> expected { { QStringLiteral("Rating"), QStringLiteral("4") },
            { QStringLiteral("Make"), QStringLiteral("Acme") }, { QStringLiteral("Artist"), QStringLiteral("Ann") } };
        EXPECT_EQ(exiftoolValues(path, expected.keys()), expected) << c.name;
        EXPECT_TRUE(exiv2KeyLine(path, QStringLiteral("Exif.Image.Rating")).endsWith(QStringLiteral("4"))) << c.name;
        EXPECT_EQ(ImageDataSignature::of(c.kind, before), ImageDataSignature::of(c.kind, ExifFixtures::bytesOf(path)))
            << c.name;
    }
}

TEST_F(ExifReadBackTest, aCommentWithOtherCharactersIsWrittenInTheFilesByteOrder)
{
    const struct
    {
        const char* name;
        const char* byteOrder;
        bool byOtherProgram;
        bool makerNote;
    } cases[] = {
        { "little.jpg", "II", false, false },
        { "big.jpg", "MM", true, false },
        { "canon.jpg", "II", false, true },
        { "canon-big.jpg", "MM", true, true },
    };
    const QString comment = QStringLiteral("Stra\u00DFe, Gr\u00FC\u00DFe \u4E2D");
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString path = c.byOtherProgram ? writtenByExiftool(name, "jpeg") : fixtures.picture(name, "jpeg");
        if (c.makerNote)
            withCanonMakerNote(path);
        // The plain picture gets its first EXIF from the program itself.
        if (c.byOtherProgram || c.makerNote) {
            ASSERT_EQ(exiftoolValue(path, QStringLiteral("ExifByteOrder")), QLatin1String(c.byteOrder)) << c.name;
        }

        ASSERT_EQ(awaitReadBack(ExifWriter::AddComment(QFileInfo(path), comment)), ExifWriteResult::written())
            << c.name;

        EXPECT_EQ(exiftoolValue(path, QStringLiteral("ExifByteOrder")), QLatin1String(c.byteOrder)) << c.name;
        EXPECT_EQ(exiftoolValue(path, QStringLiteral("UserComment")), comment) << c.name;
        EXPECT_TRUE(exiv2KeyLine(path, QStringLiteral("Exif.Photo.UserComment")).endsWith(comment)) << c.name;
        const ExifProfile profile = ExifFixtures::profileOf(path);
        EXPECT_EQ(ExifReader::GetUserComment(&profile), comment) << c.name;
        if (c.makerNote) {
            EXPECT_EQ(exiftoolValue(path, QStringLiteral("OwnerName")), QStringLiteral("Owner Name"));
        }
        // Written again (another text of the same length), as read from the file.
        const QString again = QStringLiteral("Gr\u00FC\u00DFe, Stra\u00DFe \u4E2D");
        EXPECT_EQ(awaitReadBack(ExifWriter::AddComment(QFileInfo(path), again)), ExifWriteResult::written()) << c.name;
        EXPECT_EQ(exiftoolValue(path, QStringLiteral("UserComment")), again) << c.name;
    }
}

TEST_F(ExifReadBackTest, aPngKeepsItsExifInTheExifChunk)
{
    for (const bool fromOtherProgram : { true, false }) {
        const QString path = fromOtherProgram ? writtenByExiftool(QStringLiteral("chunk.png"), "png")
                                              : fixtures.picture(QStringLiteral("plain.png"), "png");
        ASSERT_EQ(awaitReadBack(ExifWriter::SetExifRatingAsync(QFileInfo(path), 2)), ExifWriteResult::written());
        ASSERT_EQ(
            awaitReadBack(ExifWriter::AddAuthors(QFileInfo(path), QStringLiteral("Bo"))), ExifWriteResult::written());

        const QByteArray png = ExifFixtures::bytesOf(path);
        const QStringList chunks = pngChunkTypes(png);
        EXPECT_EQ(chunks.count(QStringLiteral("eXIf")), 1) << chunks.join(u' ').toStdString();
        // Before the picture data, as readers look for it.
        EXPECT_LT(chunks.indexOf(QStringLiteral("eXIf")), chunks.indexOf(QStringLiteral("IDAT")));
        // No second copy in the old text form that most readers ignore.
        EXPECT_FALSE(png.contains("Raw profile type exif")) << chunks.join(u' ').toStdString();
        const QMap<QString, QString> expected { { QStringLiteral("Rating"), QStringLiteral("2") },
            { QStringLiteral("Artist"), QStringLiteral("Bo") } };
        EXPECT_EQ(exiftoolValues(path, expected.keys()), expected);
        EXPECT_TRUE(exiv2KeyLine(path, QStringLiteral("Exif.Image.Artist")).endsWith(QStringLiteral("Bo")));
        EXPECT_FALSE(ExifFixtures::decoded(path).isNull());
    }
}

TEST_F(ExifReadBackTest, textTagsEndWithTheirTerminatingZero)
{
    const QString path = fixtures.picture(QStringLiteral("date.jpg"), "jpeg");
    ASSERT_EQ(awaitReadBack(ExifWriter::SetDateTaken(QFileInfo(path), QDateTime(QDate(2024, 5, 17), QTime(14, 3, 22)))),
        ExifWriteResult::written());
    ASSERT_EQ(awaitReadBack(ExifWriter::AddCameraMaker(QFileInfo(path), QString())), ExifWriteResult::written());
    // "tag group name type count value" as exiv2 prints it: 19 characters and the zero.
    const QStringList dateTime = exiv2KeyLine(path, QStringLiteral("Exif.Image.DateTime")).split(u' ');
    ASSERT_GE(dateTime.size(), 6);
    EXPECT_EQ(dateTime.at(4), QStringLiteral("20"));
    EXPECT_EQ(exiftoolValue(path, QStringLiteral("DateTimeOriginal")), QStringLiteral("2024:05:17 14:03:22"));
    // An empty text is the zero alone.
    const QStringList make = exiv2KeyLine(path, QStringLiteral("Exif.Image.Make")).split(u' ');
    ASSERT_GE(make.size(), 5);
    EXPECT_EQ(make.at(4), QStringLiteral("1"));
}

TEST_F(ExifReadBackTest, aValueTheWrittenFileWouldNotHoldIsRefused)
{
    // The EXIF encoder of a JPEG leaves out the tags that describe an uncompressed picture.
    const QString path = fixtures.picture(QStringLiteral("refused.jpg"), "jpeg");
    const QByteArray before = ExifFixtures::bytesOf(path);
    EXPECT_EQ(awaitReadBack(ExifWriter::AddPhotometricInterpretation(QFileInfo(path), QStringLiteral("2"))),
        ExifWriteResult::refused(ExifWriteProblem::MetadataNotKept));
    EXPECT_EQ(ExifFixtures::bytesOf(path), before);
}

TEST_F(ExifReadBackTest, aPngsXmpRatingFollowsInItsOwnChunk)
{
    const QString path = fixtures.picture(QStringLiteral("xmp.png"), "png");
    runReaderTool(QStringLiteral("exiftool"),
        { QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-XMP:Rating=1"), path });
    ASSERT_EQ(awaitReadBack(ExifWriter::SetExifRatingAsync(QFileInfo(path), 5)), ExifWriteResult::written());
    const QByteArray png = ExifFixtures::bytesOf(path);
    EXPECT_EQ(png.count("XML:com.adobe.xmp"), 1);
    // The file never holds two different ratings.
    EXPECT_EQ(
        exiftoolValues(path, { QStringLiteral("XMP:Rating") }).value(QStringLiteral("Rating")), QStringLiteral("5"));
    EXPECT_EQ(
        exiftoolValues(path, { QStringLiteral("EXIF:Rating") }).value(QStringLiteral("Rating")), QStringLiteral("5"));
}
