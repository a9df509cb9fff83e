/*
 * Paints a held image centred in its item, repainting when another image is set.
 */
#include "ui/Printing/PreviewPageItem.h"

#include <QPainter>

namespace mervane::ui {

PreviewPageItem::PreviewPageItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{ }

void PreviewPageItem::setImage(const QImage& image)
{
    // Copies of one QImage share a cache key, so setting the same image again neither repaints nor
    // signals; equal pixels in a separately made image still do.
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    update();
    Q_EMIT imageChanged();
}

void PreviewPageItem::paint(QPainter* painter)
{
    if (m_image.isNull())
        return;
    const QPointF origin((width() - m_image.width()) / 2.0, (height() - m_image.height()) / 2.0);
    painter->drawImage(origin, m_image);
}

} // namespace mervane::ui
