/*
 * Holds the table of looks and turns one row into a full set of control values by laying its few
 * settings over the neutral set.
 */
#include "core/Effects/EffectPresets.h"

namespace mervane::core {

const std::vector<EffectPreset>& EffectPresets::all()
{
    using C = EffectControl;
    // Built on the first call and kept until the program ends, so returned references stay valid;
    // a row's position is its index, and a row inserted in the middle shifts those after it.
    static const std::vector<EffectPreset> presets {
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
    return presets;
}

EffectControls::Values EffectPresets::valuesOf(int index)
{
    EffectControls::Values values = EffectControls::neutral();
    // With seven rows, -1 and 7 both end here with the neutral set, the same result as the empty
    // row 0.
    if (index < 0 || index >= int(all().size()))
        return values;
    // A control listed twice in a row would keep its later value.
    for (const auto& [control, value] : all()[std::size_t(index)].Settings)
        values[std::size_t(control)] = EffectControls::held(control, value);
    return values;
}

} // namespace mervane::core
