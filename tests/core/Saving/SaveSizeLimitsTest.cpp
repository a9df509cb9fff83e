// Every format the program writes, at the largest picture it writes in it, opens again in the viewer;
// one pixel more is refused before anything is written.
//
// The largest sides are saved as thin strips (cheap); the largest areas (a gigabyte of pixels and
// more, one format after the other) in one case of their own, which runs alone (tests/CMakeLists.txt).
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/IHeifBackend.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

struct LimitRow
{
    const char* extension;
    QSize largest;
    // One pixel more, refused; empty where the format's limit lies beyond what is tried here.
    QSize beyond;
};

// Blue, its first quarter red: the left quarter of a wide picture, the top one of a tall picture (so
// that a strip keeps both colours at any scale).
QImage limitPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(QColor(0, 0, 255));
    const bool wide = size.width() >= size.height();
    QPainter(&picture).fillRect(
        wide ? QRect(0, 0, size.width() / 4, size.height()) : QRect(0, 0, size.width(), size.height() / 4), Qt::red);
    return picture;
}

// The viewer's decode: a display copy for a screen of 1920 × 1080, the full picture kept only while
// it is small (as the preload cache's budget does).
ImageModelPtr openAsTheViewerDoes(const QString& path)
{
    ViewerDecode viewer;
    viewer.Screen = QSizeF(1920, 1080);
    viewer.KeepFullResolution = [](qint64 bytes) { return bytes <= (qint64(64) << 20); };
    return GetImageModel::getImageModel(QFileInfo(path), std::nullopt, ImageTrust::Trusted, viewer);
}

// The memory the system could give this process now (MemAvailable), 0 when it does not say.
std::uint64_t availableMemoryBytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        if (line.startsWith("MemAvailable:"))
            return line.simplified().split(' ').value(1).toULongLong() * 1024;
    }
    return 0;
}

class SaveSizeLimits : public testing::Test
{
protected:
    static void SetUpTestSuite() { configureImageMagickLimits(); }

    void saveAndOpen(const LimitRow& row)
    {
        const std::string name = std::string(row.extension) + " at " + std::to_string(row.largest.width()) + " x "
            + std::to_string(row.largest.height());
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QStringLiteral("limit") + QLatin1String(row.extension));
        SaveImageRequest request;
        request.SourcePicture = limitPicture(row.largest);
        ASSERT_FALSE(request.SourcePicture->isNull());
        request.DestinationPath = path;
        request.Extension = QLatin1String(row.extension);
        const SaveImageResult saved = SaveImageFileHelper::SaveImageChecked(request);
        request.SourcePicture.reset();
        ASSERT_TRUE(saved.Saved) << saved.Refusal.toStdString();
        const ImageModelPtr shown = openAsTheViewerDoes(path);
        ASSERT_EQ(shown->Type, ImageType::Bitmap);
        EXPECT_EQ(QSize(shown->PixelWidth, shown->PixelHeight), row.largest);
        const QImage& drawn = shown->shownImage();
        ASSERT_FALSE(drawn.isNull());
        const QRgb corner = drawn.pixel(0, 0);
        const QRgb far = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
        EXPECT_TRUE(qRed(corner) > 160 && qBlue(corner) < 100) << std::hex << corner;
        EXPECT_TRUE(qBlue(far) > 160 && qRed(far) < 100) << std::hex << far;
        QFile::remove(path);
        if (!row.beyond.isEmpty()) {
            EXPECT_FALSE(LargePictureSave::refusal(row.beyond, row.beyond, QLatin1String(row.extension)).isEmpty());
        }
    }

    TempFolder folder;
};

TEST_F(SaveSizeLimits, theLargestSideOfEachFormatOpensAgain)
{
    // The imaging library's own formats stop at its system policy's side (16000 on Debian).
    const int policySide = int(std::min<std::uint64_t>(MagickSafety::currentLimits().width, 65535));
    const LimitRow rows[] = {
        { ".png", { 65535, 4 }, {} },
        { ".jpg", { LargePictureSave::JpegMaxSide, 8 }, { LargePictureSave::JpegMaxSide + 1, 8 } },
        { ".webp", { 16383, 8 }, { 16384, 8 } },
        { ".jxl", { 65535, 8 }, {} },
        { ".avif", { 8, IHeifBackend::MaxSide }, { 8, IHeifBackend::MaxSide + 1 } },
        { ".heic", { IHeifBackend::MaxSide, 64 }, { IHeifBackend::MaxSide + 1, 64 } },
        { ".tif", { policySide, 8 }, { policySide + 1, 8 } },
        { ".gif", { policySide, 8 }, { policySide + 1, 8 } },
        { ".bmp", { policySide, 8 }, { policySide + 1, 8 } },
        { ".ico", { 256, 256 }, {} },
    };
    for (const LimitRow& row : rows)
        saveAndOpen(row);
}

TEST_F(SaveSizeLimits, theLargestPictureOfEachFormatOpensAgain)
{
    // About two and a half minutes and 5.3 GB at most (HEIC); several times that under a sanitizer.
    if (qEnvironmentVariableIntValue("MERVANE_TEST_TIME_FACTOR") > 1)
        GTEST_SKIP() << "too large to run under a sanitizer";
    // First a 120-megapixel photo, as a camera's panorama is, written as AVIF and HEIC by the program's
    // own encoder (about 2.2 GB and a minute on two cores), on any machine.
    for (const char* extension : { ".avif", ".heic" })
        saveAndOpen({ extension, { 12648, 9488 }, {} });
    if (const std::uint64_t free = availableMemoryBytes(); free < (std::uint64_t(7) << 30))
        GTEST_SKIP() << "the largest pictures need about 6 GB of free memory, " << (free >> 20) << " MB are free";
    // What the viewer decodes whole (a gigabyte of pixels: 16384 × 16384), a JPEG what it decodes reduced
    // (the program's largest picture); the imaging library's formats what its memory holds with a copy.
    const int side = 16384;
    const int jpegSide = int(std::sqrt(double(LargePictureSave::MaxDecodedBytes / 4)));
    const int magickSide = int(std::sqrt(double(Magick::ResourceLimits::memory() / 16)));
    const LimitRow rows[] = {
        { ".png", { side, side }, { side, side + 1 } },
        { ".jpg", { jpegSide, jpegSide }, { jpegSide + 1, jpegSide + 1 } },
        { ".webp", { 16383, 16383 }, { 16383, 16384 } },
        { ".avif", { side, side }, { side, side + 1 } },
        { ".heic", { side, side }, { side, side + 1 } },
        { ".tif", { magickSide, magickSide }, { magickSide + 1, magickSide + 1 } },
        { ".gif", { magickSide, magickSide }, { magickSide + 1, magickSide + 1 } },
        { ".bmp", { magickSide, magickSide }, { magickSide + 1, magickSide + 1 } },
    };
    for (const LimitRow& row : rows)
        saveAndOpen(row);
    // A JPEG XL of that size is refused one pixel beyond it too; written at it, libjxl needs about 40
    // bytes a pixel to open it again (10 GB), more than this suite may take.
    EXPECT_TRUE(LargePictureSave::refusal({ side, side }, { side, side }, QStringLiteral(".jxl")).isEmpty());
    EXPECT_FALSE(LargePictureSave::refusal({ side, side + 1 }, { side, side + 1 }, QStringLiteral(".jxl")).isEmpty());
}

} // namespace
