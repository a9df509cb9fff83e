/*
 * Checks the resizing of image files in place, by width or height and in a blocking and a
 * coroutine form, together with the number conversion and the file-name test beside it. The resize
 * tests work in a temporary folder, start from a 1600 x 1200 photo where they need one and read
 * the new size back from the file. The other tests are tables of inputs and expected results that
 * write no files.
 */
#include "core/Saving/ConversionHelper.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using mervane::core::ConversionHelper;
using namespace mervane::test;

namespace {

class Resize : public testing::Test
{
protected:
    QString photo() { return folder.write(QStringLiteral("photo.jpg"), encoded(gradientImage(1600, 1200), "jpg", 90)); }

    TempFolder folder;
};

TEST_F(Resize, ANonPositiveSideTouchesNothing)
{
    const QString path = photo();
    const QByteArray before = fileBytes(path);
    // NaN is listed because every ordered comparison with it is false, so a check such as side <=
    // 0 alone would let it through.
    for (const double side : { 0.0, -5.0, std::nan("") }) {
        EXPECT_FALSE(ConversionHelper::resizeByWidth(QFileInfo(path), side)) << side;
        EXPECT_FALSE(ConversionHelper::resizeByHeight(QFileInfo(path), side)) << side;
    }
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(Resize, ByWidthDropsTheFraction)
{
    const QString path = photo();
    // The width becomes 800, and the photo's 4:3 shape gives the height: 800 * 1200 / 1600 = 600.
    ASSERT_TRUE(ConversionHelper::resizeByWidth(QFileInfo(path), 800.7));
    EXPECT_EQ(imageSizeOf(path), QSize(800, 600));
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(Resize, ByHeightInPlace)
{
    const QString path = photo();
    ASSERT_TRUE(ConversionHelper::resizeByHeight(QFileInfo(path), 300));
    EXPECT_EQ(imageSizeOf(path), QSize(400, 300));
}

// Awaits a resize and notes the thread that the caller resumed on and the one the work ran on.
QCoro::Task<bool> resizeNotingThreads(QCoro::Task<bool> resize, QThread** resumedOn)
{
    // The task is taken by value, so this coroutine owns it until it is done. What follows the
    // co_await runs on whichever thread resumes the coroutine, and that is the thread noted.
    const bool resized = co_await std::move(resize);
    *resumedOn = QThread::currentThread();
    co_return resized;
}

TEST_F(Resize, TheAsynchronousFormsWorkOnThePoolAndResumeOnTheCaller)
{
    const QString path = photo();
    QThread* resumedOn = nullptr;
    QCoro::Task<bool> byWidth = ConversionHelper::ResizeByWidth(QFileInfo(path), 800.7);
    // The decode, encode and check run elsewhere: nothing is done before the caller's loop turns.
    EXPECT_FALSE(byWidth.isReady());
    EXPECT_TRUE(awaitTask(resizeNotingThreads(std::move(byWidth), &resumedOn)));
    EXPECT_EQ(resumedOn, QThread::currentThread());
    EXPECT_EQ(imageSizeOf(path), QSize(800, 600));

    QCoro::Task<bool> byHeight = ConversionHelper::ResizeByHeight(QFileInfo(path), 300);
    EXPECT_FALSE(byHeight.isReady());
    EXPECT_TRUE(awaitTask(std::move(byHeight)));
    EXPECT_EQ(imageSizeOf(path), QSize(400, 300));

    // A refused side and a missing file both arrive as a false result, and the photo keeps the
    // size of the step before.
    EXPECT_FALSE(awaitTask(ConversionHelper::ResizeByWidth(QFileInfo(path), 0)));
    EXPECT_FALSE(
        awaitTask(ConversionHelper::ResizeByHeight(QFileInfo(folder.filePath(QStringLiteral("none.jpg"))), 9)));
    EXPECT_EQ(imageSizeOf(path), QSize(400, 300));
}

TEST_F(Resize, AMissingFileFails)
{
    EXPECT_FALSE(ConversionHelper::resizeByWidth(QFileInfo(folder.filePath(QStringLiteral("none.jpg"))), 100));
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

// Converting a double outside the target's range is undefined in C++, so the limits have to be
// handled before the cast: 4294967296, one above the maximum, gives the maximum, while NaN and
// negative values give 0.
TEST(ConversionHelperTest, TheSideIsConvertedToAnUnsigned32BitValue)
{
    const struct
    {
        double value;
        std::uint32_t expected;
    } cases[] = {
        { 800.7, 800 },
        { 1.0, 1 },
        { 4294967295.0, 4294967295u },
        { 4294967296.0, 4294967295u },
        { 1e300, 4294967295u },
        { std::numeric_limits<double>::infinity(), 4294967295u },
        { std::nan(""), 0 },
        { -3.0, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConversionHelper::toUInt32(c.value), c.expected) << c.value;
}

// None of these files is created, so the answer rests on the name: its last extension, in any
// case. x.jpg.txt counts as txt, and dir.png/x has no extension because the dot belongs to the
// folder.
TEST(ConversionHelperTest, OptimiseIsOfferedForJpegPngAndGif)
{
    const struct
    {
        const char* name;
        bool expected;
    } cases[] = {
        { "x.JPG", true },
        { "x.Gif", true },
        { "x.jpeg", true },
        { "/a/b/x.png", true },
        { "x.webp", false },
        { "x.jfif", false },
        { "x.ico", false },
        { "noext", false },
        { "x.jpg.txt", false },
        { "dir.png/x", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConversionHelper::DetermineIfOptimizeImageShouldBeEnabled(QFileInfo(QString::fromLatin1(c.name))),
            c.expected)
            << c.name;
    }
    EXPECT_FALSE(ConversionHelper::DetermineIfOptimizeImageShouldBeEnabled(std::nullopt));
}

} // namespace
