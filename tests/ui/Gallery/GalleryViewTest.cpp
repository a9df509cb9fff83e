// The gallery's views in a real Qt Quick scene: a tile press opens its file, a tile's Delete entry acts
// on the tile's own file, 100,000 files build only the tiles on screen, every mode ends in its state,
// the full gallery's keys move the highlight by the tiles' places, and the strip's tiles stay above its
// scroll bar when the tile size changes live.
#include "core/Gallery/GalleryLayout.h"
#include "core/Infrastructure/Command.h"
#include "tests/core/Gallery/HeldThumbnailMaker.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/TestTimeouts.h"
#include "tests/support/WarningLog.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/Navigation/NavigationFixture.h"
#include "ui/Gallery/GalleryAnimationControl.h"
#include "ui/Gallery/GalleryBackdrop.h"
#include "ui/Gallery/GalleryFunctions.h"
#include "ui/Gallery/GalleryItem.h"
#include "ui/Gallery/GalleryListBox.h"
#include "ui/Gallery/GalleryNavigation.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/Gallery/GalleryThumbnailLoader.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/Views/Config/GallerySettingsPage.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

namespace mervane::test {
namespace {

using ui::GalleryMode;

const QByteArray kScene = R"(
    import QtQuick
    import Mervane.Ui
    Item {
        id: scene
        required property MainViewModel vm
        GalleryView {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            vm: scene.vm
        }
    })";

// The gallery over a picture of its own (a gradient), as the main view lays it over the image.
const QByteArray kVeiledScene = R"(
    import QtQuick
    import Mervane.Ui
    Item {
        id: scene
        required property MainViewModel vm
        Rectangle {
            anchors.fill: parent
            anchors.margins: 40
            gradient: Gradient {
                GradientStop { position: 0; color: "#ff8800" }
                GradientStop { position: 1; color: "#0088ff" }
            }
        }
        GalleryView {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            vm: scene.vm
        }
    })";

class GalleryViewTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        ui::settings::gallery().IsBottomGalleryShown = true;
        ui::settings::ui().ShowInterface = true;
        ui::settings::window().AutoFit = false;
        gallery = std::make_unique<ui::GalleryService>(vm.get(), maker, 2);
        item()->setBottomGalleryItemHeight(53);
        item()->setExpandedGalleryItemHeight(100);
        item()->setItemHeight(53);
        // The stored stretch mode applied, as a load does.
        vm->Gallery()->DetermineStretchMode();
    }
    void TearDown() override
    {
        maker->holdAll(false);
        scene.reset();
        gallery.reset();
        NavigationFixture::TearDown();
    }

    void showScene(const QByteArray& qml = kScene)
    {
        scene = std::make_unique<QuickScene>(
            qml, QSize(800, 600), QVariantMap { { QStringLiteral("vm"), QVariant::fromValue(vm.get()) } });
        ASSERT_TRUE(scene->ready()) << scene->errors().toStdString();
        host = scene->find<ui::GalleryAnimationControl>(QStringLiteral("GalleryView"));
        list = scene->find<ui::GalleryListBox>(QStringLiteral("GalleryListBox"));
        ASSERT_TRUE(host && list);
    }
    // Sets a mode and waits until the host has carried it out.
    void runMode(GalleryMode mode)
    {
        vm->Gallery()->setGalleryMode(mode);
        ASSERT_TRUE(mervane::test::waitFor([&] { return host->isIdle(); }, 5000));
        QTest::qWait(20);
    }
    // The bottom strip of the folder of these files, the first of them shown.
    void showStripOf(const QStringList& paths)
    {
        open(paths.at(0));
        showScene();
        runMode(GalleryMode::ClosedToBottom);
        awaitTask(gallery->LoadGallery(folder.path()));
        ASSERT_TRUE(mervane::test::waitFor([&] { return list->realizedCount() > 0; }, 5000));
    }
    // The bottom strip of a folder of 200 files, its thumbnails made.
    void showStripOfManyFiles()
    {
        showStripOf(makeFiles(200));
        ASSERT_TRUE(gallery->thumbnails()->queue().WaitForIdle(std::chrono::seconds(5)));
        QTest::qWait(50);
    }
    ui::GalleryItem* tile(int index) const
    {
        for (ui::GalleryItem* candidate : list->findChildren<ui::GalleryItem*>()) {
            if (candidate->isVisible() && candidate->Index() == index)
                return candidate;
        }
        return nullptr;
    }
    ui::GalleryItemViewModel* item() const { return vm->Gallery()->GalleryItem(); }

    std::shared_ptr<HeldThumbnailMaker> maker = std::make_shared<HeldThumbnailMaker>();
    std::unique_ptr<ui::GalleryService> gallery;
    std::unique_ptr<QuickScene> scene;
    ui::GalleryAnimationControl* host = nullptr;
    ui::GalleryListBox* list = nullptr;
};

TEST_F(GalleryViewTest, aTilePressOpensItsFileAndTheTilesDeleteActsOnItsOwnFile)
{
    const QStringList paths = makeFiles(6);
    showStripOf(paths);
    ASSERT_TRUE(mervane::test::waitFor([&] { return list->realizedCount() == 6 && tile(3); }, 5000));
    EXPECT_EQ(tile(3)->FileLocation(), paths.at(3));
    EXPECT_TRUE(tile(0)->IsSelected());

    QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, QuickScene::centreOf(tile(3)));
    EXPECT_TRUE(
        mervane::test::waitFor([&] { return currentIndex() == 3 && shown() == QStringLiteral("03.jpg"); }, 5000));
    EXPECT_EQ(vm->Orvixer()->Index(), 3);
    EXPECT_TRUE(tile(3)->IsSelected());

    // The tile menu of the tile of 02.jpg.
    // The menu is made when it is first asked for.
    EXPECT_FALSE(scene->root()->findChild<QObject*>(QStringLiteral("GalleryTileMenu")));
    QTest::mouseClick(&scene->window(), Qt::RightButton, {}, QuickScene::centreOf(tile(2)));
    QObject* menu = scene->root()->findChild<QObject*>(QStringLiteral("GalleryTileMenu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(mervane::test::waitFor([&] { return menu->property("opened").toBool(); }, 3000));
    EXPECT_EQ(menu->property("filePath").toString(), paths.at(2));
    EXPECT_TRUE(tile(2)->IsMenuOpen());
    // A right press only asks for the menu: the picture shown stays.
    QTest::qWait(200);
    EXPECT_EQ(currentIndex(), 3);
    EXPECT_EQ(shown(), QStringLiteral("03.jpg"));

    // The first file goes meanwhile: the tile that showed 02.jpg now shows 03.jpg.
    ASSERT_TRUE(gallery->tiles()->RemoveGalleryItem(0, paths.at(0)));
    ASSERT_TRUE(mervane::test::waitFor([&] { return tile(2) && tile(2)->FileLocation() == paths.at(3); }, 3000));

    QString deleted;
    core::Command recorder(QStringLiteral("RecycleFile"),
        core::Command::sync([&deleted](const QVariant& parameter) { deleted = parameter.toString(); }));
    QObject* entry = menu->findChild<QObject*>(QStringLiteral("DeleteEntry"));
    ASSERT_TRUE(entry);
    // The delete entry has its command; given another one, it runs that with the tile's file.
    EXPECT_TRUE(entry->property("visible").toBool());
    entry->setProperty("command", QVariant::fromValue(&recorder));
    EXPECT_TRUE(entry->property("visible").toBool());
    QMetaObject::invokeMethod(entry, "triggered");
    EXPECT_TRUE(mervane::test::waitFor([&] { return !deleted.isEmpty(); }, 2000));
    EXPECT_EQ(deleted, paths.at(2));
}

TEST_F(GalleryViewTest, aFileWrittenAnewKeepsItsPictureOnShowUntilTheNewOneComes)
{
    const QStringList paths = makeFiles(6);
    showStripOf(paths);
    ASSERT_TRUE(mervane::test::waitFor([&] { return list->realizedCount() == 6 && tile(2); }, 5000));
    ASSERT_TRUE(gallery->thumbnails()->queue().WaitForIdle(std::chrono::seconds(5)));
    ASSERT_TRUE(mervane::test::waitFor([&] { return !tile(2)->Thumbnail().isNull(); }, 5000));
    ASSERT_EQ(maker->made().count(paths.at(2)), 1);
    ASSERT_EQ(maker->started().count(paths.at(2)), 1);

    // Its file is written anew (a rating, a resize, an overwrite): the folder's list says so.
    maker->hold(paths.at(2));
    QList<QFileInfo> files;
    for (const QString& path : paths)
        files.append(QFileInfo(path));
    gallery->tiles()->followList(files, {}, { paths.at(2) });
    ASSERT_TRUE(mervane::test::waitFor([&] { return maker->started().count(paths.at(2)) == 2; }, 5000));
    // Made again, and the old picture stays on show meanwhile: the tile never goes blank.
    EXPECT_FALSE(tile(2)->Thumbnail().isNull());
    maker->release(paths.at(2));
    EXPECT_TRUE(mervane::test::waitFor([&] { return maker->made().count(paths.at(2)) == 2; }, 5000));
    ASSERT_TRUE(gallery->thumbnails()->queue().WaitForIdle(std::chrono::seconds(5)));
    QTest::qWait(50);
    EXPECT_FALSE(tile(2)->Thumbnail().isNull());
    EXPECT_EQ(gallery->tiles()->stateAt(2), ui::GalleryTileModel::TileState::Loaded);
    // The others were not made again.
    EXPECT_EQ(maker->made().count(paths.at(3)), 1);
}

TEST_F(GalleryViewTest, aHundredThousandFilesBuildOnlyTheTilesOnScreen)
{
    QList<QFileInfo> files;
    files.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        files.append(QFileInfo(folder.filePath(QStringLiteral("f%1.jpg").arg(i, 6, 10, QLatin1Char('0')))));
    maker->holdAll(true);
    showScene();
    runMode(GalleryMode::BottomNoAnimation);
    gallery->tiles()->setFiles(files);
    ASSERT_TRUE(mervane::test::waitFor([&] { return list->realizedCount() > 0; }, 5000));
    EXPECT_EQ(list->count(), 100000);
    EXPECT_LT(list->realizedCount(), 40);
    EXPECT_GT(list->contentWidth(), 100000 * 50.0);
    // Thumbnails are asked for the tiles built, no more.
    EXPECT_LE(
        gallery->thumbnails()->queue().Waiting() + gallery->thumbnails()->queue().Running(), list->realizedCount());

    // Far along the list, the tiles there are built and the ones left behind are dropped.
    list->ScrollToCenterOfItem(70000);
    ASSERT_TRUE(mervane::test::waitFor([&] { return tile(70000) != nullptr; }, 3000));
    EXPECT_EQ(tile(10), nullptr);
    EXPECT_LT(list->realizedCount(), 40);
}

TEST_F(GalleryViewTest, everyModeEndsInItsState)
{
    const QStringList paths = makeFiles(3);
    open(paths.at(0));
    showScene();
    auto* gallery = vm->Gallery();
    runMode(GalleryMode::Closed);
    EXPECT_FALSE(host->isVisible());

    runMode(GalleryMode::ClosedToBottom);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->height(), 53 + 21);
    EXPECT_EQ(gallery->GalleryOrientation(), Qt::Horizontal);
    EXPECT_EQ(item()->ItemMargin(), ui::GalleryAnimationControl::BottomItemMargin);
    EXPECT_EQ(gallery->GalleryVerticalAlignment(), ui::GalleryViewModel::VerticalAlignment::Bottom);
    EXPECT_FALSE(gallery->IsGalleryExpanded());
    EXPECT_EQ(gallery->GalleryViewHeight(), 74);

    gallery->setIsFullGalleryOpen(true);
    runMode(GalleryMode::BottomToFull);
    EXPECT_EQ(host->height(), 600);
    EXPECT_EQ(gallery->GalleryOrientation(), Qt::Vertical);
    EXPECT_EQ(item()->ItemMargin(), ui::GalleryAnimationControl::ExpandedItemMargin);
    EXPECT_EQ(gallery->GalleryVerticalAlignment(), ui::GalleryViewModel::VerticalAlignment::Stretch);
    EXPECT_TRUE(gallery->IsGalleryExpanded());
    // While the full gallery is open the host follows its parent.
    scene->root()->setHeight(500);
    EXPECT_EQ(host->height(), 500);
    scene->root()->setHeight(600);

    gallery->setIsFullGalleryOpen(false);
    runMode(GalleryMode::FullToBottom);
    // As tall as its parent, the strip at its bottom edge.
    EXPECT_EQ(host->height(), 600);
    EXPECT_EQ(gallery->GalleryVerticalAlignment(), ui::GalleryViewModel::VerticalAlignment::Bottom);
    EXPECT_EQ(gallery->GalleryOrientation(), Qt::Horizontal);
    EXPECT_FALSE(gallery->IsGalleryExpanded());

    runMode(GalleryMode::BottomToClosed);
    EXPECT_FALSE(host->isVisible());
    EXPECT_EQ(host->height(), 0);
    EXPECT_EQ(gallery->GalleryViewHeight(), 0);

    gallery->setIsFullGalleryOpen(true);
    runMode(GalleryMode::ClosedToFull);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->opacity(), 1);
    EXPECT_EQ(host->height(), 600);
    EXPECT_TRUE(gallery->IsGalleryExpanded());

    gallery->setIsFullGalleryOpen(false);
    runMode(GalleryMode::FullToClosed);
    EXPECT_FALSE(host->isVisible());
    EXPECT_EQ(host->opacity(), 0);
    EXPECT_EQ(host->height(), 0);
    // Fading out leaves the expanded flag as it was.
    EXPECT_TRUE(gallery->IsGalleryExpanded());

    runMode(GalleryMode::BottomNoAnimation);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->height(), 53 + 21);
    runMode(GalleryMode::Closed);
    EXPECT_FALSE(host->isVisible());

    // Two modes asked for at once both run, in order.
    runMode(GalleryMode::ClosedToBottom);
    gallery->setIsFullGalleryOpen(true);
    gallery->setGalleryMode(GalleryMode::BottomToFull);
    gallery->setIsFullGalleryOpen(false);
    gallery->setGalleryMode(GalleryMode::FullToBottom);
    EXPECT_TRUE(host->IsAnimating());
    ASSERT_TRUE(mervane::test::waitFor([&] { return host->isIdle(); }, 5000));
    EXPECT_FALSE(gallery->IsGalleryExpanded());
    EXPECT_EQ(gallery->GalleryOrientation(), Qt::Horizontal);
}

TEST_F(GalleryViewTest, theFullGallerysKeysMoveTheHighlightByTheTilesPlaces)
{
    const QStringList paths = makeFiles(20);
    open(paths.at(0));
    showScene();
    ui::GalleryFunctions::ToggleGallery(vm.get());
    ASSERT_TRUE(mervane::test::waitFor([&] { return host->isIdle() && list->realizedCount() > 0; }, 5000));
    ASSERT_EQ(vm->Orvixer()->Index(), 0);
    const auto at = [&] { return list->itemRect(vm->Orvixer()->Index()).translated(list->contentX(), 0); };

    const QRectF first = at();
    ui::GalleryNavigation::NavigateGallery(ui::GalleryNavigation::Down, vm.get());
    EXPECT_EQ(vm->Orvixer()->Index(), 1);
    EXPECT_EQ(at().x(), first.x());
    EXPECT_GT(at().y(), first.y());
    ui::GalleryNavigation::NavigateGallery(ui::GalleryNavigation::Right, vm.get());
    const int rightOfSecond = vm->Orvixer()->Index();
    EXPECT_GT(rightOfSecond, 1);
    EXPECT_GT(at().x(), first.x());
    EXPECT_EQ(at().y(), list->itemRect(1).y());
    ui::GalleryNavigation::NavigateGallery(ui::GalleryNavigation::Left, vm.get());
    EXPECT_EQ(vm->Orvixer()->Index(), 1);
    ui::GalleryNavigation::NavigateGallery(ui::GalleryNavigation::Left, vm.get());
    EXPECT_EQ(vm->Orvixer()->Index(), 1);
    // End and Home, through the commands' route.
    awaitTask(ui::NavigationManager::NavigateFirstOrLast(true, vm.get()));
    EXPECT_EQ(vm->Orvixer()->Index(), 19);
    // The highlighted last tile was brought into view.
    EXPECT_TRUE(ui::GalleryListBox::isVisibleIn(list->itemRect(19), list->size()));
    awaitTask(ui::NavigationManager::NavigateFirstOrLast(false, vm.get()));
    EXPECT_EQ(vm->Orvixer()->Index(), 0);
    // Next moves the highlight, not the image.
    awaitTask(ui::NavigationManager::Iterate(true, vm.get()));
    EXPECT_EQ(vm->Orvixer()->Index(), rightOfSecond - 1);
    EXPECT_EQ(currentIndex(), 0);
}

TEST_F(GalleryViewTest, theFullGalleryScrollsOverAHeldCopyOfTheVeiledPictureThatLooksTheSame)
{
    const QStringList paths = makeFiles(200);
    open(paths.at(0));
    showScene(kVeiledScene);
    ui::GalleryFunctions::ToggleGallery(vm.get());
    ASSERT_TRUE(mervane::test::waitFor([&] { return host->isIdle() && list->realizedCount() > 0; }, 5000));
    ASSERT_TRUE(gallery->thumbnails()->queue().WaitForIdle(std::chrono::seconds(5)));
    auto* backdrop = scene->find<ui::GalleryBackdrop>(QStringLiteral("GalleryBackdrop"));
    ASSERT_TRUE(backdrop);
    ASSERT_TRUE(mervane::test::waitFor([&] { return !backdrop->isHeld(); }, 3000));
    EXPECT_TRUE(backdrop->isPrepared());

    // A scroll in steps, as the keys make it: the veil holds its copy while the list moves, taken once
    // (the tiles let what is behind them through while it is taken). The tiles it brings in wait for
    // their thumbnails until both frames are taken, so that the list is laid out alike in both.
    maker->holdAll(true);
    QSignalSpy captures(backdrop, &ui::GalleryBackdrop::capturingChanged);
    bool showedCopy = false;
    for (int step = 0; step < 6; ++step) {
        list->setContentX(list->contentX() + 97);
        QTest::qWait(40);
        EXPECT_TRUE(backdrop->isHeld());
        showedCopy = showedCopy || backdrop->isShowingCopy();
    }
    ASSERT_TRUE(mervane::test::waitFor([&] { return backdrop->isShowingCopy(); }, 2000));
    EXPECT_TRUE(showedCopy);
    EXPECT_EQ(captures.count(), 2);
    const QImage held = scene->window().grabWindow();

    // At rest the plain veil draws the same frame.
    ASSERT_TRUE(mervane::test::waitFor([&] { return !backdrop->isHeld(); }, 3000));
    EXPECT_FALSE(backdrop->isShowingCopy());
    QTest::qWait(20);
    EXPECT_EQ(frameDifference(held, scene->window().grabWindow()), "same");
    maker->holdAll(false);

    // The strip scrolls without a copy.
    runMode(GalleryMode::ClosedToBottom);
    EXPECT_FALSE(backdrop->isPrepared());
    list->setContentX(list->contentX() + 97);
    QTest::qWait(40);
    EXPECT_FALSE(backdrop->isHeld());
}

TEST_F(GalleryViewTest, theWheelScrollsTheStripSideways)
{
    showStripOfManyFiles();
    if (HasFatalFailure())
        return;
    ASSERT_GT(list->contentWidth(), 2000);
    list->setContentX(500);
    const QPointF centre = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    QWheelEvent up(centre, centre, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    struct Case
    {
        bool reverse;
        double step;
    };
    for (const Case c : { Case { false, 64 }, Case { true, -64 } }) {
        ui::settings::zoom().HorizontalReverseScroll = c.reverse;
        const double before = list->contentX();
        QCoreApplication::sendEvent(&scene->window(), &up);
        EXPECT_NEAR(list->contentX() - before, c.step, 0.01) << c.reverse;
    }
}

TEST_F(GalleryViewTest, theScrollBarFollowsTheListAndMovesItWithoutALoop)
{
    const WarningLog log;
    showStripOfManyFiles();
    if (HasFatalFailure())
        return;
    auto* bar = scene->find<QQuickItem>(QStringLiteral("GalleryScrollBar"));
    ASSERT_TRUE(bar);
    const double width = list->contentWidth();
    ASSERT_GT(width, 2000);

    // The list scrolled (keys, wheel, centring): the bar shows where.
    for (const double x : { 500.0, 1234.5, 0.0 }) {
        list->setContentX(x);
        EXPECT_NEAR(bar->property("position").toDouble(), list->contentX() / width, 1e-9) << x;
    }
    // The bar moved (a drag or an arrow): the list follows, within its ends.
    for (const double position : { 0.25, 0.5, 0.999 }) {
        bar->setProperty("position", position);
        EXPECT_NEAR(list->contentX(), std::min(position * width, width - list->width()), 0.5) << position;
    }
    // Still following the list afterwards.
    list->setContentX(300);
    EXPECT_NEAR(bar->property("position").toDouble(), 300 / width, 1e-9);
    EXPECT_FALSE(log.mentions(QStringLiteral("Binding loop"))) << log.messages().toStdString();
}

TEST_F(GalleryViewTest, theStripsTilesStayWhollyAboveItsScrollBarWhenTheTileSizeChangesLive)
{
    showStripOfManyFiles();
    if (HasFatalFailure())
        return;
    auto* bar = scene->find<QQuickItem>(QStringLiteral("GalleryScrollBar"));
    ASSERT_TRUE(bar);
    // The settings window's size slider, moved while the strip is on screen.
    ui::GallerySettingsPage page;
    page.setVm(vm.get());
    for (const double size : { 90.0, 125.0, 30.0, 53.0 }) {
        page.bottomSizeMoved(size);
        ASSERT_TRUE(mervane::test::waitFor([&] { return host->isIdle(); }, 5000));
        QTest::qWait(50);
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        const QRectF hostRect = host->mapRectToScene(QRectF(0, 0, host->width(), host->height()));
        // The strip ends at the bottom of its host, the bar at the strip's bottom edge.
        EXPECT_NEAR(barRect.bottom(), hostRect.bottom(), 0.5) << size;
        int checked = 0;
        for (ui::GalleryItem* candidate : list->findChildren<ui::GalleryItem*>()) {
            if (!candidate->isVisible())
                continue;
            const QRectF tileRect = candidate->mapRectToScene(QRectF(0, 0, candidate->width(), candidate->height()));
            if (tileRect.right() < hostRect.left() || tileRect.left() > hostRect.right())
                continue;
            ++checked;
            // The picture and its frame.
            EXPECT_NEAR(tileRect.height(), size + 2 * core::GalleryLayout::kItemFrame, 0.5) << size;
            EXPECT_LE(tileRect.bottom(), barRect.top() + 0.5) << size << " tile " << candidate->Index();
            EXPECT_GE(tileRect.top(), hostRect.top() - 0.5) << size << " tile " << candidate->Index();
        }
        EXPECT_GT(checked, 0) << size;
    }
}

} // namespace
} // namespace mervane::test
