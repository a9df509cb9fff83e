// A gallery tile's face: the list item's background and frame, in the colours of the style's list-item
// look (the tile view hands them over from the style's own background), and the tile's picture, drawn
// into one image. Drawn in software, a see-through fill as tall as a tile is split across threads and
// waited for, and a picture in front of it turns what shows of it into a ring that is drawn the same
// slow way; a scrolling gallery redraws every tile in every frame. One image per tile is blended in a
// single pass instead, with the same result. The picture is placed as ThumbImage places it (the stretch
// applied inside the picture box, centred, cut at the box, on whole device pixels, at its texture's
// size). The image is made again only when the picture, the size or a colour changes. GUI thread
// (drawing on the scene graph's thread).
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <utility>

namespace mervane::ui {

class GalleryTileFace : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged FINAL)
    // GalleryViewModel::TileStretch as its number.
    Q_PROPERTY(int stretch READ stretch WRITE setStretch NOTIFY stretchChanged FINAL)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY lookChanged FINAL)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY lookChanged FINAL)
    // From the face's edges to the picture box.
    Q_PROPERTY(double pictureInset READ pictureInset WRITE setPictureInset NOTIFY lookChanged FINAL)

public:
    struct Look
    {
        QColor Fill;
        QColor Border;
        double BorderWidth = 0;
        double PictureInset = 0;
        int Stretch = 2;
        friend bool operator==(const Look&, const Look&) = default;
    };

    explicit GalleryTileFace(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    int stretch() const { return m_look.Stretch; }
    void setStretch(int stretch);
    QColor fillColor() const { return m_look.Fill; }
    void setFillColor(const QColor& color);
    QColor borderColor() const { return m_look.Border; }
    void setBorderColor(const QColor& color);
    double borderWidth() const { return m_look.BorderWidth; }
    void setBorderWidth(double width);
    double pictureInset() const { return m_look.PictureInset; }
    void setPictureInset(double inset);

    // The picture at the size it is drawn at in a face of that size (device pixels), or a null image.
    static QImage scaledPicture(const QImage& picture, QSizeF faceSize, const Look& look, double ratio);
    // Where the picture is drawn in a face of that size whose top left is at `origin` in the window: the
    // part of the scaled picture and the face's rectangle it goes to (on whole device pixels). Empty
    // rectangles when nothing of it shows.
    static std::pair<QRectF, QRectF> picturePlace(
        const QImage& picture, QSizeF faceSize, const Look& look, QPointF origin, double ratio);
    // The face of that size drawn at `ratio`, premultiplied, to be blended over what lies behind the
    // tile; `scaled` is scaledPicture's result. With `pictureApart` the picture's place is left clear:
    // an opaque picture is drawn below the face by itself (it then hides what lies behind it).
    static QImage compose(QSizeF faceSize, const Look& look, const QImage& picture, const QImage& scaled,
        QPointF origin, double ratio, bool pictureApart);

Q_SIGNALS:
    void imageChanged();
    void stretchChanged();
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void changeLook(const Look& look);

    QImage m_image;
    Look m_look;
    class Node;
    // What the nodes' textures were made from.
    qint64 m_faceImageKey = 0;
    Look m_faceLook;
    QSizeF m_faceSize;
    QPointF m_faceOrigin;
    double m_faceRatio = 0;
    // The picture scaled for the face, kept while only colours change.
    QImage m_scaled;
    qint64 m_scaledKey = 0;
};

} // namespace mervane::ui
