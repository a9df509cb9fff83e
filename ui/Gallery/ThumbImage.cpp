/*
 * Draws a QImage into a Qt Quick item through a single image node. A new picture, stretch or item
 * size only schedules an update; updatePaintNode then works in two steps. drawnParts finds which
 * part of the picture shows and where, and alignedParts moves that result onto whole texture and
 * device pixels. The scaled texture is kept between updates and made again only when its picture
 * or its drawn size differs.
 */
#include "ui/Gallery/ThumbImage.h"

#include "core/Gallery/StretchScaling.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>

namespace mervane::ui {

ThumbImage::ThumbImage(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode.
    setFlag(ItemHasContents, true);
}

void ThumbImage::setImage(const QImage& image)
{
    // Copies of one QImage share their cache key, so setting the same picture again neither
    // repaints nor signals.
    if (image.cacheKey() == m_image.cacheKey() && image.isNull() == m_image.isNull())
        return;
    m_image = image;
    updateImplicitSize();
    update();
    Q_EMIT imageChanged();
}

void ThumbImage::setStretch(int stretch)
{
    // Numbers outside 0 to 3 are dropped without a signal, which keeps the cast to the stretch
    // enum in drawnParts within range.
    if (stretch < 0 || stretch > 3 || stretch == m_stretch)
        return;
    m_stretch = stretch;
    update();
    Q_EMIT stretchChanged();
}

void ThumbImage::updateImplicitSize()
{
    // Image pixels count as device pixels: a picture 300 pixels wide asks for 200 units at a ratio
    // of 1.5. Before the item has a window the ratio is taken as 1.
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (m_image.isNull())
        setImplicitSize(0, 0);
    else
        setImplicitSize(m_image.width() / ratio, m_image.height() / ratio);
}

void ThumbImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

std::pair<QRectF, QRectF> ThumbImage::drawnParts(QSizeF box, QSizeF picture, int stretch)
{
    if (box.isEmpty() || picture.isEmpty() || stretch < 0 || stretch > 3)
        return {};
    const QRectF target = core::StretchScaling::drawRect(box, picture, static_cast<core::ThumbnailStretch>(stretch));
    const QRectF shown = target.intersected(QRectF(QPointF(0, 0), box));
    if (shown.isEmpty() || target.isEmpty())
        return {};
    // The same cut, in the picture's own units.
    const double sx = picture.width() / target.width();
    const double sy = picture.height() / target.height();
    // For example, a 400x200 picture drawn at (-50, 0) with size 200x100 in a 100x100 box shows
    // (0, 0, 100, 100); both scales are 2, so the source is (100, 0, 200, 200).
    const QRectF source(
        (shown.x() - target.x()) * sx, (shown.y() - target.y()) * sy, shown.width() * sx, shown.height() * sy);
    return { source, shown };
}

std::pair<QRectF, QRectF> ThumbImage::alignedParts(
    QRectF source, QRectF shown, QSizeF picture, QSize texture, QPointF origin, double ratio)
{
    // Written as a negated test so that a NaN ratio is turned away too.
    if (picture.isEmpty() || texture.isEmpty() || !(ratio > 0))
        return {};
    const double kx = texture.width() / picture.width();
    const double ky = texture.height() / picture.height();
    // The edges are rounded rather than the size, so the part begins and ends on texture pixel
    // borders.
    const QPointF topLeft(std::round(source.left() * kx), std::round(source.top() * ky));
    const QPointF bottomRight(std::round(source.right() * kx), std::round(source.bottom() * ky));
    const QRectF part = QRectF(topLeft, bottomRight).intersected(QRectF(QPointF(0, 0), QSizeF(texture)));
    if (part.isEmpty())
        return {};
    const QPointF device((origin + shown.topLeft()) * ratio);
    // Rounded in window pixels, then taken back to item units. With the origin at 10.5, a ratio of
    // 1.5 and nothing cut off, 15.75 becomes 16, which puts the rectangle at about 0.17 in the
    // item.
    const QPointF at = QPointF(std::round(device.x()), std::round(device.y())) / ratio - origin;
    return { part, QRectF(at, part.size() / ratio) };
}

QSGNode* ThumbImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF picture = m_image.isNull() ? QSizeF() : QSizeF(m_image.size()) / ratio;
    const auto [source, shown] = drawnParts(size(), picture, m_stretch);
    if (m_image.isNull() || shown.isEmpty()) {
        // Returning null leaves the item without a node, so the old one has to be deleted here.
        // The key is reset because the texture went with it.
        delete node;
        m_textureKey = 0;
        return nullptr;
    }
    // The whole picture at the size it is drawn at, in device pixels (the picture's own pixels are
    // device pixels already, so the scale between its two logical sizes applies to them directly).
    const double scaleX = shown.width() / source.width();
    const double scaleY = shown.height() / source.height();
    // At least one pixel each way, as a very narrow picture could otherwise round to an empty size
    // that cannot be scaled to.
    const QSize drawn(qMax(1, qRound(m_image.width() * scaleX)), qMax(1, qRound(m_image.height() * scaleY)));
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its texture when it gets another one or is deleted itself, so
        // setTexture below leaks nothing.
        node->setOwnsTexture(true);
        m_textureKey = 0;
    }
    if (m_textureKey != m_image.cacheKey() || m_textureSize != drawn) {
        const QImage scaled = drawn == m_image.size()
            ? m_image
            : m_image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        node->setTexture(window()->createTextureFromImage(scaled));
        m_textureKey = m_image.cacheKey();
        m_textureSize = drawn;
    }
    node->setFiltering(QSGTexture::Linear);
    const auto [part, rect] = alignedParts(source, shown, picture, drawn, mapToScene(QPointF(0, 0)), ratio);
    if (part.isEmpty()) {
        delete node;
        m_textureKey = 0;
        return nullptr;
    }
    node->setSourceRect(part);
    node->setRect(rect);
    return node;
}

} // namespace mervane::ui
