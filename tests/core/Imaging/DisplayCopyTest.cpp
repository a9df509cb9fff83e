// Display copies: which pictures get one and how large, how a JPEG is decoded straight to its copy,
// and what the viewer's decode keeps of the full picture.
#include "core/Imaging/DisplayCopy.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/ReductionGate.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace mervane;
using core::DisplayCopy;

namespace {

// The bytes this process has read through system calls so far (page cache included).
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    // Open failure and a missing "rchar:" line both give -1, so a caller must test for a negative
    // value before subtracting two counts.
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // A file of the proc file system tells no size: read it to its end.
    for (const QByteArray& line : io.readAll().split('\n')) {
        // The prefix is six characters long, which is why the number is taken from offset 6;
        // trimming removes the padding and line end that toLongLong would not need.
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Polls until the condition holds, for at most ten seconds (a hang guard, not a measure).
template <typename Condition> bool waitForGate(Condition condition)
{
    // 2000 rounds of 5 ms make up the ten seconds.
    for (int i = 0; i < 2000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the last sleep, so a condition that came true during it still counts.
    return condition();
}

} // namespace

// The copy is the picture fitted into the screen with its proportions kept: for 6000x4000 on
// 1920x1080 the height limits, 1080 / 4000 = 0.27, and 6000 * 0.27 gives 1620.
TEST(DisplayCopyTest, SizeFollowsTheScreen)
{
    struct Row
    {
        const char* name;
        QSize picture;
        QSizeF screen;
        std::optional<QSize> copy;
    };
    // The third and fourth rows bracket the limit, which goes by pixel count: 2716 * 1528 =
    // 4,150,048 is just above twice the screen's 2,073,600 pixels and gets a copy, while 2400 *
    // 1350 = 3,240,000 is about 1.56 times and gets none. An unknown screen or an empty picture
    // also yields no size.
    const Row rows[] = {
        { "a 24-megapixel photograph on a full-hd screen", { 6000, 4000 }, { 1920, 1080 }, QSize(1620, 1080) },
        { "a portrait photograph", { 4000, 6000 }, { 1920, 1080 }, QSize(720, 1080) },
        { "a picture of twice the screen's pixels", { 2716, 1528 }, { 1920, 1080 }, QSize(1920, 1080) },
        { "a little larger than the screen", { 2400, 1350 }, { 1920, 1080 }, std::nullopt },
        { "smaller than the screen", { 800, 600 }, { 1920, 1080 }, std::nullopt },
        { "no screen known", { 6000, 4000 }, { 0, 0 }, std::nullopt },
        { "an empty picture", { 0, 0 }, { 1920, 1080 }, std::nullopt },
    };
    for (const Row& r : rows)
        EXPECT_EQ(DisplayCopy::sizeFor(r.picture, r.screen), r.copy) << r.name;
}

// make() settles the pixel format as well as the size: opaque input ends as RGB32 and input with
// alpha as premultiplied ARGB32, formats Qt's raster painting takes without converting. A null
// picture gives a null copy rather than an error.
TEST(DisplayCopyTest, CopiesAreDrawableAsTheyAre)
{
    QImage grey(400, 200, QImage::Format_Grayscale8);
    grey.fill(128);
    const QImage copy = DisplayCopy::make(grey, QSize(100, 50));
    EXPECT_EQ(copy.size(), QSize(100, 50));
    EXPECT_EQ(copy.format(), QImage::Format_RGB32);
    EXPECT_EQ(qGray(copy.pixel(50, 25)), 128);
    QImage translucent(400, 200, QImage::Format_ARGB32);
    translucent.fill(QColor(255, 0, 0, 128));
    EXPECT_EQ(DisplayCopy::make(translucent, QSize(100, 50)).format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(DisplayCopy::make(QImage(), QSize(10, 10)).isNull());
}

// The result is a numerator over 8, the scales libjpeg can decode at. For a 1620x1080 copy of
// 6000x4000, 2/8 gives 1500x1000, which is too small, and 3/8 gives 2250x1500, which covers it.
TEST(DisplayCopyTest, JpegReductionIsTheSmallestThatStillCoversTheCopy)
{
    EXPECT_EQ(DisplayCopy::reductionEighths({ 6000, 4000 }, { 1620, 1080 }), 3);
    EXPECT_EQ(DisplayCopy::reductionEighths({ 6000, 4000 }, { 750, 500 }), 1);
    EXPECT_EQ(DisplayCopy::reductionEighths({ 6000, 4000 }, { 6000, 4000 }), 8);
    // 1001 * 4 / 8 is 500.5, decoded as 501 pixels, so 4 still covers 501; asking for 502 needs 5,
    // which gives 626.
    EXPECT_EQ(DisplayCopy::reductionEighths({ 1001, 1001 }, { 501, 501 }), 4) << "rounded up as libjpeg does";
    EXPECT_EQ(DisplayCopy::reductionEighths({ 1001, 1001 }, { 502, 502 }), 5);
}

TEST(JpegStreamingTest, OnlyThePicturesOwnDataIsRead)
{
    test::TempFolder folder;
    const test::ImageFixtures fixtures(folder);
    const QString path = fixtures.qtFile(QStringLiteral("hole.jpg"), test::ImageFixtures::markedImage(64, 48), "jpeg");
    // A small picture followed by a hole of 256 MiB (it takes no room on disk).
    {
        QFile file(path);
        // ReadWrite keeps the picture's bytes; opening for writing alone would truncate the file.
        // The enclosing block closes it before the counting starts.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() + (qint64(256) << 20)));
    }
    // Both calls, the decode and the size query, lie between the two counts, so neither may run
    // through the hole. Reading the counter adds a few bytes itself, which the 1 MiB limit below
    // easily absorbs.
    const qint64 before = bytesReadSoFar();
    if (before < 0)
        GTEST_SKIP() << "this system does not count the bytes a process reads";
    const QImage image = core::JpegDecoder::decode(path);
    const std::optional<QSize> size = core::JpegDecoder::readSize(path);
    const qint64 read = bytesReadSoFar() - before;
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(64, 48));
    EXPECT_EQ(size, QSize(64, 48));
    EXPECT_LT(read, qint64(1) << 20) << "the hole behind the picture was read";
}

TEST(JpegStreamingTest, ReducedDecodesAndDamagedFiles)
{
    test::TempFolder folder;
    const test::ImageFixtures fixtures(folder);
    const QString path
        = fixtures.qtFile(QStringLiteral("big.jpg"), test::ImageFixtures::markedImage(800, 600), "jpeg", true);
    // The second argument is in eighths: 800 * 3 / 8 = 300 and 600 * 3 / 8 = 225, down to 100x75
    // at 1 and the full size at 8.
    EXPECT_EQ(core::JpegDecoder::decodeReduced(path, 3).size(), QSize(300, 225));
    EXPECT_EQ(core::JpegDecoder::decodeReduced(path, 1).size(), QSize(100, 75));
    EXPECT_EQ(core::JpegDecoder::decodeReduced(path, 8).size(), QSize(800, 600));
    // Cut short: a failure, not a picture with a grey bottom.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Half the file leaves the header intact, so the failure has to come from the missing picture
    // data.
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    EXPECT_THROW(core::JpegDecoder::decodeReduced(path, 3), std::runtime_error);
    // A file that is no JPEG gives no size instead of throwing, unlike the damaged decode above.
    EXPECT_EQ(core::JpegDecoder::readSize(folder.write(QStringLiteral("not.jpg"), "no picture")), std::nullopt);
}

// Each case decodes the same 1600x1200 picture for a 400x300 screen. The decoder reports the bytes
// the full picture would take to the callback, whose answer decides whether Image stays beside
// DisplayCopy.
TEST(ViewerDecodeTest, LargePicturesGetTheirCopyAndKeepTheFullPictureOnlyWhenAllowed)
{
    test::TempFolder folder;
    const test::ImageFixtures fixtures(folder);
    const QImage marked = test::ImageFixtures::markedImage(1600, 1200);
    const QString jpeg = fixtures.qtFile(QStringLiteral("photo.jpg"), marked, "jpeg");
    const QString png = fixtures.qtFile(QStringLiteral("drawing.png"), marked, "png");
    const QString small
        = fixtures.qtFile(QStringLiteral("small.png"), test::ImageFixtures::markedImage(300, 200), "png");
    const QSizeF screen(400, 300);
    const std::optional<QSize> copySize = DisplayCopy::sizeFor(QSize(1600, 1200), screen);
    ASSERT_TRUE(copySize);

    struct Case
    {
        const char* name;
        QString path;
        bool keep;
    };
    for (const Case& c : { Case { "a JPEG, decoded reduced", jpeg, false }, Case { "a JPEG, kept", jpeg, true },
             Case { "a PNG, full picture dropped", png, false }, Case { "a PNG, kept", png, true } }) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so a callback that is not called shows as 0 instead of the previous
        // case's number.
        qint64 asked = 0;
        const core::ViewerDecode viewer { screen, [&](qint64 bytes) {
                                             asked = bytes;
                                             return c.keep;
                                         } };
        const core::ImageModelPtr model
            = core::GetImageModel::getImageModel(QFileInfo(c.path), std::nullopt, core::ImageTrust::Trusted, viewer);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->Type, core::ImageType::Bitmap);
        // The size fields describe the full picture even when its pixels were dropped.
        EXPECT_EQ(QSize(model->PixelWidth, model->PixelHeight), QSize(1600, 1200)) << "the full picture's size";
        EXPECT_EQ(asked, qint64(1600) * 1200 * 4);
        EXPECT_FALSE(model->DisplayCopy.isNull());
        // At least the copy's size, and not much larger.
        EXPECT_GE(model->DisplayCopy.width(), copySize->width());
        // Integer form of "at most 1.2 times": the copy is 400 wide, so up to 480 passes. The
        // slack is there because a JPEG scale comes in eighths and need not hit the copy's size
        // exactly.
        EXPECT_LE(model->DisplayCopy.width() * 5, copySize->width() * 6);
        EXPECT_TRUE(test::isRed(model->DisplayCopy.pixel(5, 5)));
        EXPECT_TRUE(
            test::isBlue(model->DisplayCopy.pixel(model->DisplayCopy.width() - 5, model->DisplayCopy.height() - 5)));
        EXPECT_EQ(model->Image.isNull(), !c.keep);
        EXPECT_EQ(model->holdsDisplayCopyOnly(), !c.keep);
        EXPECT_TRUE(model->hasImage());
        // Equal cache keys mean both images share the same pixel data, so the copy is what gets
        // shown even when the full picture was kept.
        EXPECT_EQ(model->shownImage().cacheKey(), model->DisplayCopy.cacheKey());
    }

    // A picture no larger than twice the screen is its own copy; nobody is asked.
    bool asked = false;
    // The assignment both records the call and answers true. 300 * 200 = 60,000 pixels stay below
    // twice the screen's 120,000.
    const core::ImageModelPtr own = core::GetImageModel::getImageModel(QFileInfo(small), std::nullopt,
        core::ImageTrust::Trusted, core::ViewerDecode { screen, [&](qint64) { return asked = true; } });
    EXPECT_FALSE(asked);
    EXPECT_TRUE(own->DisplayCopy.isNull());
    EXPECT_EQ(own->shownImage().size(), QSize(300, 200));
    // Zero although Image is held: only a full picture that has a display copy beside it counts,
    // as that is what could be given up.
    EXPECT_EQ(own->fullResolutionBytes(), 0);

    // Without a screen (thumbnails, saving, printing): the full picture alone.
    const core::ImageModelPtr plain = core::GetImageModel::getImageModel(QFileInfo(jpeg));
    EXPECT_TRUE(plain->DisplayCopy.isNull());
    EXPECT_EQ(plain->Image.size(), QSize(1600, 1200));
}

TEST(ViewerDecodeTest, DroppingTheFullPictureKeepsEverythingElse)
{
    auto model = std::make_shared<core::ImageModel>();
    // The pixels stay unset; the test compares only sizes, null states and cache keys.
    model->Image = QImage(1600, 1200, QImage::Format_RGB32);
    model->DisplayCopy = QImage(400, 300, QImage::Format_RGB32);
    model->PixelWidth = 1600;
    model->PixelHeight = 1200;
    model->Type = core::ImageType::Bitmap;
    model->FileInfo = QFileInfo(QStringLiteral("/pictures/a.jpg"));
    EXPECT_EQ(model->fullResolutionBytes(), qint64(1600) * 1200 * 4);
    const core::ImageModelPtr reduced = core::withoutFullResolution(model);
    ASSERT_NE(reduced, model) << "a new record: holders of the old one keep their picture";
    EXPECT_FALSE(model->Image.isNull());
    EXPECT_TRUE(reduced->Image.isNull());
    // The copy is shared with the old record, not scaled again.
    EXPECT_EQ(reduced->DisplayCopy.cacheKey(), model->DisplayCopy.cacheKey());
    EXPECT_EQ(reduced->PixelWidth, 1600);
    EXPECT_EQ(reduced->FileInfo, model->FileInfo);
    EXPECT_EQ(reduced->fullResolutionBytes(), 0);
    EXPECT_EQ(core::withoutFullResolution(reduced), reduced) << "nothing left to drop";
}

TEST(ReductionGateTest, PicturesDecodedOnlyToBeReducedTakeTurnsBeyondItsBytes)
{
    const qint64 capacity = core::ReductionGate::capacity();
    // The gate's count is shared by the whole process, so both gate tests need every earlier pass
    // to be released.
    ASSERT_EQ(core::ReductionGate::inUse(), 0);
    std::atomic<bool> secondIn { false };
    std::optional<core::ReductionGate::Pass> first;
    // Two passes of half the capacity plus one exceed it together, so the second must wait. The
    // optional allows this one to be released before the scope ends.
    first.emplace(capacity / 2 + 1);
    {
        // Two that fit together go in together.
        const core::ReductionGate::Pass small(capacity / 4);
        EXPECT_EQ(core::ReductionGate::inUse(), capacity / 2 + 1 + capacity / 4);
    }
    std::thread second([&] {
        const core::ReductionGate::Pass pass(capacity / 2 + 1);
        secondIn = true;
    });
    // A hang guard, not a measure: the second waits for the first.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondIn);
    // Must come before the join: the second thread cannot enter, and so cannot finish, while this
    // pass is held.
    first.reset();
    second.join();
    EXPECT_TRUE(secondIn);
    // One larger than the whole gate goes in alone.
    {
        const core::ReductionGate::Pass huge(capacity * 8);
        // The request is eight times the capacity but is booked as exactly the capacity; otherwise
        // it could never fit and would wait forever.
        EXPECT_EQ(core::ReductionGate::inUse(), capacity);
    }
    EXPECT_EQ(core::ReductionGate::inUse(), 0);
}

TEST(ReductionGateTest, ThePictureTheUserWaitsOnGoesInBeforeThePreloadersOnes)
{
    const qint64 capacity = core::ReductionGate::capacity();
    ASSERT_EQ(core::ReductionGate::inUse(), 0);
    std::mutex orderMutex;
    std::vector<std::string> order;
    const auto enter = [&](const char* name, bool urgent) {
        std::optional<core::ReductionGate::Urgent> scope;
        if (urgent)
            scope.emplace();
        // The urgent scope has to exist before the pass is asked for. Each pass takes the whole
        // gate and is held while the name is stored, so the names are listed in the order of
        // entry.
        const core::ReductionGate::Pass pass(capacity);
        std::lock_guard lock(orderMutex);
        order.emplace_back(name);
    };
    std::optional<core::ReductionGate::Pass> busy;
    busy.emplace(capacity);
    std::thread preload(enter, "preload", false);
    // The preloader must already be queued before the urgent thread starts; only then does the
    // expected order differ from first come, first served.
    ASSERT_TRUE(waitForGate([] { return core::ReductionGate::waiting() == 1; }));
    std::thread shown(enter, "shown", true);
    ASSERT_TRUE(waitForGate([] { return core::ReductionGate::waiting() == 2; }));
    // Released only once both are waiting, so the gate really has to choose between them.
    busy.reset();
    shown.join();
    preload.join();
    // Both threads have been joined, so the list can be read without the mutex.
    EXPECT_EQ(order, (std::vector<std::string> { "shown", "preload" }));
    EXPECT_EQ(core::ReductionGate::inUse(), 0);
}

TEST(DisplayCopyTest, APalettePictureKeepsItsColoursWhenReduced)
{
    // A one-colour PNG is a one-bit palette picture: scaled as palette indexes it came out as noise.
    const QColor purple(0xa0, 0x20, 0xd0);
    for (const QImage::Format format : { QImage::Format_Mono, QImage::Format_MonoLSB, QImage::Format_Indexed8 }) {
        SCOPED_TRACE(int(format));
        QImage picture(4000, 300, format);
        // Index 0 is purple and index 1 white; fill(0) writes the index, so every pixel is purple.
        picture.setColorTable({ purple.rgb(), qRgb(255, 255, 255) });
        picture.fill(0);
        // 300 * 1900 / 4000 is 142.5, hence the height of 143.
        const QImage copy = DisplayCopy::make(picture, QSize(1900, 143));
        ASSERT_EQ(copy.size(), QSize(1900, 143));
        // Opposite corners, the middle and an arbitrary point; averaging a single colour must
        // return it exactly.
        for (const QPoint at : { QPoint(0, 0), QPoint(950, 71), QPoint(1899, 142), QPoint(377, 13) })
            EXPECT_EQ(copy.pixelColor(at), purple) << at.x() << "," << at.y();
    }
}
