#include "core/Imaging/ImageAnalyzer.h"

#include "core/Imaging/MagickSetup.h"
#include "tests/support/ScriptDocuments.h"
#include "tests/support/TestFolders.h"

#include <QFile>
#include <QImage>

#include <Magick++.h>

#include <gtest/gtest.h>

#include <vector>

namespace mervane::core {
namespace {

QString writeGif(const test::TempFolder& folder, const QString& name, int frameCount)
{
    ensureMagickInitialized();
    const char* colours[] = { "red", "green", "blue", "yellow" };
    std::vector<Magick::Image> frames;
    for (int i = 0; i < frameCount; ++i) {
        Magick::Image frame(Magick::Geometry(8, 6), Magick::Color(colours[i % 4]));
        frame.animationDelay(10);
        // One colour per frame: dithering would only cost a large error table per frame.
        frame.quantizeDither(false);
        frame.magick("GIF");
        frames.push_back(frame);
    }
    const QString path = folder.filePath(name);
    Magick::writeImages(frames.begin(), frames.end(), path.toStdString());
    return path;
}

TEST(ImageAnalyzerTest, CountsFramesOfGifs)
{
    test::TempFolder folder;
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(writeGif(folder, QStringLiteral("still.gif"), 1)), 1);
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(writeGif(folder, QStringLiteral("three.gif"), 3)), 3);
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(writeGif(folder, QStringLiteral("twelve.gif"), 12)), 12);
}

TEST(ImageAnalyzerTest, ContentDecidesTheCoderNotTheName)
{
    test::TempFolder folder;
    const QString gif = writeGif(folder, QStringLiteral("two.gif"), 2);
    const QString named = folder.filePath(QStringLiteral("gif-named.png"));
    ASSERT_TRUE(QFile::copy(gif, named));
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(named), 2);
}

TEST(ImageAnalyzerTest, ScriptsAndVectorDocumentsAreNeverHandedToImageMagick)
{
    test::TempFolder folder;
    const QString marker = folder.filePath(QStringLiteral("written-by-script.png"));
    const auto [mvg, msl, svg] = test::scriptDocuments(marker);
    struct Row
    {
        const char* name;
        QByteArray content;
    };
    const Row rows[] = { { "a.mvg", mvg }, { "mvg.gif", mvg }, { "a.msl", msl }, { "msl.gif", msl }, { "a.svg", svg },
        { "svg.gif", svg }, { "a.txt", "plain text" } };
    for (const Row& row : rows) {
        const QString path = folder.write(QLatin1String(row.name), row.content);
        EXPECT_EQ(ImageAnalyzer::GetImageFrames(path), 0) << row.name;
        EXPECT_ANY_THROW(ImageAnalyzer::GetCompressionQuality(path)) << row.name;
    }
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
    EXPECT_EQ(ImageAnalyzer::GetCompressionQuality(path), 80U);
}

TEST(ImageAnalyzerTest, QualityOfMissingFileThrows)
{
    test::TempFolder folder;
    EXPECT_ANY_THROW(ImageAnalyzer::GetCompressionQuality(folder.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_ANY_THROW(ImageAnalyzer::GetCompressionQuality(QString()));
}

} // namespace
} // namespace mervane::core
