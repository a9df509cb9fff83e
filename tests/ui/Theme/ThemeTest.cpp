// The theme object: current variant, notification of the keys a switch or an override changes.
#include "ui/OrvixTheme/Theme.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace mervane::ui;

// Checks what a Theme built over the standard root answers for a key, which signals a variant
// switch or an override sends, and what is left once an override is cleared. The signal tests
// count emissions through spies, so the place where a spy is attached and the order of the calls
// after it are part of what they check. The last test looks at the shared instance instead of a
// Theme of its own.
TEST(Theme, PublishesEveryKeyForTheCurrentVariant)
{
    Theme theme(ThemeRoot::standard());
    EXPECT_TRUE(theme.isDark());
    EXPECT_EQ(theme.value(QStringLiteral("MainTextColor")).value<QColor>().rgba(), 0xFFE2E0E0u);
    EXPECT_EQ(theme.color(QStringLiteral("MainTextColor")).rgba(), 0xFFE2E0E0u);
    // Naming a variant reads that variant's colour while the theme itself stays dark.
    EXPECT_EQ(theme.color(QStringLiteral("MainTextColor"), ThemeVariant::Light).rgba(), 0xFF424242u);
    EXPECT_FALSE(theme.color(QStringLiteral("TextShadow")).isValid());
    EXPECT_EQ(theme.value(QStringLiteral("TopBorderHeight")).toDouble(), 28.0);
}

TEST(Theme, VariantSwitchNotifiesTheKeysThatChange)
{
    Theme theme(ThemeRoot::standard());
    QSignalSpy variant(&theme, &Theme::variantChanged);
    QSignalSpy entries(&theme, &Theme::entryChanged);

    theme.setDark(false);
    EXPECT_EQ(variant.count(), 1);
    EXPECT_FALSE(theme.isDark());
    EXPECT_EQ(theme.value(QStringLiteral("MainTextColor")).value<QColor>().rgba(), 0xFF424242u);
    // The digits run alpha, red, green, blue: 0x17 is an alpha of 23 out of 255 over white.
    EXPECT_EQ(theme.value(QStringLiteral("NoisyTexture")).value<QColor>().rgba(), 0x17FFFFFFu);
    QStringList changed;
    // Each spy entry holds the arguments of one emission; the first is the key.
    for (const QList<QVariant>& args : entries)
        changed.append(args.at(0).toString());
    EXPECT_TRUE(changed.contains(QStringLiteral("MainTextColor")));
    EXPECT_TRUE(changed.contains(QStringLiteral("NoisyTexture")));
    EXPECT_FALSE(changed.contains(QStringLiteral("SecondaryTextColor")));
    EXPECT_FALSE(changed.contains(QStringLiteral("SoftenColorBrush")));

    theme.setVariant(ThemeVariant::Light);
    // Light is already current, so setting it again sends nothing and the count stays at 1.
    EXPECT_EQ(variant.count(), 1);
    theme.setVariant(ThemeVariant::Default); // counts as dark
    EXPECT_EQ(variant.count(), 2);
    EXPECT_EQ(theme.variant(), ThemeVariant::Dark);
    // The same key holds a colour in light and a map in dark, so a reader must check the type
    // after a switch.
    EXPECT_EQ(theme.value(QStringLiteral("NoisyTexture")).metaType(), QMetaType::fromType<QVariantMap>());
}

TEST(Theme, OverrideReachesTheKeyAndTheBrushesMadeFromIt)
{
    Theme theme(ThemeRoot::standard());
    theme.setDark(false);
    // Attached after the switch to light, so that the switch's own notifications are not counted.
    QSignalSpy entries(&theme, &Theme::entryChanged);
    theme.setOverride(QStringLiteral("SoftenColor"), QColor::fromRgba(0x49878787));
    EXPECT_EQ(theme.color(QStringLiteral("SoftenColor")).rgba(), 0x49878787u);
    EXPECT_EQ(theme.color(QStringLiteral("SoftenColorBrush")).rgba(), 0x49878787u);
    // One emission for the colour and one for the brush that follows it.
    EXPECT_EQ(entries.count(), 2);
    EXPECT_TRUE(theme.hasOverride(QStringLiteral("SoftenColor")));

    // The override holds across a variant switch.
    theme.setDark(true);
    EXPECT_EQ(theme.color(QStringLiteral("SoftenColor")).rgba(), 0x49878787u);

    theme.clearOverride(QStringLiteral("SoftenColor"));
    EXPECT_EQ(theme.color(QStringLiteral("SoftenColor")).rgba(), 0x491A1A1Au);
    EXPECT_EQ(theme.value(QStringLiteral("SoftenColorBrush")).value<QColor>().rgba(), 0x491A1A1Au);
}

TEST(Theme, KeyOnlyAnOverrideDefinedIsClearedWithIt)
{
    Theme theme(ThemeRoot::standard());
    theme.setOverride(QStringLiteral("SelectFileBrush"), QColor(Qt::red));
    EXPECT_EQ(theme.value(QStringLiteral("SelectFileBrush")).value<QColor>(), QColor(Qt::red));
    theme.clearOverrides();
    // Without the override nothing lies beneath this key, so an invalid QVariant comes back.
    EXPECT_FALSE(theme.value(QStringLiteral("SelectFileBrush")).isValid());
    EXPECT_FALSE(theme.resource(QStringLiteral("SelectFileBrush")).isValid());
}

TEST(Theme, ColourNamesWrittenAsTextReadAsColours)
{
    Theme theme(ThemeRoot::standard());
    // Qt reads eight digits as #AARRGGBB, so the leading ff is the alpha.
    theme.setOverride(QStringLiteral("AccentColor"), QStringLiteral("#ff1a8cf0"));
    EXPECT_EQ(theme.color(QStringLiteral("AccentColor")).rgba(), 0xFF1A8CF0u);
}

TEST(Theme, InstanceIsOneObject)
{
    EXPECT_EQ(Theme::instance(), Theme::instance());
    EXPECT_EQ(Theme::create(nullptr, nullptr), Theme::instance());
}
