// Palette lookups through the theme root: both variants, the light palette's fallback to the dark one,
// brushes that follow their colours, overrides and merge order.
#include "ui/OrvixTheme/ThemeRoot.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemePalette.h"
#include "ui/OrvixTheme/ThemeReference.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {

// Colours are written 0xAARRGGBB, alpha first. The key also becomes the name of the test case, so
// it must be unique and made of letters, digits or underscores.
struct PaletteRow
{
    const char* key;
    QRgb dark;
    QRgb light;
};

// Every colour key with its value in each variant; where the light palette lacks a key, the light
// value is the dark one.
const PaletteRow colourRows[] = {
    { "MainTextColor", 0xFFE2E0E0, 0xFF424242 },
    { "MainTextColorFaded", 0xFFD6D4D4, 0xFFD6D4D4 },
    { "MainTextColorFadedBrush", 0xFFD6D4D4, 0xFFD6D4D4 },
    { "SecondaryTextColor", 0xFFFFFFFF, 0xFFFFFFFF },
    { "MainBackgroundColor", 0xCC2B2B2B, 0xFFFFFFFF },
    { "SecondaryBackgroundColor", 0xCC252525, 0xE4FFFFFF },
    { "TertiaryBackgroundColor", 0xCC303030, 0xE29E9E9E },
    { "DisabledBackgroundColor", 0xFF4F4F4F, 0xB8CFCFCF },
    { "DisabledTextColor", 0xFFD6D4D4, 0xACA1A1A1 },
    { "BackgroundHoverColor", 0xFF4B4B4B, 0xA2EEEEEE },
    { "AltBackgroundHoverColor", 0x22FFFFFF, 0x1CF0F0F0 },
    { "AltBackgroundColor", 0xA7222222, 0xA7FFFFFF },
    { "MainButtonBackgroundColor", 0xCC252525, 0xFFFFFFFF },
    { "SecondaryButtonBackgroundColor", 0xFF2E2E2E, 0xFFF5F5F5 },
    { "MainBorderColor", 0xFF3A3A3A, 0xFFDEDEDE },
    { "SecondaryBorderColor", 0xFF777777, 0x95B5B5B5 },
    { "TertiaryBorderColor", 0xA4646464, 0xCFABABAB },
    { "OuterBorderColor", 0xFF3A3A3A, 0x78B5B5B5 },
    { "ButtonForegroundPointerOver", 0xFFFFFFFF, 0xFFFFFFFF },
    { "MenuBackgroundColor", 0xFF292929, 0xECF8F8F8 },
    { "MenuButtonColor", 0xFF2F2F2F, 0xFFFFFFFF },
    { "ContextMenuBackgroundColor", 0xEE2B2B2B, 0xE3FFFFFF },
    { "ContextMenuTextColor", 0xFFEDEBEB, 0xFF2B251E },
    { "WindowBackgroundColor", 0xC4252525, 0xFFFFFFFF },
    { "WindowSecondaryBackgroundColor", 0xFF303030, 0xFFFFFFFF },
    { "WindowBorderColor", 0xFF3A3A3A, 0x39FFFFFF },
    { "WindowButtonBackgroundColor", 0xFF2B2B2B, 0xFFFFFFFF },
    { "DropDownBgColor", 0xFF303030, 0xF3F8F8F8 },
    { "DarkenBgColor", 0x14000000, 0x14000000 },
    { "SoftenColor", 0x491A1A1A, 0xFFFFFFFF },
    // Made in the dark palette: the dark softening colour in the light variant too.
    { "SoftenColorBrush", 0x491A1A1A, 0x491A1A1A },
    { "ErrorColor", 0xFFB51522, 0xFFB51522 },
    { "EditorBackdropColor", 0xF0000000, 0xF0000000 },
    { "EditorFrameColor", 0xFF11151B, 0xFF11151B },
    { "EditorStatusColor", 0xFF55C48A, 0xFF55C48A },
    { "EditorErrorColor", 0xFFFF4500, 0xFFFF4500 },
    { "EditorChoiceColor", 0x3348A9E6, 0x3348A9E6 },
    { "EditorChoiceBorderColor", 0xFF48A9E6, 0xFF48A9E6 },
    { "ErrorBrush", 0xFFB51522, 0xFFB51522 },
    { "AccentColor", 0xFFDB5B3D, 0xFFDB5B3D },
    { "SecondaryAccentColor", 0xFFE0755A, 0xFFE0755A },
    { "LogoAccentColor", 0xFFF8AF3C, 0xFFF8AF3C },
};

// A key that resolves to nothing gives 0. No row of the table expects 0, so a missing key shows up
// as a mismatch instead of ending the run on an empty optional.
QRgb rgba(const std::optional<QVariant>& value)
{
    return value ? value->value<QColor>().rgba() : 0u;
}

} // namespace

// Empty on purpose: it only carries the row, so that each key runs and fails as a test case of its
// own.
class PaletteColours : public ::testing::TestWithParam<PaletteRow>
{ };

TEST_P(PaletteColours, ResolveForBothVariants)
{
    const ThemeRoot root = ThemeRoot::standard();
    const PaletteRow row = GetParam();
    const QString key = QString::fromLatin1(row.key);
    EXPECT_EQ(rgba(root.resolve(key, ThemeVariant::Dark)), row.dark) << row.key;
    // The Default variant has no column in the table because it must answer exactly as Dark does.
    EXPECT_EQ(rgba(root.resolve(key, ThemeVariant::Default)), row.dark) << row.key;
    // Covers own light values and the fallback alike: MainTextColor has its own, 0xFF424242, while
    // ErrorColor gives the dark 0xFFB51522.
    EXPECT_EQ(rgba(root.resolve(key, ThemeVariant::Light)), row.light) << row.key;
}

// Without this naming function the cases would be numbered, and a failure would not say which key
// it belongs to.
INSTANTIATE_TEST_SUITE_P(Theme, PaletteColours, ::testing::ValuesIn(colourRows),
    [](const ::testing::TestParamInfo<PaletteRow>& info) { return std::string(info.param.key); });

TEST(ThemeRoot, PaletteHoldsTheDarkAndLightKeys)
{
    // Looks at the palette dictionary by itself, without the rest of the standard root. Adding or
    // removing a key means changing the total here, and the light count below if its two values
    // differ.
    const ThemeDictionary palette = ThemePalette::mainColors();
    EXPECT_EQ(palette.keys().size(), 42);
    int lightOwn = 0;
    for (const QString& key : palette.keys()) {
        ASSERT_TRUE(palette.find(key, ThemeVariant::Dark)) << key.toStdString();
        ASSERT_TRUE(palette.find(key, ThemeVariant::Light)) << key.toStdString();
        // Compares what the two lookups find, so a light entry equal to the dark one is not
        // counted. The expected 26 matches the 25 rows of the table above whose two colours
        // differ, plus NoisyTexture, which is a map in one variant and a colour in the other.
        if (palette.find(key, ThemeVariant::Light) != palette.find(key, ThemeVariant::Dark))
            ++lightOwn;
    }
    // "ButtonForegroundPointerOver" is white in both, the other light entries differ from the dark.
    EXPECT_EQ(lightOwn, 26);
}

TEST(ThemeRoot, SharedValues)
{
    const ThemeRoot root = ThemeRoot::standard();
    EXPECT_EQ(root.resolve(QStringLiteral("ButtonHoverAnimationDuration"), ThemeVariant::Light)->toInt(), 250);
    EXPECT_EQ(root.resolve(QStringLiteral("TopBorderHeight"), ThemeVariant::Dark)->toDouble(), 28.0);
    EXPECT_EQ(root.resolve(QStringLiteral("ThemeDisabledOpacity"), ThemeVariant::Dark)->toDouble(), 0.5);
    EXPECT_EQ(root.resolve(QStringLiteral("ScrollBarThickness"), ThemeVariant::Light)->toDouble(), 18.0);
    // An unknown key resolves to an empty optional, not to some default value.
    EXPECT_FALSE(root.resolve(QStringLiteral("NoSuchKey"), ThemeVariant::Dark));
}

TEST(ThemeRoot, NoisyTextureIsAnImageInTheDarkVariantAndAColourInTheLight)
{
    const ThemeRoot root = ThemeRoot::standard();
    const QVariant dark = *root.resolve(QStringLiteral("NoisyTexture"), ThemeVariant::Dark);
    // The type is asserted first because toMap() on a value of another type returns an empty map,
    // and the checks below would then fail without showing the cause.
    ASSERT_EQ(dark.metaType(), QMetaType::fromType<QVariantMap>());
    const QVariantMap brush = dark.toMap();
    EXPECT_EQ(brush.value(QStringLiteral("tileMode")).toString(), QStringLiteral("FlipXY"));
    EXPECT_EQ(brush.value(QStringLiteral("width")).toDouble(), 200.0);
    EXPECT_EQ(brush.value(QStringLiteral("height")).toDouble(), 200.0);
    EXPECT_EQ(brush.value(QStringLiteral("opacity")).toDouble(), 0.6);
    EXPECT_EQ(brush.value(QStringLiteral("source")).toUrl(), ThemePalette::noisyTextureUrl());

    const QVariant light = *root.resolve(QStringLiteral("NoisyTexture"), ThemeVariant::Light);
    // The same key changes its type with the variant, so whoever reads it has to look at the type
    // before using the value.
    ASSERT_EQ(light.metaType(), QMetaType::fromType<QColor>());
    EXPECT_EQ(light.value<QColor>().rgba(), 0x17FFFFFFu);
}

TEST(ThemeRoot, NoisyTextureAssetIsOpaqueGreyGrain)
{
    // Qt's file classes reach an embedded resource through a path that starts with a colon, not
    // through its URL, so the path part of the URL gets that prefix.
    const QString path = QLatin1Char(':') + ThemePalette::noisyTextureUrl().path();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    const QImage image(path);
    // The shares below divide by 40000, which is 200 times 200, so another size would make them
    // meaningless.
    ASSERT_EQ(image.size(), QSize(200, 200));
    // Histogram of the grey levels, indexed by the level itself.
    int counts[256] = {};
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Assertions rather than expectations inside the loop: the first bad pixel ends the
            // test instead of reporting up to 40000 failures.
            ASSERT_EQ(qAlpha(pixel), 255);
            ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
            ASSERT_GE(qRed(pixel), 21);
            ASSERT_LE(qRed(pixel), 31);
            ++counts[qRed(pixel)];
            sum += qRed(pixel);
        }
    }
    // 26 is the middle of the range 21 to 31, so a mean close to it shows that the grain leans
    // neither dark nor light.
    EXPECT_NEAR(sum / (200.0 * 200.0), 26.0, 0.2);
    // Inner levels near a tenth each, end levels near half that.
    for (int level = 22; level <= 30; ++level)
        EXPECT_NEAR(counts[level] / 40000.0, 0.1, 0.01) << level;
    // The shares are those of an even spread from 21 to 31 rounded to whole levels: 22 collects
    // 21.5 to 22.5, a tenth of the range, while 21 collects only 21 to 21.5, half as much.
    // Together they make nine times 0.1 plus twice 0.05, which is 1. The tolerance of 0.01 allows
    // 400 pixels either way.
    EXPECT_NEAR(counts[21] / 40000.0, 0.05, 0.01);
    EXPECT_NEAR(counts[31] / 40000.0, 0.05, 0.01);
}

TEST(ThemeRoot, ShadowsAreValueGroups)
{
    const ThemeRoot root = ThemeRoot::standard();
    // A shadow resolves to a map with its blur radius, colour and two offsets, so the members are
    // checked one by one.
    const QVariantMap menu = root.resolve(QStringLiteral("MenuShadowButtonBorder"), ThemeVariant::Light)->toMap();
    EXPECT_EQ(menu.value(QStringLiteral("blurRadius")).toDouble(), 5.0);
    EXPECT_EQ(menu.value(QStringLiteral("color")).value<QColor>().rgba(), 0x112E2E2Eu);
    EXPECT_EQ(menu.value(QStringLiteral("offsetX")).toDouble(), 2.0);
    EXPECT_EQ(menu.value(QStringLiteral("offsetY")).toDouble(), 2.0);

    // The light variant takes the dark palette's text shadow: five pixels to the right, none down.
    const QVariantMap text = root.resolve(QStringLiteral("TextShadow"), ThemeVariant::Light)->toMap();
    EXPECT_EQ(text.value(QStringLiteral("blurRadius")).toDouble(), 1.0);
    // 0xE6 is 230 of 255: black at about 90 percent.
    EXPECT_EQ(text.value(QStringLiteral("color")).value<QColor>().rgba(), 0xE6000000u);
    EXPECT_EQ(text.value(QStringLiteral("offsetX")).toDouble(), 5.0);
    EXPECT_EQ(text.value(QStringLiteral("offsetY")).toDouble(), 0.0);
}

TEST(ThemeRoot, OverrideWinsOverBothPalettesUntilCleared)
{
    ThemeRoot root = ThemeRoot::standard();
    const QString key = QStringLiteral("MainBackgroundColor");
    // An override is set for a key and not for a variant, so one call changes the answer in both.
    root.setOverride(key, QColor::fromRgba(0x4D000000));
    EXPECT_EQ(rgba(root.resolve(key, ThemeVariant::Dark)), 0x4D000000u);
    EXPECT_EQ(rgba(root.resolve(key, ThemeVariant::Light)), 0x4D000000u);
    // The result tells whether there was an override to remove: true the first time, false once it
    // is gone.
    EXPECT_TRUE(root.clearOverride(key));
    EXPECT_FALSE(root.clearOverride(key));
    // The palette's own value was covered and not replaced, so the light white is back after
    // clearing.
    EXPECT_EQ(rgba(root.resolve(key, ThemeVariant::Light)), 0xFFFFFFFFu);
}

TEST(ThemeRoot, BrushesFollowTheirColoursOverride)
{
    ThemeRoot root = ThemeRoot::standard();
    root.setOverride(QStringLiteral("SoftenColor"), QColor::fromRgba(0x49878787));
    // Without an override the brush is 0x491A1A1A even in the light variant, where SoftenColor
    // itself is white. An override of the colour still has to reach it there, so the brush must
    // look its colour up on each resolve and not keep a copy.
    EXPECT_EQ(rgba(root.resolve(QStringLiteral("SoftenColorBrush"), ThemeVariant::Light)), 0x49878787u);
    root.setOverride(QStringLiteral("ErrorColor"), QColor::fromRgba(0xFF00FF00));
    EXPECT_EQ(rgba(root.resolve(QStringLiteral("ErrorBrush"), ThemeVariant::Dark)), 0xFF00FF00u);
    root.setOverride(QStringLiteral("MainTextColorFaded"), QColor::fromRgba(0xFF010203));
    EXPECT_EQ(rgba(root.resolve(QStringLiteral("MainTextColorFadedBrush"), ThemeVariant::Light)), 0xFF010203u);
}

TEST(ThemeRoot, LaterMergedDictionaryWins)
{
    ThemeRoot root = ThemeRoot::standard();
    // Mixes both kinds of entry: one added without a variant, which must answer in Dark and Light,
    // and one that exists for Light only.
    ThemeDictionary later;
    later.add(QStringLiteral("ScrollBarThickness"), 12.0);
    later.addThemed(ThemeVariant::Light, QStringLiteral("MainTextColor"), QColor(Qt::blue));
    root.merge(later);
    // 12 takes the place of the standard 18, although the variant asked for is Dark and the entry
    // names none.
    EXPECT_EQ(root.resolve(QStringLiteral("ScrollBarThickness"), ThemeVariant::Dark)->toDouble(), 12.0);
    EXPECT_EQ(root.resolve(QStringLiteral("MainTextColor"), ThemeVariant::Light)->value<QColor>(), QColor(Qt::blue));
    // The later dictionary has no dark text colour: the palette still answers the dark variant.
    EXPECT_EQ(rgba(root.resolve(QStringLiteral("MainTextColor"), ThemeVariant::Dark)), 0xFFE2E0E0u);
}

TEST(ThemeRoot, ReferenceCycleResolvesToNothing)
{
    // A bare root without the standard dictionaries, so the two entries below are all it can find.
    ThemeRoot root;
    ThemeDictionary d;
    // A points to B and B back to A, so following the references never arrives at a value. The
    // lookup has to notice this and return nothing; otherwise it would not end.
    d.add(QStringLiteral("A"), QVariant::fromValue(ThemeReference { QStringLiteral("B") }));
    d.add(QStringLiteral("B"), QVariant::fromValue(ThemeReference { QStringLiteral("A") }));
    root.merge(d);
    EXPECT_FALSE(root.resolve(QStringLiteral("A"), ThemeVariant::Dark));
}
