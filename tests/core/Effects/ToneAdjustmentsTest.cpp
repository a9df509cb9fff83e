// The tone and colour steps: the arithmetic of each (exposure, saturation, hue, levels, temperature,
// colour balance), checked on tiny pictures, and the curves that follow the imaging library's own
// operations checked against that library.
#include "core/Effects/ToneAdjustments.h"
#include "core/Effects/EffectKernels.h"
#include "core/Effects/ImageEffectsHelper.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/MagickImageConversion.h"
#include "tests/support/FrameDifference.h"

#include <gtest/gtest.h>

#include <Magick++.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

namespace tone_adjustments_test {

using namespace mervane::core;

QImage solid(QRgb colour, int width = 2, int height = 2)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every grey level once, left to right.
QImage greyRamp()
{
    // The column number equals the grey level, so pixel(30, 0) after a step tells what became of
    // level 30.
    QImage image(256, 1, QImage::Format_RGB32);
    for (int x = 0; x < 256; ++x)
        image.setPixel(x, 0, qRgb(x, x, x));
    return image;
}

// A spread of colours: hues around the wheel at several lightness and saturation levels.
QImage colourSpread()
{
    QImage image(16, 16, QImage::Format_RGB32);
    // Fixed factors give the same picture at each call, so a fresh call can serve as the
    // reference. Pixel (15, 15), for example, is (720, 630, 1140) modulo 256 = (208, 118, 116).
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 13 + y * 29) % 256, (x * 71 + y * 5) % 256));
    }
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b)
{
    return mervane::test::largestChannelDifference(a, b);
}

// The picture after an operation of the imaging library.
QImage byLibrary(const QImage& picture, const std::function<void(Magick::Image&)>& operation)
{
    // The library must be set up before the first Magick::Image is made.
    ensureMagickInitialized();
    Magick::Image image = MagickImageConversion::toMagick(picture);
    operation(image);
    return MagickImageConverter::toQImage(image);
}

TEST(ToneAdjustments, ExposureOfOneStopDoublesEveryChannelAndClips)
{
    QImage image = solid(qRgb(100, 150, 20));
    // One stop doubles: 100 and 20 become 200 and 40, while 150 * 2 = 300 is held at 255.
    ToneAdjustments::ApplyExposure(image, 1.0);
    EXPECT_EQ(image.pixel(1, 1), qRgb(200, 255, 40));
    QImage darker = solid(qRgb(100, 150, 20));
    // Two stops down divide by four; 150 / 4 = 37.5 comes out as 38, so the result is rounded, not
    // truncated.
    ToneAdjustments::ApplyExposure(darker, -2.0);
    EXPECT_EQ(darker.pixel(0, 0), qRgb(25, 38, 5));
}

TEST(ToneAdjustments, HueAndSaturationPercentages)
{
    struct Case
    {
        double hue;
        double saturation;
        std::optional<std::pair<double, double>> modulation; // saturation, hue
    };
    // Saturation becomes 100 plus the value rounded to a whole number, halves away from zero; 0.4
    // rounds to nothing and gives no modulation. Hue becomes 100 + hue * 100 / 180, so 90 gives
    // 150. Input out of range is held: saturation 250 gives 300, not 350, and hue 500 gives 200,
    // as 180 does.
    const Case cases[] = {
        { 0, 0.4, std::nullopt },
        { 0, 0.5, std::pair { 101.0, 100.0 } },
        { 0, -0.5, std::pair { 99.0, 100.0 } },
        { 180, 0, std::pair { 100.0, 200.0 } },
        { -180, 0, std::pair { 100.0, 0.0 } },
        { 90, 0, std::pair { 100.0, 150.0 } },
        { 0, -100, std::pair { 0.0, 100.0 } },
        { 0, 250, std::pair { 300.0, 100.0 } },
        { 500, 0, std::pair { 100.0, 200.0 } },
    };
    for (const Case& c : cases) {
        const auto modulation = ToneAdjustments::hueSaturationModulation(c.hue, c.saturation);
        // Ends the test when just one side has a value, so the reads of c.modulation below never
        // meet an empty optional.
        ASSERT_EQ(modulation.has_value(), c.modulation.has_value()) << c.hue << " " << c.saturation;
        if (modulation) {
            EXPECT_DOUBLE_EQ(modulation->Saturation, c.modulation->first) << c.hue << " " << c.saturation;
            EXPECT_DOUBLE_EQ(modulation->Hue, c.modulation->second) << c.hue << " " << c.saturation;
        }
    }
}

TEST(ToneAdjustments, SaturationBelowHalfLeavesThePictureAndMinusHundredMakesItGrey)
{
    const QImage colours = colourSpread();
    QImage untouched = colours;
    ToneAdjustments::ApplyHueSaturation(untouched, 0, 0.4);
    EXPECT_EQ(untouched, colours);

    QImage grey = colours;
    ToneAdjustments::ApplyHueSaturation(grey, 0, -100);
    // A saturation of 0 percent leaves the three channels equal in HSL; which grey level comes out
    // is not checked here.
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = grey.pixel(x, y);
            EXPECT_EQ(qRed(p), qGreen(p));
            EXPECT_EQ(qGreen(p), qBlue(p));
        }
    }
}

TEST(ToneAdjustments, HueHalfTurnsEitherWayGiveTheSameColours)
{
    QImage forward = colourSpread();
    QImage backward = colourSpread();
    // 180 maps to a hue of 200 percent and -180 to 0, a full turn apart, so the colours agree up
    // to a rounding difference of 1.
    ToneAdjustments::ApplyHueSaturation(forward, 180, 0);
    ToneAdjustments::ApplyHueSaturation(backward, -180, 0);
    EXPECT_LE(largestDifference(forward, backward), 1);
    // Pure red turns to cyan.
    QImage red = solid(qRgb(255, 0, 0));
    ToneAdjustments::ApplyHueSaturation(red, 180, 0);
    EXPECT_EQ(red.pixel(0, 0), qRgb(0, 255, 255));
}

// The modulation follows the imaging library's HSL modulation.
TEST(ToneAdjustments, ModulationMatchesTheImagingLibrary)
{
    // The pairs hold saturation and hue in percent, with 100 meaning no change. The third pair
    // uses 125, the saturation that vibranceSaturation(100) gives.
    for (const auto& [saturation, hue] : { std::pair { 150.0, 130.0 }, std::pair { 40.0, 100.0 },
             std::pair { 125.0, 100.0 }, std::pair { 100.0, 10.0 } }) {
        QImage ours = colourSpread();
        EffectKernels::modulate(ours, saturation, hue);
        const QImage theirs
            = byLibrary(colourSpread(), [&](Magick::Image& image) { image.modulate(100, saturation, hue); });
        EXPECT_LE(largestDifference(ours, theirs), 1) << saturation << " " << hue;
    }
}

TEST(ToneAdjustments, BrightnessContrastAndGammaMatchTheImagingLibrary)
{
    for (const auto& [brightness, contrast] :
        { std::pair { 20.0, 30.0 }, std::pair { -10.0, -40.0 }, std::pair { 0.0, 100.0 }, std::pair { 6.0, -6.0 } }) {
        QImage ours = greyRamp();
        ToneAdjustments::ApplyBrightnessContrast(ours, brightness, contrast);
        const QImage theirs
            = byLibrary(greyRamp(), [&](Magick::Image& image) { image.brightnessContrast(brightness, contrast); });
        EXPECT_LE(largestDifference(ours, theirs), 1) << brightness << " " << contrast;
    }
    QImage ours = greyRamp();
    ToneAdjustments::ApplyGamma(ours, 1.8);
    EXPECT_LE(largestDifference(ours, byLibrary(greyRamp(), [](Magick::Image& image) { image.gamma(1.8); })), 1);
}

TEST(ToneAdjustments, GreyIntensityMatchesTheImagingLibrarysGreyColourSpace)
{
    // A colourful picture is needed here: on grey pixels any channel weights that add up to one
    // would give the same result.
    const QImage ours = EffectKernels::greyCopy(colourSpread());
    const QImage theirs
        = byLibrary(colourSpread(), [](Magick::Image& image) { image.colorSpace(Magick::GRAYColorspace); });
    EXPECT_LE(largestDifference(ours.convertToFormat(QImage::Format_RGB32), theirs), 1);
}

TEST(ToneAdjustments, BlackAndWhitePointLevels)
{
    using L = ToneAdjustments::Levels;
    struct Case
    {
        int blacks;
        int whites;
        L levels;
    };
    // A unit of blacks counts 0.12 % and a unit of whites 0.06 %: -50 gives 6 %, which is 15.3 and
    // so level 15, and 97 %, which is 247.35 and so level 247. The first two numbers of Levels are
    // the input range, the last two the output range.
    const Case cases[] = {
        { 0, 0, L { 0, 255, 0, 255 } }, { -1, 0, L { 0, 255, 0, 255 } }, // 0.12 % truncates to level 0
        { 0, -1, L { 0, 254, 0, 255 } }, // 99.94 % truncates to 254
        { -50, -50, L { 15, 247, 0, 255 } }, { -25, -25, L { 7, 251, 0, 255 } },
        // Above zero the sliders act on the output end, mirroring the rule below zero.
        { 50, 50, L { 0, 255, 15, 247 } }, { 25, 25, L { 0, 255, 7, 251 } }, { 8, 0, L { 0, 255, 2, 255 } },
        { -200, 400, L { 51, 255, 0, 204 } }, // held at 20 % and 80 %
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToneAdjustments::blackWhiteLevels(c.blacks, c.whites), c.levels) << c.blacks << " " << c.whites;
}

// Both halves of both sliders change the picture.
TEST(ToneAdjustments, BlacksAndWhitesAboveZeroChangeThePicture)
{
    struct Case
    {
        int blacks;
        int whites;
        int level;
        int expected;
    };
    // Each case reads a level whose result follows from the levels above: blacks of 25 lift level
    // 0 to 7, blacks of -50 send level 15 to 0, and whites of -50 send level 247 to 255.
    for (const Case c : { Case { 25, 0, 0, 7 }, Case { 50, 0, 0, 15 }, Case { 0, 25, 255, 251 },
             Case { 0, 50, 255, 247 }, Case { -50, 0, 15, 0 }, Case { 0, -50, 247, 255 } }) {
        QImage ramp = greyRamp();
        ToneAdjustments::ApplyBlackWhitePoints(ramp, c.blacks, c.whites);
        EXPECT_EQ(qRed(ramp.pixel(c.level, 0)), c.expected) << c.blacks << " " << c.whites << " " << c.level;
    }
    // SoftMatte's Blacks 8 lifts the black.
    QImage ramp = greyRamp();
    // 8 * 0.12 % = 0.96 % of 255 is 2.448, which truncates to an output black of level 2.
    ToneAdjustments::ApplyBlackWhitePoints(ramp, 8, 0);
    EXPECT_GT(qRed(ramp.pixel(0, 0)), 0);
}

TEST(ToneAdjustments, TemperatureWarmsRedAndCoolsBlueTintTakesGreen)
{
    // A temperature of 100 moves red and blue by 10 % of 255 in opposite directions; a tint of 100
    // lowers green by 6 % of 255.
    const auto shift = ToneAdjustments::temperatureTintShift(100, 100);
    EXPECT_DOUBLE_EQ(shift.Red, 25.5);
    EXPECT_DOUBLE_EQ(shift.Blue, -25.5);
    EXPECT_NEAR(shift.Green, -15.3, 1e-9);

    QImage warm = solid(qRgb(128, 128, 128));
    // 128 + 25.5 = 153.5 and 128 - 25.5 = 102.5 both round up, to 154 and 103.
    ToneAdjustments::ApplyTemperatureTint(warm, 100, 0);
    EXPECT_EQ(warm.pixel(0, 0), qRgb(154, 128, 103));
    QImage cool = solid(qRgb(128, 128, 128));
    ToneAdjustments::ApplyTemperatureTint(cool, -40, 0);
    EXPECT_EQ(cool.pixel(0, 0), qRgb(118, 128, 138));
    QImage magenta = solid(qRgb(128, 128, 128));
    ToneAdjustments::ApplyTemperatureTint(magenta, 0, 100);
    EXPECT_EQ(magenta.pixel(0, 0), qRgb(128, 113, 128));
}

TEST(ToneAdjustments, VibranceSaturationPercentages)
{
    // Four units of vibrance count as one percent of saturation: 100 + 100 / 4 = 125.
    EXPECT_DOUBLE_EQ(ToneAdjustments::vibranceSaturation(-100), 75.0);
    EXPECT_DOUBLE_EQ(ToneAdjustments::vibranceSaturation(0), 100.0);
    EXPECT_DOUBLE_EQ(ToneAdjustments::vibranceSaturation(100), 125.0);
    QImage colours = colourSpread();
    ToneAdjustments::ApplyVibrance(colours, 0);
    EXPECT_EQ(colours, colourSpread());
}

TEST(ToneAdjustments, ColorBalanceTripletMovesItsChannelAndHalvesTheOthers)
{
    double r = 100, g = 100, b = 100;
    // A value of 100 moves its own channel by 6 % of 255 = 15.3 and the other two by half of that,
    // 7.65, the opposite way.
    ToneAdjustments::balanceTriplet(r, g, b, { 0, 100, 0 });
    EXPECT_NEAR(g, 115.3, 1e-9);
    EXPECT_NEAR(r, 92.35, 1e-9);
    EXPECT_NEAR(b, 92.35, 1e-9);

    r = g = b = 100;
    ToneAdjustments::balanceTriplet(r, g, b, { -100, 0, 50 });
    // Cyan first (red down, green and blue up half), then blue.
    EXPECT_NEAR(r, 100 - 15.3 - 3.825, 1e-9);
    // The moves of a triplet add up: -100 for red adds 7.65 to green, then 50 for blue takes 3.825
    // away.
    EXPECT_NEAR(g, 100 + 7.65 - 3.825, 1e-9);
    EXPECT_NEAR(b, 100 + 7.65 + 7.65, 1e-9);
}

// Each tone reaches only its part of the tonal range.
TEST(ToneAdjustments, ColorBalanceActsInsideItsTonesMask)
{
    struct Case
    {
        const char* name;
        QRgb colour;
        ColorBalanceUnit shadows;
        ColorBalanceUnit midtones;
        ColorBalanceUnit highlights;
        QRgb expected;
    };
    // White in the highlights gets the full move: 255 - 15.3 = 239.7 gives 240, while red and blue
    // would pass 255 and are held there. In the two black rows that expect no change, a missing
    // mask would show as 15 in blue or red.
    const Case cases[] = {
        { "whiteInHighlights", qRgb(255, 255, 255), {}, {}, { 0, -100, 0 }, qRgb(255, 240, 255) },
        { "blackInShadows", qRgb(0, 0, 0), { 100, 0, 0 }, {}, {}, qRgb(15, 0, 0) },
        { "whiteUntouchedByShadows", qRgb(255, 255, 255), { 100, 100, 100 }, {}, {}, qRgb(255, 255, 255) },
        { "blackUntouchedByMidtones", qRgb(0, 0, 0), {}, { 0, 0, 100 }, {}, qRgb(0, 0, 0) },
        { "blackUntouchedByHighlights", qRgb(0, 0, 0), {}, {}, { 100, 0, 0 }, qRgb(0, 0, 0) },
    };
    for (const Case& c : cases) {
        QImage image = solid(c.colour, 8, 8);
        ToneAdjustments::ApplyColorBalance(image, c.shadows, c.midtones, c.highlights);
        EXPECT_EQ(image.pixel(4, 4), c.expected) << c.name;
    }
    // Mid-grey lies in the middle of the midtones: nearly the whole move.
    QImage grey = solid(qRgb(128, 128, 128), 8, 8);
    ToneAdjustments::ApplyColorBalance(grey, {}, { 0, 100, 0 }, {});
    // The full moves would be 128 + 15.3 = 143.3 and 128 - 7.65 = 120.35; the tolerance of 1
    // leaves room for a mask slightly below full strength.
    EXPECT_NEAR(qGreen(grey.pixel(4, 4)), 143, 1);
    EXPECT_NEAR(qRed(grey.pixel(4, 4)), 120, 1);
}

TEST(ToneAdjustments, ShadowsLiftTheDarkAndLeaveTheLightHighlightsDimTheLight)
{
    QImage ramp = greyRamp();
    // Where a slider acts, the direction of the move is checked and not its size; at the other end
    // of the ramp the level must come through unchanged.
    ToneAdjustments::ApplyShadowsHighlights(ramp, 100, 0);
    EXPECT_GT(qRed(ramp.pixel(30, 0)), 30);
    EXPECT_EQ(qRed(ramp.pixel(250, 0)), 250);

    QImage light = greyRamp();
    ToneAdjustments::ApplyShadowsHighlights(light, 0, -100);
    EXPECT_LT(qRed(light.pixel(245, 0)), 245);
    EXPECT_EQ(qRed(light.pixel(40, 0)), 40);
}

TEST(ToneAdjustments, PercentLevelsTruncate)
{
    EXPECT_EQ(ToneAdjustments::percentLevel(15), 38);
    EXPECT_EQ(ToneAdjustments::percentLevel(95), 242);
    EXPECT_EQ(ToneAdjustments::percentLevel(55), 140);
    EXPECT_EQ(ToneAdjustments::percentLevel(100), 255);
    EXPECT_DOUBLE_EQ(ToneAdjustments::roundHalfAway(12.5), 13);
    // Computing floor(x + 0.5) would give -12 here; rounding away from zero mirrors the positive
    // case.
    EXPECT_DOUBLE_EQ(ToneAdjustments::roundHalfAway(-12.5), -13);
}

} // namespace tone_adjustments_test
