// The two forms of an entry of the icon set: a geometry (one path literal that whoever shows it
// fills with its own colour) and a drawn icon (stroked and filled paths, coloured from the palette).
#pragma once

#include <Qt>

#include <vector>

namespace mervane::ui {

// Where a pen or a fill takes its colour from.
enum class IconBrush {
    None, // not painted
    Foreground, // the colour of whoever shows the icon (a pen without a brush of its own)
    MainText, // the palette's MainTextColor
    SecondaryText, // the palette's SecondaryTextColor
};

struct IconDrawingDefinition
{
    const char* path = nullptr;
    IconBrush pen = IconBrush::MainText;
    IconBrush fill = IconBrush::None;
    double thickness = 2;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    double miterLimit = 4;
};

struct IconDefinition
{
    const char* key = nullptr;
    // Set for a geometry entry; the drawings are empty then.
    const char* geometry = nullptr;
    std::vector<IconDrawingDefinition> drawings;
    // A uniform scale of the drawn icon's drawings, pens included (some icons keep their grid's
    // coordinates and are enlarged as one).
    double scale = 1;
};

// The entries in registration order: the geometries first, then the drawn icons.
const std::vector<IconDefinition>& iconGeometryDefinitions();
const std::vector<IconDefinition>& drawnIconDefinitions();

} // namespace mervane::ui
