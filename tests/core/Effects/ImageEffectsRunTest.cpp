// The effect run: which steps run for which values, their order, where the stop token is looked at,
// and that the caller's picture is never written.
#include "core/Effects/ImageEffectsHelper.h"
#include "core/Infrastructure/Async.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <functional>
#include <stop_token>
#include <vector>

namespace effects_run_test {

using namespace mervane::core;
using S = EffectStep;

// The factors keep the channels in range without wrapping: the last column has red 7 * 30 = 210
// and the last row green 5 * 40 = 200.
QImage smallPicture()
{
    QImage image(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 40, 128));
    }
    return image;
}

// Runs the effects with a token that never stops and returns the steps in the order in which
// OnStep reported them; the adjusted picture is dropped.
std::vector<S> stepsFor(const ImageEffectConfig& config)
{
    std::vector<S> steps;
    EffectRunOptions options;
    options.OnStep = [&steps](S step) { steps.push_back(step); };
    ImageEffectsHelper::ApplyEffects(smallPicture(), config, {}, options);
    return steps;
}

// Steps that run even when their values are neutral, listed in running order because the neutral
// case compares against this list as it stands.
const std::vector<S> alwaysRun { S::BrightnessContrast, S::HueSaturation, S::TemperatureTint, S::Vibrance };

struct SkipCase
{
    const char* name;
    // Changes a default config, so a case states just the values it is about.
    std::function<void(ImageEffectConfig&)> set;
    std::vector<S> steps;
};

class SkipTable : public testing::TestWithParam<SkipCase>
{ };

TEST_P(SkipTable, RunsExactlyTheStepsItsValuesCallFor)
{
    ImageEffectConfig config;
    GetParam().set(config);
    EXPECT_EQ(stepsFor(config), GetParam().steps);
}

const auto withStep = [](std::initializer_list<S> added) {
    std::vector<S> steps(added);
    for (const S s : alwaysRun)
        steps.push_back(s);
    // Sorting by enumerator value gives the running order, which holds as long as EffectStep
    // declares its steps in the order they run; RunsTheStepsInTheirFixedOrder checks that.
    std::sort(steps.begin(), steps.end());
    return steps;
};

// Several values sit on the two sides of a threshold: a gamma within 0.00005 of 1 is skipped as
// neutral while 1.2 runs, and solarize runs at 0.5 but not at 0.4. A zero or negative gamma is
// skipped as well.
INSTANTIATE_TEST_SUITE_P(EffectRun, SkipTable,
    testing::Values(SkipCase { "neutral", [](ImageEffectConfig&) {}, alwaysRun },
        SkipCase { "gammaJustAbove", [](ImageEffectConfig& c) { c.Gamma = 1.00005; }, alwaysRun },
        SkipCase { "gammaJustBelow", [](ImageEffectConfig& c) { c.Gamma = 0.99995; }, alwaysRun },
        SkipCase { "gammaZero", [](ImageEffectConfig& c) { c.Gamma = 0; }, alwaysRun },
        SkipCase { "gammaNegative", [](ImageEffectConfig& c) { c.Gamma = -1; }, alwaysRun },
        SkipCase { "gammaSet", [](ImageEffectConfig& c) { c.Gamma = 1.2; }, withStep({ S::Gamma }) },
        SkipCase { "solarizeBelowHalf", [](ImageEffectConfig& c) { c.Solarize = 0.4; }, alwaysRun },
        SkipCase { "solarizeHalf", [](ImageEffectConfig& c) { c.Solarize = 0.5; }, withStep({ S::Solarize }) },
        SkipCase { "solarizeNegative", [](ImageEffectConfig& c) { c.Solarize = -1; }, alwaysRun },
        SkipCase {
            "midtonesYellowBlueAlone", [](ImageEffectConfig& c) { c.MidtonesYB = 1; }, withStep({ S::ColorBalance }) },
        SkipCase { "shadowsAlone", [](ImageEffectConfig& c) { c.Shadows = -3; }, withStep({ S::ShadowsHighlights }) },
        SkipCase { "whitesAlone", [](ImageEffectConfig& c) { c.Whites = 5; }, withStep({ S::BlackWhitePoints }) },
        SkipCase { "negativeAmountsSkip",
            [](ImageEffectConfig& c) {
                // Four amounts share one case: if a negative one started its step, that step would
                // show up as an extra entry in the list.
                c.Dehaze = -5;
                c.Blur = -1;
                c.Posterize = -2;
                c.Vignette = -10;
            },
            alwaysRun },
        SkipCase { "exposure", [](ImageEffectConfig& c) { c.Exposure = -0.5; }, withStep({ S::Exposure }) }),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// Gives each optional step a value that starts it; the steps in alwaysRun need none. A new
// optional step needs a value here too, or the order test fails.
ImageEffectConfig everyStep()
{
    ImageEffectConfig config;
    config.Exposure = 0.2;
    config.Gamma = 1.1;
    config.Shadows = 10;
    config.Blacks = -5;
    config.HighlightsMG = 4;
    config.Dehaze = 3;
    config.Clarity = 10;
    config.FilmGrain = 10;
    config.NegativeColors = true;
    config.BlackAndWhite = true;
    config.OldMovie = true;
    config.Blur = 0.5;
    config.Sharpen = 5;
    config.Vignette = 5;
    config.PencilSketch = 1;
    config.Posterize = 8;
    config.Solarize = 60;
    return config;
}

TEST(EffectRun, RunsTheStepsInTheirFixedOrder)
{
    std::vector<S> expected;
    // Walks the enumerators as integers, so their values must be consecutive and Solarize must
    // stay the last step.
    for (int step = int(S::Exposure); step <= int(S::Solarize); ++step)
        expected.push_back(S(step));
    EXPECT_EQ(stepsFor(everyStep()), expected);
}

TEST(EffectRun, AStoppedTokenEndsTheRunBeforeAnyStep)
{
    std::stop_source stop;
    stop.request_stop();
    bool stepped = false;
    EffectRunOptions options;
    options.OnStep = [&stepped](S) { stepped = true; };
    EXPECT_THROW(
        ImageEffectsHelper::ApplyEffects(smallPicture(), everyStep(), stop.get_token(), options), OperationCanceled);
    EXPECT_FALSE(stepped);
    // Even without a picture: the token is looked at first.
    EXPECT_THROW(ImageEffectsHelper::ApplyEffects(QImage(), everyStep(), stop.get_token()), OperationCanceled);
}

// A stop asked for while a step runs lets every step up to the next check finish.
TEST(EffectRun, TheTokenIsLookedAtOnlyAfterStepFiveAndAtTheEnd)
{
    struct Case
    {
        S stopAt;
        S lastRun;
    };
    // A stop at Exposure is noticed after BlackWhitePoints, and one at BlackWhitePoints itself at
    // that same check. From HueSaturation on, no check is left until the end, so the remaining
    // steps run and the call still throws instead of returning the picture.
    for (const Case c : { Case { S::Exposure, S::BlackWhitePoints }, Case { S::BlackWhitePoints, S::BlackWhitePoints },
             Case { S::HueSaturation, S::Solarize }, Case { S::Posterize, S::Solarize } }) {
        // A stop request cannot be taken back, so each case needs its own source.
        std::stop_source stop;
        std::vector<S> steps;
        EffectRunOptions options;
        options.OnStep = [&](S step) {
            steps.push_back(step);
            if (step == c.stopAt)
                stop.request_stop();
        };
        EXPECT_THROW(ImageEffectsHelper::ApplyEffects(smallPicture(), everyStep(), stop.get_token(), options),
            OperationCanceled);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), c.lastRun) << int(c.stopAt);
    }
}

TEST(EffectRun, TheCallersPictureIsNeverWritten)
{
    const QImage original = smallPicture();
    // copy() is deep; a plain assignment would share the pixels with original, and a write into
    // them could change both sides of the comparison.
    const QImage kept = original.copy();
    ImageEffectConfig config;
    config.NegativeColors = true;
    const QImage adjusted = ImageEffectsHelper::ApplyEffects(original, config, {});
    EXPECT_EQ(original, kept);
    EXPECT_NE(adjusted.pixel(0, 0), original.pixel(0, 0));
}

TEST(EffectRun, ANullPictureIsRefused)
{
    // The token is not stopped here, so the null check is reached; with a stopped one the same
    // null picture gives OperationCanceled.
    EXPECT_THROW(ImageEffectsHelper::ApplyEffects(QImage(), ImageEffectConfig {}, {}), std::invalid_argument);
}

TEST(EffectRun, NeutralValuesLeaveThePictureAsItWas)
{
    const QImage original = smallPicture();
    // The steps in alwaysRun still run here, so neutral values must make them exact no-ops,
    // without rounding loss.
    EXPECT_EQ(ImageEffectsHelper::ApplyEffects(original, ImageEffectConfig {}, {}), original);
}

// Pictures of any kind come out in the working form; an alpha channel stays as it was.
TEST(EffectRun, WorksOnEveryPixelFormatAndKeepsAlpha)
{
    QImage withAlpha(4, 4, QImage::Format_ARGB32_Premultiplied);
    withAlpha.fill(QColor(50, 100, 150, 128));
    ImageEffectConfig config;
    config.NegativeColors = true;
    const QImage adjusted = ImageEffectsHelper::ApplyEffects(withAlpha, config, {});
    EXPECT_EQ(adjusted.format(), QImage::Format_ARGB32);
    // An inversion that also took the alpha channel would give 255 - 128 = 127.
    EXPECT_EQ(qAlpha(adjusted.pixel(1, 1)), 128);
    // The pixels of this picture are never set, so just the format of the result is checked.
    const QImage grey = ImageEffectsHelper::ApplyEffects(QImage(4, 4, QImage::Format_Grayscale8), config, {});
    EXPECT_EQ(grey.format(), QImage::Format_RGB32);
}

} // namespace effects_run_test
