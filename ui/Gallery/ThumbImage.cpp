#include "ui/Gallery/ThumbImage.h"

#include "core/Gallery/StretchScaling.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace mervane::ui {

ThumbImage::ThumbImage(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void ThumbImage::setImage(const QImage& image)
{
    if (image.cacheKey() == m_image.cacheKey() && image.isNull() == m_image.isNull())
        return;
    m_image = image;
    m_imageChanged = true;
    updateImplicitSize();
    update();
    Q_EMIT imageChanged();
}

void ThumbImage::setStretch(int stretch)
{
    if (stretch < 0 || stretch > 3 || stretch == m_stretch)
        return;
    m_stretch = stretch;
    update();
    Q_EMIT stretchChanged();
}

void ThumbImage::updateImplicitSize()
{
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
    const QRectF source(
        (shown.x() - target.x()) * sx, (shown.y() - target.y()) * sy, shown.width() * sx, shown.height() * sy);
    return { source, shown };
}

QSGNode* ThumbImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF picture = m_image.isNull() ? QSizeF() : QSizeF(m_image.size()) / ratio;
    const auto [source, shown] = drawnParts(size(), picture, m_stretch);
    if (m_image.isNull() || shown.isEmpty()) {
        delete node;
        m_imageChanged = true;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    node->setFiltering(QSGTexture::Linear);
    node->setSourceRect(QRectF(source.topLeft() * ratio, source.size() * ratio));
    node->setRect(shown);
    return node;
}

} // namespace mervane::ui
