/*
 * Makes an adjusted picture by handing one private buffer through the tone steps and then the
 * detail steps. ApplyEffects guards the input, makes that buffer and gives it to
 * ApplyImageEffects, which changes it in place, so a step works on the result of the steps before
 * it and their order shapes the picture. The small predicates decide whether a step with a neutral
 * value is entered. No state is kept between runs.
 */
#include "core/Effects/ImageEffectsHelper.h"

#include "core/Effects/DetailEffects.h"
#include "core/Effects/EffectBuffers.h"
#include "core/Effects/ToneAdjustments.h"
#include "core/Infrastructure/Async.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace mervane::core {

bool ImageEffectsHelper::runsGamma(double gamma)
{
    // The table for this step divides by gamma, so zero and negative values must not reach it. The
    // tolerance leaves out values that are 1 but for rounding: 1.00005 is skipped, 1.01 runs.
    return gamma > 0.0 && std::fabs(gamma - 1.0) > 0.0001;
}

bool ImageEffectsHelper::runsSolarize(double solarize)
{
    // The value is rounded first: 0.5 becomes 1 and runs, 0.49 becomes 0 and is skipped, as are
    // negative values.
    return ToneAdjustments::roundHalfAway(solarize) >= 1.0;
}

bool ImageEffectsHelper::runsColorBalance(const ImageEffectConfig& config)
{
    return !IsZero(config.shadowsUnit()) || !IsZero(config.midtonesUnit()) || !IsZero(config.highlightsUnit());
}

QImage ImageEffectsHelper::toWorkingForm(QImage picture)
{
    switch (picture.format()) {
    case QImage::Format_ARGB32:
    case QImage::Format_RGB32:
        // Already in the working form: returned as it is, so it may still share its pixels with
        // the caller's picture.
        return picture;
    default:
        return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

QImage ImageEffectsHelper::ApplyEffects(
    QImage picture, const ImageEffectConfig& config, std::stop_token token, const EffectRunOptions& options)
{
    // The token is looked at before the picture, so a stopped run with a null picture ends as
    // cancelled, not as an invalid argument.
    throwIfStopRequested(token);
    if (picture.isNull())
        throw std::invalid_argument("There is no picture to adjust.");
    // The caller's pixels are never written: the run has a buffer of its own.
    const bool working = picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32;
    // A picture in the working form would come back from toWorkingForm with shared pixels, so it
    // needs a real copy. Other formats get new pixels from the conversion.
    QImage image = working ? EffectBuffers::copyOf(picture) : toWorkingForm(std::move(picture));
    if (image.isNull())
        throw std::bad_alloc();
    ApplyImageEffects(image, config, token, options);
    return image;
}

void ImageEffectsHelper::ApplyImageEffects(
    QImage& image, const ImageEffectConfig& config, std::stop_token token, const EffectRunOptions& options)
{
    // Zero, a negative value or NaN falls back to full size, because the sizes of blurs and masks
    // are multiplied by this number.
    const double scale = options.PixelScale > 0 ? options.PixelScale : 1.0;
    const auto step = [&options](EffectStep which) {
        if (options.OnStep)
            options.OnStep(which);
    };

    if (config.Exposure != 0.0) {
        step(EffectStep::Exposure);
        ToneAdjustments::ApplyExposure(image, config.Exposure);
    }
    // Reported even when both values are 0; ApplyBrightnessContrast itself finds out whether its
    // table changes anything.
    step(EffectStep::BrightnessContrast);
    ToneAdjustments::ApplyBrightnessContrast(image, config.Brightness, config.Contrast);
    if (runsGamma(config.Gamma)) {
        step(EffectStep::Gamma);
        ToneAdjustments::ApplyGamma(image, config.Gamma);
    }
    if (config.Shadows != 0 || config.Highlights != 0) {
        step(EffectStep::ShadowsHighlights);
        ToneAdjustments::ApplyShadowsHighlights(image, config.Shadows, config.Highlights, scale);
    }
    if (config.Blacks != 0 || config.Whites != 0) {
        step(EffectStep::BlackWhitePoints);
        ToneAdjustments::ApplyBlackWhitePoints(image, config.Blacks, config.Whites);
    }

    // Throws with the first five steps already in the pixels. ApplyEffects drops its buffer then,
    // but a direct caller is left with a partly adjusted picture.
    throwIfStopRequested(token);

    step(EffectStep::HueSaturation);
    ToneAdjustments::ApplyHueSaturation(image, config.Hue, config.Saturation);
    step(EffectStep::TemperatureTint);
    ToneAdjustments::ApplyTemperatureTint(image, config.Temperature, config.Tint);
    step(EffectStep::Vibrance);
    ToneAdjustments::ApplyVibrance(image, config.Vibrance);
    if (runsColorBalance(config)) {
        step(EffectStep::ColorBalance);
        ToneAdjustments::ApplyColorBalance(
            image, config.shadowsUnit(), config.midtonesUnit(), config.highlightsUnit(), scale);
    }
    if (config.Dehaze > 0) {
        step(EffectStep::Dehaze);
        DetailEffects::ApplyDehaze(image, config.Dehaze);
    }
    if (config.Clarity > 0) {
        step(EffectStep::Clarity);
        DetailEffects::ApplyClarity(image, config.Clarity, scale);
    }
    if (config.FilmGrain > 0) {
        step(EffectStep::FilmGrain);
        DetailEffects::ApplyFilmGrain(image, config.FilmGrain, scale, options.Seed);
    }
    if (config.NegativeColors) {
        step(EffectStep::Negative);
        DetailEffects::ApplyNegative(image);
    }
    if (config.BlackAndWhite) {
        step(EffectStep::BlackAndWhite);
        DetailEffects::ApplyBlackAndWhite(image);
    }
    if (config.OldMovie) {
        step(EffectStep::OldMovie);
        DetailEffects::ApplyOldMovieEffect(image, options.Seed);
    }
    if (config.Blur > 0) {
        step(EffectStep::Blur);
        DetailEffects::ApplyBlur(image, config.Blur, scale);
    }
    if (config.Sharpen > 0) {
        step(EffectStep::Sharpen);
        DetailEffects::ApplySharpen(image, config.Sharpen, scale);
    }
    if (config.Vignette > 0) {
        step(EffectStep::Vignette);
        DetailEffects::ApplySafeVignette(image, config.Vignette);
    }
    if (config.PencilSketch > 0) {
        step(EffectStep::PencilSketch);
        DetailEffects::ApplyPencilSketch(image, config.PencilSketch, scale);
    }
    if (config.Posterize > 0) {
        step(EffectStep::Posterize);
        DetailEffects::ApplyPosterize(image, config.Posterize);
    }
    if (runsSolarize(config.Solarize)) {
        step(EffectStep::Solarize);
        DetailEffects::ApplySolarize(image, config.Solarize);
    }

    // A stop during the later steps still ends as a cancellation, although the picture is finished
    // by now.
    throwIfStopRequested(token);
}

} // namespace mervane::core
