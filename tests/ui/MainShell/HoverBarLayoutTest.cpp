/*
 * Pins down the size limits of the main view's overlays by trying values on both sides of each
 * limit. HoverBarLayout and StartUpMenuLayout are plain functions of the view's size and mode that
 * return which buttons show and how large they are. HoverZones decides from pointer positions when
 * the window buttons and the hover bar appear. It remembers whether the pointer was inside a zone,
 * so the order of the moves in its test matters.
 */
#include "ui/Views/Main/HoverBarLayout.h"
#include "ui/Views/Main/HoverZones.h"
#include "ui/Views/Main/StartUpMenuLayout.h"

#include <gtest/gtest.h>

using namespace mervane::ui;

// The limits do not all fall on the same side: 410 and 800 belong to the wider layout, 475 and 550
// to the narrower one. So 475 still gives navigation buttons 70 wide and 475.5 gives 75. The width
// then drops to 72 above 550, where the zoom, rotate right and flip buttons join in.
TEST(HoverBarLayout, NormalLayoutByWidth)
{
    struct Row
    {
        double width;
        bool fits;
        double nav;
        bool rotateLeft, more;
    };
    const Row rows[] = {
        { 409.9, false, 0, false, false },
        { 410, true, 70, false, false },
        { 475, true, 70, false, false },
        { 475.5, true, 75, false, false },
        { 550, true, 75, false, false },
        { 550.5, true, 72, false, true },
        { 799, true, 72, false, true },
        { 800, true, 75, true, true },
        { 1920, true, 75, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        const HoverBarLayout l = HoverBarLayout::forView(row.width, 300, false, false);
        EXPECT_EQ(l.fits, row.fits);
        // When the bar does not fit, the other values have no meaning and are not checked.
        if (!row.fits)
            continue;
        EXPECT_EQ(l.navigationButtonWidth, row.nav);
        EXPECT_EQ(l.rotateLeftButton, row.rotateLeft);
        EXPECT_EQ(l.zoomButtons, row.more);
        EXPECT_EQ(l.rotateRightButton, row.more);
        EXPECT_EQ(l.flipButton, row.more);
        EXPECT_TRUE(l.fileMenuButton);
        EXPECT_TRUE(l.imageMenuButton);
        EXPECT_TRUE(l.settingsMenuButton);
        EXPECT_TRUE(l.imageCountPanel);
        EXPECT_FALSE(l.editModeButton);
    }
}

// Here 475 already belongs to the wider layout, unlike in the normal one. Below it the buttons are
// 52 and 96 wide, from 475 on 62 and 110, and from 650 on the navigation buttons grow to 70 and
// the rotate buttons appear.
TEST(HoverBarLayout, PreviewLayoutByWidth)
{
    struct Row
    {
        double width;
        double nav, edit;
        bool fileAndZoom, rotate;
    };
    const Row rows[] = {
        { 100, 52, 96, false, false },
        { 409, 52, 96, false, false }, // never hidden for narrowness in preview mode
        { 474, 52, 96, false, false },
        { 475, 62, 110, true, false },
        { 649, 62, 110, true, false },
        { 650, 70, 110, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        const HoverBarLayout l = HoverBarLayout::forView(row.width, 300, true, false);
        EXPECT_TRUE(l.fits);
        EXPECT_EQ(l.navigationButtonWidth, row.nav);
        EXPECT_EQ(l.editModeButtonWidth, row.edit);
        EXPECT_EQ(l.fileMenuButton, row.fileAndZoom);
        EXPECT_EQ(l.zoomButtons, row.fileAndZoom);
        EXPECT_EQ(l.rotateLeftButton, row.rotate);
        EXPECT_EQ(l.rotateRightButton, row.rotate);
        EXPECT_FALSE(l.flipButton);
        EXPECT_FALSE(l.imageMenuButton);
        EXPECT_FALSE(l.settingsMenuButton);
        EXPECT_TRUE(l.editModeButton);
        EXPECT_TRUE(l.imageCountPanel);
    }
}

TEST(HoverBarLayout, HeightByViewHeightAndBottomGallery)
{
    struct Row
    {
        double height;
        bool preview, gallery;
        // Empty means that the layout gives no height, which is the case up to and including a
        // view height of 450.
        std::optional<double> expected;
    };
    const Row rows[] = {
        { 450, false, false, std::nullopt }, { 451, false, false, 160 }, { 451, false, true, 50 },
        { 450, false, true, std::nullopt }, { 450, true, false, std::nullopt }, { 451, true, false, 160 },
        { 451, true, true, 160 }, // the preview layout ignores the gallery
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.height << row.preview << row.gallery);
        // The width of 900 is enough for the bar in both modes, so the height alone decides. An
        // empty optional is equal to nothing but another empty one.
        EXPECT_EQ(HoverBarLayout::forView(900, row.height, row.preview, row.gallery).height, row.expected);
    }
}

// One side below its limit is enough: 719 by 600 is compact for its width, 900 by 519 for its
// height, and 720 by 520 is the smallest regular size.
TEST(StartUpMenuLayout, CompactBelow720By520)
{
    const StartUpMenuLayout compact = StartUpMenuLayout::forSize(719, 600);
    EXPECT_TRUE(compact.compact);
    EXPECT_EQ(compact.logoSize, 84);
    EXPECT_EQ(compact.titleFontSize, 26);
    EXPECT_FALSE(compact.taglineVisible);
    EXPECT_EQ(compact.cardPaddingX, 24);
    EXPECT_EQ(compact.cardPaddingY, 24);
    EXPECT_TRUE(compact.buttonsVertical);
    EXPECT_EQ(compact.buttonSpacing, 8);

    const StartUpMenuLayout regular = StartUpMenuLayout::forSize(720, 520);
    EXPECT_FALSE(regular.compact);
    EXPECT_EQ(regular.logoSize, 112);
    EXPECT_EQ(regular.titleFontSize, 34);
    EXPECT_TRUE(regular.taglineVisible);
    EXPECT_EQ(regular.cardPaddingX, 38);
    EXPECT_EQ(regular.cardPaddingY, 32);
    EXPECT_FALSE(regular.buttonsVertical);
    EXPECT_EQ(regular.buttonSpacing, 12);

    EXPECT_TRUE(StartUpMenuLayout::forSize(900, 519).compact);
    EXPECT_TRUE(StartUpMenuLayout::forSize(450, 450).compact);
}

// The window button zone starts 210 from the right edge, 1000 - 210 = 790, and reaches down to
// 180. The bar zone is the lowest 240, from 600 - 240 = 360. A view 150 wide or 200 high is
// smaller than that, so the zone starts at 0 and not at a negative position.
TEST(HoverZones, BoundsAreInclusiveAndSmallViewsUseTheirWholeSize)
{
    EXPECT_TRUE(HoverZones::inWindowButtonZone(790, 180, 1000));
    EXPECT_FALSE(HoverZones::inWindowButtonZone(789.9, 10, 1000));
    EXPECT_FALSE(HoverZones::inWindowButtonZone(900, 180.1, 1000));
    EXPECT_TRUE(HoverZones::inWindowButtonZone(0, 0, 150));
    EXPECT_TRUE(HoverZones::inHoverBarZone(360, 600));
    EXPECT_FALSE(HoverZones::inHoverBarZone(359.9, 600));
    EXPECT_TRUE(HoverZones::inHoverBarZone(0, 200));
}

TEST(HoverZones, ShowOnEnteringHideOnLeaving)
{
    using R = HoverZones::Request;
    HoverZones zones;
    HoverZones::Input in { 900, 50, 1000, 600, true, false, true, false };
    // The flag starts cleared, so a first move inside the zone counts as entering it.
    EXPECT_EQ(zones.pointerMoved(in).windowButtons, R::Show);
    in.x = 950;
    EXPECT_EQ(zones.pointerMoved(in).windowButtons, R::None) << "moving inside does not show again";
    in.x = 100;
    in.pointerOverWindowButtons = true;
    EXPECT_EQ(zones.pointerMoved(in).windowButtons, R::None) << "still over the buttons: no hide";
    // Leaving over the buttons asks for no hide but still clears the flag. That is why coming back
    // to 950 below gives Show again.
    EXPECT_FALSE(zones.inWindowButtonZoneFlag());
    in.x = 950;
    in.pointerOverWindowButtons = false;
    EXPECT_EQ(zones.pointerMoved(in).windowButtons, R::Show);
    in.x = 100;
    EXPECT_EQ(zones.pointerMoved(in).windowButtons, R::HideAfterDelay);
    // A second move outside asks for nothing: the hide is requested once, on the move that leaves
    // the zone.
    EXPECT_EQ(zones.pointerMoved(in).windowButtons, R::None);

    // The bar zone: preview mode only; outside it the flag is cleared on every move.
    in.y = 500;
    // With a height of 600 the bar zone begins at 360, so 500 lies inside and 10 outside.
    EXPECT_EQ(zones.pointerMoved(in).hoverBar, R::Show);
    in.hoverBarAvailable = false;
    EXPECT_EQ(zones.pointerMoved(in).hoverBar, R::None);
    // Switching the bar off clears the flag without a hide request, so the same position counts as
    // entering once it is available again.
    EXPECT_FALSE(zones.inHoverBarZoneFlag());
    in.hoverBarAvailable = true;
    EXPECT_EQ(zones.pointerMoved(in).hoverBar, R::Show) << "preview switched on with the pointer resting there";
    in.y = 10;
    EXPECT_EQ(zones.pointerMoved(in).hoverBar, R::HideAfterDelay);

    // Unavailable window buttons: nothing, and the flag keeps its value.
    HoverZones other;
    // The position is inside the button zone, 900 against a start of 790, so it is the missing
    // availability that holds the request back.
    HoverZones::Input off { 900, 50, 1000, 600, false, false, false, false };
    EXPECT_EQ(other.pointerMoved(off).windowButtons, R::None);
    EXPECT_FALSE(other.inWindowButtonZoneFlag());
}
