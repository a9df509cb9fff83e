#include "ui/ImageViewing/BrushFill.h"

#include <QPainter>

namespace mervane::ui {

namespace {

bool paintsSomething(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return false;
    return brush.style() != Qt::SolidPattern || brush.color().alpha() != 0;
}

} // namespace

BrushFill::BrushFill(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setFlag(ItemHasContents, false);
}

void BrushFill::setBrush(const QBrush& brush)
{
    if (brush == m_brush)
        return;
    m_brush = brush;
    const bool paints = paintsSomething(brush);
    if (paints)
        setFlag(ItemHasContents, true);
    // Asked for while the item still has contents: at its next frame the scene graph draws the new
    // brush, or, once the flag is off, drops the old fill. An update asked for after the flag went
    // off is ignored, and the old fill would stay on screen until a resize.
    if (flags() & ItemHasContents)
        update();
    if (!paints)
        setFlag(ItemHasContents, false);
    Q_EMIT brushChanged();
}

void BrushFill::paint(QPainter* painter)
{
    painter->fillRect(QRectF(QPointF(0, 0), size()), m_brush);
}

} // namespace mervane::ui
