// The exchange between the effects view's controls and the effect values, the controls' ranges,
// and the seven presets.
#include "core/Effects/EffectControls.h"
#include "core/Effects/EffectPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace effect_controls_test {

using namespace mervane::core;
using C = EffectControl;

double valueOf(const EffectControls::Values& values, C control)
{
    // The control's enum value is the index into the values. That holds only while the control
    // table keeps the order of the enum, which the range test checks.
    return values[std::size_t(control)];
}

TEST(EffectControls, SnapshotConversions)
{
    struct Case
    {
        C control;
        double slider;
        // Reads one field back as double, so that integer and fractional fields can share one
        // table.
        std::function<double(const ImageEffectConfig&)> field;
        double expected;
    };
    const auto posterize = [](const ImageEffectConfig& c) { return double(c.Posterize); };
    const auto temperature = [](const ImageEffectConfig& c) { return double(c.Temperature); };
    // Integer fields are cut towards zero, so -3.7 becomes -3 and not -4, while fractional fields
    // pass unchanged. Posterize is cut first and a resulting 1 is then raised to 2: 1.9 becomes 1
    // and then 2, but 0.9 becomes 0 and stays off. A single level would turn the whole picture
    // black.
    const Case cases[] = {
        { C::Posterize, 1, posterize, 2 },
        { C::Posterize, 1.9, posterize, 2 },
        { C::Posterize, 0.9, posterize, 0 },
        { C::Posterize, 2.5, posterize, 2 },
        { C::Temperature, -3.7, temperature, -3 },
        { C::Temperature, 3.7, temperature, 3 },
        { C::Blacks, -7.9, [](const ImageEffectConfig& c) { return double(c.Blacks); }, -7 },
        { C::MidtonesYB, 42.6, [](const ImageEffectConfig& c) { return double(c.MidtonesYB); }, 42 },
        { C::Saturation, 12.5, [](const ImageEffectConfig& c) { return c.Saturation; }, 12.5 },
        { C::Blur, 0.3, [](const ImageEffectConfig& c) { return c.Blur; }, 0.3 },
        { C::Gamma, 1.12, [](const ImageEffectConfig& c) { return c.Gamma; }, 1.12 },
    };
    for (const Case& c : cases) {
        // Each case starts from neutral again, so one slider's value can't leak into the next
        // case.
        EffectControls::Values values = EffectControls::neutral();
        values[std::size_t(c.control)] = c.slider;
        EXPECT_DOUBLE_EQ(c.field(EffectControls::readIntoConfig(values)), c.expected)
            << EffectControls::info(c.control).Name << " " << c.slider;
    }
}

TEST(EffectControls, ASwitchIsOnOnlyWhenChecked)
{
    EffectControls::Values values = EffectControls::neutral();
    values[std::size_t(C::BlackAndWhite)] = 0.5; // undetermined
    values[std::size_t(C::OldMovie)] = 1;
    const ImageEffectConfig config = EffectControls::readIntoConfig(values);
    EXPECT_FALSE(config.BlackAndWhite);
    EXPECT_TRUE(config.OldMovie);
    EXPECT_FALSE(config.NegativeColors);
}

TEST(EffectControls, TruncationOfValuesOutsideTheIntegers)
{
    // These doubles have no int counterpart and a plain cast would be undefined, so NaN gives 0
    // and values that are too large stop at the nearer limit.
    EXPECT_EQ(EffectControls::truncated(std::nan("")), 0);
    EXPECT_EQ(EffectControls::truncated(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(EffectControls::truncated(-1e12), std::numeric_limits<int>::min());
    EXPECT_EQ(EffectControls::truncated(-0.9), 0);
}

TEST(EffectControls, ValuesWrittenIntoTheControls)
{
    // Writing into the controls rounds, whereas reading them cuts or keeps the fraction. Halves go
    // away from zero, so 12.5 becomes 13 and -12.5 becomes -13. A record with fractions therefore
    // doesn't survive a trip through the controls unchanged. Values beyond a slider stop at its
    // end, as Hue 400 does at 180.
    ImageEffectConfig config;
    config.Saturation = 12.5;
    config.Brightness = -12.5;
    config.Contrast = 3.4;
    config.Solarize = 49.5;
    // A gamma of zero or less counts as unset and becomes the neutral 1, not the slider's minimum
    // of 0.3.
    config.Gamma = 0;
    config.Hue = 400; // beyond the slider
    config.Blacks = -80;
    config.BlackAndWhite = true;
    EffectControls::Values values = EffectControls::fromConfig(config);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Saturation), 13);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Brightness), -13);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Contrast), 3);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Solarize), 50);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Gamma), 1);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Hue), 180);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Blacks), -50);
    EXPECT_DOUBLE_EQ(valueOf(values, C::BlackAndWhite), 1);
    config.Gamma = -1;
    config.Saturation = -12.5;
    values = EffectControls::fromConfig(config);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Gamma), 1);
    EXPECT_DOUBLE_EQ(valueOf(values, C::Saturation), -13);
}

TEST(EffectControls, NeutralControlsGiveANeutralRecordAndBack)
{
    EXPECT_TRUE(EffectControls::readIntoConfig(EffectControls::neutral()).isNeutral());
    // A default record and neutral controls have to agree in both directions, or opening the view
    // on an unedited picture would look like an edit.
    EXPECT_EQ(EffectControls::fromConfig(ImageEffectConfig {}), EffectControls::neutral());
    // Gamma is the control to watch here: its neutral value is 1, so filling the values with zeros
    // would not be a reset.
    EXPECT_DOUBLE_EQ(valueOf(EffectControls::neutral(), C::Gamma), 1);
}

TEST(EffectControls, RangesAndSteps)
{
    struct Row
    {
        C control;
        double minimum;
        double maximum;
        double small;
        double large;
        int decimals;
    };
    // The decimals are set separately from the step: Blur and PencilSketch move by 0.1 and still
    // have 0 decimals.
    const Row rows[] = {
        { C::Hue, -180, 180, 1, 10, 0 },
        { C::Saturation, -100, 100, 1, 10, 0 },
        { C::Exposure, -2, 2, 0.05, 0.25, 2 },
        { C::Gamma, 0.3, 3, 0.01, 0.1, 2 },
        { C::Blacks, -50, 50, 1, 10, 0 },
        { C::Whites, -50, 50, 1, 10, 0 },
        { C::Highlights, -100, 100, 1, 10, 0 },
        { C::Dehaze, 0, 100, 1, 10, 0 },
        { C::Blur, 0, 30, 0.1, 1, 0 },
        { C::PencilSketch, 0, 6, 0.1, 0.5, 0 },
        { C::Posterize, 0, 32, 1, 2, 0 },
        { C::Solarize, 0, 100, 1, 5, 0 },
        { C::HighlightsYB, -100, 100, 1, 10, 0 },
    };
    for (const Row& row : rows) {
        const EffectControlInfo& info = EffectControls::info(row.control);
        EXPECT_EQ(info.Id, row.control);
        EXPECT_DOUBLE_EQ(info.Minimum, row.minimum) << info.Name;
        EXPECT_DOUBLE_EQ(info.Maximum, row.maximum) << info.Name;
        EXPECT_DOUBLE_EQ(info.SmallChange, row.small) << info.Name;
        EXPECT_DOUBLE_EQ(info.LargeChange, row.large) << info.Name;
        EXPECT_EQ(info.Decimals, row.decimals) << info.Name;
    }
    // Every entry sits at its own place, with a name of its own.
    std::set<std::string> names;
    for (std::size_t i = 0; i < EffectControls::Count; ++i) {
        EXPECT_EQ(std::size_t(EffectControls::table()[i].Id), i);
        names.insert(EffectControls::table()[i].Name);
    }
    // A set drops duplicates, so its size equals the number of controls only if no name occurs
    // twice.
    EXPECT_EQ(names.size(), EffectControls::Count);
    // A number outside the range moves to the nearer end, but NaN has no nearer end and falls back
    // to the neutral value.
    EXPECT_DOUBLE_EQ(EffectControls::held(C::Gamma, 0.1), 0.3);
    EXPECT_DOUBLE_EQ(EffectControls::held(C::Gamma, std::nan("")), 1);
}

TEST(EffectPresets, EachPresetSetsExactlyItsRowAfterAFullReset)
{
    // Each row lists only what differs from neutral. The comparison below walks through the whole
    // control table, so a preset that sets an extra control fails as surely as one that misses a
    // value.
    const std::map<std::string, std::map<C, double>> expected {
        { "Normal", {} },
        { "VividPop",
            { { C::Vibrance, 25 }, { C::Saturation, 10 }, { C::Contrast, 10 }, { C::Clarity, 12 }, { C::Dehaze, 8 } } },
        { "SoftMatte",
            { { C::Contrast, -12 }, { C::Gamma, 1.12 }, { C::Blacks, 8 }, { C::Highlights, -10 }, { C::Vignette, 10 },
                { C::FilmGrain, 10 } } },
        { "HighContrastBW",
            { { C::BlackAndWhite, 1 }, { C::Contrast, 28 }, { C::Exposure, 0.25 }, { C::Highlights, -15 },
                { C::Shadows, 15 }, { C::Clarity, 15 }, { C::Vignette, 12 } } },
        { "OldMovie", { { C::OldMovie, 1 }, { C::Contrast, 8 }, { C::FilmGrain, 25 }, { C::Vignette, 15 } } },
        { "PortraitSoft",
            { { C::Exposure, 0.15 }, { C::Highlights, -10 }, { C::Shadows, 12 }, { C::Clarity, 6 }, { C::Sharpen, 6 },
                { C::Vibrance, 8 } } },
        { "LandscapeCrisp",
            { { C::Dehaze, 12 }, { C::Clarity, 18 }, { C::Sharpen, 14 }, { C::Vibrance, 18 }, { C::Highlights, -10 },
                { C::Shadows, 10 } } },
    };
    const auto& presets = EffectPresets::all();
    // This stops the test at once on a wrong count, because the loop below indexes seven entries.
    ASSERT_EQ(presets.size(), 7u);
    const char* order[]
        = { "Normal", "VividPop", "SoftMatte", "HighContrastBW", "OldMovie", "PortraitSoft", "LandscapeCrisp" };
    for (int i = 0; i < 7; ++i) {
        // The position is checked as well as the content, since presets are picked by index.
        EXPECT_STREQ(presets[std::size_t(i)].NameKey, order[i]);
        const EffectControls::Values values = EffectPresets::valuesOf(i);
        const auto& row = expected.at(order[i]);
        for (const EffectControlInfo& control : EffectControls::table()) {
            const auto it = row.find(control.Id);
            // A control missing from the row must sit at its own neutral value. For Normal that
            // means Gamma 1 and not 0.
            EXPECT_DOUBLE_EQ(valueOf(values, control.Id), it == row.end() ? control.Neutral : it->second)
                << order[i] << " " << control.Name;
        }
    }
    // An index just below or just above the list gives neutral values instead of reading out of
    // bounds.
    EXPECT_EQ(EffectPresets::valuesOf(-1), EffectControls::neutral());
    EXPECT_EQ(EffectPresets::valuesOf(7), EffectControls::neutral());
}

TEST(EffectPresets, PresetValuesReachTheEffectRecord)
{
    // Indexes 2, 3 and 0 are SoftMatte, HighContrastBW and Normal in the order checked above, so
    // reordering the presets means changing these too. The values go on through readIntoConfig,
    // where Blacks becomes an integer and a switch value of 1 becomes true.
    const ImageEffectConfig softMatte = EffectControls::readIntoConfig(EffectPresets::valuesOf(2));
    EXPECT_EQ(softMatte.Blacks, 8);
    EXPECT_DOUBLE_EQ(softMatte.Gamma, 1.12);
    EXPECT_EQ(softMatte.FilmGrain, 10);
    const ImageEffectConfig blackAndWhite = EffectControls::readIntoConfig(EffectPresets::valuesOf(3));
    EXPECT_TRUE(blackAndWhite.BlackAndWhite);
    EXPECT_DOUBLE_EQ(blackAndWhite.Exposure, 0.25);
    EXPECT_TRUE(EffectControls::readIntoConfig(EffectPresets::valuesOf(0)).isNeutral());
}

} // namespace effect_controls_test
