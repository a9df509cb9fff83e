// The theme's own values: the accent colours, the dark ("Default") and light palettes with their
// brushes, texture and shadows, and the shared sizes, opacity and duration. Built once by ThemeRoot.
//
// Value shapes, as QML uses them:
//  - colours and brushes: QColor (a brush is a ThemeReference to its colour, so it follows overrides);
//  - "NoisyTexture": in the dark palette a map { source (url), x, y, width, height (the one tile at
//    the origin, in pixels), stretch: "Fill", tileMode: "FlipXY" (mirrored both ways), opacity };
//    in the light palette a plain colour;
//  - shadows: a map { blurRadius, color, offsetX, offsetY, opacity } ("TextShadow" also keeps its
//    direction in degrees and shadowDepth, from which its offsets come);
//  - "ButtonHoverAnimationDuration": milliseconds (int); the other shared values: double.
#pragma once

#include "ThemeDictionary.h"

#include <QUrl>

namespace mervane::ui {

class ThemePalette
{
public:
    static ThemeDictionary accentColors();
    static ThemeDictionary mainColors();
    static ThemeDictionary variables();

    // Where the dark theme's grain texture is compiled into the resources.
    static QUrl noisyTextureUrl();
};

} // namespace mervane::ui
