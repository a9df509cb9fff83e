// Damaged, empty, mislabelled and hostile files end as the error model (or no thumbnail),
// without a crash, a hang or an unbounded allocation.
#include "ImageFixtures.h"

#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSafety.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <string>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

// Pairs an extension with the way to make a valid file for it. The damage is done afterwards to
// the bytes of that file, so one entry serves all kinds of damage.
struct FormatFixture
{
    const char* extension;
    // Receives the fixtures as an argument because the table lives as long as the program, while
    // the fixtures and their folder belong to a single test.
    std::function<QString(const ImageFixtures&, const QString&)> make;
};

// At namespace scope, so the lambdas in the table can use it without capturing anything.
const QImage marked = ImageFixtures::markedImage(64, 48);

// The encoder is told the format by name, apart from the extension: a jpg file is written as
// "jpeg" and a tif file as "tiff".
const FormatFixture formats[] = {
    { "png", [](const ImageFixtures& f, const QString& n) { return f.qtFile(n, marked, "png"); } },
    { "jpg", [](const ImageFixtures& f, const QString& n) { return f.qtFile(n, marked, "jpeg"); } },
    { "gif", [](const ImageFixtures& f, const QString& n) { return f.magickFile(n, marked, "GIF", 3); } },
    { "webp", [](const ImageFixtures& f, const QString& n) { return f.qtFile(n, marked, "webp"); } },
    { "tif", [](const ImageFixtures& f, const QString& n) { return f.qtFile(n, marked, "tiff"); } },
    { "bmp", [](const ImageFixtures& f, const QString& n) { return f.qtFile(n, marked, "bmp"); } },
    { "psd", [](const ImageFixtures& f, const QString& n) { return f.magickFile(n, marked, "PSD"); } },
    { "tga", [](const ImageFixtures& f, const QString& n) { return f.magickFile(n, marked, "TGA"); } },
    { "heic", [](const ImageFixtures& f, const QString& n) { return f.magickFile(n, marked, "HEIC"); } },
    { "avif", [](const ImageFixtures& f, const QString& n) { return f.magickFile(n, marked, "AVIF"); } },
    { "jxl", [](const ImageFixtures& f, const QString& n) { return f.jxlFile(n, marked); } },
    { "dng", [](const ImageFixtures& f, const QString& n) { return f.dngFile(n, 64, 48, 1); } },
    { "svg", [](const ImageFixtures& f, const QString& n) { return f.svgFile(n, 64, 48, false); } },
    { "svgz", [](const ImageFixtures& f, const QString& n) { return f.svgFile(n, 64, 48, true); } },
    { "b64", [](const ImageFixtures& f, const QString& n) { return f.base64File(n, marked, false); } },
};

// In order: no bytes at all, the first half of the file, its signature followed by noise, and
// plain text under an image's name.
enum class Damage { Empty, Truncated, CorruptBody, WrongContent };

// The result goes into file names and failure messages, so each kind needs a text of its own.
const char* damageName(Damage damage)
{
    switch (damage) {
    case Damage::Empty:
        return "empty";
    case Damage::Truncated:
        return "truncated";
    case Damage::CorruptBody:
        return "corrupt";
    case Damage::WrongContent:
        return "wrong-content";
    }
    return "";
}

// The damaged bytes of a valid file.
QByteArray damaged(const QByteArray& valid, Damage damage)
{
    switch (damage) {
    case Damage::Empty:
        return {};
    case Damage::Truncated:
        // The division rounds down: 101 bytes leave 50.
        return valid.left(valid.size() / 2);
    case Damage::CorruptBody: {
        // The signature stays, everything after it is noise.
        QByteArray bytes = valid.left(12);
        // A fixed seed makes the noise the same on each run, so a failure can be repeated.
        quint32 seed = 12345;
        // Fills up to the length of the valid file, so the size gives nothing away. Input of 12
        // bytes or fewer would come back unchanged, as the loop would not run.
        while (bytes.size() < valid.size()) {
            // The product is meant to wrap: quint32 arithmetic is modulo 2^32, which is well
            // defined for unsigned types.
            seed = seed * 1103515245 + 12345;
            // Takes bits 16 to 23, because the lowest bits of such a generator repeat after very
            // few steps.
            bytes.append(static_cast<char>(seed >> 16));
        }
        return bytes;
    }
    case Damage::WrongContent:
        return QByteArray("This is a plain text file that only has an image's name.\n").repeated(20);
    }
    return {};
}

class BadInputTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the limits stand before any of these tests
    // reads a file.
    static void SetUpTestSuite() { configureImageMagickLimits(); }
    test::TempFolder folder;
    // Built from folder and so declared after it.
    ImageFixtures fixtures { folder };
};

TEST_F(BadInputTest, damagedFilesOfEveryFormatGiveTheErrorModel)
{
    for (const FormatFixture& format : formats) {
        const QString validPath = format.make(fixtures, QStringLiteral("valid.") + QLatin1String(format.extension));
        QFile file(validPath);
        // A failed ASSERT ends the whole test, not just this round of the loop, so the formats
        // after it are not tried.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray valid = file.readAll();
        for (Damage damage : { Damage::Empty, Damage::Truncated, Damage::CorruptBody, Damage::WrongContent }) {
            // The name keeps the format's own extension, as in truncated-png.png, so a choice made
            // by extension still falls on the format under test. The first part keeps the files of
            // one format apart and tells which one failed.
            const QString name = QStringLiteral("%1-%2.%3")
                                     .arg(QLatin1String(damageName(damage)), QLatin1String(format.extension),
                                         QLatin1String(format.extension));
            const QString path = folder.write(name, damaged(valid, damage));
            // A GIF cut after its first frame still holds a whole picture (aCutOffGifIsAStill).
            if (damage == Damage::Truncated && QLatin1String(format.extension) == QLatin1String("gif"))
                continue;
            const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path));
            EXPECT_EQ(model->Type, ImageType::Invalid) << qPrintable(name);
            // Neither a raster image nor an SVG document may be left in the model, since they are
            // two separate places for a picture.
            EXPECT_TRUE(model->Image.isNull() && model->SvgDocument.isEmpty()) << qPrintable(name);
            // Even the error model carries its file and an orientation, so code that reads these
            // need not ask first whether loading worked.
            ASSERT_TRUE(model->FileInfo.has_value());
            ASSERT_TRUE(model->ExifOrientation.has_value());
            EXPECT_TRUE(GetThumbnails::getThumb(QFileInfo(path), 32).isNull()) << qPrintable(name);
        }
    }
}

TEST_F(BadInputTest, aDamagedTiffReadAfterImageMagickReadATiffOnTheSameThread)
{
    // ImageMagick turns this one upright, leaving its libtiff handlers pointed at its own call.
    const QString turned = fixtures.magickFile(QStringLiteral("turned.tif"), marked, "TIFF");
    ImageFixtures::setOrientation(turned, 6);
    // This read has to succeed, or the state that the damaged files are to meet would never come
    // about; hence ASSERT rather than EXPECT.
    ASSERT_EQ(GetImageModel::getImageModel(QFileInfo(turned))->Type, ImageType::Bitmap);
    // Qt's reader of a damaged TIFF then makes libtiff report errors and warnings.
    QFile valid(fixtures.qtFile(QStringLiteral("valid.tif"), marked, "tiff"));
    ASSERT_TRUE(valid.open(QIODevice::ReadOnly));
    const QByteArray bytes = valid.readAll();
    // Both kinds leave the start of the file in place, so a reader still recognises a TIFF and
    // goes on into the damaged part.
    for (Damage damage : { Damage::Truncated, Damage::CorruptBody }) {
        const QString path
            = folder.write(QStringLiteral("%1.tif").arg(QLatin1String(damageName(damage))), damaged(bytes, damage));
        EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(path))->Type, ImageType::Invalid) << damageName(damage);
        EXPECT_TRUE(GetThumbnails::getThumb(QFileInfo(path), 16).isNull()) << damageName(damage);
    }
}

TEST_F(BadInputTest, pngClaimingAHugeSizeIsRefusedWithoutAllocatingIt)
{
    // At 4 bytes a pixel, 100,000 × 100,000 pixels would take 40 GB, announced by a file that
    // holds no such data.
    const QString path = fixtures.pngClaimingSize("huge.png", 100000, 100000);
    EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(path))->Type, ImageType::Invalid);
    EXPECT_TRUE(GetThumbnails::getThumb(QFileInfo(path), 200).isNull());
    // ImageMagick (where a PNG turned by EXIF goes) refuses it by its size limits.
    Magick::Image image;
    // PNG is a format that may be read, so the exception is not owed to the list of refused
    // formats. Its type does not matter here.
    EXPECT_ANY_THROW(MagickPerformanceReader::ReadMagickImageWithSpan(
        QFileInfo(path), image, QStringLiteral("PNG"), ImageTrust::Trusted));
}

TEST_F(BadInputTest, svgDocumentsTooLargeToRenderGiveTheErrorModel)
{
    // The width and height given here are the size expected of fine.svgz at the end.
    const QByteArray head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20">)";
    // A megabyte of empty groups, and a small SVGZ of 65 MiB.
    const QByteArray many = head + QByteArray("<g/>").repeated(250'001) + "</svg>";
    // The spaces stand inside an XML comment, so the document draws nothing and only its unpacked
    // length is at stake.
    const QByteArray padded = head + "<!--" + QByteArray(qsizetype(65) * 1024 * 1024, ' ') + "--></svg>";
    const QByteArray bomb = ImageFixtures::gzip(padded);
    // Confirms the premise of the case: packed, the file is under 512 KiB, so its size on disk
    // does not betray the 65 MiB inside.
    ASSERT_LT(bomb.size(), 512 * 1024);
    for (const auto& [name, bytes] : { std::pair { "many.svg", many }, std::pair { "bomb.svgz", bomb } }) {
        const QString path = folder.write(QLatin1String(name), bytes);
        EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(path))->Type, ImageType::Invalid) << name;
    }
    // The same document within the limits is shown at the size its root gives.
    const QString fine = folder.write(QStringLiteral("fine.svgz"), ImageFixtures::gzip(head + "<g/></svg>"));
    const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(fine));
    EXPECT_EQ(model->Type, ImageType::Svg);
    EXPECT_EQ(QSize(model->PixelWidth, model->PixelHeight), QSize(10, 20));
}

TEST_F(BadInputTest, wholeFileReaderSaysWhenTheFileIsEmpty)
{
    const QString path = folder.write(QStringLiteral("empty.psd"), QByteArray());
    Magick::Image image;
    // A try block rather than EXPECT_THROW, because the message is compared as well as the type.
    // ADD_FAILURE is reached only if the call returns normally.
    try {
        MagickPerformanceReader::ReadMagickImageWithSpan(
            QFileInfo(path), image, QStringLiteral("PSD"), ImageTrust::Trusted);
        ADD_FAILURE() << "an empty file was read";
    } catch (const std::runtime_error& error) {
        // Exceptions of Magick++ derive from std::exception but not from std::runtime_error, so an
        // error raised by ImageMagick itself would pass this handler and fail the test.
        EXPECT_STREQ(error.what(), "Image file is empty.");
    }
}

TEST_F(BadInputTest, scriptLikeCodersAreNeverRun)
{
    // The MSL script below asks for this file to be written. Finding it at the end would prove
    // that a script ran, even if the model still came out as invalid.
    const QString marker = folder.filePath("written-by-script.png");
    struct Row
    {
        const char* name;
        QByteArray content;
    };
    // The drawing commands load a further image through the label coder, so running them would
    // reach a second coder from within the first.
    const QByteArray mvg
        = "push graphic-context\nviewbox 0 0 10 10\nimage over 0,0 0,0 'label:pwned'\npop graphic-context\n";
    const QByteArray msl = "<?xml version=\"1.0\"?><image><read filename=\"label:x\"/><write filename=\""
        + marker.toUtf8() + "\"/></image>";
    // The scripts come under their own extension, under an image extension, where only the content
    // tells what they are, and as Base64, where they appear only after decoding.
    const Row rows[] = {
        { "a.mvg", mvg },
        { "mvg-content.png", mvg },
        { "a.msl", msl },
        { "msl-content.jpg", msl },
        { "a.txt", "hello" },
        { "a.ps", "%!PS-Adobe-3.0\n0 0 moveto showpage\n" },
        { "ps-content.jpg", "%!PS-Adobe-3.0\n0 0 moveto showpage\n" },
        { "a.pdf", "%PDF-1.4\n%%EOF\n" },
        { "a.url", "https://127.0.0.1/x.png" },
        { "mvg.b64", mvg.toBase64() },
        { "msl.b64", msl.toBase64() },
    };
    for (const Row& row : rows) {
        const QString path = folder.write(QLatin1String(row.name), row.content);
        // Trust makes no difference for these files: both levels must end in the error model and
        // without a thumbnail.
        for (ImageTrust trust : { ImageTrust::Trusted, ImageTrust::Untrusted }) {
            EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(path), std::nullopt, trust)->Type, ImageType::Invalid)
                << row.name;
            EXPECT_TRUE(GetThumbnails::getThumb(QFileInfo(path), 32, trust).isNull()) << row.name;
        }
    }
    // One check after the loop is enough, since the file would remain whichever row had written
    // it.
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(MagickSafetyTest, refusedCodersAndTheUntrustedAllowList)
{
    // These formats are refused outright, so even a trusted file may not be read as one of them.
    for (const char* format : { "MVG", "MSL", "TEXT", "URL", "HTTP", "HTTPS", "PS", "EPS", "PDF", "EPDF", "PFB", "XPS",
             "SVG", "MSVG", "MP4", "WEBM", "3GP", "VIDEO" }) {
        EXPECT_TRUE(MagickSafety::isRefused(QLatin1String(format))) << format;
        EXPECT_FALSE(MagickSafety::mayRead(QLatin1String(format), ImageTrust::Trusted)) << format;
    }
    for (const char* format : { "PNG", "JPEG", "GIF", "WEBP", "TIFF", "PSD", "TGA", "HEIC", "BMP" })
        EXPECT_TRUE(MagickSafety::mayRead(QLatin1String(format), ImageTrust::Untrusted)) << format;
    // MIFF shows what trust changes: it may be read from a trusted file but is not on the list for
    // untrusted ones.
    EXPECT_TRUE(MagickSafety::mayRead(QStringLiteral("MIFF"), ImageTrust::Trusted));
    EXPECT_FALSE(MagickSafety::mayRead(QStringLiteral("MIFF"), ImageTrust::Untrusted));
    // A format name that is not recognised is not read, even with trust.
    EXPECT_FALSE(MagickSafety::mayRead(QStringLiteral("UNKNOWN"), ImageTrust::Trusted));
}

TEST(MagickSafetyTest, limitsAreSetAtStartUp)
{
    // Called here because this test has no suite set-up of its own; it therefore also holds when
    // run alone or first.
    configureImageMagickLimits();
    const MagickLimits limits = MagickSafety::currentLimits();
    // A limit of 0 would satisfy the upper bounds below, so it is ruled out separately. The rest
    // are upper bounds and not exact values, because a policy of the system may set ImageMagick's
    // limits lower.
    EXPECT_GT(limits.width, 0u);
    EXPECT_LE(limits.width, MagickSafety::MaxSide);
    EXPECT_LE(limits.height, MagickSafety::MaxSide);
    EXPECT_LE(limits.areaPixels, MagickSafety::MaxAreaPixels);
    EXPECT_GT(limits.memoryBytes, 0u);
    // At most eight tenths of the memory. Dividing first rounds down: 16,384 bytes would give
    // 1,638 × 8 = 13,104.
    EXPECT_LE(limits.memoryBytes, physicalMemoryBytes() / 10 * 8);
}

TEST(MagickSafetyTest, physicalMemoryIsTheSystemsOwnFigure)
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    // Reads the first word of each line and drops the rest of that line. The loop stops with the
    // number next in the stream, or at the end of the file if the key never appears.
    while (meminfo >> key && key != "MemTotal:")
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    // If the file could not be opened or the key was not found, the stream has already failed, so
    // this read fails too and the test is skipped.
    if (!(meminfo >> kib) || kib == 0)
        GTEST_SKIP() << "this system does not tell its memory";
    // The kernel states MemTotal in units of 1,024 bytes: 16,000,000 there means 16,384,000,000
    // bytes.
    EXPECT_EQ(physicalMemoryBytes(), kib * 1024) << "not the fallback of a file read as empty";
}

} // namespace
