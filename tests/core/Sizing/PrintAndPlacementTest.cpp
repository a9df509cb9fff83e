/*
 * Checks the texts that describe a picture's print size and the rules that bring a saved window
 * rectangle back onto a screen. The print texts depend on two process-wide settings, the default
 * locale and the installed translation, so those tests set what they need first and LocaleGuard
 * puts the locale back. The placement tests are plain input and output: a rectangle and a screen
 * go in, and a rectangle limited to the working area comes out.
 */
#include "core/Localization/TranslationManager.h"
#include "core/Sizing/PrintSizing.h"
#include "core/Sizing/WindowPlacementHelper.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace mervane::core;

namespace {

// Sets the default locale for one scope. A failing check does not leak the locale into later
// tests, since the destructor runs on every normal way out of the scope.
class LocaleGuard
{
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_previous); }

private:
    // Initialised before the constructor's body runs, and a default-constructed QLocale copies the
    // current default. It therefore holds the old locale by the time setDefault replaces it.
    QLocale m_previous;
};

// The working area is 30 lower than the screen, so a result computed from the full height would
// show up as a different centre.
ScreenSize screen(double scaling = 1)
{
    ScreenSize s;
    s.WorkingAreaWidth = 1920;
    s.WorkingAreaHeight = 1050;
    s.Width = 1920;
    s.Height = 1080;
    s.Scaling = scaling;
    return s;
}

} // namespace

TEST(PrintSizingTest, WorkedExample)
{
    LocaleGuard guard { QLocale::c() };
    TranslationManager::InstallEmptyTranslation();
    // 3000 / 300 = 10 inches and 10 * 2.54 = 25.4 cm; 2000 / 300 gives 6.67 inches and 16.93 cm.
    const PrintSizes sizes = PrintSizing::GetPrintSizes(3000, 2000, 300, 300);
    EXPECT_EQ(sizes.PrintSizeCm, QStringLiteral("25.4 x 16.93 Centimeters"));
    EXPECT_EQ(sizes.PrintSizeInch, QStringLiteral("10 x 6.67 Inches"));
    EXPECT_EQ(sizes.SizeMp, QStringLiteral("6 MegaPixels"));
}

TEST(PrintSizingTest, NumbersFollowTheLocale)
{
    LocaleGuard guard { QLocale(QLocale::German, QLocale::Germany) };
    TranslationManager::InstallEmptyTranslation();
    const PrintSizes sizes = PrintSizing::GetPrintSizes(3000, 2000, 300, 300);
    EXPECT_EQ(sizes.PrintSizeCm, QStringLiteral("25,4 x 16,93 Centimeters"));
    // 1234 * 1000 = 1.234 million pixels, cut to two decimals and written with a decimal comma.
    EXPECT_EQ(PrintSizing::GetPrintSizes(1234, 1000, 96, 96).SizeMp, QStringLiteral("1,23 MegaPixels"));
}

TEST(PrintSizingTest, ShortNumberFormat)
{
    LocaleGuard guard { QLocale::c() };
    // At most two decimals, without trailing zeros. A small negative value must read "0" and not
    // "-0".
    const std::pair<double, const char*> cases[] { { 0, "0" }, { 10, "10" }, { 6.666, "6.67" }, { 2.5, "2.5" },
        { 0.004, "0" }, { -0.004, "0" }, { 1.999, "2" } };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(PrintSizing::formatShortNumber(value), QString::fromLatin1(text)) << value;
}

TEST(PrintSizingTest, NoResolutionGivesNoPrintSize)
{
    LocaleGuard guard { QLocale::c() };
    TranslationManager::InstallEmptyTranslation();
    // One missing resolution empties both print sizes, while the megapixels need pixels alone and
    // stay.
    const PrintSizes sizes = PrintSizing::GetPrintSizes(3000, 2000, 0, 300);
    EXPECT_EQ(sizes.PrintSizeCm, QString());
    EXPECT_EQ(sizes.PrintSizeInch, QString());
    EXPECT_EQ(sizes.SizeMp, QStringLiteral("6 MegaPixels"));
}

TEST(WindowPlacementTest, NormalizeTable)
{
    using P = WindowPlacementHelper::WindowPlacement;
    struct Case
    {
        const char* name;
        double left, top, width, height;
        ScreenSize screen;
        P expected;
    };
    // A working area from 1920 to 3840, to show that positions are compared with the area's own
    // origin rather than with 0.
    ScreenSize shifted = screen();
    shifted.WorkingAreaX = 1920;
    shifted.WorkingAreaY = 30;
    // Without a working area position the screen's X and Y are used. The area then spans -1280 to
    // 640, so a window at 0 that is 800 wide sticks out and is centred at -1280 + 560.
    ScreenSize noPosition = screen();
    noPosition.WorkingAreaX = NAN;
    noPosition.X = -1280;
    noPosition.WorkingAreaY = NAN;
    noPosition.Y = 0;
    // A rectangle that does not fit is centred on both axes: (1920 - 800) / 2 = 560 and (1050 -
    // 600) / 2 = 225. On the scaled screen sizes count in units and positions in pixels: the area
    // is 3840 pixels wide and the window 2000, so position 2000 runs past the edge and becomes
    // (3840 - 2000) / 2 = 920.
    const Case cases[] {
        { "fits: kept", 100, 100, 800, 600, screen(), { 100, 100, 800, 600 } },
        { "too wide: limited and centred", 100, 100, 2500, 900, screen(), { 0, 75, 1920, 900 } },
        { "not a number: default size", 100, 100, NAN, 600, screen(), { 100, 100, 750, 600 } },
        { "partly left of the area: centred", -10, 100, 800, 600, screen(), { 560, 225, 800, 600 } },
        { "below the minimum", 100, 100, 100, 100, screen(), { 100, 100, 450, 450 } },
        { "unusable screen", 0, 0, 800, 600, ScreenSize {}, { 0, 0, 800, 600 } },
        { "scaled screen in pixels", 0, 0, 1000, 600, screen(2), { 0, 0, 1000, 600 } },
        { "scaled screen, past the edge", 2000, 0, 1000, 600, screen(2), { 920, 450, 1000, 600 } },
        { "second screen", 1920 + 50, 80, 800, 600, shifted, { 1970, 80, 800, 600 } },
        { "no area position: the screen's", 0, 0, 800, 600, noPosition, { -1280 + 560, 225, 800, 600 } },
        { "position not finite", NAN, 0, 800, 600, screen(), { 560, 225, 800, 600 } },
    };
    for (const auto& c : cases) {
        // The last four arguments are the default size 750 x 750 and the minimum size 450 x 450.
        // Width and height are treated separately, so a NaN width becomes 750 while the height of
        // 600 is kept.
        const P result
            = WindowPlacementHelper::Normalize(c.left, c.top, c.width, c.height, c.screen, 750, 750, 450, 450);
        EXPECT_EQ(result, c.expected) << c.name << ": " << result.Left << "," << result.Top << " " << result.Width
                                      << "x" << result.Height;
    }
}

TEST(WindowPlacementTest, MinimumsAreCappedByTheWorkingArea)
{
    ScreenSize small = screen();
    small.WorkingAreaWidth = 400;
    small.WorkingAreaHeight = 300;
    // The minimum of 450 exceeds this area on both axes. The area wins, as the window would
    // otherwise not fit on the screen.
    const auto result = WindowPlacementHelper::Normalize(0, 0, 100, 100, small, 750, 750, 450, 450);
    EXPECT_EQ(result.Width, 400);
    EXPECT_EQ(result.Height, 300);
}
