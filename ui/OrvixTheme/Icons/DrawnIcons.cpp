// The drawn icons of the set, in registration order: mostly stroked paths on a 24-unit grid with the
// icon pen (thickness 2, round caps and joins), coloured from the palette; a few on a 512-unit grid,
// filled, with pens of their own, or with their drawings scaled as one.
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

IconDrawingDefinition fill(const char* path, IconBrush brush = IconBrush::Foreground)
{
    IconDrawingDefinition d;
    d.path = path;
    d.pen = IconBrush::None;
    d.fill = brush;
    return d;
}

// A pen other than the icon pen.
IconDrawingDefinition pen(
    const char* path, IconBrush brush, double thickness, Qt::PenCapStyle cap, Qt::PenJoinStyle join, double miterLimit)
{
    IconDrawingDefinition d = stroke(path, brush, thickness);
    d.cap = cap;
    d.join = join;
    d.miterLimit = miterLimit;
    return d;
}

// A figure that paints nothing but counts in the icon's box.
IconDrawingDefinition unpainted(const char* path)
{
    IconDrawingDefinition d;
    d.path = path;
    d.pen = IconBrush::None;
    return d;
}

} // namespace

const std::vector<IconDefinition>& drawnIconDefinitions()
{
    static const std::vector<IconDefinition> definitions {
        // A sheet with a folded corner and a plus where its lower left edge is open (add files).
        { "AddFileImage", nullptr,
            { stroke("F1 M4 22L18 22A2 2 0 0 0 20 20L20 7L15 2L6 2A2 2 0 0 0 4 4L4 8"),
                stroke("F1 M14 2L14 6A2 2 0 0 0 16 8L20 8"), stroke("F1 M3 15L9 15"), stroke("F1 M6 12L6 18") } },
        // A folder with a plus in its body (add a folder).
        { "AddFolderImage", nullptr,
            { stroke("F1 M12 10L12 16"), stroke("F1 M9 13L15 13"),
                stroke("F1 M20 20A2 2 0 0 0 22 18L22 8A2 2 0 0 0 20 6L12.1 6L9.6 3.9A2 2 0 0 0 8.2 3L4 3A2 2 0 0 0 2"
                       " 5L2 18A2 2 0 0 0 4 20Z") } },
        // A picture struck through from top left to bottom right, cut open where the stroke crosses it.
        { "OffImage", nullptr,
            { stroke("F1 M2 2L22 22"), stroke("F1 M10.41 10.41A2 2 0 0 1 7.58 7.58"), stroke("F1 M13.5 13.5L6 21"),
                stroke("F1 M18 12L21 15"),
                stroke("F1 M3.59 3.59A2 2 0 0 0 3 5L3 19A2 2 0 0 0 5 21L19 21A2 2 0 0 0 20.41 20.41"),
                stroke("F1 M21 15L21 5A2 2 0 0 0 19 3L9 3") } },
        // A stopwatch.
        { "TimerImage", nullptr,
            { stroke("F1 M10 2L14 2"), stroke("F1 M12 14L15 11"),
                stroke("F1 M20 14A8 8 0 1 1 4 14A8 8 0 1 1 20 14Z") } },
        // A box open at its top right with an arrow leaving it (open with another program).
        { "OpenExternalImage", nullptr,
            { stroke("F1 M12 6L6 6A2 2 0 0 0 4 8L4 18A2 2 0 0 0 6 20L16 20A2 2 0 0 0 18 18L18 12"),
                stroke("F1 M11 13L20 4"), stroke("F1 M15 4L20 4L20 9") } },
        // A window with a title bar.
        { "WindowImage", nullptr,
            { stroke("F1 M4 4L20 4A2 2 0 0 1 22 6L22 18A2 2 0 0 1 20 20L4 20A2 2 0 0 1 2 18L2 6A2 2 0 0 1 4 4Z"),
                stroke("F1 M10 4L10 8"), stroke("F1 M2 8L22 8"), stroke("F1 M6 4L6 8") } },
        { "WindowAltImage", nullptr,
            { stroke("F1 M4 4L20 4A2 2 0 0 1 22 6L22 18A2 2 0 0 1 20 20L4 20A2 2 0 0 1 2 18L2 6A2 2 0 0 1 4 4Z",
                  IconBrush::SecondaryText),
                stroke("F1 M10 4L10 8", IconBrush::SecondaryText), stroke("F1 M2 8L22 8", IconBrush::SecondaryText),
                stroke("F1 M6 4L6 8", IconBrush::SecondaryText) } },
        // Three book spines in a rounded square (recent files).
        { "SquareLibrary", nullptr,
            { stroke("F1 M5 3L19 3A2 2 0 0 1 21 5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3Z"),
                stroke("F1 M7 7L7 17"), stroke("F1 M11 7L11 17"), stroke("F1 M15 7L17 17") } },
        // A sheet bearing a person (file properties).
        { "FileUserImage", nullptr,
            { stroke("F1 M14 2L14 6A2 2 0 0 0 16 8L20 8"), stroke("F1 M15 18A3 3 0 0 0 9 18"),
                stroke("F1 M15 2L6 2A2 2 0 0 0 4 4L4 20A2 2 0 0 0 6 22L18 22A2 2 0 0 0 20 20L20 7Z"),
                stroke("F1 M14 13A2 2 0 1 1 10 13A2 2 0 1 1 14 13Z") } },
        // A sheet bearing a picture (convert).
        { "FileImage", nullptr,
            { stroke("F1 M15 2L6 2A2 2 0 0 0 4 4L4 20A2 2 0 0 0 6 22L18 22A2 2 0 0 0 20 20L20 7Z"),
                stroke("F1 M14 2L14 6A2 2 0 0 0 16 8L20 8"), stroke("F1 M12 12A2 2 0 1 1 8 12A2 2 0 1 1 12 12Z"),
                stroke("F1 M20 17L18.704 15.704A2.41 2.41 0 0 0 15.296 15.704L9 22") } },
        // Two interlocking chain links (width and height coupled).
        { "LinkChainImage", nullptr,
            { stroke("F1 M10 13A5 5 0 0 0 17.54 13.54L20.54 10.54A5 5 0 0 0 13.47 3.47L11.75 5.18"),
                stroke("F1 M14 11A5 5 0 0 0 6.46 10.46L3.46 13.46A5 5 0 0 0 10.53 20.53L12.24 18.82") } },
        // The chain broken in two hooks.
        { "UnlinkChainImage", nullptr,
            { stroke("F1 M18.84 12.25L20.56 10.54L20.54 10.54A5 5 0 0 0 13.47 3.47L11.75 5.18"),
                stroke("F1 M5.17 11.75L3.46 13.46A5 5 0 0 0 10.53 20.53L12.24 18.82"), stroke("F1 M8 2L8 5"),
                stroke("F1 M2 8L5 8"), stroke("F1 M16 19L16 22"), stroke("F1 M19 16L22 16") } },
        // A window with a panel along its bottom.
        { "Panel-Bottom", nullptr,
            { stroke("F1 M5 3L19 3A2 2 0 0 1 21 5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3Z"),
                stroke("F1 M3 15L21 15") } },
        // The rating stars, on a 512-unit grid: a solid star whose points are rounded (its two empty
        // figures at the corners keep the whole square as its box)
        { "StarFilledDrawingImage", nullptr,
            { fill("F1 M512 512Z M0 0ZM244.205 51.889Q256 20 267.792 51.89L319.62 192.05L466.008 195.256Q500 196"
                   " 473.593 217.416L359 310.35L398.667 449.306Q408 482 379.445 463.544L256 383.76L132.555"
                   " 463.544Q104 482 113.333 449.306L153 310.35L38.407 217.416Q12 196 45.992 195.246L192.38 192Z",
                IconBrush::SecondaryText) } },
        // and the outline of a star with sharp points.
        { "StarOutlineDrawingImage", nullptr,
            { pen("F1 M256 48L308 208L480 208L340 304L394 464L256 364L118 464L172 304L32 208L204 208Z",
                IconBrush::MainText, 32, Qt::FlatCap, Qt::RoundJoin, 10) } },
        // Its pens carry no brush: the button that shows it colours them.
        { "RefreshCcwDot", nullptr,
            { stroke("F1 M3 2L3 8L9 8", IconBrush::Foreground),
                stroke("F1 M21 12A9 9 0 0 0 6 5.3L3 8", IconBrush::Foreground),
                stroke("F1 M3 12A9 9 0 0 0 18 18.7L21 16", IconBrush::Foreground),
                stroke("F1 M21 22L21 16L15 16", IconBrush::Foreground),
                stroke("F1 M13 12A1 1 0 1 1 11 12A1 1 0 1 1 13 12Z", IconBrush::Foreground) } },
        // Two arrows chasing each other round a circle.
        { "ReloadImage", nullptr,
            { stroke("F1 M21 12A9 9 0 0 0 5.26 5.74L3 8"), stroke("F1 M3 3L3 8L8 8"),
                stroke("F1 M3 12A9 9 0 0 0 18.74 18.26L21 16"), stroke("F1 M16 16L21 16L21 21") } },
        // An open eye.
        { "EyeImage", nullptr,
            { stroke("F1 M2.062 12.348A1 1 0 0 1 2.062 11.652A10.75 10.75 0 0 1 21.938 11.652A1 1 0 0 1 21.938"
                     " 12.348A10.75 10.75 0 0 1 2.062 12.348"),
                stroke("F1 M15 12A3 3 0 1 1 9 12A3 3 0 1 1 15 12Z") } },
        // The eye struck through.
        { "EyeOffImage", nullptr,
            { stroke("F1 M10.733 5.076A10.75 10.75 0 0 1 21.938 11.652A1 1 0 0 1 21.938 12.348A10.75 10.75 0 0 1"
                     " 20.494 14.837"),
                stroke("F1 M14.084 14.158A3 3 0 0 1 9.842 9.916"),
                stroke("F1 M17.479 17.499A10.75 10.75 0 0 1 2.062 12.348A1 1 0 0 1 2.062 11.652A10.75 10.75 0 0 1"
                       " 6.508 6.509"),
                stroke("F1 M2 2L22 22") } },
        // A picture: frame, sun and ridge, its drawings scaled as one.
        { "Image", nullptr,
            { stroke("F1 M5 3L19 3A2 2 0 0 1 21 5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3Z"),
                stroke("F1 M11 9A2 2 0 1 1 7 9A2 2 0 1 1 11 9Z"),
                stroke("F1 M21 15L17.914 11.914A2 2 0 0 0 15.086 11.914L6 21") },
            1.8333334 },
        // Two stacked pictures, filled, on a 512-unit grid: the front one with a sun and two mountains
        // cut out of it, the rim of the back one above and to its left.
        { "GalleryImage", nullptr,
            { fill("F1 M0 0Z M512 512Z M100 112L492 112A20 20 0 0 1 512 132L512 460A20 20 0 0 1 492 480L100 480A20"
                   " 20 0 0 1 80 460L80 132A20 20 0 0 1 100 112Z M436 200A36 36 0 1 0 364 200A36 36 0 1 0 436 200Z"
                   " M300 440L210 290L120 440Z M484 440L400 320L316 440Z",
                  IconBrush::MainText),
                fill("F1 M20 32L428 32A20 20 0 0 1 448 52L448 80L48 80L48 416L20 416A20 20 0 0 1 0 396L0 52A20 20 0"
                     " 0 1 20 32Z",
                    IconBrush::MainText) } },
        // Two stacked pictures in outline.
        { "GalleryAltImage", nullptr,
            { stroke("F1 M18 22L4 22A2 2 0 0 1 2 20L2 6", IconBrush::SecondaryText),
                stroke("F1 M22 13L20.414 11.414A2 2 0 0 0 17.586 11.414L11 18", IconBrush::SecondaryText),
                stroke("F1 M14 8A2 2 0 1 1 10 8A2 2 0 1 1 14 8Z", IconBrush::SecondaryText),
                stroke("F1 M8 2L20 2A2 2 0 0 1 22 4L22 16A2 2 0 0 1 20 18L8 18A2 2 0 0 1 6 16L6 4A2 2 0 0 1 8 2Z",
                    IconBrush::SecondaryText) } },
        // A question mark in a hexagon.
        { "AboutImage", nullptr,
            { stroke("F1 M12 2L21 7.5L21 16.5L12 22L3 16.5L3 7.5Z"), stroke("F1 M12 16L12 16.01"),
                stroke("F1 M12 13C12 12 14 12 14 11A2 2 0 0 0 10.5 9.7") } },
        // Two arrows, right above and left below (the wheel zooms).
        { "LeftRightArrowsImage", nullptr,
            { stroke("F1 M16 3L20 7L16 11"), stroke("F1 M20 7L4 7"), stroke("F1 M8 21L4 17L8 13"),
                stroke("F1 M4 17L20 17") } },
        // An eye in a viewfinder (the wheel browses).
        { "ScanEyeImage", nullptr,
            { stroke("F1 M3 7L3 5A2 2 0 0 1 5 3L7 3"), stroke("F1 M17 3L19 3A2 2 0 0 1 21 5L21 7"),
                stroke("F1 M21 17L21 19A2 2 0 0 1 19 21L17 21"), stroke("F1 M7 21L5 21A2 2 0 0 1 3 19L3 17"),
                stroke("F1 M13 12A1 1 0 1 1 11 12A1 1 0 1 1 13 12Z"),
                stroke("F1 M18.944 12.33A1 1 0 0 0 18.944 11.67A7.5 7.5 0 0 0 5.056 11.67A1 1 0 0 0 5.056 12.33A7.5"
                       " 7.5 0 0 0 18.944 12.33Z") } },
        // A test tube (effects).
        { "FlaskImage", nullptr,
            { stroke("F1 M21 7L6.82 21.18A2.83 2.83 0 0 1 2.83 17.17L17 3", IconBrush::MainText, 2.5),
                stroke("F1 M16 2L22 8", IconBrush::MainText, 2.5),
                stroke("F1 M12 16L4 16", IconBrush::MainText, 2.5) } },
        // Two stacked pictures, the front one small (batch resize).
        { "BatchResizeImage", nullptr,
            { stroke("F1 M22 11L20.414 9.414A2 2 0 0 0 17.586 9.414L11 16"),
                stroke("F1 M4 8A2 2 0 0 0 2 10L2 20A2 2 0 0 0 4 22L14 22A2 2 0 0 0 16 20"),
                stroke("F1 M14 7A1 1 0 1 1 12 7A1 1 0 1 1 14 7Z"),
                stroke(
                    "F1 M10 2L20 2A2 2 0 0 1 22 4L22 14A2 2 0 0 1 20 16L10 16A2 2 0 0 1 8 14L8 4A2 2 0 0 1 10 2Z") } },
        // A small picture with an arrow to the corner of a larger square (resize).
        { "UpscaleImage", nullptr,
            { stroke("F1 M16 3L21 3L21 8"), stroke("F1 M17 21L19 21A2 2 0 0 0 21 19"), stroke("F1 M21 12L21 15"),
                stroke("F1 M21 3L16 8"), stroke("F1 M3 7L3 5A2 2 0 0 1 5 3"),
                stroke("F1 M5 21L9.293 16.707A1 1 0 0 1 10.707 16.707L13 19"), stroke("F1 M9 3L12 3"),
                stroke("F1 M4 11L12 11A1 1 0 0 1 13 12L13 20A1 1 0 0 1 12 21L4 21A1 1 0 0 1 3 20L3 12A1 1 0 0 1 4 "
                       "11Z") } },
        // A signpost with a board to each side.
        { "SignPostImage", nullptr,
            { stroke("F1 M10 9L4 9L2 7L4 5L10 5"), stroke("F1 M14 5L20 5L22 7L20 9L14 9"),
                stroke("F1 M10 22L10 4A2 2 0 0 1 14 4L14 22"), stroke("F1 M8 22L16 22") } },
        // A post crossing one board with two pointed ends.
        { "SignPostAltImage", nullptr,
            { stroke("F1 M12 13L12 21", IconBrush::SecondaryText), stroke("F1 M12 3L12 6", IconBrush::SecondaryText),
                stroke("F1 M6 6L18 6L19.387 6.56L21.694 8.78L22 9.5L21.694 10.22L19.387 12.44L18 13L6 13L4.613"
                       " 12.44L2.307 10.22L2.001 9.5L2.307 8.78L4.613 6.56Z",
                    IconBrush::SecondaryText) } },
        // Block arrows with a bar behind them (next and previous).
        { "NextImage", nullptr, { stroke("F1 M5 9L5 15"), stroke("F1 M9 9L12 9L12 5L19 12L12 19L12 15L9 15L9 9Z") } },
        { "PrevImage", nullptr,
            { stroke("F1 M19 15L19 9"), stroke("F1 M15 15L12 15L12 19L5 12L12 5L12 9L15 9L15 15Z") } },
        // Double chevrons (ten and a hundred back or on).
        { "ChevronsLeftImage", nullptr, { stroke("F1 M11 17L6 12L11 7"), stroke("F1 M18 17L13 12L18 7") } },
        { "ChevronsRightImage", nullptr, { stroke("F1 M6 17L11 12L6 7"), stroke("F1 M13 17L18 12L13 7") } },
        // A chevron against a bar (last and first).
        { "LastImage", nullptr, { stroke("F1 M7 18L13 12L7 6"), stroke("F1 M17 6L17 18") } },
        { "FirstImage", nullptr, { stroke("F1 M17 18L11 12L17 6"), stroke("F1 M7 6L7 18") } },
        // A camera aperture on a 512-unit grid: a circle and eight blades round an octagonal opening.
        { "PortalImage", nullptr,
            { pen("F1 M448 256A192 192 0 1 1 64 256A192 192 0 1 1 448 256Z", IconBrush::MainText, 32, Qt::FlatCap,
                  Qt::MiterJoin, 1),
                pen("F1 M182.96 433.565L329.91 286.615M78.796 329.91L286.615 329.91M78.435 182.96L225.385"
                    " 329.91M182.09 78.796L182.09 286.615M329.04 78.435L182.09 225.385M433.204 182.09L225.385"
                    " 182.09M433.565 329.04L286.615 182.09M329.91 433.204L329.91 225.385",
                    IconBrush::MainText, 32, Qt::FlatCap, Qt::RoundJoin, 1) } },
        // A square open at its top right with a tick running out of it.
        { "CheckboxOutlineImage", nullptr,
            { stroke("F1 M21 10.5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L17.5 3"),
                stroke("F1 M9 11L12 14L22 4") } },
        // A key cap with an arrow to a bar, drawn with a thin pen and scaled as one.
        { "ShortcutsImage", nullptr,
            { stroke("F1 M16 12L10 12M10 12L12 10M10 12L12 14M8 8L8 16 M7 5L17 5A2 2 0 0 1 19 7L19 17A2 2 0 0 1 17"
                     " 19L7 19A2 2 0 0 1 5 17L5 7A2 2 0 0 1 7 5Z",
                IconBrush::MainText, 1) },
            33.333332 },
        { "ShortcutsImageAlt", nullptr,
            { stroke("F1 M16 12L10 12M10 12L12 10M10 12L12 14M8 8L8 16 M7 5L17 5A2 2 0 0 1 19 7L19 17A2 2 0 0 1 17"
                     " 19L7 19A2 2 0 0 1 5 17L5 7A2 2 0 0 1 7 5Z",
                IconBrush::SecondaryText, 1) },
            33.333332 },
        // A monitor on a 512-unit grid: screen, solid bezel with a dot, stand and base.
        { "DisplayImage", nullptr,
            { pen("F1 M64 64L448 64A32 32 0 0 1 480 96L480 352A32 32 0 0 1 448 384L64 384A32 32 0 0 1 32 352L32"
                  " 96A32 32 0 0 1 64 64Z",
                  IconBrush::MainText, 32, Qt::FlatCap, Qt::RoundJoin, 4),
                pen("F1 M208 448L216 384L296 384L304 448Z", IconBrush::MainText, 32, Qt::RoundCap, Qt::RoundJoin, 4),
                pen("F1 M368 448L144 448", IconBrush::MainText, 32, Qt::RoundCap, Qt::RoundJoin, 4),
                fill("F1 M32 304L480 304L480 352A32 32 0 0 1 448 384L64 384A32 32 0 0 1 32 352Z M272 352A16 16 0 1 0"
                     " 240 352A16 16 0 1 0 272 352Z",
                    IconBrush::MainText) } },
        // A picture open at its lower right with a play sign there, scaled as one.
        { "SlideshowImage", nullptr,
            { stroke("F1 M11 16L6 21"),
                stroke("F1 M11 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L19 3A2 2 0 0 1 21 5L21 11.5"),
                stroke("F1 M15 14A1 1 0 0 1 16.5 13.13L21.6 16.63A1 1 0 0 1 21.6 18.37L16.5 21.87A1 1 0 0 1 15 21Z"),
                stroke("F1 M11 9A2 2 0 1 1 7 9A2 2 0 1 1 11 9Z") },
            1.8333334 },
        { "SlideshowAltImage", nullptr,
            { stroke("F1 M11 16L6 21", IconBrush::SecondaryText),
                stroke("F1 M11 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L19 3A2 2 0 0 1 21 5L21 11.5",
                    IconBrush::SecondaryText),
                stroke("F1 M15 14A1 1 0 0 1 16.5 13.13L21.6 16.63A1 1 0 0 1 21.6 18.37L16.5 21.87A1 1 0 0 1 15 21Z",
                    IconBrush::SecondaryText),
                stroke("F1 M11 9A2 2 0 1 1 7 9A2 2 0 1 1 11 9Z", IconBrush::SecondaryText) },
            1.8333334 },
        // A folder with an arrow entering it from the left, or leaving it to the left.
        { "NextFolderImage", nullptr,
            { stroke("F1 M2 9L2 5A2 2 0 0 1 4 3L8.2 3A2 2 0 0 1 9.6 3.9L12.1 6L20 6A2 2 0 0 1 22 8L22 18A2 2 0 0 1"
                     " 20 20L4 20A2 2 0 0 1 2 18L2 17"),
                stroke("F1 M2 13L12 13"), stroke("F1 M9 16L12 13L9 10") } },
        { "PrevFolderImage", nullptr,
            { stroke("F1 M2 7.5L2 5A2 2 0 0 1 4 3L8.2 3A2 2 0 0 1 9.6 3.9L12.1 6L20 6A2 2 0 0 1 22 8L22 18A2 2 0 0 1"
                     " 20 20L4 20A2 2 0 0 1 2 18L2 18.5"),
                stroke("F1 M2 13L12 13"), stroke("F1 M5 10L2 13L5 16") } },
        // A mouse seen from above, scaled as one.
        { "MouseWheelIcon", nullptr,
            { stroke("F1 M12 2L12 2A7 7 0 0 1 19 9L19 15A7 7 0 0 1 12 22L12 22A7 7 0 0 1 5 15L5 9A7 7 0 0 1 12 2Z",
                  IconBrush::SecondaryText),
                stroke("F1 M12 6L12 10", IconBrush::SecondaryText) },
            1.8333334 },
        // The expander's chevron, on a 512-unit grid with a pen of 48.
        { "ChevronDownImage", nullptr, { stroke("F1 M112 184L256 328L400 184", IconBrush::SecondaryText, 48) } },
        // An arrow curving back to the left.
        { "UndoImage", nullptr,
            { stroke("F1 M3 7L3 13L9 13", IconBrush::SecondaryText),
                stroke("F1 M21 17A9 9 0 0 0 6 10.3L3 13", IconBrush::SecondaryText) } },
        // A picture with a minus at its top right (clear the effects).
        { "ClearImage", nullptr,
            { stroke("F1 M21 9L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L12 3"),
                stroke("F1 M16 5L22 5"), stroke("F1 M11 9A2 2 0 1 1 7 9A2 2 0 1 1 11 9Z", IconBrush::SecondaryText),
                stroke("F1 M21 15L17.914 11.914A2 2 0 0 0 15.086 11.914L6 21", IconBrush::SecondaryText) } },
        { "CopyImages", nullptr,
            { stroke("F1 M18 22L4 22A2 2 0 0 1 2 20L2 6", IconBrush::SecondaryText),
                stroke("F1 M22 13L20.414 11.414A2 2 0 0 0 17.586 11.414L11 18", IconBrush::SecondaryText),
                stroke("F1 M14 8A2 2 0 1 1 10 8A2 2 0 1 1 14 8Z", IconBrush::SecondaryText),
                stroke("F1 M8 2L20 2A2 2 0 0 1 22 4L22 16A2 2 0 0 1 20 18L8 18A2 2 0 0 1 6 16L6 4A2 2 0 0 1 8 2Z",
                    IconBrush::SecondaryText) } },
        // A star struck through.
        { "StarOffImage", nullptr,
            { stroke(
                  "F1 M8.34 8.34L2 9.27L7 14.14L5.82 21.02L12 17.77L18.18 21.02L17.59 17.57", IconBrush::SecondaryText),
                stroke("F1 M18.42 12.76L22 9.27L15.09 8.26L12 2L10.56 4.91", IconBrush::SecondaryText),
                stroke("F1 M2 2L22 22", IconBrush::SecondaryText) } },
        // The check-box glyphs: an empty square (indeterminate), a square with a cross (unchecked).
        { "SquareImage", nullptr, squareGlyph(IconBrush::MainText) },
        { "SquareAltImage", nullptr, squareGlyph(IconBrush::SecondaryText) },
        { "SquareXImage", nullptr, squareXGlyph(IconBrush::MainText) },
        { "SquareXAltImage", nullptr, squareXGlyph(IconBrush::SecondaryText) },
        // A return arrow.
        { "ResetImage", nullptr, { stroke("F1 M9 10L4 15L9 20"), stroke("F1 M20 4L20 11A4 4 0 0 1 16 15L4 15") } },
        // A pair of braces (the settings files).
        { "BracesImage", nullptr,
            { stroke("F1 M8 3L7 3A2 2 0 0 0 5 5L5 10A2 2 0 0 1 3 12A2 2 0 0 1 5 14L5 19A2 2 0 0 0 7 21L8 21"),
                stroke("F1 M16 3L17 3A2 2 0 0 1 19 5L19 10A2 2 0 0 0 21 12A2 2 0 0 0 19 14L19 19A2 2 0 0 1 17 21L16 "
                       "21") } },
        // Three dots in a column.
        { "EllipsisVerticalImage", nullptr,
            { stroke("F1 M13 12A1 1 0 1 1 11 12A1 1 0 1 1 13 12Z"), stroke("F1 M13 5A1 1 0 1 1 11 5A1 1 0 1 1 13 5Z"),
                stroke("F1 M13 19A1 1 0 1 1 11 19A1 1 0 1 1 13 19Z") } },
        // Three bars.
        { "MenuImage", nullptr, { stroke("F1 M4 12L20 12"), stroke("F1 M4 6L20 6"), stroke("F1 M4 18L20 18") } },
        // A square open at its top right with a tick running out of it (checked).
        { "SquareCheckImage", nullptr, squareCheckGlyph(IconBrush::MainText) },
        { "SquareCheckAltImage", nullptr, squareCheckGlyph(IconBrush::SecondaryText) },
        // A person in a shield.
        { "UserShieldImage", nullptr,
            { stroke("F1 M20 13C20 18 16.5 20.5 12.34 21.95A1 1 0 0 1 11.67 21.94C7.5 20.5 4 18 4 13L4 6A1 1 0 0 1 5"
                     " 5C7 5 9.5 3.8 11.24 2.28A1.17 1.17 0 0 1 12.76 2.28C14.51 3.81 17 5 19 5A1 1 0 0 1 20 6L20 13Z",
                  IconBrush::SecondaryText),
                stroke("F1 M6.376 18.91A6 6 0 0 1 17.625 18.913", IconBrush::SecondaryText),
                stroke("F1 M16 11A4 4 0 1 1 8 11A4 4 0 1 1 16 11Z", IconBrush::SecondaryText) } },
        // A magnifying glass.
        { "SearchImage", nullptr,
            { stroke("F1 M19 11A8 8 0 1 1 3 11A8 8 0 1 1 19 11Z"), stroke("F1 M21 21L16.7 16.7") } },
        // An arrow beside 1 over 0, or 0 over 1 (the history order).
        { "SortAscImage", nullptr,
            { stroke("F1 M3 8L7 4L11 8"), stroke("F1 M7 4L7 20"), stroke("F1 M17 10L17 4L15 4"),
                stroke("F1 M15 10L19 10"),
                stroke("F1 M17 14L17 14A2 2 0 0 1 19 16L19 18A2 2 0 0 1 17 20L17 20A2 2 0 0 1 15 18L15 16A2 2 0 0 1 17"
                       " 14Z") } },
        { "SortDescImage", nullptr,
            { stroke("F1 M3 16L7 20L11 16"), stroke("F1 M7 20L7 4"),
                stroke("F1 M17 4L17 4A2 2 0 0 1 19 6L19 8A2 2 0 0 1 17 10L17 10A2 2 0 0 1 15 8L15 6A2 2 0 0 1 17 4Z"),
                stroke("F1 M17 20L17 14L15 14"), stroke("F1 M15 20L19 20") } },
        // A push pin, and the pin struck through.
        { "PinImage", nullptr,
            { stroke("F1 M12 17L12 22", IconBrush::SecondaryText),
                stroke("F1 M9 10.76A2 2 0 0 1 7.89 12.55L6.11 13.45A2 2 0 0 0 5 15.24L5 16A1 1 0 0 0 6 17L18 17A1 1 0"
                       " 0 0 19 16L19 15.24A2 2 0 0 0 17.89 13.45L16.11 12.55A2 2 0 0 1 15 10.76L15 7A1 1 0 0 1 16 6A2"
                       " 2 0 0 0 16 2L8 2A2 2 0 0 0 8 6A1 1 0 0 1 9 7L9 10.76Z",
                    IconBrush::SecondaryText) } },
        { "UnPinImage", nullptr,
            { stroke("F1 M12 17L12 22", IconBrush::SecondaryText),
                stroke("F1 M15 9.34L15 7A1 1 0 0 1 16 6A2 2 0 0 0 16 2L7.89 2", IconBrush::SecondaryText),
                stroke("F1 M2 2L22 22", IconBrush::SecondaryText),
                stroke("F1 M9 9L9 10.76A2 2 0 0 1 7.89 12.55L6.11 13.45A2 2 0 0 0 5 15.24L5 16A1 1 0 0 0 6 17L17 17",
                    IconBrush::SecondaryText) } },
        // A painter's palette with four dots, each filled and stroked.
        { "PaletteImage", nullptr,
            { fill("F1 M14 6.5A0.5 0.5 0 1 1 13 6.5A0.5 0.5 0 1 1 14 6.5Z", IconBrush::MainText),
                stroke("F1 M14 6.5A0.5 0.5 0 1 1 13 6.5A0.5 0.5 0 1 1 14 6.5Z", IconBrush::MainText),
                fill("F1 M18 10.5A0.5 0.5 0 1 1 17 10.5A0.5 0.5 0 1 1 18 10.5Z", IconBrush::MainText),
                stroke("F1 M18 10.5A0.5 0.5 0 1 1 17 10.5A0.5 0.5 0 1 1 18 10.5Z", IconBrush::MainText),
                fill("F1 M9 7.5A0.5 0.5 0 1 1 8 7.5A0.5 0.5 0 1 1 9 7.5Z", IconBrush::MainText),
                stroke("F1 M9 7.5A0.5 0.5 0 1 1 8 7.5A0.5 0.5 0 1 1 9 7.5Z", IconBrush::MainText),
                fill("F1 M7 12.5A0.5 0.5 0 1 1 6 12.5A0.5 0.5 0 1 1 7 12.5Z", IconBrush::MainText),
                stroke("F1 M7 12.5A0.5 0.5 0 1 1 6 12.5A0.5 0.5 0 1 1 7 12.5Z", IconBrush::MainText),
                stroke("F1 M12 2C6.5 2 2 6.5 2 12C2 17.5 6.5 22 12 22C12.926 22 13.648 21.254 13.648 20.312C13.648"
                       " 19.875 13.468 19.477 13.211 19.187C12.921 18.898 12.773 18.535 12.773 18.062A1.64 1.64 0 0 1"
                       " 14.441 16.394L16.437 16.394C19.488 16.394 21.992 13.891 21.992 10.84C21.965 6.012 17.461 2 12"
                       " 2Z",
                    IconBrush::MainText) } },
        { "PaletteAltImage", nullptr,
            { fill("F1 M14 6.5A0.5 0.5 0 1 1 13 6.5A0.5 0.5 0 1 1 14 6.5Z", IconBrush::SecondaryText),
                stroke("F1 M14 6.5A0.5 0.5 0 1 1 13 6.5A0.5 0.5 0 1 1 14 6.5Z", IconBrush::SecondaryText),
                fill("F1 M18 10.5A0.5 0.5 0 1 1 17 10.5A0.5 0.5 0 1 1 18 10.5Z", IconBrush::SecondaryText),
                stroke("F1 M18 10.5A0.5 0.5 0 1 1 17 10.5A0.5 0.5 0 1 1 18 10.5Z", IconBrush::SecondaryText),
                fill("F1 M9 7.5A0.5 0.5 0 1 1 8 7.5A0.5 0.5 0 1 1 9 7.5Z", IconBrush::SecondaryText),
                stroke("F1 M9 7.5A0.5 0.5 0 1 1 8 7.5A0.5 0.5 0 1 1 9 7.5Z", IconBrush::SecondaryText),
                fill("F1 M7 12.5A0.5 0.5 0 1 1 6 12.5A0.5 0.5 0 1 1 7 12.5Z", IconBrush::SecondaryText),
                stroke("F1 M7 12.5A0.5 0.5 0 1 1 6 12.5A0.5 0.5 0 1 1 7 12.5Z", IconBrush::SecondaryText),
                stroke("F1 M12 2C6.5 2 2 6.5 2 12C2 17.5 6.5 22 12 22C12.926 22 13.648 21.254 13.648 20.312C13.648"
                       " 19.875 13.468 19.477 13.211 19.187C12.921 18.898 12.773 18.535 12.773 18.062A1.64 1.64 0 0 1"
                       " 14.441 16.394L16.437 16.394C19.488 16.394 21.992 13.891 21.992 10.84C21.965 6.012 17.461 2 12"
                       " 2Z",
                    IconBrush::SecondaryText) } },
        // The settings pages' tab pictures, in the secondary colour: columns with a cog,
        { "ColumnsSettingsAltImage", nullptr,
            { stroke("F1 M10.5 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L19 3A2 2 0 0 1 21 5L21 10.5",
                  IconBrush::SecondaryText),
                stroke("F1 M14.3 19.6L15.3 19.2", IconBrush::SecondaryText),
                stroke("F1 M15 3L15 10.5", IconBrush::SecondaryText),
                stroke("F1 M15.2 16.9L14.3 16.6", IconBrush::SecondaryText),
                stroke("F1 M16.6 21.7L16.9 20.8", IconBrush::SecondaryText),
                stroke("F1 M16.8 15.3L16.4 14.3", IconBrush::SecondaryText),
                stroke("F1 M19.1 15.2L19.4 14.3", IconBrush::SecondaryText),
                stroke("F1 M19.6 21.7L19.2 20.7", IconBrush::SecondaryText),
                stroke("F1 M20.7 16.8L21.7 16.4", IconBrush::SecondaryText),
                stroke("F1 M21.7 19.4L20.8 19.1", IconBrush::SecondaryText),
                stroke("F1 M9 3L9 21", IconBrush::SecondaryText),
                stroke("F1 M21 18A3 3 0 1 1 15 18A3 3 0 1 1 21 18Z", IconBrush::SecondaryText) } },
        // a cog,
        { "GeneralSettingsAltImage", nullptr,
            { stroke("F1 M20 12A8 8 0 1 1 4 12A8 8 0 1 1 20 12Z", IconBrush::SecondaryText),
                stroke("F1 M14 12A2 2 0 1 1 10 12A2 2 0 1 1 14 12Z", IconBrush::SecondaryText),
                stroke("F1 M12 2L12 4", IconBrush::SecondaryText), stroke("F1 M12 22L12 20", IconBrush::SecondaryText),
                stroke("F1 M17 20.66L16 18.93", IconBrush::SecondaryText),
                stroke("F1 M11 10.27L7 3.34", IconBrush::SecondaryText),
                stroke("F1 M20.66 17L18.93 16", IconBrush::SecondaryText),
                stroke("F1 M3.34 7L5.07 8", IconBrush::SecondaryText),
                stroke("F1 M14 12L22 12", IconBrush::SecondaryText), stroke("F1 M2 12L4 12", IconBrush::SecondaryText),
                stroke("F1 M20.66 7L18.93 8", IconBrush::SecondaryText),
                stroke("F1 M3.34 17L5.07 16", IconBrush::SecondaryText),
                stroke("F1 M17 3.34L16 5.07", IconBrush::SecondaryText),
                stroke("F1 M11 13.73L7 20.66", IconBrush::SecondaryText) } },
        // a sheet with a picture,
        { "ImageSettingAltImage", nullptr,
            { stroke("F1 M15 2L6 2A2 2 0 0 0 4 4L4 20A2 2 0 0 0 6 22L18 22A2 2 0 0 0 20 20L20 7Z",
                  IconBrush::SecondaryText),
                stroke("F1 M14 2L14 6A2 2 0 0 0 16 8L20 8", IconBrush::SecondaryText),
                stroke("F1 M12 12A2 2 0 1 1 8 12A2 2 0 1 1 12 12Z", IconBrush::SecondaryText),
                stroke("F1 M20 17L18.704 15.704A2.41 2.41 0 0 0 15.296 15.704L9 22", IconBrush::SecondaryText) } },
        // a script glyph and an A,
        { "LanguageSettingsAltImage", nullptr,
            { stroke("F1 M5 8L11 14", IconBrush::SecondaryText), stroke("F1 M4 14L10 8L12 5", IconBrush::SecondaryText),
                stroke("F1 M2 5L14 5", IconBrush::SecondaryText), stroke("F1 M7 2L8 2", IconBrush::SecondaryText),
                stroke("F1 M22 22L17 12L12 22", IconBrush::SecondaryText),
                stroke("F1 M14 18L20 18", IconBrush::SecondaryText) } },
        // a sheet with a key, scaled as one.
        { "FileAssociationAltImage", nullptr,
            { stroke("F1 M15 2L6 2A2 2 0 0 0 4 4L4 20A2 2 0 0 0 6 22L18 22A2 2 0 0 0 20 20L20 7Z",
                  IconBrush::SecondaryText),
                stroke("F1 M12 16A2 2 0 1 1 8 16A2 2 0 1 1 12 16Z", IconBrush::SecondaryText),
                stroke("F1 M16 10L11.5 14.5", IconBrush::SecondaryText),
                stroke("F1 M15 11L16 12", IconBrush::SecondaryText) },
            1.8333334 },
        // Magnifiers with a plus or a minus.
        { "ZoomInImage", nullptr,
            { stroke("F1 M19 11A8 8 0 1 1 3 11A8 8 0 1 1 19 11Z", IconBrush::MainText, 2.5),
                stroke("F1 M21 21L16.65 16.65", IconBrush::MainText, 2.5),
                stroke("F1 M11 8L11 14", IconBrush::MainText, 2.5),
                stroke("F1 M8 11L14 11", IconBrush::MainText, 2.5) } },
        { "ZoomAltImage", nullptr,
            { stroke("F1 M19 11A8 8 0 1 1 3 11A8 8 0 1 1 19 11Z", IconBrush::SecondaryText, 2.5),
                stroke("F1 M21 21L16.65 16.65", IconBrush::SecondaryText, 2.5),
                stroke("F1 M11 8L11 14", IconBrush::SecondaryText, 2.5),
                stroke("F1 M8 11L14 11", IconBrush::SecondaryText, 2.5) } },
        { "ZoomOutImage", nullptr,
            { stroke("F1 M19 11A8 8 0 1 1 3 11A8 8 0 1 1 19 11Z", IconBrush::MainText, 2.5),
                stroke("F1 M21 21L16.65 16.65", IconBrush::MainText, 2.5),
                stroke("F1 M8 11L14 11", IconBrush::MainText, 2.5) } },
        // A picture with an upward arrow at its lower right.
        { "UpImage", nullptr,
            { stroke("F1 M10.3 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L19 3A2 2 0 0 1 21 5L21 15L17.9 11.9A2 2 0 0"
                     " 0 15.086 11.914L6 21"),
                stroke("F1 M14 19.5L17 16.5L20 19.5"), stroke("F1 M17 22L17 16.5"),
                stroke("F1 M11 9A2 2 0 1 1 7 9A2 2 0 1 1 11 9Z") } },
        // A tick on a 512-unit grid with a heavy square-capped pen.
        { "CheckmarkImage", nullptr,
            { pen("F1 M416 128L192 384L96 288", IconBrush::MainText, 66, Qt::SquareCap, Qt::MiterJoin, 10) } },
        // A calendar page with two rings and six day dots.
        { "CalendarImage", nullptr,
            { stroke("F1 M8 2L8 6"), stroke("F1 M16 2L16 6"),
                stroke("F1 M3 20L3 6A2 2 0 0 1 5 4L19 4A2 2 0 0 1 21 6L21 20A2 2 0 0 1 19 22L5 22A2 2 0 0 1 3 20Z"),
                stroke("F1 M3 10L21 10"), stroke("F1 M8 14L8.01 14"), stroke("F1 M12 14L12.01 14"),
                stroke("F1 M16 14L16.01 14"), stroke("F1 M8 18L8.01 18"), stroke("F1 M12 18L12.01 18"),
                stroke("F1 M16 18L16.01 18") } },
        // A wrist watch.
        { "ClockImage", nullptr,
            { stroke("F1 M12 10L12 12.2L13.6 13.2"),
                stroke("F1 M16.13 7.66L15.32 3.61A2 2 0 0 0 13.32 2L10.64 2A2 2 0 0 0 8.64 3.61L7.86 7.66"),
                stroke("F1 M7.88 16.36L8.68 20.36A2 2 0 0 0 10.68 21.97L13.4 21.97A2 2 0 0 0 15.4 20.36L16.21 16.31"),
                stroke("F1 M18 12A6 6 0 1 1 6 12A6 6 0 1 1 18 12Z") } },
        // An arrow down into a tray, scaled as one.
        { "DownloadImage", nullptr,
            { stroke("F1 M12 15L12 3"), stroke("F1 M21 15L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 15"),
                stroke("F1 M7 10L12 15L17 10") },
            3.6666667 },
        // A picture with a gear in its open corner; each figure has an unpainted twin before it.
        { "SettingsImage", nullptr,
            { unpainted("F1 M21 11.5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L12.5 3"),
                stroke("F1 M21 11.5L21 19A2 2 0 0 1 19 21L5 21A2 2 0 0 1 3 19L3 5A2 2 0 0 1 5 3L12.5 3"),
                unpainted("F1 M21 15L17.914 11.914A2 2 0 0 0 15.086 11.914L6 21"),
                stroke("F1 M21 15L17.914 11.914A2 2 0 0 0 15.086 11.914L6 21"),
                unpainted("F1 M11 9A2 2 0 1 1 7 9A2 2 0 1 1 11 9Z"),
                pen("F1 M11 9A2 2 0 1 1 7 9A2 2 0 1 1 11 9Z", IconBrush::MainText, 2, Qt::FlatCap, Qt::MiterJoin, 4),
                unpainted("F1 M15.745 6.64L16.433 6.355M16.433 4.644L15.745 4.358M17.644 3.433L17.358 2.745M17.644"
                          " 7.566L17.358 8.255M19.355 3.433L19.641 2.745M19.64 8.255L19.355 7.566M20.566 4.644L21.255"
                          " 4.358M20.566 6.355L21.255 6.641M20.736 5.5A2.236 2.236 0 1 1 16.263 5.5A2.236 2.236 0 1 1"
                          " 20.736 5.5Z"),
                stroke("F1 M15.745 6.64L16.433 6.355M16.433 4.644L15.745 4.358M17.644 3.433L17.358 2.745M17.644"
                       " 7.566L17.358 8.255M19.355 3.433L19.641 2.745M19.64 8.255L19.355 7.566M20.566 4.644L21.255"
                       " 4.358M20.566 6.355L21.255 6.641M20.736 5.5A2.236 2.236 0 1 1 16.263 5.5A2.236 2.236 0 1 1"
                       " 20.736 5.5Z",
                    IconBrush::MainText, 1.491) } },
        // A pointer over the open corner of a square.
        { "CursorImage", nullptr,
            { stroke("F1 M12.034 12.681A0.5 0.5 0 0 1 12.681 12.034L21.681 15.534A0.5 0.5 0 0 1 21.648 16.477L18.204"
                     " 17.545A1 1 0 0 0 17.544 18.205L16.477 21.648A0.5 0.5 0 0 1 15.534 21.681L12.034 12.681Z",
                  IconBrush::SecondaryText),
                stroke("F1 M21 11L21 5A2 2 0 0 0 19 3L5 3A2 2 0 0 0 3 5L3 19A2 2 0 0 0 5 21L11 21",
                    IconBrush::SecondaryText) } },
        // A sheet with a folded corner and a zip.
        { "ArchiveFile", nullptr,
            { stroke("F1 M13.659 22L18 22A2 2 0 0 0 20 20L20 8A2.4 2.4 0 0 0 19.294 6.294L15.706 2.706A2.4 2.4 0 0 0"
                     " 14 2L6 2A2 2 0 0 0 4 4L4 15.5"),
                stroke("F1 M14 2L14 7A1 1 0 0 0 15 8L20 8"), stroke("F1 M8 12L8 11"), stroke("F1 M8 18L8 16"),
                stroke("F1 M8 7L8 6"), stroke("F1 M10 20A2 2 0 1 1 6 20A2 2 0 1 1 10 20Z") } },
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
