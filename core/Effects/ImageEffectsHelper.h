// The effect run: one picture and one set of values give a new, adjusted picture. Up to 21 steps run
// in a fixed order (ToneAdjustments: 1 to 9, DetailEffects: 10 to 21); a step whose values are
// neutral is skipped, except brightness-contrast, temperature-tint and vibrance, which always run,
// and hue-saturation, which is always entered. The stop token is looked at twice: after step 5 and
// after step 21; the steps between two checks always run to their end.
//
// The engine works on 8-bit pictures (ARGB32, or RGB32 without alpha), in memory; it never reads or
// writes a file (EffectedImageWriter reads the file for a save). Plain and synchronous: any thread.
#pragma once

#include "core/Effects/ImageEffectConfig.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <stop_token>

namespace mervane::core {

// The steps of a run, in their order.
enum class EffectStep {
    Exposure = 1,
    BrightnessContrast,
    Gamma,
    ShadowsHighlights,
    BlackWhitePoints,
    HueSaturation,
    TemperatureTint,
    Vibrance,
    ColorBalance,
    Dehaze,
    Clarity,
    FilmGrain,
    Negative,
    BlackAndWhite,
    OldMovie,
    Blur,
    Sharpen,
    Vignette,
    PencilSketch,
    Posterize,
    Solarize,
};

struct EffectRunOptions
{
    // The picture's pixels per pixel of the full picture (a preview on a display copy: below 1);
    // radii and sigmas follow it.
    double PixelScale = 1.0;
    // The start of the noise of film grain and old movie; one seed gives one grain.
    std::uint64_t Seed = 1;
    // Told of each step that runs, just before it runs (tests).
    std::function<void(EffectStep step)> OnStep;
};

class ImageEffectsHelper
{
public:
    // A copy of `picture` with the adjustments, in the working form. A token stopped already ends
    // the run before anything is done. Throws OperationCanceled at a check after the token was
    // stopped, std::bad_alloc when memory runs out, std::invalid_argument for a null picture.
    static QImage ApplyEffects(
        QImage picture, const ImageEffectConfig& config, std::stop_token token, const EffectRunOptions& options = {});

    // The steps, in place, on a picture in the working form.
    static void ApplyImageEffects(
        QImage& image, const ImageEffectConfig& config, std::stop_token token, const EffectRunOptions& options = {});

    // The picture in the engine's working form: ARGB32 with alpha (not premultiplied), else RGB32.
    static QImage toWorkingForm(QImage picture);

    // True when all three values of a unit are 0.
    static bool IsZero(const ColorBalanceUnit& unit) { return unit == ColorBalanceUnit {}; }

    // The conditions of the steps that have one.
    static bool runsGamma(double gamma);
    static bool runsSolarize(double solarize);
    static bool runsColorBalance(const ImageEffectConfig& config);
};

} // namespace mervane::core
