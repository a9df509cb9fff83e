/*
 * Works out the tone and colour steps, mostly by turning a formula into a table with one result
 * per 8-bit level and running the picture through it. Hue, saturation and vibrance go through a
 * modulation instead. Shadows, highlights and colour balance build their tables the same way, but
 * lay the result over the picture with blendThroughSoftMask, weighted by a grey copy taken before
 * the step changes anything. The formulas are separate functions without state, so they can be
 * called without a picture.
 */
#include "core/Effects/ToneAdjustments.h"

#include "core/Effects/EffectBuffers.h"
#include "core/Effects/EffectKernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mervane::core {
namespace {

using Lut = EffectKernels::Lut;

// A level stretch: black at `low`, white at `high`.
double level(double value, int low, int high)
{
    // Not clamped: a value below low gives a negative result, one above high more than 255. When
    // the two points meet or cross, it becomes a hard step at high, which also avoids a division
    // by zero.
    return high > low ? 255.0 * (value - low) / double(high - low) : (value >= high ? 255.0 : 0.0);
}

// target = mix of target and the source's colours through the tables, weighted by a soft mask: the
// grey picture through `shape`, blurred with sigma 2 (in full-picture pixels). Row by row, so no
// mask picture is made.
void blendThroughSoftMask(QImage& target, const QImage& source, const Lut& red, const Lut& green, const Lut& blue,
    const QImage& grey, const std::function<double(double)>& shape, double pixelScale)
{
    EffectKernels::makeWritable(target);
    const int width = target.width();
    // With one picture as both source and target, a pixel is read just before it is written and no
    // other pixel is needed, so no second copy has to be made.
    const bool inPlace = &target == &source;
    EffectKernels::forEachSoftMaskRow(
        grey, EffectKernels::lutOf(shape), 2.0 * pixelScale, [&](int y, const float* mask) {
            auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
            const auto* from = inPlace ? to : reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                // The mask value is rounded to a whole weight from 0 to 255; weight 0 leaves the
                // pixel as it is.
                const int m = std::clamp(int(mask[x] + 0.5f), 0, 255);
                if (m == 0)
                    continue;
                const QRgb t = to[x];
                const QRgb s = from[x];
                // Adding 127 makes the whole-number division round to nearest. Base 100, over 200
                // and weight 128 give (12700 + 25600 + 127) / 255 = 150; weight 255 gives exactly
                // over.
                const auto mix = [m](int base, int over) { return (base * (255 - m) + over * m + 127) / 255; };
                to[x] = qRgba(mix(qRed(t), red[std::size_t(qRed(s))]), mix(qGreen(t), green[std::size_t(qGreen(s))]),
                    mix(qBlue(t), blue[std::size_t(qBlue(s))]), qAlpha(t));
            }
        });
}

Lut gammaLut(double gamma)
{
    // Black and white stay where they are and the levels between them move: gamma 2 lifts 64 to
    // about 128, a gamma below 1 darkens. Gamma must be above 0.
    return EffectKernels::lutOf([gamma](double v) { return 255.0 * std::pow(v / 255.0, 1.0 / gamma); });
}

Lut brightnessContrastLut(double brightness, double contrast)
{
    return EffectKernels::lutOf(
        [brightness, contrast](double v) { return ToneAdjustments::brightnessContrastLevel(v, brightness, contrast); });
}

double clampLevel(double v)
{
    return std::clamp(v, 0.0, 255.0);
}

} // namespace

int ToneAdjustments::percentLevel(double percent)
{
    // Truncation, not rounding, sets the points used below: 55 % is 140.25 and gives 140, 97 % is
    // 247.35 and gives 247.
    return int(std::trunc(percent / 100.0 * 255.0));
}

double ToneAdjustments::roundHalfAway(double value)
{
    return std::round(value);
}

double ToneAdjustments::brightnessContrastLevel(double level, double brightness, double contrast)
{
    // Contrast 0 gives tan(45 degrees), a slope of 1; -100 gives 0, a flat picture; towards +100
    // the slope grows without bound. Past either end the tangent turns negative, which would
    // invert the picture, so it is held at 0.
    double slope = std::tan(std::numbers::pi * (contrast / 100.0 + 1.0) / 4.0);
    if (slope < 0.0)
        slope = 0.0;
    // The second term keeps the middle in place when only contrast changes: with brightness 0,
    // level 127.5 stays 127.5 at any slope. With contrast 0 it vanishes and brightness 20 adds 51
    // levels. The result may leave 0..255.
    const double intercept = brightness / 100.0 + ((100.0 - brightness) / 200.0) * (1.0 - slope);
    return 255.0 * (slope * (level / 255.0) + intercept);
}

ToneAdjustments::Levels ToneAdjustments::blackWhiteLevels(int blacks, int whites)
{
    Levels levels;
    // The clamps make one slider move either its input or its output point, never both. Blacks -50
    // gives InBlack 15 and OutBlack 0; Blacks +50 gives InBlack 0 and OutBlack 15. Whites works
    // alike with 247 and 255.
    levels.InBlack = percentLevel(std::clamp(-blacks / 50.0 * 6.0, 0.0, 20.0));
    levels.InWhite = percentLevel(std::clamp(whites / 50.0 * 3.0 + 100.0, 80.0, 100.0));
    levels.OutBlack = percentLevel(std::clamp(blacks / 50.0 * 6.0, 0.0, 20.0));
    levels.OutWhite = percentLevel(std::clamp(100.0 - whites / 50.0 * 3.0, 80.0, 100.0));
    return levels;
}

double ToneAdjustments::levelsMap(double value, const Levels& levels)
{
    // Clamping between the two mappings keeps the result within OutBlack..OutWhite. With InBlack
    // 15 and the rest neutral, 135 becomes 255 x 120 / 240 = 127.5, and 15 or less becomes 0.
    const double stretched = clampLevel(level(value, levels.InBlack, levels.InWhite));
    return levels.OutBlack + stretched / 255.0 * (levels.OutWhite - levels.OutBlack);
}

std::optional<ToneAdjustments::Modulation> ToneAdjustments::hueSaturationModulation(double hue, double saturation)
{
    // Only the saturation is rounded: a saturation of 0.4 alone does nothing, a hue of 0.4 still
    // turns the colours.
    const double s = roundHalfAway(saturation);
    if (hue == 0.0 && s == 0.0)
        return std::nullopt;
    Modulation modulation;
    modulation.Saturation = std::clamp(100.0 + s, 0.0, 300.0);
    // A half turn either way spans the range: -180 gives 0, 90 gives 150, 180 gives 200.
    modulation.Hue = std::clamp(100.0 + hue / 180.0 * 100.0, 0.0, 200.0);
    return modulation;
}

double ToneAdjustments::vibranceSaturation(int amount)
{
    return 100.0 * (1.0 + amount / 100.0 * 0.25);
}

ToneAdjustments::Shift ToneAdjustments::temperatureTintShift(int temperature, int tint)
{
    // A positive temperature warms by moving red up and blue down equally, 12.75 levels at 50. A
    // positive tint takes green away, 15.3 levels at 100.
    return { temperature / 100.0 * 255.0 * 0.1, -tint / 100.0 * 255.0 * 0.06, -temperature / 100.0 * 255.0 * 0.1 };
}

void ToneAdjustments::balanceTriplet(double& red, double& green, double& blue, const ColorBalanceUnit& unit)
{
    constexpr double k = 255.0 * 0.06;
    const auto axis = [](int value, double& own, double& first, double& second) {
        const double amount = value / 100.0 * k;
        if (std::fabs(amount) <= 0.0001)
            return;
        // Clamping after every axis makes the order count near the ends. Red 250 with CR and MG at
        // 100 goes to 265.3, is held at 255, then drops to 247.35; adding both first would have
        // given 255.
        own = clampLevel(own + amount);
        first = clampLevel(first - amount / 2.0);
        second = clampLevel(second - amount / 2.0);
    };
    axis(unit.CR, red, green, blue);
    axis(unit.MG, green, red, blue);
    axis(unit.YB, blue, red, green);
}

void ToneAdjustments::ApplyExposure(QImage& image, double exposure)
{
    if (exposure == 0.0)
        return;
    // One unit is one stop: +1 doubles a level, -1 halves it.
    const double factor = std::pow(2.0, exposure);
    EffectKernels::applyLut(image, EffectKernels::lutOf([factor](double v) { return v * factor; }));
}

void ToneAdjustments::ApplyBrightnessContrast(QImage& image, double brightness, double contrast)
{
    const Lut table = brightnessContrastLut(brightness, contrast);
    // Comparing tables rather than sliders also skips values too small to change a rounded level.
    if (table != EffectKernels::identityLut())
        EffectKernels::applyLut(image, table);
}

void ToneAdjustments::ApplyGamma(QImage& image, double gamma)
{
    EffectKernels::applyLut(image, gammaLut(gamma));
}

void ToneAdjustments::ApplyShadowsHighlights(QImage& image, int shadows, int highlights, double pixelScale)
{
    // Both masks come from the picture as it was before the shadows change.
    const QImage grey = EffectKernels::greyCopy(image);
    if (shadows != 0) {
        const int low = percentLevel(15);
        const int high = percentLevel(95);
        // Shadows +100 gives gamma 1.25, -100 gives 0.75. The inverted mask weighs dark areas:
        // before its blur it is full up to grey 13 and zero from 217.
        const Lut adjusted = gammaLut(1.0 + shadows / 100.0 * 0.25);
        blendThroughSoftMask(
            image, image, adjusted, adjusted, adjusted, grey,
            [low, high](double v) { return level(255.0 - v, low, high); }, pixelScale);
    }
    if (highlights != 0) {
        const int low = percentLevel(55);
        const int high = percentLevel(100);
        // Positive values brighten a little and flatten the contrast, at most 6 % each at 100. The
        // mask starts above grey 140. This layer lies on the pixels the shadows layer has already
        // changed.
        const Lut adjusted = brightnessContrastLut(highlights / 100.0 * 6.0, highlights / 100.0 * -6.0);
        blendThroughSoftMask(
            image, image, adjusted, adjusted, adjusted, grey, [low, high](double v) { return level(v, low, high); },
            pixelScale);
    }
}

void ToneAdjustments::ApplyBlackWhitePoints(QImage& image, int blacks, int whites)
{
    const Levels levels = blackWhiteLevels(blacks, whites);
    EffectKernels::applyLut(image, EffectKernels::lutOf([&levels](double v) { return levelsMap(v, levels); }));
}

void ToneAdjustments::ApplyHueSaturation(QImage& image, double hue, double saturation)
{
    if (const std::optional<Modulation> modulation = hueSaturationModulation(hue, saturation))
        EffectKernels::modulate(image, modulation->Saturation, modulation->Hue);
}

void ToneAdjustments::ApplyTemperatureTint(QImage& image, int temperature, int tint)
{
    if (temperature == 0 && tint == 0)
        return;
    const Shift shift = temperatureTintShift(temperature, tint);
    EffectKernels::applyLuts(image, EffectKernels::lutOf([&](double v) { return v + shift.Red; }),
        EffectKernels::lutOf([&](double v) { return v + shift.Green; }),
        EffectKernels::lutOf([&](double v) { return v + shift.Blue; }));
}

void ToneAdjustments::ApplyVibrance(QImage& image, int amount)
{
    if (amount == 0)
        return;
    // A hue of 100 means no turn, so only the saturation changes.
    EffectKernels::modulate(image, vibranceSaturation(amount), 100.0);
}

void ToneAdjustments::ApplyColorBalance(QImage& image, const ColorBalanceUnit& shadows,
    const ColorBalanceUnit& midtones, const ColorBalanceUnit& highlights, double pixelScale)
{
    // Every tone moves the colours of the picture as it was before the first tone; the overlays add
    // up on the picture.
    const QImage source = EffectBuffers::copyOf(image);
    if (source.isNull())
        throw std::bad_alloc();
    const QImage grey = EffectKernels::greyCopy(source);
    const auto layer = [&](const ColorBalanceUnit& unit, const std::function<double(double)>& shape) {
        if (unit == ColorBalanceUnit {})
            return;
        Lut red {}, green {}, blue {};
        // Every addition to a channel is a fixed amount, so each channel's result depends on its
        // own value alone: one table per channel holds the whole move.
        for (int v = 0; v < 256; ++v) {
            // Starting all three channels at v lets one call fill entry v of all three tables.
            double r = v, g = v, b = v;
            balanceTriplet(r, g, b, unit);
            red[std::size_t(v)] = EffectKernels::clampRound(r);
            green[std::size_t(v)] = EffectKernels::clampRound(g);
            blue[std::size_t(v)] = EffectKernels::clampRound(b);
        }
        blendThroughSoftMask(image, source, red, green, blue, grey, shape, pixelScale);
    };
    const int low55 = percentLevel(55);
    const int full = percentLevel(100);
    // The shadow mask is full at grey 0 and fades to zero at 115, the mirror of the highlight
    // mask, which starts at 140.
    layer(shadows, [low55, full](double v) { return level(255.0 - v, low55, full); });
    const double midLow = percentLevel(20);
    const double midHigh = percentLevel(80);
    layer(midtones, [midLow, midHigh](double v) {
        // A triangle from 51 to 204 with its peak at 127.5: grey 90 gives 255 x (1 - 37.5 / 76.5)
        // = 130. It overlaps both other masks, so there a later tone is mixed over an earlier one.
        const double centre = (midLow + midHigh) / 2.0;
        const double half = (midHigh - midLow) / 2.0;
        return 255.0 * std::max(0.0, 1.0 - std::fabs(v - centre) / half);
    });
    layer(highlights, [low55, full](double v) { return level(v, low55, full); });
}

} // namespace mervane::core
