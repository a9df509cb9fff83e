/*
 * Drives the batch view model through its public commands and reads its properties back. Two tests
 * look at plain state: the file filter, the options and the file list. The third runs a real batch
 * on two files in a temporary folder and has to pump the event loop until the model reports its
 * end. The order there is Start, wait for IsFinished, read the counters, then CloseProgress, which
 * clears both state flags.
 */
#include "core/ViewModels/BatchResizeViewModel.h"
#include "tests/support/TestFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using mervane::core::BatchResizeViewModel;
using mervane::test::TempFolder;

namespace {

TEST(BatchResizeViewModelTest, TheFilterMatchesFileNamesOnly)
{
    BatchResizeViewModel vm;
    vm.fill({ "/x/jpgs/a.JPG", "/x/jpgs/b.png", "/x/jpgs/c.jpg" }, "/x/out", 10, 10);
    vm.setFilterText("jpg");
    EXPECT_TRUE(vm.IsFiltering());
    EXPECT_EQ(vm.FilteredFiles(), (QStringList { "/x/jpgs/a.JPG", "/x/jpgs/c.jpg" }));
    // Each path has "jpgs" in its folder but none in its file name, so nothing matches.
    vm.setFilterText("jpgs");
    EXPECT_TRUE(vm.FilteredFiles().isEmpty());
    // A blank filter counts as no filter, and the filtered list is then empty rather than a copy
    // of all files.
    vm.setFilterText("  ");
    EXPECT_FALSE(vm.IsFiltering());
    EXPECT_TRUE(vm.FilteredFiles().isEmpty());
}

TEST(BatchResizeViewModelTest, CommandsChangeOnlyWhatTheySay)
{
    BatchResizeViewModel vm;
    vm.ToggleAspectRatio();
    vm.ToggleAspectRatio();
    EXPECT_TRUE(vm.IsKeepingAspectRatio());
    vm.SelectAndAddFile("/x/a.png");
    vm.SelectAndAddFile("/x/a.png");
    EXPECT_EQ(vm.SelectedFiles().size(), 2);
    vm.PickOutputFolder("/x/out");
    vm.PickOutputFolder("   ");
    EXPECT_EQ(vm.OutputFolder(), QStringLiteral("/x/out"));
    vm.SelectResizeMode(3);
    EXPECT_TRUE(vm.IsWidthResizing());
    EXPECT_FALSE(vm.IsPercentageResizing());
    vm.setSelectedConversionTarget(4);
    vm.setQualityValue(20);
    // Reset puts the options back to their defaults but keeps the file list, duplicates included.
    vm.Reset();
    EXPECT_EQ(vm.SelectedConversionTarget(), 0);
    EXPECT_EQ(vm.QualityValue(), 75);
    EXPECT_EQ(vm.ProgressMaximum(), 100);
    EXPECT_EQ(vm.SelectedFiles().size(), 2);
    vm.RemoveFileFromList(0);
    EXPECT_EQ(vm.SelectedFiles().size(), 1);
    vm.RemoveAll();
    EXPECT_TRUE(vm.SelectedFiles().isEmpty());
}

TEST(BatchResizeViewModelTest, ABatchRunsOffTheGuiThreadAndReportsItsLog)
{
    TempFolder folder;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(folder.filePath("a.png")));
    // Text under a picture's name makes one of the two files fail. Progress still reaches 2,
    // because failed files count as processed.
    folder.write("broken.png", "not a picture");
    BatchResizeViewModel vm;
    vm.fill({ folder.filePath("a.png"), folder.filePath("broken.png") }, folder.filePath("out"), 40, 20);
    vm.SelectResizeMode(1);
    vm.setPercentageValue(50);
    vm.Start();
    EXPECT_TRUE(vm.IsRunning());
    // The time limit keeps a batch that never ends from hanging the test run.
    QDeadlineTimer deadline(20000);
    while (!vm.IsFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(vm.IsFinished());
    EXPECT_TRUE(vm.IsRunning()); // the finished state stays up until it is closed
    EXPECT_EQ(vm.Progress(), 2);
    EXPECT_EQ(vm.FailedCount(), 1);
    EXPECT_EQ(vm.ProcessedFiles().size(), 2);
    EXPECT_EQ(QImageReader(folder.filePath("out/a.png")).size(), QSize(20, 10));
    vm.CloseProgress();
    EXPECT_FALSE(vm.IsRunning());
    EXPECT_FALSE(vm.IsFinished());
}

} // namespace
