// The maths of the zoom previewer: where the visible part of a zoomed image lies on the miniature,
// how a point of the miniature maps back to the image view, how large the miniature is, and
// where the panel sits so that it covers neither the hover bar nor the bottom gallery.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace mervane::core {

class ZoomPreviewerGeometry
{
public:
    static constexpr double MiniatureHeight = 150;
    // A miniature wider than this (a thin strip of an image) is scaled down to fit it.
    static constexpr double MaxMiniatureWidth = 300;
    // How far outside the viewport rectangle a press still grabs it.
    static constexpr double GrabTolerance = 10;

    // The visible part of the content on the canvas. scale and translation: the zoom and pan
    // control's transform; control: its size; previewed: the size of the content it zooms;
    // canvas: the miniature's size. All zero when a size is 0.
    static QRectF GetCurrentViewportRect(
        double scale, QPointF translation, QSizeF control, QSizeF previewed, QSizeF canvas);

    // A point of the canvas as a point of the previewed content; (0, 0) when a size is 0.
    static QPointF ConvertPreviewPositionToMainControlPosition(QPointF position, QSizeF canvas, QSizeF previewed);

    // True within the rectangle grown by GrabTolerance on every side.
    static bool IsPointInViewportBorder(QPointF position, const QRectF& rect);

    struct Miniature
    {
        double Width = 0;
        double Height = 0;
        double SecondaryWidth = 0;

        friend bool operator==(const Miniature&, const Miniature&) = default;
    };

    // 150 high and as wide as the image's proportions give (whole units for one image); nothing
    // when a pixel side is 0. A miniature wider than MaxMiniatureWidth is scaled down to it.
    static Miniature miniatureSize(int pixelWidth, int pixelHeight, bool sideBySide, double imageWidth,
        double imageHeight, double secondaryImageWidth);

    struct MarginInputs
    {
        // The hover bar is in use, exists and is not faded out.
        bool HoverbarCounts = false;
        double MainViewWidth = 0;
        double MainViewHeight = 0;
        double HoverbarMaxWidth = 775;
        bool BottomGalleryVisible = false;
        double GalleryHeight = 0;
        // The height of the hover bar's bottom border.
        double HoverbarBottomHeight = 0;
        // The bottom of the gallery margin.
        double GalleryMarginBottom = 0;
    };

    // The panel's right and bottom margins in the main view.
    static QSizeF margins(const MarginInputs& inputs);
};

} // namespace mervane::core
