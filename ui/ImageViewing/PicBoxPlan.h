// What the image drawing control uploads for one picture: the picture itself, or a copy scaled
// down to about the size it is shown at, cut into tiles no larger than a texture may be.
//
// Plans are values: a worker makes one, the GUI thread keeps it, the render thread makes one
// texture per tile from it, once per plan.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSizeF>

#include <cstdint>
#include <optional>

namespace mervane::ui {

struct PicBoxPlan
{
    // The size of the picture as the drawing maths sees it (its pixels; a rendered vector document's
    // raster size).
    QSizeF SourceSize;
    // The size of the picture the tiles cut up: SourceSize itself, or the size of the scaled copy.
    QSize CopySize;
    // Tile rectangles in CopySize's pixels, and their images.
    QList<QRect> TileRects;
    QList<QImage> Tiles;
    // Identifies the plan; a new plan gets new textures.
    std::uint64_t Key = 0;

    bool isEmpty() const { return Tiles.isEmpty(); }

    // A plan for `image` drawn with `scale` (1: the image itself, else a smooth copy), cut into
    // tiles of at most maxTextureSide; pixel formats the renderers do not draw as they are (palette,
    // grey, 16-bit, floating point) are converted to 32-bit. Nothing for a null image or when the
    // copy cannot be made.
    static std::optional<PicBoxPlan> make(const QImage& image, double scale, int maxTextureSide);

    // The picture itself as one tile, when it fits a texture, needs no copy and is in a 32-bit
    // format the renderers draw as it is (no pixel work).
    static std::optional<PicBoxPlan> direct(const QImage& image, int maxTextureSide);

    static std::uint64_t nextKey();
};

} // namespace mervane::ui
