/*
 * Checks the arithmetic and naming rules of a batch: output names, main and thumbnail sizes, log
 * labels, backup folder names, worker counts and the reduction used while decoding. The functions
 * under test are static and get all their input as arguments, so the tests need no picture and
 * create no file. Name and size cases sit in tables walked by one loop, which prints the row on a
 * mismatch. A size that cannot be worked out is expected as std::nullopt, not as an empty QSize.
 */
#include "core/Batch/BatchResizeRules.h"
#include "core/Batch/BatchImageReader.h"

#include <gtest/gtest.h>

#include <optional>

using mervane::core::BatchImageReader;
using mervane::core::BatchResizeOptions;
using mervane::core::BatchResizeRules;
using mervane::core::BatchThumb;

namespace {

struct BatchNameCase
{
    const char* source;
    int target;
    const char* expected;
};

TEST(BatchResizeRulesTest, OutputNamesFollowTheConversionTarget)
{
    // Targets 0, 7 and -1 keep the source's extension. Only the last suffix is swapped, so a.b.tif
    // with target 2 becomes a.b.jpg, and a name without a suffix gains one.
    const BatchNameCase cases[] = {
        { "/p/photo.png", 0, "photo.png" },
        { "/p/photo.png", 1, "photo.png" },
        { "/p/photo.png", 2, "photo.jpg" },
        { "/p/photo.PNG", 3, "photo.webp" },
        { "/p/photo.png", 4, "photo.avif" },
        { "/p/photo.png", 5, "photo.heic" },
        { "/p/photo.png", 6, "photo.jxl" },
        { "/p/photo.png", 7, "photo.png" },
        { "/p/photo.png", -1, "photo.png" },
        { "/p/a.b.tif", 2, "a.b.jpg" },
        { "/p/noext", 1, "noext.png" },
    };
    for (const BatchNameCase& c : cases)
        EXPECT_EQ(
            BatchResizeRules::outputFileName(QString::fromUtf8(c.source), c.target), QString::fromUtf8(c.expected))
            << c.source << " " << c.target;
}

struct BatchSizeCase
{
    const char* name;
    BatchResizeOptions options;
    std::optional<QSize> expected;
};

// Starts from default options and lets the callable change a few fields, so a row states only what
// matters to it. The rows rely on those defaults: aspect ratio is kept unless a row turns it off.
BatchResizeOptions batchTestOptions(auto&& change)
{
    BatchResizeOptions options;
    change(options);
    return options;
}

TEST(BatchResizeRulesTest, MainSizeFollowsTheFirstChosenMode)
{
    // The source is twice as wide as high, so a swapped side or a lost aspect ratio shows in the
    // result.
    const QSize source(200, 100);
    // Zero and negative values give no size, but a tiny positive one does: 0.01 percent of 200 x
    // 100 is 0.02 x 0.01 pixels, and each side is raised to 1.
    const BatchSizeCase cases[] = {
        { "no mode", {}, std::nullopt },
        { "percentage 50", batchTestOptions([](auto& o) { o.IsPercentageResizing = true, o.PercentageValue = 50; }),
            QSize(100, 50) },
        { "percentage 0", batchTestOptions([](auto& o) { o.IsPercentageResizing = true, o.PercentageValue = 0; }),
            std::nullopt },
        { "percentage negative",
            batchTestOptions([](auto& o) { o.IsPercentageResizing = true, o.PercentageValue = -5; }), std::nullopt },
        { "percentage tiny stays one pixel",
            batchTestOptions([](auto& o) { o.IsPercentageResizing = true, o.PercentageValue = 0.01; }), QSize(1, 1) },
        { "fit keeping aspect", batchTestOptions([](auto& o) {
             // The tighter side decides: 100/200 is 0.5 and 100/100 is 1, so the scale is 0.5 and
             // the result 100 x 50.
             o.IsWidthAndHeightResizing = true, o.WidthValue = 100, o.HeightValue = 100;
         }),
            QSize(100, 50) },
        { "fit enlarges", batchTestOptions([](auto& o) {
             // The source size is no upper limit: the smaller of 400/200 and 400/100 is 2, which
             // gives 400 x 200.
             o.IsWidthAndHeightResizing = true, o.WidthValue = 400, o.HeightValue = 400;
         }),
            QSize(400, 200) },
        { "exact without aspect", batchTestOptions([](auto& o) {
             o.IsWidthAndHeightResizing = true, o.WidthValue = 100, o.HeightValue = 100, o.IsKeepingAspectRatio = false;
         }),
            QSize(100, 100) },
        { "width and height with a zero",
            batchTestOptions([](auto& o) { o.IsWidthAndHeightResizing = true, o.WidthValue = 0, o.HeightValue = 100; }),
            std::nullopt },
        { "width only", batchTestOptions([](auto& o) { o.IsWidthResizing = true, o.SingleWidthValue = 50; }),
            QSize(50, 25) },
        { "width zero", batchTestOptions([](auto& o) { o.IsWidthResizing = true, o.SingleWidthValue = 0; }),
            std::nullopt },
        { "height only", batchTestOptions([](auto& o) { o.IsHeightResizing = true, o.SingleHeightValue = 20; }),
            QSize(40, 20) },
        { "percentage wins over width", batchTestOptions([](auto& o) {
             // Both modes are on. Ten percent gives 20 x 10; the width of 50 would have given 50 x
             // 25.
             o.IsPercentageResizing = true, o.PercentageValue = 10, o.IsWidthResizing = true, o.SingleWidthValue = 50;
         }),
            QSize(20, 10) },
    };
    for (const BatchSizeCase& c : cases)
        EXPECT_EQ(BatchResizeRules::mainSize(source, c.options), c.expected) << c.name;
}

TEST(BatchResizeRulesTest, ThumbSizeTakesTheFirstPresentRule)
{
    // The three optional values of a BatchThumb are percentage, width and height, tried in that
    // order. In the first case 50 percent wins and the width of 10 is ignored; in the second the
    // width of 100 wins over the height of 10, which would have given 20 x 10.
    const QSize current(400, 200);
    EXPECT_EQ(BatchResizeRules::thumbSize(current, BatchThumb { "s", 50.0, 10.0, {} }), QSize(200, 100));
    EXPECT_EQ(BatchResizeRules::thumbSize(current, BatchThumb { "s", {}, 100.0, 10.0 }), QSize(100, 50));
    EXPECT_EQ(BatchResizeRules::thumbSize(current, BatchThumb { "s", {}, {}, 50.0 }), QSize(100, 50));
    EXPECT_EQ(BatchResizeRules::thumbSize(current, BatchThumb { "s", {}, 800.0, {} }), QSize(800, 400));
    EXPECT_EQ(BatchResizeRules::thumbSize(current, BatchThumb { "s", {}, {}, {} }), std::nullopt);
    // A value that is present but not positive gives no size, just as having no value at all does.
    EXPECT_EQ(BatchResizeRules::thumbSize(current, BatchThumb { "s", 0.0, {}, {} }), std::nullopt);
    EXPECT_EQ(BatchResizeRules::thumbSize(current, BatchThumb { "s", {}, -3.0, {} }), std::nullopt);
}

TEST(BatchResizeRulesTest, LabelsBackupNamesAndWorkers)
{
    EXPECT_EQ(BatchResizeRules::logLabel(QStringLiteral("/home/me/Photos/a.jpg")), QStringLiteral("Photos/a.jpg"));
    EXPECT_EQ(BatchResizeRules::backupFolderName(
                  QStringLiteral("Mervane Batch resize backup "), QDateTime(QDate(2024, 3, 9), QTime(7, 5, 1))),
        QStringLiteral("Mervane Batch resize backup 2024-03-09_07-05-01"));
    // A first argument of 0 leaves the choice to the function, which never goes below one worker
    // even when the second argument is 0. A positive request is taken as it is.
    EXPECT_EQ(BatchResizeRules::workerCount(0, 8), 6);
    EXPECT_EQ(BatchResizeRules::workerCount(0, 2), 1);
    EXPECT_EQ(BatchResizeRules::workerCount(0, 0), 1);
    EXPECT_EQ(BatchResizeRules::workerCount(3, 8), 3);
}

TEST(BatchResizeRulesTest, DctReductionLeavesTwiceTheOutputSize)
{
    // The result counts eighths of the source size. The smallest step that still leaves twice the
    // output is wanted: 4/8 of 6000 x 4000 is 3000 x 2000, less than the 3840 x 2560 needed here,
    // so the full 8 stays.
    EXPECT_EQ(BatchImageReader::reductionFor(QSize(6000, 4000), QSize(1920, 1280)), 8);
    EXPECT_EQ(BatchImageReader::reductionFor(QSize(6000, 4000), QSize(1400, 900)), 4);
    // Exactly twice is enough: 2/8 gives 1500 x 1000 for an output of 750 x 500.
    EXPECT_EQ(BatchImageReader::reductionFor(QSize(6000, 4000), QSize(750, 500)), 2);
    EXPECT_EQ(BatchImageReader::reductionFor(QSize(6000, 4000), QSize(300, 200)), 1);
    // An output larger than the source cannot get its double, so the picture is decoded in full.
    EXPECT_EQ(BatchImageReader::reductionFor(QSize(6000, 4000), QSize(8000, 6000)), 8);
    // Rounded up by the decoder: 9 * 4 / 8 gives 5 pixels.
    EXPECT_EQ(BatchImageReader::reductionFor(QSize(9, 9), QSize(2, 2)), 4);
}

} // namespace
