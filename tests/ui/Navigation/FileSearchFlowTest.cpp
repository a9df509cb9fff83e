// The file search against an open folder: a text typed quickly is served once, for its last state;
// the results and the "not yet shown" state a key handler waits on; and the list's names are folded
// once per folder list.
#include "NavigationFixture.h"
#include "tests/support/TestTimeouts.h"

#include "core/FileSearch/FileSearchIndex.h"
#include "core/FileSearch/FileSearchIndexCache.h"
#include "ui/FileOperations/FileSearchController.h"
#include "ui/FileOperations/FileSearchResultsModel.h"

#include <QSignalSpy>

using namespace mervane;
using ui::FileSearchController;
using ui::NavigationManager;

namespace {

class FileSearchFlowTest : public test::NavigationFixture
{ };

TEST_F(FileSearchFlowTest, QuickTypingIsServedOnceForTheLastText)
{
    makeFiles(3);
    folder.write(QStringLiteral("tiny.png"), "x");
    folder.write(QStringLiteral("tower.png"), "x");
    open(folder.filePath(QStringLiteral("00.jpg")));
    FileSearchController controller;
    controller.setVm(vm.get());
    QSignalSpy published(&controller, &FileSearchController::published);
    EXPECT_FALSE(controller.pending());
    controller.setText(QStringLiteral("t"));
    controller.setText(QStringLiteral("ti"));
    EXPECT_TRUE(controller.pending()) << "the results of \"ti\" are not shown yet";
    // A key that needs the results ends the pause in typing at once.
    controller.flush();
    // Published from the event loop only, however fast the worker was: a caller that starts
    // waiting after flush() never misses the results.
    EXPECT_EQ(published.count(), 0);
    ASSERT_TRUE(published.wait(mervane::test::scaled(30000)));
    EXPECT_FALSE(controller.pending());
    ASSERT_NE(controller.results(), nullptr);
    ASSERT_EQ(controller.results()->rowCount(), 1);
    QTest::qWait(3 * FileSearchController::DebounceMs);
    EXPECT_EQ(published.count(), 1) << "the overtaken text \"t\" is never shown";
    EXPECT_EQ(controller.results()->rowCount(), 1);

    // Clearing the text empties the list and leaves nothing pending.
    controller.setText(QString());
    EXPECT_FALSE(controller.pending());
    QTRY_COMPARE_WITH_TIMEOUT(controller.results()->rowCount(), 0, mervane::test::scaled(5000));
}

TEST_F(FileSearchFlowTest, ATextOvertakenWhileItIsSearchedIsNeverShown)
{
    makeFiles(3);
    folder.write(QStringLiteral("tiny.png"), "x");
    folder.write(QStringLiteral("tower.png"), "x");
    open(folder.filePath(QStringLiteral("00.jpg")));
    FileSearchController controller;
    controller.setVm(vm.get());
    QSignalSpy published(&controller, &FileSearchController::published);
    // "t" is being searched when "i" is typed: its results come back while "ti" waits for its pause.
    controller.setText(QStringLiteral("t"));
    controller.flush();
    controller.setText(QStringLiteral("ti"));
    ASSERT_TRUE(published.wait(mervane::test::scaled(30000)));
    EXPECT_FALSE(controller.pending());
    ASSERT_NE(controller.results(), nullptr);
    EXPECT_EQ(controller.results()->rowCount(), 1) << "the first results shown are those of \"ti\"";
    QTest::qWait(3 * FileSearchController::DebounceMs);
    EXPECT_EQ(published.count(), 1);
}

TEST_F(FileSearchFlowTest, OpeningThePopUpFoldsTheNamesBeforeTheFirstKeyStroke)
{
    makeFiles(3);
    open(folder.filePath(QStringLiteral("00.jpg")));
    FileSearchController controller;
    controller.setVm(vm.get());
    EXPECT_FALSE(controller.isPrepared());
    controller.prepare();
    QTRY_VERIFY_WITH_TIMEOUT(controller.isPrepared(), mervane::test::scaled(30000));
    // The first key stroke finds them folded and is served.
    QSignalSpy published(&controller, &FileSearchController::published);
    controller.setText(QStringLiteral("01"));
    controller.flush();
    ASSERT_TRUE(published.wait(mervane::test::scaled(30000)));
    ASSERT_EQ(controller.results()->rowCount(), 1);
    EXPECT_EQ(controller.results()->results().front().File.fileName(), QStringLiteral("01.jpg"));
}

TEST_F(FileSearchFlowTest, TheFoldedNamesAreKeptForTheSameListOnly)
{
    QList<QFileInfo> files { QFileInfo(QStringLiteral("/p/Äpfel.png")), QFileInfo(QStringLiteral("/p/straße.png")),
        QFileInfo(QStringLiteral("/p/MIXED Case.JPG")) };
    const core::FileSearchIndex index(files);
    EXPECT_TRUE(index.isComplete());
    EXPECT_TRUE(index.isFor(files));
    const QList<QFileInfo> copy = files;
    EXPECT_TRUE(index.isFor(copy)) << "a copy shares the list";
    files.append(QFileInfo(QStringLiteral("/p/new.png")));
    EXPECT_FALSE(index.isFor(files)) << "a changed list is another list";
    EXPECT_EQ(index.search(QStringLiteral("äPF")).size(), 1);
    EXPECT_EQ(index.search(QStringLiteral("mixed c")).size(), 1);
    EXPECT_TRUE(index.search(QStringLiteral("STRASSE")).isEmpty());

    // Folding keeps every position: one code unit (or pair) for one.
    const QString deseret = QString::fromUcs4(U"\U00010400x");
    EXPECT_EQ(core::FileSearchIndex::fold(deseret), QString::fromUcs4(U"\U00010428x"));
    EXPECT_EQ(core::FileSearchIndex::fold(QStringLiteral("ABCßÄ")), QStringLiteral("abcßä"));

    std::stop_source stop;
    stop.request_stop();
    const core::FileSearchIndex stopped(copy, stop.get_token());
    EXPECT_FALSE(stopped.isComplete());
    EXPECT_FALSE(stopped.isFor(copy));

    // The cache keeps one list's index: the same list reuses it, another replaces it, a stopped
    // fold is given but not kept.
    core::FileSearchIndexCache cache;
    EXPECT_FALSE(cache.holds(copy));
    const auto first = cache.indexFor(copy);
    EXPECT_TRUE(cache.holds(copy));
    EXPECT_EQ(cache.indexFor(copy), first);
    EXPECT_FALSE(cache.indexFor(files, stop.get_token())->isComplete());
    EXPECT_TRUE(cache.holds(copy)) << "a stopped fold is not kept";
    const auto second = cache.indexFor(files);
    EXPECT_NE(second, first);
    EXPECT_TRUE(cache.holds(files));
    EXPECT_FALSE(cache.holds(copy));
}

} // namespace
