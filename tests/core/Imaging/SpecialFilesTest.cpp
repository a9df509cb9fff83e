// Files that are not what their names say: FIFOs and endless devices under image names, and
// names that ImageMagick would read as options ("[0]" picks a page of another file). The readers
// open only regular files and hand the libraries bytes, never a path.
#include "ImageFixtures.h"

#include "core/FileHandling/TiffManager.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/GifFrameCounter.h"
#include "core/Imaging/ImageAnalyzer.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/SvgLoader.h"
#include "core/Imaging/WebpFrameCounter.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <Magick++.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

class SpecialFilesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { configureImageMagickLimits(); }
    test::TempFolder folder;
    ImageFixtures fixtures { folder };
};

// Runs work on a thread of its own and waits for it generously. A reader blocked in opening the
// FIFO is released by opening its other end (again for each later open), so that a failing test
// ends instead of hanging.
bool finishesWithoutBlocking(const std::function<void()>& work, const QString& fifo)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) {
        done.get();
        return true;
    }
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return false;
}

TEST_F(SpecialFilesTest, AFifoUnderAnImageNameIsRefusedWithoutBlocking)
{
    for (const char* name : { "pipe.png", "pipe.gif", "pipe.webp", "pipe.svg", "pipe.b64", "pipe.psd", "pipe.tif" }) {
        const QString path = folder.filePath(QLatin1String(name));
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << name;
        const QFileInfo file(path);
        EXPECT_TRUE(finishesWithoutBlocking(
            [&] {
                const ImageModelPtr model = GetImageModel::getImageModel(file);
                EXPECT_EQ(model->Type, ImageType::Invalid) << name;
                EXPECT_TRUE(GetThumbnails::getThumb(file, 32).isNull()) << name;
                EXPECT_EQ(ImageAnalyzer::GetImageFrames(path), 0) << name;
                EXPECT_THROW(GifFrameCounter::inspect(path), std::exception) << name;
                EXPECT_THROW(WebpFrameCounter::inspect(path), std::exception) << name;
                EXPECT_THROW(SvgLoader::GetContentFromSvgFile(path), std::exception) << name;
                EXPECT_THROW(TiffManager::GetTiffPageCount(path), std::exception) << name;
            },
            path))
            << name << " blocked the reader";
    }
}

TEST_F(SpecialFilesTest, AnEndlessDeviceUnderAnImageNameIsRefused)
{
    // /dev/zero never ends: whatever reads it to its end grows without bound.
    for (const char* name : { "zero.png", "zero.gif", "zero.webp", "zero.svg", "zero.b64", "zero.jpg" }) {
        const QString path = folder.filePath(QLatin1String(name));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)) << name;
        EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(path))->Type, ImageType::Invalid) << name;
        EXPECT_TRUE(GetThumbnails::getThumb(QFileInfo(path), 32).isNull()) << name;
        EXPECT_EQ(ImageAnalyzer::GetImageFrames(path), 0) << name;
        EXPECT_THROW(SvgLoader::GetContentFromSvgFile(path), std::exception) << name;
    }
}

TEST_F(SpecialFilesTest, ANameEndingInAPageNumberIsTheFileItNames)
{
    // "scan.psd[0]" alone: ImageMagick, given the path, would look for scan.psd.
    const QString alone = folder.filePath(QStringLiteral("alone.psd[0]"));
    ASSERT_TRUE(QFile::rename(
        fixtures.magickFile(QStringLiteral("alone.psd"), ImageFixtures::markedImage(30, 20), "PSD"), alone));
    const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(alone));
    EXPECT_EQ(model->Type, ImageType::Bitmap);
    EXPECT_EQ(model->Format.value_or(QString()), QLatin1String("PSD"));
    EXPECT_EQ(model->Image.size(), QSize(30, 20));
    EXPECT_EQ(GetThumbnails::getThumb(QFileInfo(alone), 10).size(), QSize(15, 10));

    // Beside a file of the shorter name, each name still reads its own file.
    const QString photo = fixtures.qtFile(QStringLiteral("q.jpg"), ImageFixtures::markedImage(40, 30), "jpeg");
    const QString other = folder.filePath(QStringLiteral("q.jpg[0]"));
    {
        QImageWriter writer(other, "jpeg");
        writer.setQuality(37);
        ASSERT_TRUE(writer.write(ImageFixtures::markedImage(40, 30)));
    }
    EXPECT_EQ(ImageAnalyzer::GetCompressionQuality(photo), 95u);
    EXPECT_EQ(ImageAnalyzer::GetCompressionQuality(other), 37u);

    const QString pages = fixtures.magickFile(QStringLiteral("pages.tif"), ImageFixtures::markedImage(8, 6), "TIFF", 3);
    const QString single = fixtures.magickFile(QStringLiteral("single.tif"), ImageFixtures::markedImage(8, 6), "TIFF");
    const QString bracketed = folder.filePath(QStringLiteral("pages.tif[0]"));
    ASSERT_TRUE(QFile::copy(pages, bracketed));
    ASSERT_TRUE(QFile::remove(pages));
    ASSERT_TRUE(QFile::rename(single, pages));
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(bracketed), 3);
    EXPECT_EQ(TiffManager::LoadTiffPages(bracketed).size(), 3u);
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(pages), 1);
}

} // namespace
