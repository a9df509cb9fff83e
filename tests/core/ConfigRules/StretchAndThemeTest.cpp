/*
 * Checks how stored settings become usable values at start-up: the thumbnail stretch mode, the
 * theme variant and the gallery item heights. The tables also fix what happens when the settings
 * file was not read or holds a value that is not accepted.
 */
#include "core/Config/Rules/StretchModeResolver.h"
#include "core/Config/Rules/ThemeStartUp.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mervane::core;

TEST(StretchModeResolverTest, ResolveAndStoredForm)
{
    using S = ThumbnailStretch;
    struct Case
    {
        std::optional<QString> value;
        ResolvedStretchMode expected;
        std::optional<QString> stored;
    };
    const auto text = [](const char* s) { return std::optional<QString>(QString::fromLatin1(s)); };
    // Square and FillSquare match in any case and are stored in their standard spelling. The other
    // names must match exactly, so fill is refused while Fill is accepted. Numbers from 0 to 3 are
    // taken as enum values and stored as names: 3 becomes UniformToFill. A refused value resolves
    // to Uniform with the last flag false and has no stored form.
    const Case cases[] {
        { text("Square"), { true, S::Uniform, true }, text("Square") },
        { text("sQuArE"), { true, S::Uniform, true }, text("Square") },
        { text("FillSquare"), { true, S::Fill, true }, text("FillSquare") },
        { text("fillsquare"), { true, S::Fill, true }, text("FillSquare") },
        { text("None"), { false, S::None, true }, text("None") },
        { text("Fill"), { false, S::Fill, true }, text("Fill") },
        { text("Uniform"), { false, S::Uniform, true }, text("Uniform") },
        { text("UniformToFill"), { false, S::UniformToFill, true }, text("UniformToFill") },
        { text("fill"), { false, S::Uniform, false }, std::nullopt }, // names are case-sensitive
        { text("3"), { false, S::UniformToFill, true }, text("UniformToFill") },
        { text("0"), { false, S::None, true }, text("None") },
        { text("7"), { false, S::Uniform, false }, std::nullopt },
        { text("-1"), { false, S::Uniform, false }, std::nullopt },
        { text(""), { false, S::Uniform, false }, std::nullopt },
        { text("Stretchy"), { false, S::Uniform, false }, std::nullopt },
        { std::nullopt, { false, S::Uniform, false }, std::nullopt },
    };
    for (const auto& c : cases) {
        const QString label = c.value.value_or(QStringLiteral("<null>"));
        EXPECT_EQ(StretchModeResolver::resolve(c.value), c.expected) << label.toStdString();
        EXPECT_EQ(StretchModeResolver::storedForm(c.value), c.stored) << label.toStdString();
    }
}

TEST(ThemeStartUpTest, ThemeVariantAtStartUp)
{
    using V = ThemeVariantChoice;
    struct Case
    {
        bool fileRead, glass, system, dark;
        V expected;
    };
    // The first rule that applies decides. Without a file the result is Dark, glass gives Light
    // even if the other flags are set, and the system option gives Dark. Only then does the dark
    // flag count.
    const Case cases[] {
        { false, false, false, false, V::Dark },
        { false, true, false, false, V::Dark },
        { true, true, true, true, V::Light },
        { true, false, true, false, V::Dark },
        { true, false, false, true, V::Dark },
        { true, false, false, false, V::Light },
    };
    for (const auto& c : cases)
        EXPECT_EQ(themeVariantAtStartUp(c.fileRead, c.glass, c.system, c.dark), c.expected)
            << c.fileRead << c.glass << c.system << c.dark;
}

TEST(ThemeStartUpTest, GalleryItemHeightsAtStartUp)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        bool fileRead;
        double bottom, expanded;
        GalleryItemHeights expected;
    };
    // The bottom height is accepted from 25 to 125 and the expanded one from 45 to 350, limits
    // included. Each is judged on its own: with 200 and 100 the first falls back to 53 and the
    // second is kept. NaN lies in neither range, so both defaults are used.
    const Case cases[] {
        { false, 37, 23, { 53, 150 } }, // first start: the stored values are not used
        { true, 37, 23, { 37, 150 } }, // 23 is below 45
        { true, 200, 100, { 53, 100 } },
        { true, 25, 45, { 25, 45 } },
        { true, 125, 350, { 125, 350 } },
        { true, 24.9, 350.1, { 53, 150 } },
        { true, nan, nan, { 53, 150 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(galleryItemHeightsAtStartUp(c.fileRead, c.bottom, c.expanded), c.expected)
            << c.fileRead << " " << c.bottom << " " << c.expanded;
}
