// The bars of the colour and lighting sliders: each runs, left to right, through what its
// adjustment does (the colour wheel for hue, cool to warm for temperature, dark to light for the
// tones). Sliders without an entry draw the ordinary track.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

namespace mervane::ui {

class EffectSliderGradients
{
public:
    using Stops = QList<QPair<double, QColor>>;

    // The stops (position 0..1, colour) of the slider of that name; empty for none.
    static Stops stopsOf(const QString& sliderName);
};

} // namespace mervane::ui
