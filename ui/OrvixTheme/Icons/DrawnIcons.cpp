// The drawn icons the main window's bars and menus show: stroked paths on a 24-unit grid with the
// icon pen (thickness 2, round caps and joins), coloured from the palette.
#include "ui/OrvixTheme/Icons/IconDefinition.h"

namespace mervane::ui {

namespace {

IconDrawingDefinition stroke(const char* path, IconBrush brush = IconBrush::MainText, double thickness = 2)
{
    IconDrawingDefinition d;
    d.path = path;
    d.pen = brush;
    d.thickness = thickness;
    return d;
}

// Magnifier with a plus (zoom in) or a minus (zoom out).
std::vector<IconDrawingDefinition> magnifier(bool plus, IconBrush brush)
{
    std::vector<IconDrawingDefinition> d {
        stroke("F1 M11 4A7 7 0 1 1 11 18A7 7 0 1 1 11 4Z", brush, 2.5),
        stroke("F1 M21 21L16.1 16.1", brush, 2.5),
        stroke("F1 M8 11L14 11", brush, 2.5),
    };
    if (plus)
        d.push_back(stroke("F1 M11 8L11 14", brush, 2.5));
    return d;
}

// Folder outline with an arrow through it (next or previous folder).
std::vector<IconDrawingDefinition> folderArrow(bool next)
{
    return {
        stroke("F1 M20 20A2 2 0 0 0 22 18L22 8A2 2 0 0 0 20 6L12.1 6L9.6 3.9A2 2 0 0 0 8.2 3L4 3A2 2 0 0 0 2 "
               "5L2 18A2 2 0 0 0 4 20Z"),
        stroke(next ? "F1 M8 13L16 13" : "F1 M16 13L8 13"),
        stroke(next ? "F1 M13 10L16 13L13 16" : "F1 M11 10L8 13L11 16"),
    };
}

// The rounded square 3..21 of the check-box glyphs.
constexpr const char* roundedSquare
    = "F1 M5 3L19 3A2 2 0 0 1 21 5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3Z";

// The check-box glyphs: an empty square (indeterminate), a square with a cross (unchecked) and a
// square open at its top right with a tick running out of it (checked).
std::vector<IconDrawingDefinition> squareGlyph(IconBrush brush)
{
    return { stroke(roundedSquare, brush) };
}
std::vector<IconDrawingDefinition> squareXGlyph(IconBrush brush)
{
    return { stroke(roundedSquare, brush), stroke("F1 M15 9L9 15", brush), stroke("F1 M9 9L15 15", brush) };
}
std::vector<IconDrawingDefinition> squareCheckGlyph(IconBrush brush)
{
    return { stroke("F1 M21 10.5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L17.5 3", brush),
        stroke("F1 M9 11L12 14L22 4", brush) };
}

IconDrawingDefinition fill(const char* path)
{
    IconDrawingDefinition d;
    d.path = path;
    d.pen = IconBrush::None;
    d.fill = IconBrush::Foreground;
    return d;
}

} // namespace

const std::vector<IconDefinition>& drawnIconDefinitions()
{
    static const std::vector<IconDefinition> definitions {
        { "Panel-Bottom", nullptr,
            { stroke("F1 M5 3L19 3A2 2 0 0 1 21 5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3Z"),
                stroke("F1 M3 15L21 15") } },
        // Its pens carry no brush: the button that shows it colours them.
        { "RefreshCcwDot", nullptr,
            { stroke("F1 M3 2L3 8L9 8", IconBrush::Foreground),
                stroke("F1 M21 12A9 9 0 0 0 6 5.3L3 8", IconBrush::Foreground),
                stroke("F1 M3 12A9 9 0 0 0 18 18.7L21 16", IconBrush::Foreground),
                stroke("F1 M21 22L21 16L15 16", IconBrush::Foreground),
                stroke("F1 M13 12A1 1 0 1 1 11 12A1 1 0 1 1 13 12Z", IconBrush::Foreground) } },
        { "NextImage", nullptr, { stroke("F1 M9 18L15 12L9 6") } },
        { "PrevImage", nullptr, { stroke("F1 M15 18L9 12L15 6") } },
        { "LastImage", nullptr, { stroke("F1 M7 18L13 12L7 6"), stroke("F1 M17 6L17 18") } },
        { "FirstImage", nullptr, { stroke("F1 M17 18L11 12L17 6"), stroke("F1 M7 6L7 18") } },
        { "NextFolderImage", nullptr, folderArrow(true) },
        { "PrevFolderImage", nullptr, folderArrow(false) },
        { "MenuImage", nullptr, { stroke("F1 M4 6L20 6"), stroke("F1 M4 12L20 12"), stroke("F1 M4 18L20 18") } },
        { "ZoomInImage", nullptr, magnifier(true, IconBrush::MainText) },
        { "ZoomAltImage", nullptr, magnifier(true, IconBrush::SecondaryText) },
        { "ZoomOutImage", nullptr, magnifier(false, IconBrush::MainText) },
        { "UpImage", nullptr,
            { stroke("F1 M5 3L19 3A2 2 0 0 1 21 5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3Z"),
                stroke("F1 M12 17L12 8"), stroke("F1 M8 11L12 7L16 11"), stroke("F1 M8 17L16 17") } },
        { "ArchiveFile", nullptr,
            { stroke("F1 M3 3L21 3L21 8L3 8Z"), stroke("F1 M4 8L4 19A2 2 0 0 0 6 21L18 21A2 2 0 0 0 20 19L20 8"),
                stroke("F1 M10 12L14 12"), stroke("F1 M12 12L12 14"), stroke("F1 M12 16L12 17"),
                stroke("F1 M10.5 17L13.5 17") } },
        { "SquareImage", nullptr, squareGlyph(IconBrush::MainText) },
        { "SquareAltImage", nullptr, squareGlyph(IconBrush::SecondaryText) },
        { "SquareXImage", nullptr, squareXGlyph(IconBrush::MainText) },
        { "SquareXAltImage", nullptr, squareXGlyph(IconBrush::SecondaryText) },
        { "SquareCheckImage", nullptr, squareCheckGlyph(IconBrush::MainText) },
        { "SquareCheckAltImage", nullptr, squareCheckGlyph(IconBrush::SecondaryText) },
        // The expander's chevron, on a 512-unit grid with a pen of 48.
        { "ChevronDownImage", nullptr, { stroke("F1 M112 184L256 328L400 184", IconBrush::SecondaryText, 48) } },
        // A box open at its top right with an arrow leaving it (open with another program).
        { "OpenExternalImage", nullptr,
            { stroke("F1 M12 6L6 6A2 2 0 0 0 4 8L4 18A2 2 0 0 0 6 20L16 20A2 2 0 0 0 18 18L18 12"),
                stroke("F1 M11 13L20 4"), stroke("F1 M15 4L20 4L20 9") } },
        // The bottom bar's own pictures, painted in the colour of the button that shows them: two
        // photos (a tilted one behind, one with a landscape and a sun in front) for the image menu,
        // and a wand with a spark at its tip and five rays for the tools menu.
        { "ImageMenuPicture", nullptr,
            { fill("F0 M1 7L11.5 2L14 7.2L3.6 12.4Z M3.1 7.7L4.7 10.5L11.9 6.9L10.7 4.4Z"),
                fill("F0 M8 8L23 8L23 21L8 21Z M9.8 9.8L9.8 19.2L21.2 19.2L21.2 9.8Z"),
                fill("F1 M10.3 18.7L13.8 13.5L16.4 16.5L18.2 14.3L21 18.7Z"),
                fill("F1 M19 10.6A1.4 1.4 0 1 1 19 13.4A1.4 1.4 0 1 1 19 10.6Z") } },
        { "ToolsMenuPicture", nullptr,
            { stroke("F1 M4 20L13 11", IconBrush::Foreground, 3),
                fill("F1 M16 4.5L17.2 6.8L19.5 8L17.2 9.2L16 11.5L14.8 9.2L12.5 8L14.8 6.8Z"),
                stroke("F1 M16 1L16 2.5M21 3L19.9 4.1M23 8L21.5 8M21 13L19.9 11.9M11 3L12.1 4.1", IconBrush::Foreground,
                    1.5) } },
    };
    return definitions;
}

} // namespace mervane::ui
