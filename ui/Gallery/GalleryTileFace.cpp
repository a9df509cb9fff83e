#include "ui/Gallery/GalleryTileFace.h"

#include "ui/Gallery/ThumbImage.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace mervane::ui {
namespace {

struct PicturePlace
{
    QRectF Source; // the picture's part, in its own device-independent units
    QRectF Shown; // where it shows, in the picture box
    QSize Drawn; // the whole picture at the size it is drawn at, device pixels
};

PicturePlace placeOf(const QImage& picture, QSizeF faceSize, const GalleryTileFace::Look& look, double ratio)
{
    if (picture.isNull() || !(ratio > 0))
        return {};
    const double inset = std::max(0.0, look.PictureInset);
    const QSizeF box(faceSize.width() - 2 * inset, faceSize.height() - 2 * inset);
    const auto [source, shown] = ThumbImage::drawnParts(box, QSizeF(picture.size()) / ratio, look.Stretch);
    if (shown.isEmpty() || source.isEmpty())
        return {};
    // The picture's own pixels are device pixels: the scale between its two logical sizes applies to them.
    const QSize drawn(qMax(1, qRound(picture.width() * shown.width() / source.width())),
        qMax(1, qRound(picture.height() * shown.height() / source.height())));
    return { source, shown, drawn };
}

} // namespace

GalleryTileFace::GalleryTileFace(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void GalleryTileFace::setImage(const QImage& image)
{
    if (image.cacheKey() == m_image.cacheKey() && image.isNull() == m_image.isNull())
        return;
    m_image = image;
    update();
    Q_EMIT imageChanged();
}

void GalleryTileFace::setStretch(int stretch)
{
    if (stretch < 0 || stretch > 3 || stretch == m_look.Stretch)
        return;
    m_look.Stretch = stretch;
    update();
    Q_EMIT stretchChanged();
}

void GalleryTileFace::changeLook(const Look& look)
{
    if (look == m_look)
        return;
    m_look = look;
    update();
    Q_EMIT lookChanged();
}

void GalleryTileFace::setFillColor(const QColor& color)
{
    Look look = m_look;
    look.Fill = color;
    changeLook(look);
}

void GalleryTileFace::setBorderColor(const QColor& color)
{
    Look look = m_look;
    look.Border = color;
    changeLook(look);
}

void GalleryTileFace::setBorderWidth(double width)
{
    Look look = m_look;
    look.BorderWidth = std::max(0.0, width);
    changeLook(look);
}

void GalleryTileFace::setPictureInset(double inset)
{
    Look look = m_look;
    look.PictureInset = std::max(0.0, inset);
    changeLook(look);
}

void GalleryTileFace::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

QImage GalleryTileFace::scaledPicture(const QImage& picture, QSizeF faceSize, const Look& look, double ratio)
{
    const PicturePlace place = placeOf(picture, faceSize, look, ratio);
    if (place.Drawn.isEmpty())
        return {};
    return place.Drawn == picture.size() ? picture
                                         : picture.scaled(place.Drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::pair<QRectF, QRectF> GalleryTileFace::picturePlace(
    const QImage& picture, QSizeF faceSize, const Look& look, QPointF origin, double ratio)
{
    const PicturePlace place = placeOf(picture, faceSize, look, ratio);
    if (place.Drawn.isEmpty())
        return {};
    const double inset = std::max(0.0, look.PictureInset);
    const auto [part, at] = ThumbImage::alignedParts(
        place.Source, place.Shown, QSizeF(picture.size()) / ratio, place.Drawn, origin + QPointF(inset, inset), ratio);
    if (part.isEmpty())
        return {};
    return { part, at.translated(inset, inset) };
}

QImage GalleryTileFace::compose(QSizeF faceSize, const Look& look, const QImage& picture, const QImage& scaled,
    QPointF origin, double ratio, bool pictureApart)
{
    const QSize device(qCeil(faceSize.width() * ratio), qCeil(faceSize.height() * ratio));
    if (device.isEmpty() || !(ratio > 0))
        return {};
    QImage face(device, QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    // Each part replaces what is below it in the face, as the parts of a drawn rectangle do not overlap;
    // the face as a whole is blended over what lies behind the tile.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRectF rect(QPointF(0, 0), faceSize);
    const double border = std::min({ look.BorderWidth, faceSize.width() / 2, faceSize.height() / 2 });
    if (border > 0 && look.Border.alpha() > 0) {
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), border), look.Border);
        painter.fillRect(QRectF(rect.left(), rect.bottom() - border, rect.width(), border), look.Border);
        painter.fillRect(QRectF(rect.left(), rect.top() + border, border, rect.height() - 2 * border), look.Border);
        painter.fillRect(
            QRectF(rect.right() - border, rect.top() + border, border, rect.height() - 2 * border), look.Border);
    }
    if (look.Fill.alpha() > 0)
        painter.fillRect(rect.adjusted(border, border, -border, -border), look.Fill);

    const auto [part, at] = picturePlace(picture, faceSize, look, origin, ratio);
    if (!part.isEmpty() && !scaled.isNull()) {
        if (pictureApart) {
            painter.fillRect(at, Qt::transparent);
        } else {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(at, scaled, part);
        }
    }
    return face;
}

// The face's two images: the opaque picture, and over it the rest of the face.
class GalleryTileFace::Node : public QSGNode
{
public:
    QSGImageNode* picture = nullptr;
    QSGImageNode* face = nullptr;
};

QSGNode* GalleryTileFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<Node*>(old);
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF faceSize = size();
    const bool nothing = faceSize.isEmpty()
        || (m_image.isNull() && m_look.Fill.alpha() == 0 && (m_look.Border.alpha() == 0 || m_look.BorderWidth <= 0));
    if (nothing) {
        delete node;
        m_faceImageKey = 0;
        m_faceSize = QSizeF();
        return nullptr;
    }
    const QPointF origin = mapToScene(QPointF(0, 0));
    // Only where the face stands between device pixels matters for placing the picture.
    const QPointF fraction
        = (origin * ratio - QPointF(std::floor(origin.x() * ratio), std::floor(origin.y() * ratio))) / ratio;
    const qint64 imageKey = m_image.isNull() ? 0 : m_image.cacheKey();
    if (node && imageKey == m_faceImageKey && m_look == m_faceLook && faceSize == m_faceSize && ratio == m_faceRatio
        && fraction == m_faceOrigin)
        return node;

    const PicturePlace place = placeOf(m_image, faceSize, m_look, ratio);
    if (imageKey == 0 || imageKey != m_scaledKey || m_scaled.size() != place.Drawn) {
        m_scaled = scaledPicture(m_image, faceSize, m_look, ratio);
        m_scaledKey = imageKey;
    }
    const auto [part, at] = picturePlace(m_image, faceSize, m_look, fraction, ratio);
    // An opaque picture is its own node: it hides what lies behind it, and the face over it stays one
    // image blended in a single pass.
    const bool apart = !part.isEmpty() && !m_scaled.isNull() && !m_scaled.hasAlphaChannel();
    const QImage face = compose(faceSize, m_look, m_image, m_scaled, fraction, ratio, apart);
    // A node whose parts change is made anew: the software renderer does not follow nodes joining or
    // leaving a subtree it has drawn.
    if (node && apart != (node->picture != nullptr)) {
        delete node;
        node = nullptr;
    }
    if (!node) {
        node = new Node;
        if (apart) {
            node->picture = window()->createImageNode();
            node->picture->setOwnsTexture(true);
            // As ThumbImage draws it: the texture is already at its drawn size and on whole pixels.
            node->picture->setFiltering(QSGTexture::Linear);
            node->appendChildNode(node->picture);
        }
        node->face = window()->createImageNode();
        node->face->setOwnsTexture(true);
        node->face->setFiltering(QSGTexture::Nearest);
        node->appendChildNode(node->face);
    }
    if (apart) {
        node->picture->setTexture(window()->createTextureFromImage(m_scaled));
        node->picture->setSourceRect(part);
        node->picture->setRect(at);
    }
    node->face->setTexture(window()->createTextureFromImage(face));
    node->face->setSourceRect(QRectF(QPointF(0, 0), QSizeF(face.size())));
    node->face->setRect(QRectF(QPointF(0, 0), QSizeF(face.size()) / ratio));
    m_faceImageKey = imageKey;
    m_faceLook = m_look;
    m_faceSize = faceSize;
    m_faceRatio = ratio;
    m_faceOrigin = fraction;
    return node;
}

} // namespace mervane::ui
