/*
 * Checks the frame count and the JPEG quality read from image files, and above all how the two
 * report failure: the count falls back to 0, while the quality throws. Each test writes its own
 * files into a temporary folder. Several of them carry a name that contradicts their content, to
 * show that the content picks the coder and that script or vector documents are turned away under
 * whatever extension the table gives them.
 */
#include "core/Imaging/ImageAnalyzer.h"

#include "tests/support/GifWriter.h"
#include "tests/support/ScriptDocuments.h"
#include "tests/support/TestFolders.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace mervane::core {
namespace {

// Written byte by byte: ImageMagick's GIF writer quantizes every frame, which takes seconds.
QString writeGif(const test::TempFolder& folder, const QString& name, int frameCount)
{
    test::GifLayout layout;
    layout.width = 8;
    layout.height = 6;
    layout.globalTable = { qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(255, 255, 0) };
    layout.loopCount = 0;
    for (int i = 0; i < frameCount; ++i) {
        test::GifFrameLayout frame;
        frame.width = 8;
        frame.height = 6;
        // Fills all 48 pixels with one palette index. The index cycles through the four colours,
        // so neighbouring frames differ and cannot pass for repeats of each other.
        frame.indexes.assign(8 * 6, i % 4);
        frame.delay = 10;
        layout.frames.push_back(frame);
    }
    // The qualified name calls the support function that encodes the layout; it is not a
    // recursion.
    return folder.write(name, test::writeGif(layout));
}

TEST(ImageAnalyzerTest, CountsFramesOfGifs)
{
    test::TempFolder folder;
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(writeGif(folder, QStringLiteral("still.gif"), 1)), 1);
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(writeGif(folder, QStringLiteral("three.gif"), 3)), 3);
    // Twelve frames go three times round the palette, so the count follows the frames and not the
    // distinct colours.
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(writeGif(folder, QStringLiteral("twelve.gif"), 12)), 12);
}

TEST(ImageAnalyzerTest, ContentDecidesTheCoderNotTheName)
{
    test::TempFolder folder;
    const QString gif = writeGif(folder, QStringLiteral("two.gif"), 2);
    const QString named = folder.filePath(QStringLiteral("gif-named.png"));
    ASSERT_TRUE(QFile::copy(gif, named));
    // Two frames can only come from reading the file as the GIF it is, against its .png name.
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(named), 2);
}

TEST(ImageAnalyzerTest, ScriptsAndVectorDocumentsAreNeverHandedToImageMagick)
{
    test::TempFolder folder;
    const QString marker = folder.filePath(QStringLiteral("written-by-script.png"));
    // The documents are built with the marker's path, so a script that ran could leave a file
    // there.
    const auto [mvg, msl, svg] = test::scriptDocuments(marker);
    struct Row
    {
        const char* name;
        QByteArray content;
    };
    // Each document appears under its own extension and under .gif, so neither the honest nor the
    // misleading name gets it through.
    const Row rows[] = { { "a.mvg", mvg }, { "mvg.gif", mvg }, { "a.msl", msl }, { "msl.gif", msl }, { "a.svg", svg },
        { "svg.gif", svg }, { "a.txt", "plain text" } };
    for (const Row& row : rows) {
        const QString path = folder.write(QLatin1String(row.name), row.content);
        EXPECT_EQ(ImageAnalyzer::GetImageFrames(path), 0) << row.name;
        EXPECT_ANY_THROW(ImageAnalyzer::GetCompressionQuality(path)) << row.name;
    }
    // Checked after both calls have seen every row, so it covers the frame count and the quality
    // alike.
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ImageAnalyzerTest, StillPngHasOneFrame)
{
    test::TempFolder folder;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(path), 1);
}

TEST(ImageAnalyzerTest, FailuresGiveZeroFrames)
{
    test::TempFolder folder;
    // The length is given because the literal ends in a zero byte, which would otherwise end the
    // string early. The header breaks off after the width.
    const QString corrupt = folder.write(QStringLiteral("corrupt.gif"), QByteArray("GIF89a\x01\x00", 8));
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(corrupt), 0);
    const QString garbage = folder.write(QStringLiteral("garbage.png"), QByteArray(64, '\x7f'));
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(garbage), 0);
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(folder.filePath(QStringLiteral("missing.gif"))), 0);
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(QString()), 0);
}

TEST(ImageAnalyzerTest, NameThatLooksLikeACoderIsAPlainFile)
{
    // "msl:" or "text:" in front of a relative name would pick an ImageMagick coder.
    test::TempFolder folder;
    const QString gif = writeGif(folder, QStringLiteral("two.gif"), 2);
    // A colon is an ordinary character in a Linux file name, so this file can really exist.
    const QString odd = folder.filePath(QStringLiteral("text:two.gif"));
    ASSERT_TRUE(QFile::copy(gif, odd));
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(odd), 2);
}

TEST(ImageAnalyzerTest, ReportsJpegQuality)
{
    test::TempFolder folder;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 200));
    const QString path = folder.filePath(QStringLiteral("q80.jpg"));
    ASSERT_TRUE(image.save(path, "JPEG", 80));
    // JPEG does not store the quality as a number. It is estimated from the quantization tables,
    // which Qt's writer scales by the 80 asked for.
    EXPECT_EQ(ImageAnalyzer::GetCompressionQuality(path), 80U);
}

// There is no quality value that stands for failure, so callers have to be ready for an exception,
// also for an empty path.
TEST(ImageAnalyzerTest, QualityOfMissingFileThrows)
{
    test::TempFolder folder;
    EXPECT_ANY_THROW(ImageAnalyzer::GetCompressionQuality(folder.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_ANY_THROW(ImageAnalyzer::GetCompressionQuality(QString()));
}

} // namespace
} // namespace mervane::core
