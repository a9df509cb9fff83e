// The gallery's view-model state: the open/close switches, the height the bottom gallery takes, the
// stretch modes and their ticks, and the tile-size subscription (stored per gallery kind, saved once
// the size settles).
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/Gallery/GalleryFunctions.h"
#include "ui/ViewModels/InterfaceState/GalleryHelper.h"
#include "ui/ViewModels/InterfaceState/GalleryStretchMode.h"

#include <QTest>

#include <cmath>

namespace mervane::test {
namespace {

using ui::GalleryMode;
using Stretch = ui::GalleryViewModel::TileStretch;

// Drives the gallery's static functions against a view model and compares the state they leave
// behind: gallery mode, tile size, ticks, settings and saved text. Expected values rest on two
// remembered tile heights, 37 for the bottom gallery and 150 for the full one. They differ from
// each other and from the 99 or 100 that tests set as the current height, so a result shows which
// height was taken. Settings are reached through global accessors, so the tests set the ones they
// depend on before acting.
class GalleryStateTest : public ViewModelFixture
{
protected:
    void SetUp() override
    {
        // The base setup has to run first, because item() and gallery() below reach everything
        // through vm.
        ViewModelFixture::SetUp();
        // Toggling the gallery does nothing while this is false, so the toggle tests need it on.
        navigation.canNavigate = true;
        item()->setBottomGalleryItemHeight(37);
        item()->setExpandedGalleryItemHeight(150);
    }
    ui::GalleryViewModel* gallery() const { return vm->Gallery(); }
    ui::GalleryItemViewModel* item() const { return vm->Gallery()->GalleryItem(); }
};

// Whether the full gallery is open picks the direction, and the bottom gallery setting picks the
// other end of the transition. For example, setting on and full open gives FullToBottom and the
// bottom height 37, while setting off gives FullToClosed and leaves the height alone, since no
// gallery remains to be sized.
TEST_F(GalleryStateTest, toggleGalleryTable)
{
    struct Case
    {
        bool bottomSetting;
        bool fullBefore;
        bool fullAfter;
        GalleryMode mode;
        double itemHeight; // -1: unchanged
    };
    const Case cases[] = {
        { true, true, false, GalleryMode::FullToBottom, 37 },
        { true, false, true, GalleryMode::BottomToFull, 150 },
        { false, true, false, GalleryMode::FullToClosed, -1 },
        { false, false, true, GalleryMode::ClosedToFull, 150 },
    };
    for (const Case& c : cases) {
        ui::settings::gallery().IsBottomGalleryShown = c.bottomSetting;
        gallery()->setIsFullGalleryOpen(c.fullBefore);
        // Mode and height are reset for each row, so a value left by the row before cannot satisfy
        // the checks. 99 is neither remembered height, which lets the -1 row prove that the height
        // was not touched.
        gallery()->setGalleryMode(GalleryMode::Closed);
        item()->setItemHeight(99);
        ui::GalleryFunctions::ToggleGallery(vm.get());
        const std::string name = std::to_string(c.bottomSetting) + "/" + std::to_string(c.fullBefore);
        EXPECT_EQ(gallery()->IsFullGalleryOpen(), c.fullAfter) << name;
        EXPECT_EQ(gallery()->GalleryMode(), c.mode) << name;
        EXPECT_EQ(item()->ItemHeight(), c.itemHeight < 0 ? 99 : c.itemHeight) << name;
    }
}

TEST_F(GalleryStateTest, toggleGalleryDoesNothingWhenNavigationIsNotPossible)
{
    navigation.canNavigate = false;
    ui::GalleryFunctions::ToggleGallery(vm.get());
    EXPECT_FALSE(gallery()->IsFullGalleryOpen());
    EXPECT_EQ(gallery()->GalleryMode(), GalleryMode::Closed);
    // No expectation follows: it is enough that the call returns when there is no view model.
    ui::GalleryFunctions::ToggleGallery(nullptr);
}

// The first row is the one in which everything allows the gallery; the others switch on what
// should bring the height to 0. A hidden interface gives 0 too, unless the gallery is set to be
// kept in it, which brings back the full 58.
TEST_F(GalleryStateTest, bottomGalleryHeightTable)
{
    struct Case
    {
        const char* name;
        bool preview;
        bool bottomShown;
        bool interfaceShown;
        bool keptInHiddenInterface;
        bool fullscreen;
        bool singleImage;
        bool slideshow;
        double expected;
    };
    const Case cases[] = {
        { "shown with the interface", false, true, true, false, false, false, false, 58 },
        { "preview mode", true, true, true, false, false, false, false, 0 },
        { "switched off", false, false, true, false, false, false, false, 0 },
        { "a single image", false, true, true, false, false, true, false, 0 },
        { "a slideshow", false, true, true, false, false, false, true, 0 },
        { "interface hidden", false, true, false, false, false, false, false, 0 },
        { "interface hidden, gallery kept", false, true, false, true, false, false, false, 58 },
        { "interface hidden in full screen", false, true, false, false, true, false, false, 0 },
    };
    // Every row writes all seven conditions, so none carries over from the row before.
    for (const Case& c : cases) {
        ui::settings::ui().PreviewMode = c.preview;
        ui::settings::gallery().IsBottomGalleryShown = c.bottomShown;
        ui::settings::ui().ShowInterface = c.interfaceShown;
        ui::settings::gallery().ShowBottomGalleryInHiddenUI = c.keptInHiddenInterface;
        ui::settings::window().Fullscreen = c.fullscreen;
        vm->Orvixer()->setIsSingleImage(c.singleImage);
        navigation.slideshowRunning = c.slideshow;
        EXPECT_EQ(ui::GalleryFunctions::GetGalleryHeight(vm.get()), c.expected) << c.name;
    }
    EXPECT_EQ(ui::GalleryFunctions::GetGalleryHeight(nullptr), 0);
}

// The steps build on each other: the second switch call starts from the shown state left by the
// first, and the second close from the bottom gallery left by the first.
TEST_F(GalleryStateTest, theBottomGallerySwitchShowsAndHidesAndLeavesTheFullGallery)
{
    ui::settings::gallery().IsBottomGalleryShown = false;
    gallery()->setIsFullGalleryOpen(true);
    ui::GalleryFunctions::OpenCloseBottomGallery(vm.get());
    EXPECT_FALSE(gallery()->IsFullGalleryOpen());
    EXPECT_TRUE(ui::settings::gallery().IsBottomGalleryShown);
    EXPECT_TRUE(gallery()->IsBottomGalleryShown());
    EXPECT_EQ(gallery()->GalleryMode(), GalleryMode::ClosedToBottom);
    // Despite its name this returns a text, and the text names what the next switch will do: Hide
    // while the gallery is shown, Show while it is not.
    EXPECT_EQ(vm->Translation()->IsShowingBottomGallery(), QStringLiteral("HideBottomGallery"));

    ui::GalleryFunctions::OpenCloseBottomGallery(vm.get());
    EXPECT_FALSE(ui::settings::gallery().IsBottomGalleryShown);
    EXPECT_FALSE(gallery()->IsBottomGalleryShown());
    EXPECT_EQ(gallery()->GalleryMode(), GalleryMode::BottomToClosed);
    EXPECT_EQ(vm->Translation()->IsShowingBottomGallery(), QStringLiteral("ShowBottomGallery"));

    // Closing: the full gallery through its toggle, else the bottom gallery's switch.
    ui::settings::gallery().IsBottomGalleryShown = true;
    gallery()->setIsFullGalleryOpen(true);
    ui::GalleryFunctions::CloseGallery(vm.get());
    EXPECT_EQ(gallery()->GalleryMode(), GalleryMode::FullToBottom);
    // The full gallery is closed by now, so the same call takes the other branch and turns the
    // bottom gallery's setting off as well.
    ui::GalleryFunctions::CloseGallery(vm.get());
    EXPECT_EQ(gallery()->GalleryMode(), GalleryMode::BottomToClosed);
    EXPECT_FALSE(ui::settings::gallery().IsBottomGalleryShown);
}

// The square names are matched in any letter case, the plain stretch names only as spelled, and a
// number is taken as the stretch value, so "3" gives UniformToFill. Empty text and the
// out-of-range "7" fall back to Uniform.
TEST_F(GalleryStateTest, storedStretchModeTable)
{
    // Looks the tick up by property name so that one loop can cover them all. A name that is not a
    // property would read as false.
    const auto tick = [this](const char* name) { return gallery()->property(name).toBool(); };
    const struct
    {
        QString stored;
        bool square;
        Stretch stretch;
        const char* tick;
    } cases[] = {
        { QStringLiteral("square"), true, Stretch::Uniform, "IsSquareMenuChecked" },
        { QStringLiteral("FILLSQUARE"), true, Stretch::Fill, "IsFillSquareMenuChecked" },
        // A stretch name in small letters is no name: the fallback, Uniform.
        { QStringLiteral("uniform"), false, Stretch::Uniform, "IsUniformMenuChecked" },
        { QStringLiteral("3"), false, Stretch::UniformToFill, "IsUniformToFillMenuChecked" },
        { QStringLiteral("None"), false, Stretch::None, "IsNoneMenuChecked" },
        { QStringLiteral("Fill"), false, Stretch::Fill, "IsFillMenuChecked" },
        { QString(), false, Stretch::Uniform, "IsUniformMenuChecked" },
        { QStringLiteral("7"), false, Stretch::Uniform, "IsUniformMenuChecked" },
    };
    const char* ticks[] = { "IsUniformMenuChecked", "IsUniformToFillMenuChecked", "IsFillMenuChecked",
        "IsNoneMenuChecked", "IsSquareMenuChecked", "IsFillSquareMenuChecked" };
    item()->setItemHeight(100);
    for (const auto& c : cases) {
        ui::settings::gallery().BottomGalleryStretchMode = c.stored;
        ui::GalleryStretchMode::DetermineStretchMode(vm.get());
        const std::string name = c.stored.toStdString();
        EXPECT_EQ(gallery()->GalleryStretch(), c.stretch) << name;
        // Square modes copy the item height of 100 into the width. The others leave the width
        // automatic, stored as NaN, which equals nothing, not even itself, and so needs isnan.
        if (c.square)
            EXPECT_EQ(item()->ItemWidth(), 100) << name;
        else
            EXPECT_TRUE(std::isnan(item()->ItemWidth())) << name;
        // Exactly one tick may be set per mode. Wrapping the name in QByteArray compares the
        // characters; two plain pointers would compare addresses.
        for (const char* other : ticks)
            EXPECT_EQ(tick(other), QByteArray(other) == c.tick) << name << " " << other;
    }
}

TEST_F(GalleryStateTest, aChosenModeGoesToTheOpenGalleryKindOnly)
{
    ui::settings::gallery().BottomGalleryStretchMode = QStringLiteral("Uniform");
    ui::settings::gallery().FullGalleryStretchMode = QStringLiteral("Uniform");
    gallery()->setIsFullGalleryOpen(true);
    item()->setItemHeight(100);
    ui::GalleryHelper::SetGalleryItemStretch(QStringLiteral("Square"), vm.get());
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("Square"));
    EXPECT_EQ(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral("Uniform"));
    EXPECT_EQ(item()->ItemWidth(), 100);
    EXPECT_TRUE(gallery()->IsSquareMenuChecked());
    // Fill afterwards: the width is automatic again.
    ui::GalleryHelper::SetGalleryItemStretch(QStringLiteral("Fill"), vm.get());
    EXPECT_TRUE(std::isnan(item()->ItemWidth()));
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("Fill"));
    // An unknown name changes nothing.
    ui::GalleryHelper::SetGalleryItemStretch(QStringLiteral("Sideways"), vm.get());
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("Fill"));
    gallery()->setIsFullGalleryOpen(false);
    // The bottom gallery already holds Uniform, so the check is that the digit is not stored as
    // typed, and that the full gallery keeps its own Fill.
    ui::GalleryHelper::SetGalleryItemStretch(QStringLiteral("2"), vm.get());
    EXPECT_EQ(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral("Uniform"));
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("Fill"));
}

// The waits run the event loop, so that work started by a size change can happen before it is
// checked.
TEST_F(GalleryStateTest, tileSizeChangesAreStoredPerKindAndSavedOnceWhenTheSliderIsReleased)
{
    item()->setItemHeight(37);
    gallery()->GalleryItemSizeUpdateSubscription(vm.get());
    QTest::qWait(20);
    // The height present at the start is no change: nothing is resized or saved.
    EXPECT_EQ(log.count(QStringLiteral("SetSizeAsync")), 0);
    EXPECT_TRUE(savedSettings().isEmpty());

    // Dragging the bottom gallery's slider: every step is stored and fits the window, none saves.
    for (const double size : { 40.0, 45.0, 50.0 }) {
        item()->setItemHeight(size);
        QTest::qWait(5);
    }
    QTest::qWait(20);
    EXPECT_EQ(item()->BottomGalleryItemHeight(), 50);
    EXPECT_EQ(ui::settings::gallery().BottomGalleryItemSize, 50);
    EXPECT_EQ(item()->ExpandedGalleryItemHeight(), 150);
    // At least one resize is asked for, not three, so steps that follow closely may share one.
    EXPECT_GE(log.count(QStringLiteral("SetSizeAsync")), 1);
    EXPECT_TRUE(savedSettings().isEmpty());
    gallery()->commitItemSize();
    EXPECT_TRUE(mervane::test::waitFor([this] { return savedContains("\"BottomGalleryItemSize\": 50"); }, 3000));

    // The full gallery's size is its own.
    QTest::qWait(100);
    forgetSavedSettings();
    gallery()->setIsFullGalleryOpen(true);
    item()->setItemHeight(200);
    QTest::qWait(20);
    EXPECT_EQ(item()->ExpandedGalleryItemHeight(), 200);
    EXPECT_EQ(ui::settings::gallery().ExpandedGalleryItemSize, 200);
    EXPECT_EQ(item()->BottomGalleryItemHeight(), 50);
    // Without a release the size is saved once it has settled.
    EXPECT_TRUE(mervane::test::waitFor([this] { return savedContains("\"ExpandedGalleryItemSize\": 200"); }, 3000));

    // Back at a remembered size: nothing is stored, resized or saved.
    QTest::qWait(100);
    forgetSavedSettings();
    // Counted after the wait, so the resizes of the earlier steps are already included.
    const int resizes = log.count(QStringLiteral("SetSizeAsync"));
    // Both changes are made without running the event loop between them, so the height is back at
    // the remembered 200 by the time waiting begins.
    item()->setItemHeight(150);
    item()->setItemHeight(200);
    // Long enough for a save that follows settling to show up; a short wait would pass without
    // proving anything.
    QTest::qWait(1200);
    EXPECT_EQ(log.count(QStringLiteral("SetSizeAsync")), resizes);
    EXPECT_TRUE(savedSettings().isEmpty());
}

} // namespace
} // namespace mervane::test
