// Where an annotation's burn-in changes a picture, so that only those pixels are handed to the
// imaging library and drawn: pieces that hug an outline, a line or an arrow (the stroke's half width
// and the antialiased edge around it), the tiles of a brush stroke's region that its mask reaches, the
// tiles of a blurred region, or the one region that another mosaic works on. Rectangles in
// picture pixels, inside the picture, never overlapping. A text's box depends on its font, which the
// renderer measures.
//
// An outline is cut into bands across it, each band's part of the stroke one piece (parts of equal
// columns in neighbouring bands joined). The imaging library's work on a piece is a fixed cost for
// the whole path (large for the many points of an ellipse) and a cost for every pixel of the piece;
// the band size is the one whose pieces cost least in all.
#pragma once

#include "core/Annotation/ImageAnnotation.h"

#include <QList>
#include <QRect>
#include <QSize>

namespace mervane::core {

class AnnotationFootprint
{
public:
    static QList<QRect> of(const ImageAnnotation& annotation, QSize picture);

    // The annotation's box as the burn-in takes it: corners ordered, rounded half to even, kept
    // inside the picture and at least one pixel wide and high.
    static QRect box(const ImageAnnotation& annotation, QSize picture);
    // The region a mosaic brush stroke works on (its points' box widened by the brush and a margin,
    // on the block grid for pixelation), inside the picture.
    static QRect brushRegion(const ImageAnnotation& annotation, QSize picture);
    // The tiles of the brush region that the stroke's soft mask reaches, on the region's block grid,
    // when the effect of each tile can be made alone; otherwise the whole region.
    static QList<QRect> brushTiles(const ImageAnnotation& annotation, QSize picture);
    // The region a mosaic's effect works on: the brush region or the box.
    static QRect effectRegion(const ImageAnnotation& annotation, QSize picture);
    // How far beyond a pixel a mosaic's effect looks: a blur's kernel; 0 for effects that keep to
    // each pixel block or pixel. A piece of such an effect takes its pixels from the region as it was
    // before the effect began, this far around it.
    static int effectReach(const ImageAnnotation& annotation);
};

} // namespace mervane::core
