// The tone and colour steps of an effect run (steps 1 to 9): exposure, brightness and contrast,
// gamma, shadows and highlights, black and white points, hue and saturation, temperature and tint,
// vibrance and colour balance. Each changes the picture (engine working form) in place. The steps
// that act on part of the tonal range lay an adjusted copy over the picture through a soft mask
// made from its grey intensity.
//
// Levels are 8-bit: a level given as a percentage p is p / 100 x 255, truncated. Sizes of masks
// (their blur) are in pixels of the full picture; pixelScale is the picture's scale against it.
#pragma once

#include "core/Effects/ImageEffectConfig.h"

#include <QImage>

#include <optional>

namespace mervane::core {

class ToneAdjustments
{
public:
    static void ApplyExposure(QImage& image, double exposure);
    static void ApplyBrightnessContrast(QImage& image, double brightness, double contrast);
    static void ApplyGamma(QImage& image, double gamma);
    static void ApplyShadowsHighlights(QImage& image, int shadows, int highlights, double pixelScale = 1.0);
    static void ApplyBlackWhitePoints(QImage& image, int blacks, int whites);
    static void ApplyHueSaturation(QImage& image, double hue, double saturation);
    static void ApplyTemperatureTint(QImage& image, int temperature, int tint);
    static void ApplyVibrance(QImage& image, int amount);
    static void ApplyColorBalance(QImage& image, const ColorBalanceUnit& shadows, const ColorBalanceUnit& midtones,
        const ColorBalanceUnit& highlights, double pixelScale = 1.0);

    // The arithmetic of the steps.

    // p / 100 x 255, truncated toward zero.
    static int percentLevel(double percent);
    // Half away from zero (12.5 gives 13, -12.5 gives -13).
    static double roundHalfAway(double value);
    // The brightness-contrast curve at a level 0..255 (brightness and contrast in percent).
    static double brightnessContrastLevel(double level, double brightness, double contrast);

    // The black and white points of step 5. Below zero, Blacks raises the input black point (to 6 %
    // at -50) and Whites lowers the input white point (to 97 % at -50); above zero each does the
    // mirror: Blacks lifts the output black (to 6 % at +50) and Whites lowers the output white (to
    // 97 % at +50), so that the whole range of both sliders acts.
    struct Levels
    {
        int InBlack = 0;
        int InWhite = 255;
        int OutBlack = 0;
        int OutWhite = 255;
        bool operator==(const Levels&) const = default;
    };
    static Levels blackWhiteLevels(int blacks, int whites);
    static double levelsMap(double level, const Levels& levels);

    // The modulation of step 6 in percent (saturation 0..300, hue 0..200 with 100 no turn), or none
    // when the hue is 0 and the saturation rounds to 0.
    struct Modulation
    {
        double Saturation = 100;
        double Hue = 100;
    };
    static std::optional<Modulation> hueSaturationModulation(double hue, double saturation);
    // The saturation percentage of step 8: 75 at -100, 125 at +100.
    static double vibranceSaturation(int amount);

    // What step 7 adds to each channel, in levels.
    struct Shift
    {
        double Red = 0;
        double Green = 0;
        double Blue = 0;
    };
    static Shift temperatureTintShift(int temperature, int tint);
    // A colour moved by a colour-balance unit: each axis adds its value (CR, MG, YB / 100 x 15.3
    // levels) to its own channel and half of it, taken away, to the other two, axis by axis, every
    // addition held within 0..255.
    static void balanceTriplet(double& red, double& green, double& blue, const ColorBalanceUnit& unit);
};

} // namespace mervane::core
