// Loading the gallery from the folder list: one step, one load at a time, the list followed on disk,
// and thumbnail work of a folder the user left cancelled (a held thumbnail maker shows it).
#include "ui/Gallery/GalleryLoad.h"
#include "tests/core/Gallery/HeldThumbnailMaker.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/Navigation/NavigationFixture.h"
#include "ui/Gallery/GalleryFunctions.h"
#include "ui/Gallery/GalleryNavigation.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/Gallery/GalleryThumbnailLoader.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/Navigation/QuickLoad.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <functional>
#include <optional>
#include <vector>

namespace mervane::test {
namespace {

class GalleryLoadTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        ui::settings::gallery().IsBottomGalleryShown = true;
        ui::settings::ui().ShowInterface = true;
        gallery = std::make_unique<ui::GalleryService>(vm.get(), maker, 2);
    }
    void TearDown() override
    {
        maker->holdAll(false);
        gallery.reset();
        NavigationFixture::TearDown();
    }

    ui::GalleryTileModel* tiles() const { return gallery->tiles(); }
    QStringList tileNames() const
    {
        QStringList names;
        for (int row = 0; row < tiles()->count(); ++row)
            names.append(QFileInfo(tiles()->pathAt(row)).fileName());
        return names;
    }
    void load(const QString& folderPath) { awaitTask(gallery->LoadGallery(folderPath)); }
    // The full gallery opened on the first picture of `slow` while that folder is still being listed
    // (`quick` is listed at once); the load waits in `slowLoad` until the listing is let go.
    void openFullGalleryWhileListing(const QStringList& slow, const QStringList& quick)
    {
        ui::settings::gallery().IsBottomGalleryShown = false;
        platform.holdListing(true, QFileInfo(quick.at(0)).absolutePath());
        slowLoad.emplace(ui::QuickLoad::QuickLoadAsync(vm.get(), slow.at(0), false));
        ASSERT_TRUE(mervane::test::waitFor([&] { return shown() == QStringLiteral("00.jpg"); }, 5000));
        ui::GalleryFunctions::ToggleGallery(vm.get());
        ASSERT_TRUE(gallery->isLoadWaitingForList());
    }

    std::shared_ptr<HeldThumbnailMaker> maker = std::make_shared<HeldThumbnailMaker>();
    std::unique_ptr<ui::GalleryService> gallery;
    std::optional<QCoro::Task<void>> slowLoad;
};

TEST_F(GalleryLoadTest, aLoadMakesEveryTileAtOnceAndASecondLoadAddsNone)
{
    const QStringList paths = makeFiles(5);
    open(paths.at(2));
    load(folder.path());
    EXPECT_EQ(tileNames(), (QStringList { "00.jpg", "01.jpg", "02.jpg", "03.jpg", "04.jpg" }));
    EXPECT_EQ(vm->Orvixer()->Index(), 2);
    EXPECT_FALSE(gallery->load().IsLoading());
    EXPECT_FALSE(gallery->load().LoadingDirectory().has_value());
    // The tiles are there: loading again changes nothing, two loads never double them.
    load(folder.path());
    (void)gallery->LoadGallery(folder.path());
    (void)gallery->LoadGallery(folder.path());
    EXPECT_EQ(tiles()->count(), 5);
    // A reload empties and fills again.
    awaitTask(gallery->ReloadGalleryAsync(folder.path()));
    EXPECT_EQ(tiles()->count(), 5);
}

TEST_F(GalleryLoadTest, theGuardRefusesWithoutAListOrFolder)
{
    // No gallery shown: opening a file empties the tiles rather than loading them.
    ui::settings::gallery().IsBottomGalleryShown = false;
    load(folder.path());
    EXPECT_EQ(tiles()->count(), 0);
    const QStringList paths = makeFiles(2);
    open(paths.at(0));
    load(QString());
    EXPECT_EQ(tiles()->count(), 0);
    // A folder other than the one shown: nothing of it is shown.
    load(folder.makeDir(QStringLiteral("elsewhere")));
    EXPECT_EQ(tiles()->count(), 0);
    load(folder.path());
    EXPECT_EQ(tiles()->count(), 2);
}

TEST_F(GalleryLoadTest, openingAnotherFolderCancelsTheOldFoldersThumbnails)
{
    const QStringList first = makeFiles(4, QStringLiteral("first"));
    const QStringList second = makeFiles(2, QStringLiteral("second"));
    open(first.at(0));
    load(QFileInfo(first.at(0)).absolutePath());
    ASSERT_EQ(tiles()->count(), 4);
    maker->holdAll(true);
    gallery->thumbnails()->setWanted({ 0, 1, 2, 3 }, 64);
    ASSERT_TRUE(maker->waitForStarted(2));

    open(second.at(1));
    EXPECT_EQ(tileNames(), (QStringList { "00.jpg", "01.jpg" }));
    EXPECT_EQ(QFileInfo(tiles()->pathAt(0)).absolutePath(), QFileInfo(second.at(0)).absolutePath());
    // The held work of the first folder was asked to stop; nothing of it reaches the new tiles.
    ASSERT_TRUE(maker->waitForStopped(2));
    maker->holdAll(false);
    EXPECT_TRUE(gallery->thumbnails()->queue().WaitForIdle(std::chrono::seconds(5)));
    QTest::qWait(50);
    EXPECT_EQ(tiles()->stateAt(0), ui::GalleryTileModel::TileState::Waiting);
    EXPECT_EQ(tiles()->stateAt(1), ui::GalleryTileModel::TileState::Waiting);
    for (const QString& path : maker->started())
        EXPECT_TRUE(path.contains(QStringLiteral("/first/"))) << path.toStdString();

    // The new folder's pictures come when asked for.
    gallery->thumbnails()->setWanted({ 0, 1 }, 64);
    EXPECT_TRUE(mervane::test::waitFor(
        [&] {
            return tiles()->stateAt(0) == ui::GalleryTileModel::TileState::Loaded
                && tiles()->stateAt(1) == ui::GalleryTileModel::TileState::Loaded;
        },
        5000));
}

TEST_F(GalleryLoadTest, aPictureDroppedOnItsWayIsNotShownAndALargerOneAskedForLaterIs)
{
    const QStringList paths = makeFiles(3);
    open(paths.at(0));
    load(folder.path());
    // Made and on its way to the GUI thread when the tile is scrolled past: dropped on arrival.
    gallery->thumbnails()->setWanted({ 0 }, 64);
    ASSERT_TRUE(gallery->thumbnails()->queue().WaitForIdle(std::chrono::seconds(5)));
    gallery->thumbnails()->setWanted({ 1 }, 64);
    EXPECT_TRUE(
        mervane::test::waitFor([&] { return tiles()->stateAt(1) == ui::GalleryTileModel::TileState::Loaded; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(tiles()->stateAt(0), ui::GalleryTileModel::TileState::Waiting);
    EXPECT_TRUE(tiles()->thumbnailAt(0, false).isNull());

    // A larger picture asked for while a smaller one is made: the larger one ends up in the tile.
    maker->holdAll(true);
    gallery->thumbnails()->setWanted({ 2 }, 32);
    ASSERT_TRUE(maker->waitForStarted(3));
    gallery->thumbnails()->setWanted({ 2 }, 96);
    ASSERT_TRUE(maker->waitForStarted(4));
    maker->holdAll(false);
    EXPECT_TRUE(mervane::test::waitFor([&] { return tiles()->thumbnailAt(2, false).height() == 96; }, 5000));
    EXPECT_TRUE(gallery->thumbnails()->queue().WaitForIdle(std::chrono::seconds(5)));
    QTest::qWait(20);
    EXPECT_EQ(tiles()->thumbnailAt(2, false).height(), 96);
}

TEST_F(GalleryLoadTest, theTilesFollowFilesAddedAndDeletedOnDisk)
{
    const QStringList paths = makeFiles(3);
    open(paths.at(0));
    load(folder.path());
    gallery->thumbnails()->setWanted({ 0, 1, 2 }, 64);
    ASSERT_TRUE(
        mervane::test::waitFor([&] { return tiles()->stateAt(2) == ui::GalleryTileModel::TileState::Loaded; }, 5000));
    folder.write(QStringLiteral("01b.jpg"), "x");
    QFile::remove(paths.at(1));
    awaitTask(ui::NavigationManager::CurrentIterator()->ReloadFileListAsync());
    EXPECT_EQ(tileNames(), (QStringList { "00.jpg", "01b.jpg", "02.jpg" }));
    // The picture of a file that stayed is kept.
    EXPECT_EQ(tiles()->stateAt(2), ui::GalleryTileModel::TileState::Loaded);
    EXPECT_EQ(tiles()->stateAt(1), ui::GalleryTileModel::TileState::Waiting);
}

TEST_F(GalleryLoadTest, theGalleryOpensWhileTheFolderIsListedAndItsTilesComeWithTheList)
{
    const QStringList paths = makeFiles(5);
    ui::settings::gallery().IsBottomGalleryShown = false;
    platform.holdListing(true);
    auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), paths.at(2), false);
    ASSERT_TRUE(mervane::test::waitFor([&] { return shown() == QStringLiteral("02.jpg"); }, 5000));
    ASSERT_EQ(ui::NavigationManager::CurrentIterator(), nullptr);
    // The key comes while the list is being made: the gallery opens at once, empty.
    ui::GalleryFunctions::ToggleGallery(vm.get());
    EXPECT_TRUE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::ClosedToFull);
    EXPECT_TRUE(gallery->isLoadWaitingForList());
    EXPECT_EQ(tiles()->count(), 0);
    platform.holdListing(false);
    awaitTask(std::move(loading));
    EXPECT_TRUE(mervane::test::waitFor([&] { return tiles()->count() == 5; }, 5000));
    EXPECT_TRUE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_FALSE(gallery->isLoadWaitingForList());
    EXPECT_EQ(vm->Orvixer()->Index(), 2);
}

TEST_F(GalleryLoadTest, aGalleryClosedAgainBeforeTheListGetsNoTiles)
{
    const QStringList paths = makeFiles(3);
    ui::settings::gallery().IsBottomGalleryShown = false;
    platform.holdListing(true);
    auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), paths.at(0), false);
    ASSERT_TRUE(mervane::test::waitFor([&] { return shown() == QStringLiteral("00.jpg"); }, 5000));
    ui::GalleryFunctions::ToggleGallery(vm.get());
    ui::GalleryFunctions::ToggleGallery(vm.get());
    EXPECT_FALSE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_FALSE(gallery->isLoadWaitingForList());
    platform.holdListing(false);
    awaitTask(std::move(loading));
    QTest::qWait(50);
    EXPECT_FALSE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_EQ(tiles()->count(), 0);
}

TEST_F(GalleryLoadTest, theFullGalleryClosedToTheStripBeforeTheListFillsTheStrip)
{
    const QStringList paths = makeFiles(3);
    ui::settings::gallery().IsBottomGalleryShown = true;
    platform.holdListing(true);
    auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), paths.at(1), false);
    ASSERT_TRUE(mervane::test::waitFor([&] { return shown() == QStringLiteral("01.jpg"); }, 5000));
    ui::GalleryFunctions::ToggleGallery(vm.get());
    ui::GalleryFunctions::ToggleGallery(vm.get());
    EXPECT_FALSE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_TRUE(gallery->isLoadWaitingForList());
    platform.holdListing(false);
    awaitTask(std::move(loading));
    EXPECT_TRUE(mervane::test::waitFor([&] { return tiles()->count() == 3; }, 5000));
    EXPECT_FALSE(gallery->isLoadWaitingForList());
}

// The gallery opened while the folder is listed, and then no list comes: it goes back to the picture
// instead of staying empty; a newer listing that does come fills it.
TEST_F(GalleryLoadTest, aFullGalleryWaitingForAListThatNeverComesClosesBackToThePicture)
{
    struct Case
    {
        const char* name;
        bool bottomShown;
        // Ends the held listing without a list for the picture on show.
        std::function<void(const QStringList& paths)> endListing;
    };
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(6, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(&buffer, "PNG");
    const QString base64 = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    const std::vector<Case> cases {
        { "the folder emptied while listed", false,
            [&](const QStringList& paths) {
                for (const QString& path : paths)
                    QFile::remove(path);
                platform.holdListing(false);
            } },
        { "the folder emptied, the strip set to show", true,
            [&](const QStringList& paths) {
                for (const QString& path : paths)
                    QFile::remove(path);
                platform.holdListing(false);
            } },
        { "a picture without a folder opened meanwhile", false,
            [&](const QStringList&) {
                awaitTask(ui::NavigationManager::LoadPicFromStringAsync(base64, vm.get()));
                platform.holdListing(false);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList paths = makeFiles(3, QString::fromLatin1(c.name));
        ui::settings::gallery().IsBottomGalleryShown = c.bottomShown;
        platform.holdListing(true);
        auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), paths.at(1), false);
        ASSERT_TRUE(mervane::test::waitFor(
            [&] { return vm->Orvixer()->FileInfo().absoluteFilePath() == QFileInfo(paths.at(1)).absoluteFilePath(); },
            5000));
        ui::GalleryFunctions::ToggleGallery(vm.get());
        ASSERT_TRUE(vm->Gallery()->IsFullGalleryOpen());
        ASSERT_TRUE(gallery->isLoadWaitingForList());
        c.endListing(paths);
        awaitTask(std::move(loading));
        EXPECT_TRUE(mervane::test::waitFor([&] { return !vm->Gallery()->IsFullGalleryOpen(); }, 5000));
        EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::FullToClosed);
        EXPECT_FALSE(gallery->isLoadWaitingForList());
        EXPECT_EQ(tiles()->count(), 0);
        if (c.bottomShown) {
            EXPECT_EQ(
                vm->Gallery()->GalleryItem()->ItemHeight(), vm->Gallery()->GalleryItem()->BottomGalleryItemHeight());
        }
        // With no list the key stays without effect, as for any picture without a folder.
        ui::GalleryFunctions::ToggleGallery(vm.get());
        EXPECT_FALSE(vm->Gallery()->IsFullGalleryOpen());
        EXPECT_FALSE(gallery->isLoadWaitingForList());
        ui::NavigationManager::reset();
    }
}

TEST_F(GalleryLoadTest, aFullGalleryWaitingForAListFillsWithTheFolderOpenedMeanwhile)
{
    const QStringList first = makeFiles(3, QStringLiteral("slow"));
    const QStringList other = makeFiles(4, QStringLiteral("quick"));
    openFullGalleryWhileListing(first, other);
    if (HasFatalFailure())
        return;
    open(other.at(2));
    EXPECT_TRUE(mervane::test::waitFor([&] { return tiles()->count() == 4; }, 5000));
    EXPECT_TRUE(vm->Gallery()->IsFullGalleryOpen());
    // The first listing ends late: it changes nothing.
    platform.holdListing(false);
    awaitTask(std::move(*slowLoad));
    QTest::qWait(50);
    EXPECT_TRUE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_EQ(tiles()->count(), 4);
    EXPECT_EQ(QFileInfo(tiles()->pathAt(0)).absolutePath(), QFileInfo(other.at(0)).absolutePath());
}

TEST_F(GalleryLoadTest, theOldListingEndingWhileAnotherFolderOpensKeepsTheGalleryWaiting)
{
    const QStringList first = makeFiles(3, QStringLiteral("slow"));
    const QStringList other = makeFiles(4, QStringLiteral("next"));
    openFullGalleryWhileListing(first, other);
    if (HasFatalFailure())
        return;

    // The other folder's picture is still being read when the first folder's listing ends.
    decoder->hold(QStringLiteral("02.jpg"));
    auto opening = ui::NavigationManager::LoadPicFromFile(other.at(2), vm.get(), std::nullopt);
    ASSERT_TRUE(mervane::test::waitFor([&] { return decoder->count(QStringLiteral("02.jpg")) > 0; }, 5000));
    platform.holdListing(false);
    awaitTask(std::move(*slowLoad));
    QTest::qWait(50);
    EXPECT_TRUE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_TRUE(gallery->isLoadWaitingForList());

    decoder->release(QStringLiteral("02.jpg"));
    awaitTask(std::move(opening));
    EXPECT_TRUE(mervane::test::waitFor([&] { return tiles()->count() == 4; }, 5000));
    EXPECT_TRUE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_EQ(QFileInfo(tiles()->pathAt(0)).absolutePath(), QFileInfo(other.at(0)).absolutePath());
}

TEST_F(GalleryLoadTest, withoutAPictureTheToggleDoesNothing)
{
    // The start screen: no picture, no list coming.
    ui::GalleryFunctions::ToggleGallery(vm.get());
    EXPECT_FALSE(gallery->isLoadWaitingForList());
    EXPECT_FALSE(vm->Gallery()->IsFullGalleryOpen());
}

TEST_F(GalleryLoadTest, confirmingTheHighlightedTileClosesTheFullGalleryAndOpensIt)
{
    const QStringList paths = makeFiles(5);
    open(paths.at(1));
    ui::GalleryFunctions::ToggleGallery(vm.get());
    ASSERT_TRUE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_EQ(tiles()->count(), 5);
    vm->Orvixer()->setIndex(4);
    awaitTask(ui::GalleryNavigation::GalleryClick(vm.get()));
    EXPECT_FALSE(vm->Gallery()->IsFullGalleryOpen());
    EXPECT_TRUE(mervane::test::waitFor([&] { return currentIndex() == 4; }, 5000));
    EXPECT_EQ(shown(), QStringLiteral("04.jpg"));
    // Closed: the confirm command does nothing.
    vm->Orvixer()->setIndex(0);
    awaitTask(ui::GalleryNavigation::GalleryClick(vm.get()));
    QTest::qWait(50);
    EXPECT_EQ(currentIndex(), 4);
}

TEST_F(GalleryLoadTest, nextAndPreviousMoveTheFullGallerysHighlightNotTheImage)
{
    const QStringList paths = makeFiles(3);
    open(paths.at(1));
    ui::GalleryFunctions::ToggleGallery(vm.get());
    ASSERT_TRUE(vm->Gallery()->IsFullGalleryOpen());
    // Without a list view the keys have no geometry to move by: the image stays.
    awaitTask(ui::NavigationManager::Iterate(true, vm.get()));
    QTest::qWait(50);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
}

} // namespace
} // namespace mervane::test
