// The controls of the effects view as values: the 31 sliders and 3 switches, their ranges and
// steps, and the exchange between their values and an ImageEffectConfig. A plain table; the view
// controller holds one value per control and the markup builds one row per entry.
#pragma once

#include "core/Effects/ImageEffectConfig.h"

#include <QString>

#include <array>
#include <cstddef>

namespace mervane::core {

enum class EffectControl {
    Hue,
    Saturation,
    Temperature,
    Tint,
    Vibrance,
    Exposure,
    Brightness,
    Contrast,
    Gamma,
    Highlights,
    Shadows,
    Blacks,
    Whites,
    Dehaze,
    Clarity,
    FilmGrain,
    Sharpen,
    Vignette,
    Blur,
    PencilSketch,
    Posterize,
    Solarize,
    ShadowsCR,
    ShadowsMG,
    ShadowsYB,
    MidtonesCR,
    MidtonesMG,
    MidtonesYB,
    HighlightsCR,
    HighlightsMG,
    HighlightsYB,
    BlackAndWhite,
    NegativeColors,
    OldMovie,
};

struct EffectControlInfo
{
    EffectControl Id;
    // The control's name in the view ("HueSlider", "BlackAndWhiteToggleButton").
    const char* Name;
    // The language key of its label.
    const char* LabelKey;
    double Minimum;
    double Maximum;
    // The value of a new record, and the one its reset sets.
    double Neutral;
    double SmallChange;
    double LargeChange;
    // Decimals its number box shows.
    int Decimals;
    // A switch (values 0 and 1) rather than a slider.
    bool IsSwitch;
};

class EffectControls
{
public:
    static constexpr std::size_t Count = std::size_t(EffectControl::OldMovie) + 1;
    using Values = std::array<double, Count>;

    static const std::array<EffectControlInfo, Count>& table();
    static const EffectControlInfo& info(EffectControl control) { return table()[std::size_t(control)]; }

    // Every control at its neutral value.
    static Values neutral();
    // A value held within the control's range (a switch: 0 or 1; not a number: the neutral value).
    static double held(EffectControl control, double value);

    // The snapshot: the controls' values as effect values. Integer fields take the value truncated
    // toward zero (not a number: 0; beyond the integer range: its nearest limit); a posterize of 1
    // is stored as 2; a switch is on when its value is 1.
    static ImageEffectConfig readIntoConfig(const Values& values);
    // The controls for a record: saturation, brightness, contrast and solarize rounded (halves away
    // from zero), a gamma of 0 or less as 1, every value then held within its control's range.
    static Values fromConfig(const ImageEffectConfig& config);

    static int truncated(double value);
};

} // namespace mervane::core
