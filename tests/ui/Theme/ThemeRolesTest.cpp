// The palette's roles: a value for every role in the dark, light and glass looks, text roles that
// stay readable (at least 3 to 1) on the surfaces they are meant for, accent text colours that suit
// every accent colour set, and roles that follow a switch into and out of glass while windows are open.
#include "ui/OrvixTheme/ThemeRoles.h"
#include "ui/OrvixTheme/ColorManager.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemeManager.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::ui;

namespace {

class ThemeRolesFixture : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        core::SettingsManager::SetDefaults();
        Theme::instance()->clearOverrides();
        ThemeManager::SetTheme(ThemeManager::DarkTheme);
    }
    static QColor role(const char* key) { return Theme::instance()->color(QLatin1String(key)); }
    // `top` drawn over `bottom` (source over).
    static QColor laidOver(const QColor& top, const QColor& bottom)
    {
        const double a = top.alphaF();
        const auto mix = [a](double t, double b) { return t * a + b * (1 - a); };
        return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
            float(mix(top.blueF(), bottom.blueF())));
    }
    // A tool window's page as the screen shows it: the window's fill (a window has no alpha channel,
    // so a translucent fill shows over black) and, where the look has one, the plain colour of its
    // texture; the dark look's grain is taken at its darkest level.
    static QColor page()
    {
        QColor fill = laidOver(role("MainBackgroundColor"), Qt::black);
        const QVariant texture = Theme::instance()->resource(QStringLiteral("NoisyTexture"));
        if (texture.metaType() == QMetaType::fromType<QColor>())
            fill = laidOver(texture.value<QColor>(), fill);
        else
            fill = laidOver(QColor::fromRgbF(21.f / 255, 21.f / 255, 21.f / 255, 0.6f), fill);
        return fill;
    }
    static double contrastOf(const QColor& text, const QColor& background)
    {
        return ThemeRoles::contrast(laidOver(text, background), background);
    }
};

struct Look
{
    const char* name;
    int theme;
};

const Look looks[] = {
    { "dark", ThemeManager::DarkTheme },
    { "light", ThemeManager::LightTheme },
    { "glass", ThemeManager::GlassTheme },
};

} // namespace

TEST_F(ThemeRolesFixture, EveryRoleHasAValueInEveryLook)
{
    for (const Look& look : looks) {
        ThemeManager::SetTheme(look.theme);
        for (const QString& key : ThemeRoles::keys())
            EXPECT_TRUE(Theme::instance()->resource(key).isValid()) << look.name << " " << qPrintable(key);
    }
}

TEST_F(ThemeRolesFixture, TextRolesAreReadableOnTheirSurfaces)
{
    for (const Look& look : looks) {
        ThemeManager::SetTheme(look.theme);
        const QColor window = page();
        struct Pair
        {
            const char* text;
            QColor background;
        };
        const QColor card = laidOver(role("CardBackgroundColor"), window);
        const QColor titleBar = laidOver(role("TitleBarBackgroundColor"), window);
        const QColor titleButton = laidOver(role("TitleBarButtonBackgroundColor"), window);
        const QColor lightPage = laidOver(role("PageBackgroundColor"), window);
        const QColor shadedPage = laidOver(role("ShadedPageBackgroundColor"), window);
        const QColor list = laidOver(role("ListBackgroundColor"), lightPage);
        const QColor box = laidOver(role("SecondaryBackgroundColor"), lightPage);
        const QColor bottomBar = laidOver(role("BottomBarBackgroundColor"), window);
        // An editor's card over the main view: the veil dims whatever the view shows (taken at its
        // brightest, white), then the card's fill, then its note panel.
        const QColor editorCard
            = laidOver(role("EditorCardBackgroundColor"), laidOver(role("EditorCardVeilColor"), Qt::white));
        const QColor editorNote = laidOver(role("EditorCardNoteBackgroundColor"), editorCard);
        const Pair pairs[] = {
            { "PageTextColor", window },
            { "PageTextColor", lightPage },
            { "PageTextColor", shadedPage },
            { "PageTextFadedColor", lightPage },
            { "PageTextFadedColor", shadedPage },
            { "PageTextFadedColor", list },
            { "PlaceholderTextColor", box },
            { "CardTextColor", card },
            { "BarTextColor", titleBar },
            { "BarTextColor", titleButton },
            { "BarTextColor", bottomBar },
            { "BarTextColor", laidOver(role("BottomBarMenuButtonBackgroundColor"), bottomBar) },
            { "IconColor", titleBar },
            { "IconSecondaryColor", window },
            { "EditorCardTextColor", editorCard },
            { "EditorCardTextColor", editorNote },
            { "EditorCardStatusColor", editorCard },
            { "EditorCardErrorColor", editorCard },
        };
        for (const Pair& pair : pairs) {
            const double ratio = contrastOf(role(pair.text), pair.background);
            EXPECT_GE(ratio, 3.0) << look.name << " " << pair.text << " " << qPrintable(role(pair.text).name())
                                  << " on " << qPrintable(pair.background.name());
        }
    }
}

// The save and open dialogs are opaque in every look (nothing behind them shows through) and their
// text is readable on them.
TEST_F(ThemeRolesFixture, DialogsAreOpaqueAndReadable)
{
    for (const Look& look : looks) {
        ThemeManager::SetTheme(look.theme);
        const QColor dialog = role("DialogBackgroundColor");
        EXPECT_EQ(dialog.alpha(), 255) << look.name;
        EXPECT_GE(contrastOf(role("MainTextColor"), dialog), 4.5) << look.name;
    }
}

TEST_F(ThemeRolesFixture, AccentTextSuitsEveryAccentColourSet)
{
    for (const int set : { 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }) {
        ColorManager::UpdateAccentColors(set);
        const QColor accent = laidOver(role("AccentColor"), Qt::black);
        const QColor secondary = laidOver(role("SecondaryAccentColor"), Qt::black);
        EXPECT_GE(contrastOf(role("AccentTextColor"), accent), 3.0) << set;
        EXPECT_GE(contrastOf(role("SecondaryAccentTextColor"), secondary), 3.0) << set;
        // The same fills over the light page.
        EXPECT_GE(contrastOf(role("SecondaryAccentTextColor"), laidOver(role("SecondaryAccentColor"), Qt::white)), 3.0)
            << set;
    }
    // White wherever white reads well: the default set's accent keeps its white text.
    ColorManager::UpdateAccentColors(3);
    EXPECT_EQ(role("AccentTextColor").rgba(), 0xFFFFFFFFu);
    // A pale set takes the dark text.
    ColorManager::UpdateAccentColors(8);
    EXPECT_EQ(role("AccentTextColor").rgba(), 0xFF202020u);
}

TEST_F(ThemeRolesFixture, TextOnPicksWhiteWhileItStandsOutEnough)
{
    EXPECT_EQ(ThemeRoles::textOn(QColor(Qt::black)).rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(ThemeRoles::textOn(QColor(Qt::white)).rgba(), 0xFF202020u);
    EXPECT_EQ(ThemeRoles::textOn(QColor::fromRgba(0xFF1BA1E2)).rgba(), 0xFF202020u); // 2.9 to 1 for white
    EXPECT_EQ(ThemeRoles::textOn(QColor::fromRgba(0xFF1A8CF0)).rgba(), 0xFFFFFFFFu); // 3.5 to 1
    EXPECT_NEAR(ThemeRoles::contrast(QColor(Qt::black), QColor(Qt::white)), 21.0, 1e-9);
    EXPECT_NEAR(ThemeRoles::contrast(QColor(Qt::red), QColor(Qt::red)), 1.0, 1e-9);
}

TEST_F(ThemeRolesFixture, GlassValuesComeAndGoWithTheGlassTheme)
{
    Theme* theme = Theme::instance();
    QSignalSpy changed(theme, &Theme::entryChanged);
    ThemeManager::SetTheme(ThemeManager::LightTheme);
    EXPECT_EQ(role("TitleBarBackgroundColor").rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(role("BarTextColor").rgba(), 0xFF424242u);

    changed.clear();
    ThemeManager::SetTheme(ThemeManager::GlassTheme);
    // The bars turn see-through with light text, and the open views hear of it.
    EXPECT_EQ(role("TitleBarBackgroundColor").alpha(), 0);
    EXPECT_EQ(role("BarTextColor").rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(role("CardBackgroundColor").alpha(), 0);
    bool heard = false;
    for (const QList<QVariant>& signal : changed)
        heard = heard || signal.at(0).toString() == QLatin1String("TitleBarBackgroundColor");
    EXPECT_TRUE(heard);

    // Out of glass, whichever way: no glass value stays behind.
    ThemeManager::SetTheme(ThemeManager::LightTheme);
    EXPECT_EQ(role("TitleBarBackgroundColor").rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(role("CardTextColor").rgba(), 0xFF424242u);
    ThemeManager::SetTheme(ThemeManager::GlassTheme);
    ThemeManager::SetTheme(ThemeManager::DarkTheme);
    EXPECT_EQ(role("TitleBarBackgroundColor").rgba(), 0xFF303030u);
    for (const auto& [key, value] : ThemeRoles::glassValues())
        EXPECT_FALSE(theme->hasOverride(key)) << qPrintable(key);
}

// The keyboard's focus frame stands out from the pages and from the faces of the buttons it frames.
TEST_F(ThemeRolesFixture, FocusFrameStandsOutFromPagesAndButtons)
{
    for (const Look& look : looks) {
        ThemeManager::SetTheme(look.theme);
        const QColor window = page();
        const QColor lightPage = laidOver(role("PageBackgroundColor"), window);
        const QColor frame = role("FocusFrameColor");
        for (const char* surface : { "MainButtonBackgroundColor", "SecondaryButtonBackgroundColor",
                 "SecondaryBackgroundColor", "TitleBarButtonBackgroundColor", "AccentColor" }) {
            const QColor face = laidOver(role(surface), lightPage);
            EXPECT_GE(contrastOf(frame, face), 3.0) << look.name << " on " << surface << " " << qPrintable(face.name());
        }
        EXPECT_GE(contrastOf(frame, window), 3.0) << look.name << " on the page";
        EXPECT_GE(contrastOf(frame, lightPage), 3.0) << look.name << " on the light page";
    }
}
