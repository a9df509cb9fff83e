/*
 * Checks the arithmetic that fits one image, or two side by side, into a screen or a window
 * container. The small builders supply one common set-up, and each test changes only the fields it
 * is about. Some tests call the single steps (limits, ratio, gallery margin, scroll viewer) with
 * plain numbers, others run the whole calculation. The two levels share the same constants, so a
 * change in a step also shows in the full results.
 */
#include "core/Config/AppSettings.h"
#include "core/Sizing/ImageSizeCalculationHelper.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mervane::core;

namespace {

using Helper = ImageSizeCalculationHelper;

// The working area is 30 lower than the screen, so a result tells which of the two heights was
// used: 1035 is 1050 - 15, while full screen gives 1080.
ScreenSize screen1920()
{
    ScreenSize screen;
    screen.WorkingAreaWidth = 1920;
    screen.WorkingAreaHeight = 1050;
    screen.Width = 1920;
    screen.Height = 1080;
    screen.Scaling = 1;
    return screen;
}

SizingInputs inputs(double angle = 0)
{
    SizingInputs in;
    in.Screen = screen1920();
    in.MinWindowWidth = 450;
    in.MinWindowHeight = 450;
    in.TitleButtonsWidth = 180;
    in.RotationAngle = angle;
    in.Scaling = 1;
    in.ContainerWidth = 1600;
    in.ContainerHeight = 900;
    return in;
}

// Auto-fit takes its limits from the screen; without it they come from the container, 1600 x 900
// in inputs().
SizingSettings settings(bool autoFit = true)
{
    SizingSettings s;
    s.AutoFit = autoFit;
    s.Margin = 15;
    s.PreviewMode = false;
    return s;
}

// The error value has zeros for the scroll viewer, where a valid size without scrolling has NaN.
// The title width is still usable, so a title can be laid out without an image.
void expectError(const ImageSize& size, double titleWidth)
{
    EXPECT_DOUBLE_EQ(size.TitleMaxWidth, titleWidth);
    EXPECT_EQ(size.Width, 0);
    EXPECT_EQ(size.Height, 0);
    EXPECT_EQ(size.ScrollViewerWidth, 0);
    EXPECT_EQ(size.ScrollViewerHeight, 0);
    EXPECT_EQ(size.SecondaryWidth, 0);
    EXPECT_EQ(size.Margin, 0);
    EXPECT_EQ(size.AspectRatio, 0);
}

} // namespace

TEST(ImageSizeCalculationTest, UnusableSizesAndAnglesGiveTheErrorValue)
{
    struct Case
    {
        double width, height, angle;
    };
    // Angles from 0 to 360 are valid, so 361 and -1 lie just outside. NaN needs cases of its own
    // because comparisons such as NaN <= 0 are false, and a plain range check would let it
    // through.
    const Case cases[] { { 0, 100, 0 }, { 100, 0, 0 }, { -5, 100, 0 }, { 100, 100, 361 }, { 100, 100, -1 },
        { NAN, 100, 0 }, { 100, 100, NAN } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " @" << c.angle);
        // Auto-fit, not maximised: the minimum width minus the title buttons, at least 250.
        expectError(Helper::GetImageSize(c.width, c.height, inputs(c.angle), settings()), 450 - 180);
        // The second image is valid here, so a bad first image or angle is enough for the error
        // value.
        expectError(Helper::GetSideBySideImageSize(c.width, c.height, 100, 100, inputs(c.angle), settings()), 270);
    }
}

TEST(ImageSizeCalculationTest, ErrorTitleWidthTable)
{
    // The minimum width less the buttons is 300 - 180 = 120, which the lower bound lifts to 250.
    // Scrolling then adds 22, and scrolling side by side adds 32 in all.
    SizingSettings s = settings();
    // Below 250 is raised to 250.
    EXPECT_DOUBLE_EQ(Helper::ErrorImageSize(300, 300, 180, 1600, s).TitleMaxWidth, 250);
    s.ScrollEnabled = true;
    EXPECT_DOUBLE_EQ(Helper::ErrorImageSize(300, 300, 180, 1600, s).TitleMaxWidth, 272);
    s.ShowImageSideBySide = true;
    EXPECT_DOUBLE_EQ(Helper::ErrorImageSize(300, 300, 180, 1600, s).TitleMaxWidth, 282);
    // Without auto-fit: the container width minus the buttons, no lower bound.
    s = settings(false);
    EXPECT_DOUBLE_EQ(Helper::ErrorImageSize(300, 300, 180, 300, s).TitleMaxWidth, 120);
    s = settings();
    // Maximised takes the container width even with auto-fit: 1000 - 180 = 820.
    s.Maximized = true;
    EXPECT_DOUBLE_EQ(Helper::ErrorImageSize(300, 300, 180, 1000, s).TitleMaxWidth, 820);
}

TEST(ImageSizeCalculationTest, RightAngleWorkedExample)
{
    SizingInputs in = inputs(90);
    const ImageSize size = Helper::GetImageSize(4000, 3000, in, settings());
    // At 90 degrees the image's width runs down the screen, so 4000 is held against the height
    // limit: 1035 / 4000 = 0.25875. The other side would allow 1890 / 3000 = 0.63, and the smaller
    // ratio wins. Width and Height are given before rotation.
    EXPECT_DOUBLE_EQ(size.AspectRatio, 0.25875);
    EXPECT_DOUBLE_EQ(size.Width, 1035);
    EXPECT_DOUBLE_EQ(size.Height, 776.25);
    // NaN means that the scroll viewer gets no fixed size, so test it with isnan(); NaN never
    // equals anything.
    EXPECT_TRUE(std::isnan(size.ScrollViewerWidth));
    EXPECT_TRUE(std::isnan(size.ScrollViewerHeight));
    EXPECT_EQ(size.SecondaryWidth, 0);
    // The window's width at 90 degrees is the display height (at least the minimum height).
    EXPECT_DOUBLE_EQ(size.TitleMaxWidth, 776.25 - 180);

    const auto max = Helper::CalculateMaxImageSize(false, false, true, 90, 1905, 1050, 15, 4000, 3000, 1, 0, 1600, 900);
    EXPECT_DOUBLE_EQ(max.MaxWidth, 1890);
    EXPECT_DOUBLE_EQ(max.MaxHeight, 1035);
}

TEST(ImageSizeCalculationTest, AngleOf360IsAFreeAngleThatSizesLikeStraight)
{
    const ImageSize straight = Helper::GetImageSize(4000, 3000, inputs(0), settings());
    const ImageSize full = Helper::GetImageSize(4000, 3000, inputs(360), settings());
    // Sine and cosine of a full turn are not exact in floating point, so the sizes are compared
    // with a tolerance.
    EXPECT_NEAR(full.Width, straight.Width, 1e-9);
    EXPECT_NEAR(full.Height, straight.Height, 1e-9);
}

TEST(ImageSizeCalculationTest, FreeAngleFitsTheRotatedBoundingBox)
{
    // 45 degrees: a 100 x 100 box is 141.42 wide and high.
    const double factor = Helper::CalculateAspectRatio(45, 100, 100, 100, 100);
    EXPECT_NEAR(factor, 100 / (100 * std::sqrt(2.0)), 1e-12);
    // The arguments are angle, largest width and height, then image width and height. Straight:
    // the smaller of 200 / 400 and 100 / 100 is 0.5. At 270 degrees the image's sides swap: the
    // smaller of 200 / 100 and 100 / 400 is 0.25.
    EXPECT_DOUBLE_EQ(Helper::CalculateAspectRatio(0, 200, 100, 400, 100), 0.5);
    EXPECT_DOUBLE_EQ(Helper::CalculateAspectRatio(270, 200, 100, 400, 100), 0.25);
}

TEST(ImageSizeCalculationTest, ScreenMarginFollowsTheSettingAndScaling)
{
    ScreenSize screen = screen1920();
    screen.Scaling = 1.5;
    // The margin is divided by the scaling, 15 / 1.5 = 10. A scaling of 0 leaves it at 15 instead
    // of dividing by zero.
    EXPECT_DOUBLE_EQ(screen.Margin(15), 10);
    EXPECT_EQ(screen.Margin(0), 0);
    screen.Scaling = 0;
    EXPECT_DOUBLE_EQ(screen.Margin(15), 15);
}

TEST(ImageSizeCalculationTest, GalleryMarginTable)
{
    struct Case
    {
        bool shown, interfaceShown, inHidden;
        double height, expected;
    };
    // The height counts when the gallery is shown and either the interface is visible or the
    // gallery is allowed while it is hidden. In the fourth row both of these hold, but the gallery
    // itself is off.
    const Case cases[] {
        { true, true, false, 60, 60 },
        { true, false, true, 60, 60 },
        { true, false, false, 60, 0 },
        { false, true, true, 60, 0 },
        { true, true, true, 0, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Helper::CalculateGalleryMargin(c.shown, c.interfaceShown, c.inHidden, c.height), c.expected);
}

TEST(ImageSizeCalculationTest, PreviewModeHidesTheGalleryMargin)
{
    SizingInputs in = inputs();
    in.GalleryHeight = 80;
    SizingSettings s = settings();
    s.IsBottomGalleryShown = true;
    s.ShowInterface = true;
    // ImageSize::Margin carries the gallery height, not the window margin of 15 from the settings.
    EXPECT_EQ(Helper::GetImageSize(800, 600, in, s).Margin, 80);
    s.PreviewMode = true;
    EXPECT_EQ(Helper::GetImageSize(800, 600, in, s).Margin, 0);
}

TEST(ImageSizeCalculationTest, WithoutAutoFitASmallImageKeepsItsPixelSize)
{
    const ImageSize size = Helper::GetImageSize(640, 480, inputs(), settings(false));
    // The container has room for 900 / 480 = 1.875 times the size, but without stretching the
    // limits are capped at the image's own pixels, so the ratio stops at 1.
    EXPECT_EQ(size.AspectRatio, 1);
    EXPECT_EQ(size.Width, 640);
    EXPECT_EQ(size.Height, 480);
    EXPECT_DOUBLE_EQ(size.TitleMaxWidth, 1600 - 180);
}

TEST(ImageSizeCalculationTest, MaxImageSizeByMode)
{
    struct Case
    {
        bool scroll, stretch, autoFit;
        double maxW, maxH, containerW;
    };
    // Available 1900 x 1000, window margin 15, image 1000 x 800, scaling 2, gallery 50, container 1200 x 700.
    const Case cases[] {
        { true, true, true, 1856, 1000, 1156 },
        { true, false, true, 1000, 1000, 1156 },
        { false, true, true, 1885, 985, 1200 },
        { false, false, true, 1000, 800, 1200 },
        { false, true, false, 1200, 650, 1200 },
        { false, false, false, 1000, 650, 1200 },
    };
    for (const auto& c : cases) {
        const auto max = Helper::CalculateMaxImageSize(
            c.scroll, c.stretch, c.autoFit, 0, 1900, 1000, 15, 1000, 800, 2, 50, 1200, 700);
        EXPECT_EQ(max.MaxWidth, c.maxW) << c.scroll << c.stretch << c.autoFit;
        EXPECT_EQ(max.MaxHeight, c.maxH) << c.scroll << c.stretch << c.autoFit;
        EXPECT_EQ(max.ContainerWidth, c.containerW);
        // The gallery is taken from the height limit only; the container height is passed on
        // unchanged.
        EXPECT_EQ(max.ContainerHeight, 700);
    }
}

TEST(ImageSizeCalculationTest, ScrollModeSizes)
{
    const ScreenSize screen = screen1920();
    // Full screen uses the whole screen for the viewer, 1920 x 1080, not the working area.
    auto full = Helper::CalculateScrolledImageSize(true, true, screen, 15, 1000, 2000, 0.5, 1200, 800, 40);
    EXPECT_EQ(full.Width, 500);
    EXPECT_EQ(full.ScrollViewerWidth, 1920);
    EXPECT_EQ(full.ScrollViewerHeight, 1080);
    // The image follows the ratio, 1000 x 0.2 = 200, while the viewer stays wider than the image.
    // Its height is the container less the last argument, 800 - 40 = 760.
    auto fit = Helper::CalculateScrolledImageSize(false, true, screen, 15, 1000, 2000, 0.2, 1200, 800, 40);
    EXPECT_EQ(fit.Width, 200);
    EXPECT_EQ(fit.Height, 400);
    EXPECT_EQ(fit.ScrollViewerWidth, 15 + 488);
    EXPECT_EQ(fit.ScrollViewerHeight, 760);
    // Without auto-fit the ratio of 0.2 is not used. The width is 1200 - 12 = 1188, and the height
    // keeps the proportions: 2000 x 1.188 = 2376.
    auto container = Helper::CalculateScrolledImageSize(false, false, screen, 15, 1000, 2000, 0.2, 1200, 800, 40);
    EXPECT_EQ(container.Width, 1188);
    EXPECT_EQ(container.Height, 2376);
    EXPECT_EQ(container.ScrollViewerWidth, 1222);
    EXPECT_EQ(container.ScrollViewerHeight, 760);

    SizingSettings s = settings();
    s.ScrollEnabled = true;
    const ImageSize size = Helper::GetImageSize(1000, 2000, inputs(), s);
    EXPECT_FALSE(std::isnan(size.ScrollViewerWidth));
    // 1000 x 2000 fits 525 wide (the height is the limit), wider than the minimum window.
    EXPECT_DOUBLE_EQ(size.TitleMaxWidth, 525 - 180 + 22);
}

TEST(ImageSizeCalculationTest, SideBySideWorkedExample)
{
    SizingInputs in = inputs();
    in.ContainerWidth = 2000;
    in.ContainerHeight = 1000;
    const ImageSize size = Helper::GetSideBySideImageSize(1000, 500, 500, 1000, in, settings(false));
    // Both images get one common height. At 1000 high they are 2000 and 500 wide, 2500 together,
    // so they shrink by 0.8 to fit 2000: 1600 + 400 wide and 800 high. Width is the sum of both,
    // SecondaryWidth the second one alone.
    EXPECT_DOUBLE_EQ(size.Width, 2000);
    EXPECT_DOUBLE_EQ(size.Height, 800);
    EXPECT_DOUBLE_EQ(size.SecondaryWidth, 400);
    EXPECT_DOUBLE_EQ(size.AspectRatio, 1);
    EXPECT_TRUE(std::isnan(size.ScrollViewerWidth));
}

TEST(ImageSizeCalculationTest, SideBySideAutoFitFitsTheWorkingArea)
{
    SizingSettings s = settings();
    // Two 2000 x 1000 images: each alone 1890 x 945; together 3780 wide, fitted to 1920 - 15.
    const ImageSize size = Helper::GetSideBySideImageSize(2000, 1000, 2000, 1000, inputs(), s);
    // The shrink factor is 1905 / 3780, which also takes the height from 945 to 476.25; equal
    // images share the width in halves.
    EXPECT_DOUBLE_EQ(size.Width, 1905);
    EXPECT_DOUBLE_EQ(size.SecondaryWidth, 952.5);
    EXPECT_DOUBLE_EQ(size.Height, 476.25);

    // At 90 degrees the sum is fitted against the available height.
    const ImageSize turned = Helper::GetSideBySideImageSize(2000, 1000, 2000, 1000, inputs(90), s);
    EXPECT_DOUBLE_EQ(turned.Width, 1050 - 15);

    // Scroll mode with auto-fit: the scroll viewer is bounded by the working area's height.
    s.ScrollEnabled = true;
    SizingInputs in = inputs();
    in.TitlebarHeight = 30;
    in.BottombarHeight = 40;
    const ImageSize scrolled = Helper::GetSideBySideImageSize(1000, 4000, 1000, 4000, in, s);
    // The title bar and bottom bar take 30 + 40 = 70 and the margin 15, which leaves 965. A lower
    // image makes the viewer shrink to its own height.
    EXPECT_DOUBLE_EQ(scrolled.ScrollViewerHeight, std::min(scrolled.Height, 1050.0 - 70 - 15));
    EXPECT_DOUBLE_EQ(scrolled.ScrollViewerWidth, scrolled.Width + 30);
}

TEST(ImageSizeCalculationTest, SettingsSnapshotFromTheRecord)
{
    AppSettings record;
    // The record has none of its optional sections yet, so these values are the defaults.
    SizingSettings fresh = SizingSettings::fromSettings(record);
    EXPECT_TRUE(fresh.AutoFit);
    EXPECT_EQ(fresh.Margin, 15);
    // A section must be created before its fields are set, as -> on an empty optional is
    // undefined. Each value set here differs from the default or switches something on, so a field
    // that was not copied would show.
    record.WindowProperties.emplace();
    record.WindowProperties->AutoFit = false;
    record.Zoom.emplace();
    record.Zoom->ScrollEnabled = true;
    record.Gallery.emplace();
    record.Gallery->IsBottomGalleryShown = true;
    const SizingSettings copy = SizingSettings::fromSettings(record);
    EXPECT_FALSE(copy.AutoFit);
    EXPECT_TRUE(copy.ScrollEnabled);
    EXPECT_TRUE(copy.IsBottomGalleryShown);
}
