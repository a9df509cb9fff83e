// A button's colours for each pointer-over class and state, from the theme of the moment.
#include "ui/OrvixTheme/Controls/ButtonLook.h"
#include "ui/OrvixTheme/Theme.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {

// Puts a ButtonLook into a pointer, press, active or focus state and compares the colours it shows
// with palette keys of the shared Theme or with the button's own values. The table drives one
// parameterized test, while the tests after it cover focus, a changed accent and the defaults. The
// three own colours differ from each other, so a background shown as a border, for example, cannot
// pass unnoticed.
constexpr QRgb ownBackground = 0xFF101010;
constexpr QRgb ownBorder = 0xFF202020;
constexpr QRgb ownForeground = 0xFF303030;

struct LookCase
{
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores only, as GoogleTest demands.
    const char* name;
    StyleClass::HoverClass hoverClass;
    bool hovered;
    bool pressed;
    bool active;
    // A palette key, or "own" for the button's own value.
    const char* background;
    const char* border;
    const char* foreground;
};

// Each row gives the state first and then the three colours expected for it. HoverPressed, for
// instance, moves the background and text on to the secondary accent while the border stays at
// AccentColor, and NoClassUnderPointer shows that hovering and pressing change nothing without a
// hover class.
const LookCase lookCases[] = {
    { "AtRest", StyleClass::Hover, false, false, false, "own", "own", "own" },
    { "Hover", StyleClass::Hover, true, false, false, "AccentColor", "AccentColor", "AccentTextColor" },
    { "AccentHover", StyleClass::AccentHover, true, false, false, "SecondaryAccentColor", "SecondaryAccentColor",
        "SecondaryAccentTextColor" },
    { "ErrorHover", StyleClass::ErrorHover, true, false, false, "ErrorColor", "own", "SecondaryTextColor" },
    { "AltHover", StyleClass::AltHover, true, false, false, "AltBackgroundHoverColor", "SecondaryBorderColor", "own" },
    { "NoBorderHover", StyleClass::NoBorderHover, true, false, false, "BackgroundHoverColor", "own", "own" },
    { "NoBorderHoverAlt", StyleClass::NoBorderHoverAlt, true, false, false, "SecondaryAccentColor", "own",
        "SecondaryAccentTextColor" },
    { "ForegroundHover", StyleClass::ForegroundHover, true, false, false, "own", "own", "AccentColor" },
    { "ForegroundHoverAlt", StyleClass::ForegroundHoverAlt, true, false, false, "AltBackgroundHoverColor", "own",
        "PageTextColor" },
    { "NoAnimHover", StyleClass::NoAnimHover, true, false, false, "AccentColor", "own", "AccentTextColor" },
    { "NoClassUnderPointer", StyleClass::NoHover, true, true, false, "own", "own", "own" },
    { "HoverPressed", StyleClass::Hover, true, true, false, "SecondaryAccentColor", "AccentColor",
        "SecondaryAccentTextColor" },
    { "AltHoverPressed", StyleClass::AltHover, true, true, false, "AltBackgroundHoverColor", "SecondaryBorderColor",
        "own" },
    { "AccentHoverPressed", StyleClass::AccentHover, true, true, false, "SecondaryAccentColor", "SecondaryAccentColor",
        "SecondaryAccentTextColor" },
    { "Active", StyleClass::NoHover, false, false, true, "SecondaryAccentColor", "SecondaryAccentColor",
        "SecondaryAccentTextColor" },
    // The active colours win over the pointer-over look and the pressed look.
    { "ActiveHoverPressed", StyleClass::Hover, true, true, true, "SecondaryAccentColor", "SecondaryAccentColor",
        "SecondaryAccentTextColor" },
};

// Keys are looked up when the test runs, so the static table needs no Theme while it is being
// built. Comparing QRgb values keeps to 8 bits a channel and ignores how a QColor stores its
// colour.
QRgb expected(const char* value, QRgb own)
{
    if (QLatin1String(value) == QLatin1String("own"))
        return own;
    return Theme::instance()->color(QLatin1String(value)).rgba();
}

class ButtonLooks : public ::testing::TestWithParam<LookCase>
{ };

} // namespace

TEST_P(ButtonLooks, ColoursForTheState)
{
    const LookCase& c = GetParam();
    ButtonLook look;
    // The own colours are set in every case because a row may expect "own" for any of the three,
    // and an unset foreground would give the theme's text colour instead.
    look.setBackground(QColor::fromRgba(ownBackground));
    look.setBorder(QColor::fromRgba(ownBorder));
    look.setForeground(QColor::fromRgba(ownForeground));
    look.setHoverClass(c.hoverClass);
    look.setHovered(c.hovered);
    look.setPressed(c.pressed);
    look.setActive(c.active);
    // Read only after all the setters have run, so the result is that of the combined state and
    // not of a step on the way.
    EXPECT_EQ(look.shownBackground().rgba(), expected(c.background, ownBackground));
    EXPECT_EQ(look.shownBorder().rgba(), expected(c.border, ownBorder));
    EXPECT_EQ(look.shownForeground().rgba(), expected(c.foreground, ownForeground));
}

// The last argument names each test after its row, as in ColoursForTheState/AtRest, where
// GoogleTest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(ButtonLook, ButtonLooks, ::testing::ValuesIn(lookCases),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST(ButtonLook, FocusClassDrawsAnAccentBorderWhileFocusIsInside)
{
    ButtonLook look;
    look.setFocusClass(true);
    // The class alone draws nothing: the width stays 0 until focus is inside, then becomes 1
    // although no border was ever set on this button.
    EXPECT_EQ(look.shownBorderWidth(), 0.0);
    look.setFocusWithin(true);
    EXPECT_EQ(look.shownBorderWidth(), 1.0);
    EXPECT_EQ(look.shownBorder(), Theme::instance()->color(QStringLiteral("AccentColor")));
}

TEST(ButtonLook, FollowsAnAccentChange)
{
    ButtonLook look;
    look.setHoverClass(StyleClass::Hover);
    look.setHovered(true);
    // Attached after the hover setup, so signals from those setters are not counted and the one
    // expected below must come from the accent.
    QSignalSpy changed(&look, &ButtonLook::lookChanged);
    Theme::instance()->setOverride(QStringLiteral("AccentColor"), QColor(Qt::green));
    EXPECT_EQ(look.shownBackground(), QColor(Qt::green));
    // At least one, since the number of signals for one change is not part of the rule.
    EXPECT_GE(changed.count(), 1);
    // The override lives in the shared Theme and would recolour later tests if it stayed. The look
    // must also return to the theme's own accent without being touched.
    Theme::instance()->clearOverride(QStringLiteral("AccentColor"));
    EXPECT_EQ(look.shownBackground(), Theme::instance()->color(QStringLiteral("AccentColor")));
}

TEST(ButtonLook, ForegroundDefaultsToTheMainTextColour)
{
    ButtonLook look;
    // No setter has been called, so this is the untouched button: themed text on a background with
    // alpha 0.
    EXPECT_EQ(look.shownForeground(), Theme::instance()->color(QStringLiteral("MainTextColor")));
    EXPECT_EQ(look.shownBackground().alpha(), 0);
}
