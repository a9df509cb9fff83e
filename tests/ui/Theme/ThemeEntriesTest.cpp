// The typed theme that QML binds: one property per key of the theme, of the key's type, that reads
// the key's current value and notifies when that value changes.
#include "ui/OrvixTheme/ThemeEntries.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemePalette.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {

// Collects the property names from the static meta-object, so no instance is needed. Starting at
// propertyOffset() skips what is inherited, such as QObject's objectName, which is no theme key.
QStringList entryNames()
{
    QStringList names;
    const QMetaObject& meta = ThemeEntries::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta.property(i).name());
        // These two describe which look is on and have no key in the theme; left in, they would
        // fail the check that each property has a key.
        if (name != QLatin1String("isDark") && name != QLatin1String("glass"))
            names.append(name);
    }
    return names;
}

} // namespace

// A key without a property could not be reached from QML at all; a property without a key reads
// nothing.
TEST(ThemeEntries, EveryKeyHasItsPropertyAndEveryPropertyItsKey)
{
    Theme theme(ThemeRoot::standard());
    const QStringList keys = theme.root().keys();
    const QStringList names = entryNames();
    // Two passes, one in each direction: either alone would let extra names on the other side go
    // unnoticed.
    for (const QString& key : keys)
        EXPECT_TRUE(names.contains(key)) << key.toStdString() << " has no property";
    for (const QString& name : names)
        EXPECT_TRUE(keys.contains(name)) << name.toStdString() << " is not a key of the theme";
}

TEST(ThemeEntries, PropertiesReadTheKeysInBothVariants)
{
    Theme theme(ThemeRoot::standard());
    // Declared after the theme it reads from, so it is destroyed first.
    ThemeEntries entries(&theme);
    for (const bool dark : { true, false }) {
        theme.setDark(dark);
        for (const QString& key : theme.root().keys()) {
            // Reads by name through the meta-object. An unknown name gives an invalid QVariant,
            // and the assertion stops there because the branches below choose the comparison by
            // the value's type.
            const QVariant typed = entries.property(key.toLatin1().constData());
            ASSERT_TRUE(typed.isValid()) << key.toStdString();
            const QVariant raw = theme.resource(key);
            if (typed.metaType() == QMetaType::fromType<QColor>()) {
                EXPECT_EQ(typed.value<QColor>(), theme.color(key)) << key.toStdString();
                // Two invalid colours compare equal, so the comparison above would not notice a
                // key that holds no colour.
                EXPECT_TRUE(typed.value<QColor>().isValid()) << key.toStdString() << " is not a colour";
            } else if (typed.metaType() == QMetaType::fromType<StyleClass::HoverClass>()) {
                // The theme keeps the hover class as a plain integer; only the property gives it
                // the enum type.
                EXPECT_EQ(int(typed.value<StyleClass::HoverClass>()), raw.toInt()) << key.toStdString();
            } else if (typed.metaType() == QMetaType::fromType<ThemeShadow>()) {
                EXPECT_EQ(typed.value<ThemeShadow>(), ThemeShadow::fromMap(raw.toMap())) << key.toStdString();
                EXPECT_TRUE(typed.value<ThemeShadow>().color.isValid()) << key.toStdString();
            } else if (typed.metaType() == QMetaType::fromType<ThemeTexture>()) {
                EXPECT_EQ(typed.value<ThemeTexture>(), ThemeTexture::fromValue(raw)) << key.toStdString();
                // The way back must also hold: turning the typed texture into a value again yields
                // what the theme stores, whether that is a map or a plain colour.
                EXPECT_EQ(typed.value<ThemeTexture>().toValue(), raw) << key.toStdString();
            } else {
                EXPECT_EQ(typed, raw) << key.toStdString();
            }
        }
    }
    EXPECT_EQ(entries.ButtonHoverAnimationDuration(), 250);
    // The loop above ends on the light variant, so the dark look has to be chosen again before its
    // values are checked.
    theme.setDark(true);
    EXPECT_EQ(entries.TextShadow().blurRadius, 1.0);
    EXPECT_EQ(entries.TextShadow().offsetX, 5.0);
    EXPECT_EQ(entries.TextShadow().offsetY, 0.0);
    EXPECT_EQ(entries.MenuShadowButtonBorder().color.rgba(), 0x112E2E2Eu);
    // The page texture: the grain tiled in the dark look, a plain colour in the light one.
    EXPECT_TRUE(entries.NoisyTexture().tiled);
    EXPECT_EQ(entries.NoisyTexture().source, ThemePalette::noisyTextureUrl());
    EXPECT_EQ(entries.NoisyTexture().opacity, 0.6);
    theme.setDark(false);
    EXPECT_FALSE(entries.NoisyTexture().tiled);
    // Alpha comes first: 0x17 is 23 of 255, so this is white at about 9 percent.
    EXPECT_EQ(entries.NoisyTexture().color.rgba(), 0x17FFFFFFu);
}

TEST(ThemeEntries, ChangesNotifyTheirOwnPropertyOnly)
{
    Theme theme(ThemeRoot::standard());
    ThemeEntries entries(&theme);
    // The spies must be connected before the switch, or its signals would be missed.
    QSignalSpy mainText(&entries, &ThemeEntries::MainTextColorChanged);
    QSignalSpy secondaryText(&entries, &ThemeEntries::SecondaryTextColorChanged);
    QSignalSpy soften(&entries, &ThemeEntries::SoftenColorBrushChanged);
    QSignalSpy variant(&entries, &ThemeEntries::variantChanged);

    // A new theme starts dark, so this is a real change. The main text goes from 0xFFE2E0E0 to
    // 0xFF424242 and signals once; the secondary text is white in both variants and stays silent,
    // since a signal follows the value and not the switch.
    theme.setDark(false);
    EXPECT_EQ(variant.count(), 1);
    EXPECT_EQ(mainText.count(), 1);
    EXPECT_EQ(secondaryText.count(), 0);
    EXPECT_EQ(entries.MainTextColor().rgba(), 0xFF424242u);

    // An override of a colour reaches the brush made from it.
    theme.setOverride(QStringLiteral("SoftenColor"), QColor::fromRgba(0x49878787));
    // This one signal comes from the override: the brush is 0x491A1A1A in both variants, so the
    // switch above did not add to the count.
    EXPECT_EQ(soften.count(), 1);
    EXPECT_EQ(entries.SoftenColorBrush().rgba(), 0x49878787u);
}

TEST(ThemeEntries, WritingAPropertyOverridesItsKey)
{
    Theme theme(ThemeRoot::standard());
    ThemeEntries entries(&theme);
    // The setter stores nothing of its own that the theme can't see: the colour lands in the theme
    // as an override of the key with the property's name.
    entries.setAccentColor(QColor::fromRgba(0xFF1A8CF0));
    EXPECT_TRUE(theme.hasOverride(QStringLiteral("AccentColor")));
    EXPECT_EQ(theme.color(QStringLiteral("AccentColor")).rgba(), 0xFF1A8CF0u);

    entries.setBarButtonHoverClass(StyleClass::AccentHover);
    EXPECT_EQ(theme.resource(QStringLiteral("BarButtonHoverClass")).toInt(), int(StyleClass::AccentHover));
    EXPECT_EQ(entries.BarButtonHoverClass(), StyleClass::AccentHover);
}

TEST(ThemeEntries, QmlSeesTheApplicationTheme)
{
    EXPECT_EQ(ThemeEntries::create(nullptr, nullptr), ThemeEntries::instance());
    // Checked both ways: a change made on the theme is read through the entries, and one made
    // through the entries reaches the theme. Both objects are shared by the whole process, so the
    // dark look set last outlives this test.
    Theme::instance()->setDark(false);
    EXPECT_FALSE(ThemeEntries::instance()->isDark());
    ThemeEntries::instance()->setDark(true);
    EXPECT_TRUE(Theme::instance()->isDark());
}
