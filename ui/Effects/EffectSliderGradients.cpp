/*
 * Looks up the colour stops of a slider's bar by the slider's name. The table is filled on the
 * first call and kept for the life of the program; later calls only read it. In each list the
 * positions rise from 0.0 to 1.0, so the whole bar is covered.
 */
#include "ui/Effects/EffectSliderGradients.h"

#include <QHash>

namespace mervane::ui {

// The name must match a key exactly, including case. The returned list shares its data with the
// table until one of them is changed, so handing it out by value is cheap.
EffectSliderGradients::Stops EffectSliderGradients::stopsOf(const QString& sliderName)
{
    // QColor::fromRgb ignores the alpha byte of its argument, so the colours are opaque whatever
    // that byte says.
    const auto c = [](QRgb rgb) { return QColor::fromRgb(rgb); };
    // This list and the next two each serve three sliders, the ones for shadows, midtones and
    // highlights, so those bars cannot drift apart.
    const Stops cyanRed { { 0.0, c(0xFF4FC3F7) }, { 0.5, c(0xFFE0E0E0) }, { 1.0, c(0xFFE57373) } };
    const Stops magentaGreen { { 0.0, c(0xFFCE93D8) }, { 0.5, c(0xFFE0E0E0) }, { 1.0, c(0xFF81C784) } };
    const Stops yellowBlue { { 0.0, c(0xFFFFF176) }, { 0.5, c(0xFFE0E0E0) }, { 1.0, c(0xFF64B5F6) } };
    // The hue list ends on the colour it starts with, as the hue circle closes; its stops lie
    // about a sixth apart.
    static const QHash<QString, Stops> gradients {
        { QStringLiteral("HueSlider"),
            { { 0.0, c(0xFFFF0000) }, { 0.17, c(0xFFFFFF00) }, { 0.33, c(0xFF00FF00) }, { 0.5, c(0xFF00FFFF) },
                { 0.67, c(0xFF0000FF) }, { 0.83, c(0xFFFF00FF) }, { 1.0, c(0xFFFF0000) } } },
        { QStringLiteral("SaturationSlider"),
            { { 0.0, c(0xFF808080) }, { 0.6, c(0xFFD0D0D0) }, { 1.0, c(0xFFF0F0F0) } } },
        { QStringLiteral("TemperatureSlider"),
            { { 0.0, c(0xFF4D8CC9) }, { 0.5, c(0xFFFFFFFF) }, { 1.0, c(0xFFFFB36B) } } },
        { QStringLiteral("TintSlider"), { { 0.0, c(0xFF55FF55) }, { 0.5, c(0xFFFFFFFF) }, { 1.0, c(0xFFFF66CC) } } },
        { QStringLiteral("VibranceSlider"),
            { { 0.0, c(0xFF909090) }, { 0.7, c(0xFFD8D8D8) }, { 1.0, c(0xFFF2F2F2) } } },
        { QStringLiteral("ExposureSlider"),
            { { 0.0, c(0xFF101010) }, { 0.5, c(0xFF808080) }, { 1.0, c(0xFFFFFFFF) } } },
        { QStringLiteral("BrightnessSlider"), { { 0.0, c(0xFF111111) }, { 1.0, c(0xFFFFFFFF) } } },
        { QStringLiteral("ContrastSlider"),
            { { 0.0, c(0xFF000000) }, { 0.5, c(0xFF808080) }, { 1.0, c(0xFFFFFFFF) } } },
        { QStringLiteral("GammaSlider"), { { 0.0, c(0xFF1A1A1A) }, { 0.5, c(0xFFA0A0A0) }, { 1.0, c(0xFFF5F5F5) } } },
        { QStringLiteral("HighlightsSlider"), { { 0.0, c(0xFFC0C0C0) }, { 1.0, c(0xFFFFFFFF) } } },
        { QStringLiteral("ShadowsSlider"), { { 0.0, c(0xFF000000) }, { 1.0, c(0xFF808080) } } },
        { QStringLiteral("BlacksSlider"), { { 0.0, c(0xFF000000) }, { 0.5, c(0xFF404040) }, { 1.0, c(0xFF808080) } } },
        { QStringLiteral("WhitesSlider"), { { 0.0, c(0xFFD0D0D0) }, { 1.0, c(0xFFFFFFFF) } } },
        { QStringLiteral("CBShadowsCR"), cyanRed },
        { QStringLiteral("CBMidCR"), cyanRed },
        { QStringLiteral("CBHighCR"), cyanRed },
        { QStringLiteral("CBShadowsMG"), magentaGreen },
        { QStringLiteral("CBMidMG"), magentaGreen },
        { QStringLiteral("CBHighMG"), magentaGreen },
        { QStringLiteral("CBShadowsYB"), yellowBlue },
        { QStringLiteral("CBMidYB"), yellowBlue },
        { QStringLiteral("CBHighYB"), yellowBlue },
    };
    // An unknown name gives a default-constructed, empty list, not an error.
    return gradients.value(sliderName);
}

} // namespace mervane::ui
