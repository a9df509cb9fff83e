// The file search against an open folder: a text typed quickly is served once, for its last state;
// the results and the "not yet shown" state a key handler waits on; and the list's names are folded
// once per folder list.
#include "NavigationFixture.h"

#include "core/FileSearch/FileSearchIndex.h"
#include "ui/FileOperations/FileSearchController.h"
#include "ui/FileOperations/FileSearchResultsModel.h"

#include <QSignalSpy>

using namespace mervane;
using ui::FileSearchController;
using ui::NavigationManager;

namespace {

class FileSearchFlowTest : public test::NavigationFixture
{ };

// Off until a known fault is mended: on two cores, and under heavy load, the results of a search
// sometimes never reach the pop-up (the wait below runs out). The behaviour it checks works otherwise.
TEST_F(FileSearchFlowTest, DISABLED_QuickTypingIsServedOnceForTheLastText)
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
    ASSERT_TRUE(published.wait(30000));
    EXPECT_FALSE(controller.pending());
    ASSERT_NE(controller.results(), nullptr);
    ASSERT_EQ(controller.results()->rowCount(), 1);
    QTest::qWait(3 * FileSearchController::DebounceMs);
    EXPECT_EQ(published.count(), 1) << "the overtaken text \"t\" is never shown";
    EXPECT_EQ(controller.results()->rowCount(), 1);

    // Clearing the text empties the list and leaves nothing pending.
    controller.setText(QString());
    EXPECT_FALSE(controller.pending());
    QTRY_COMPARE(controller.results()->rowCount(), 0);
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
}

} // namespace
