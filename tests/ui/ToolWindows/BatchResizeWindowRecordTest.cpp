// The batch window's record: its choices reach the view model when the window opens, the user's
// changes reach the record, and a saved record gives them back on the next opening.
#include "ui/ToolWindows/BatchResizeWindowRecord.h"
#include "core/Config/BatchResizeWindowConfig.h"
#include "core/ViewModels/BatchResizeViewModel.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

// Ties a stored set of batch choices to a view model and checks both directions: attach carries
// the record's values in, and later setter calls show up in the same record object. Both tests get
// their config here, with the load finished before WindowProperties is dereferenced. The first
// test then saves, loads a second config and attaches a fresh view model to it; the second
// attaches a record whose indices are out of range.
std::shared_ptr<core::BatchResizeWindowConfig> batchRecordLoaded()
{
    auto config = std::make_shared<core::BatchResizeWindowConfig>();
    awaitTask(config->LoadAsync());
    return config;
}

TEST(BatchResizeWindowRecord, ChoicesGoToTheViewModelAndComeBackIntoTheRecord)
{
    auto config = batchRecordLoaded();
    // A reference, not a copy: what the view model's setters write back after attach is read
    // through it below.
    core::BatchResizeWindowProperties& record = *config->WindowProperties;
    record.ConvertToIndex = 3;
    record.CompressionIndex = 2;
    record.ResizeIndex = 4;
    record.GenerateThumbnailsIndex = 2;
    record.IsQualityEnabled = true;
    core::BatchResizeViewModel batch;
    ui::BatchResizeWindowRecord::attach(config, batch);
    EXPECT_EQ(batch.SelectedConversionTarget(), 3);
    EXPECT_EQ(batch.SelectedCompressionMode(), 2);
    EXPECT_EQ(batch.SelectedResizeMode(), 4);
    // The resize flags follow from the index: mode 4 is by height, and mode 1, checked after
    // reopening, is by percentage.
    EXPECT_TRUE(batch.IsHeightResizing());
    EXPECT_EQ(batch.ThumbnailCount(), 2);
    EXPECT_TRUE(batch.IsQualityEnabled());

    batch.setSelectedConversionTarget(1);
    batch.setSelectedCompressionMode(0);
    batch.SelectResizeMode(1);
    batch.setThumbnailCount(5);
    batch.setIsQualityEnabled(false);
    EXPECT_EQ(record.ConvertToIndex, 1);
    EXPECT_EQ(record.CompressionIndex, 0);
    EXPECT_EQ(record.ResizeIndex, 1);
    EXPECT_EQ(record.GenerateThumbnailsIndex, 5);
    EXPECT_FALSE(record.IsQualityEnabled);

    // Written and read again: the next opening starts from the same choices.
    awaitTask(config->SaveAsync());
    ASSERT_TRUE(config->ResolvedPath);
    auto again = batchRecordLoaded();
    core::BatchResizeViewModel reopened;
    ui::BatchResizeWindowRecord::attach(again, reopened);
    EXPECT_EQ(reopened.SelectedConversionTarget(), 1);
    EXPECT_EQ(reopened.SelectedResizeMode(), 1);
    EXPECT_TRUE(reopened.IsPercentageResizing());
    EXPECT_EQ(reopened.ThumbnailCount(), 5);
}

TEST(BatchResizeWindowRecord, IndicesPastTheListsKeepTheViewModelsChoice)
{
    auto config = batchRecordLoaded();
    core::BatchResizeWindowProperties& record = *config->WindowProperties;
    // Three indices lie past the end and one below zero. For thumbnails, the test above has 5
    // accepted, while 8 is not.
    record.ConvertToIndex = 40;
    record.CompressionIndex = -1;
    record.ResizeIndex = 9;
    record.GenerateThumbnailsIndex = 8;
    core::BatchResizeViewModel batch;
    // Read before attach, so that it is the view model's own default the record must leave alone.
    const int compression = batch.SelectedCompressionMode();
    ui::BatchResizeWindowRecord::attach(config, batch);
    EXPECT_EQ(batch.SelectedConversionTarget(), 0);
    EXPECT_EQ(batch.SelectedCompressionMode(), compression);
    EXPECT_EQ(batch.SelectedResizeMode(), 0);
    EXPECT_EQ(batch.ThumbnailCount(), 0);
}

} // namespace
} // namespace mervane::test
