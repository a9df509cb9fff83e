// A tile's picture: the thumbnail drawn into the item by the gallery's stretch mode, centred and cut
// at the item's edges. Sizing never fails: without a picture the item wants no room. The texture holds
// the picture already at the size it is drawn at, made when the picture or the item's size changes, so
// that scrolling only moves it; the part drawn is placed on whole device pixels of the window at the
// texture's own size (a software scene graph would otherwise scale or resample every tile in every
// frame). GUI thread (drawing on the scene graph's thread).
#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class ThumbImage : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged FINAL)
    // GalleryViewModel::TileStretch as its number.
    Q_PROPERTY(int stretch READ stretch WRITE setStretch NOTIFY stretchChanged FINAL)

public:
    explicit ThumbImage(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    int stretch() const { return m_stretch; }
    void setStretch(int stretch);

    // The picture's part and the item's part it is drawn to, for a box of that size and a picture of
    // that size in device-independent pixels: the stretch applied, centred, both cut to the box.
    // Empty rectangles when nothing shows.
    static std::pair<QRectF, QRectF> drawnParts(QSizeF box, QSizeF picture, int stretch);
    // The texture's part (whole texture pixels) and the node's rectangle (item units) for the parts
    // from drawnParts, the texture holding the whole picture at `texture` device pixels and the item's
    // top left at `origin` in the window: the rectangle starts on a whole device pixel of the window
    // and is exactly as large as the texture's part, within a pixel of `shown`.
    static std::pair<QRectF, QRectF> alignedParts(
        QRectF source, QRectF shown, QSizeF picture, QSize texture, QPointF origin, double ratio);

Q_SIGNALS:
    void imageChanged();
    void stretchChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void updateImplicitSize();

    QImage m_image;
    int m_stretch = 2;
    // The picture's size in device pixels the texture was made for.
    QSize m_textureSize;
    qint64 m_textureKey = 0;
};

} // namespace mervane::ui
