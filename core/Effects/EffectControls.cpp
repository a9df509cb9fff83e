/*
 * Holds the table of control ranges and converts between an array of doubles, one per control, and
 * an ImageEffectConfig. Both directions index the array by the enum value, so the enum, the table
 * and the array share one order. Values coming from a config pass through held(), which uses the
 * table's limits; values going into a config are only truncated or compared, not limited to the
 * range. The trip there and back is therefore not exact: a saturation of 12.4 is stored as 12.4
 * but comes back as 12.
 */
#include "core/Effects/EffectControls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {

// The rows must stand in the order of the enum, because info() picks a row by the enum value and
// does not look at Id. A new control needs its row at the matching place. A row left out would
// still compile: std::array fills the end with zeros, and every later control would get its
// neighbour's range. The table is built on the first call and shared from then on.
const std::array<EffectControlInfo, EffectControls::Count>& EffectControls::table()
{
    using C = EffectControl;
    // Id, name, label, minimum, maximum, neutral, small change, large change, decimals, switch.
    static const std::array<EffectControlInfo, Count> controls { {
        { C::Hue, "HueSlider", "Hue", -180, 180, 0, 1, 10, 0, false },
        { C::Saturation, "SaturationSlider", "Saturation", -100, 100, 0, 1, 10, 0, false },
        { C::Temperature, "TemperatureSlider", "Temperature", -100, 100, 0, 1, 10, 0, false },
        { C::Tint, "TintSlider", "Tint", -100, 100, 0, 1, 10, 0, false },
        { C::Vibrance, "VibranceSlider", "Vibrance", -100, 100, 0, 1, 10, 0, false },
        { C::Exposure, "ExposureSlider", "ExposureBias", -2, 2, 0, 0.05, 0.25, 2, false },
        { C::Brightness, "BrightnessSlider", "Brightness", -100, 100, 0, 1, 10, 0, false },
        { C::Contrast, "ContrastSlider", "Contrast", -100, 100, 0, 1, 10, 0, false },
        { C::Gamma, "GammaSlider", "Gamma", 0.3, 3, 1, 0.01, 0.1, 2, false },
        { C::Highlights, "HighlightsSlider", "Highlights", -100, 100, 0, 1, 10, 0, false },
        { C::Shadows, "ShadowsSlider", "Shadows", -100, 100, 0, 1, 10, 0, false },
        { C::Blacks, "BlacksSlider", "Blacks", -50, 50, 0, 1, 10, 0, false },
        { C::Whites, "WhitesSlider", "Whites", -50, 50, 0, 1, 10, 0, false },
        { C::Dehaze, "DehazeSlider", "Dehaze", 0, 100, 0, 1, 10, 0, false },
        { C::Clarity, "ClaritySlider", "Clarity", 0, 100, 0, 1, 10, 0, false },
        { C::FilmGrain, "GrainSlider", "FilmGrain", 0, 100, 0, 1, 10, 0, false },
        { C::Sharpen, "SharpenSlider", "Sharpen", 0, 100, 0, 1, 10, 0, false },
        { C::Vignette, "VignetteSlider", "Vignette", 0, 100, 0, 1, 10, 0, false },
        { C::Blur, "BlurSlider", "Blur", 0, 30, 0, 0.1, 1, 0, false },
        { C::PencilSketch, "PencilSketchSlider", "PencilSketch", 0, 6, 0, 0.1, 0.5, 0, false },
        { C::Posterize, "PosterizeSlider", "Posterize", 0, 32, 0, 1, 2, 0, false },
        { C::Solarize, "SolarizeSlider", "Solarize", 0, 100, 0, 1, 5, 0, false },
        { C::ShadowsCR, "CBShadowsCR", "Red", -100, 100, 0, 1, 10, 0, false },
        { C::ShadowsMG, "CBShadowsMG", "Green", -100, 100, 0, 1, 10, 0, false },
        { C::ShadowsYB, "CBShadowsYB", "Blue", -100, 100, 0, 1, 10, 0, false },
        { C::MidtonesCR, "CBMidCR", "Red", -100, 100, 0, 1, 10, 0, false },
        { C::MidtonesMG, "CBMidMG", "Green", -100, 100, 0, 1, 10, 0, false },
        { C::MidtonesYB, "CBMidYB", "Blue", -100, 100, 0, 1, 10, 0, false },
        { C::HighlightsCR, "CBHighCR", "Red", -100, 100, 0, 1, 10, 0, false },
        { C::HighlightsMG, "CBHighMG", "Green", -100, 100, 0, 1, 10, 0, false },
        { C::HighlightsYB, "CBHighYB", "Blue", -100, 100, 0, 1, 10, 0, false },
        { C::BlackAndWhite, "BlackAndWhiteToggleButton", "BlackAndWhite", 0, 1, 0, 1, 1, 0, true },
        { C::NegativeColors, "NegativeToggleButton", "NegativeColors", 0, 1, 0, 1, 1, 0, true },
        { C::OldMovie, "OldMovieToggleButton", "OldMovie", 0, 1, 0, 1, 1, 0, true },
    } };
    return controls;
}

EffectControls::Values EffectControls::neutral()
{
    // Zero is not neutral for every control (gamma rests at 1), so each entry is filled from the
    // table.
    Values values {};
    for (const EffectControlInfo& control : table())
        values[std::size_t(control.Id)] = control.Neutral;
    return values;
}

// Limits one value by its table row. Gamma 5 becomes 3, exposure -2.5 becomes -2, and an infinite
// value lands on the nearer limit.
double EffectControls::held(EffectControl control, double value)
{
    const EffectControlInfo& entry = info(control);
    // Tested first, because std::clamp lets a NaN through: every comparison with it is false.
    if (std::isnan(value))
        return entry.Neutral;
    // Only exactly 1 counts as on, so 0.7 switches off instead of rounding up.
    if (entry.IsSwitch)
        return value == 1.0 ? 1.0 : 0.0;
    return std::clamp(value, entry.Minimum, entry.Maximum);
}

int EffectControls::truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // Drops the fraction toward zero: 3.7 gives 3 and -3.7 gives -3.
    const double whole = std::trunc(value);
    // The limits are checked while the value is still a double, since converting a double outside
    // the range of int is undefined behaviour.
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
}

// Takes the values as they are, so a caller with unchecked input has to run it through held()
// first. Fields of type double keep their fraction, while integer fields lose it: a temperature of
// 10.9 is stored as 10.
ImageEffectConfig EffectControls::readIntoConfig(const Values& values)
{
    using C = EffectControl;
    const auto v = [&values](C control) { return values[std::size_t(control)]; };
    const auto whole = [&v](C control) { return truncated(v(control)); };
    ImageEffectConfig config;
    config.Hue = v(C::Hue);
    config.Saturation = v(C::Saturation);
    config.Temperature = whole(C::Temperature);
    config.Tint = whole(C::Tint);
    config.Vibrance = whole(C::Vibrance);
    config.Exposure = v(C::Exposure);
    config.Brightness = v(C::Brightness);
    config.Contrast = v(C::Contrast);
    config.Gamma = v(C::Gamma);
    config.Highlights = whole(C::Highlights);
    config.Shadows = whole(C::Shadows);
    config.Blacks = whole(C::Blacks);
    config.Whites = whole(C::Whites);
    config.Dehaze = whole(C::Dehaze);
    config.Clarity = whole(C::Clarity);
    config.FilmGrain = whole(C::FilmGrain);
    config.Sharpen = v(C::Sharpen);
    config.Vignette = v(C::Vignette);
    config.Blur = v(C::Blur);
    config.PencilSketch = v(C::PencilSketch);
    // One level would make every pixel black; the smallest posterize is two levels.
    config.Posterize = whole(C::Posterize) == 1 ? 2 : whole(C::Posterize);
    config.Solarize = v(C::Solarize);
    // The exact comparison fits held(), which gives a switch exactly 0 or 1.
    config.BlackAndWhite = v(C::BlackAndWhite) == 1.0;
    config.NegativeColors = v(C::NegativeColors) == 1.0;
    config.OldMovie = v(C::OldMovie) == 1.0;
    config.ShadowsCR = whole(C::ShadowsCR);
    config.ShadowsMG = whole(C::ShadowsMG);
    config.ShadowsYB = whole(C::ShadowsYB);
    config.MidtonesCR = whole(C::MidtonesCR);
    config.MidtonesMG = whole(C::MidtonesMG);
    config.MidtonesYB = whole(C::MidtonesYB);
    config.HighlightsCR = whole(C::HighlightsCR);
    config.HighlightsMG = whole(C::HighlightsMG);
    config.HighlightsYB = whole(C::HighlightsYB);
    return config;
}

// Accepts any record, including one with values outside the slider ranges, since each value passes
// through held() before it is stored.
EffectControls::Values EffectControls::fromConfig(const ImageEffectConfig& config)
{
    using C = EffectControl;
    Values values {};
    // Rounding is done by the callers of this helper and the limits come after it: a solarize of
    // 100.4 rounds to 100, and a saturation of -140 ends at -100. Gamma needs its own test before
    // the limits, because held() alone would turn 0 into the slider's minimum of 0.3 instead of
    // the neutral 1.
    const auto set = [&values](C control, double value) { values[std::size_t(control)] = held(control, value); };
    set(C::Hue, config.Hue);
    set(C::Saturation, std::round(config.Saturation));
    set(C::Temperature, config.Temperature);
    set(C::Tint, config.Tint);
    set(C::Vibrance, config.Vibrance);
    set(C::Exposure, config.Exposure);
    set(C::Brightness, std::round(config.Brightness));
    set(C::Contrast, std::round(config.Contrast));
    set(C::Gamma, config.Gamma <= 0 ? 1.0 : config.Gamma);
    set(C::Highlights, config.Highlights);
    set(C::Shadows, config.Shadows);
    set(C::Blacks, config.Blacks);
    set(C::Whites, config.Whites);
    set(C::Dehaze, config.Dehaze);
    set(C::Clarity, config.Clarity);
    set(C::FilmGrain, config.FilmGrain);
    set(C::Sharpen, config.Sharpen);
    set(C::Vignette, config.Vignette);
    set(C::Blur, config.Blur);
    set(C::PencilSketch, config.PencilSketch);
    set(C::Posterize, config.Posterize);
    set(C::Solarize, std::round(config.Solarize));
    set(C::BlackAndWhite, config.BlackAndWhite ? 1.0 : 0.0);
    set(C::NegativeColors, config.NegativeColors ? 1.0 : 0.0);
    set(C::OldMovie, config.OldMovie ? 1.0 : 0.0);
    set(C::ShadowsCR, config.ShadowsCR);
    set(C::ShadowsMG, config.ShadowsMG);
    set(C::ShadowsYB, config.ShadowsYB);
    set(C::MidtonesCR, config.MidtonesCR);
    set(C::MidtonesMG, config.MidtonesMG);
    set(C::MidtonesYB, config.MidtonesYB);
    set(C::HighlightsCR, config.HighlightsCR);
    set(C::HighlightsMG, config.HighlightsMG);
    set(C::HighlightsYB, config.HighlightsYB);
    return values;
}

} // namespace mervane::core
