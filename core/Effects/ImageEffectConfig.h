// The adjustment values of one effect run: tone, colour, detail and creative adjustments, three
// switches and three colour-balance units. A new record is neutral: Gamma 1, every other number 0 and
// every switch off. A plain value: each run works on its own copy, so a change of the controls while
// a run reads its values cannot reach that run.
#pragma once

#include <QMetaType>

namespace mervane::core {

// The colour balance of one tonal range: cyan to red, magenta to green, yellow to blue (-100..100).
struct ColorBalanceUnit
{
    int CR = 0;
    int MG = 0;
    int YB = 0;

    bool operator==(const ColorBalanceUnit&) const = default;
};

struct ImageEffectConfig
{
    // Colour.
    double Hue = 0; // degrees, -180..180
    double Saturation = 0; // percent, -100..100
    int Temperature = 0; // -100..100, warm above 0
    int Tint = 0; // -100..100, towards magenta above 0
    int Vibrance = 0; // -100..100
    // Lighting.
    double Exposure = 0; // stops, -2..2
    double Brightness = 0; // percent, -100..100
    double Contrast = 0; // percent, -100..100
    double Gamma = 1.0; // 0.3..3
    int Highlights = 0; // -100..100
    int Shadows = 0; // -100..100
    int Blacks = 0; // -50..50
    int Whites = 0; // -50..50
    // Detail and creative effects.
    int Dehaze = 0; // 0..100
    int Clarity = 0; // 0..100
    int FilmGrain = 0; // 0..100
    bool NegativeColors = false;
    bool BlackAndWhite = false;
    bool OldMovie = false;
    double Blur = 0; // Gaussian sigma in pixels of the full picture, 0..30
    double Sharpen = 0; // 0..100
    double Vignette = 0; // 0..100
    double PencilSketch = 0; // radius in pixels of the full picture, 0..6
    int Posterize = 0; // levels per channel, 0..32
    double Solarize = 0; // threshold in percent, 0..100
    // Colour balance by tonal range.
    int ShadowsCR = 0;
    int ShadowsMG = 0;
    int ShadowsYB = 0;
    int MidtonesCR = 0;
    int MidtonesMG = 0;
    int MidtonesYB = 0;
    int HighlightsCR = 0;
    int HighlightsMG = 0;
    int HighlightsYB = 0;

    ColorBalanceUnit shadowsUnit() const { return { ShadowsCR, ShadowsMG, ShadowsYB }; }
    ColorBalanceUnit midtonesUnit() const { return { MidtonesCR, MidtonesMG, MidtonesYB }; }
    ColorBalanceUnit highlightsUnit() const { return { HighlightsCR, HighlightsMG, HighlightsYB }; }

    // Every field equal, compared exactly.
    bool operator==(const ImageEffectConfig&) const = default;
    // True when every value is the neutral one of a new record.
    bool isNeutral() const { return *this == ImageEffectConfig {}; }
};

} // namespace mervane::core

Q_DECLARE_METATYPE(mervane::core::ImageEffectConfig)
