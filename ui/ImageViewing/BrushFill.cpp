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
    setFlag(ItemHasContents, paintsSomething(brush));
    update();
    Q_EMIT brushChanged();
}

void BrushFill::paint(QPainter* painter)
{
    painter->fillRect(QRectF(QPointF(0, 0), size()), m_brush);
}

} // namespace mervane::ui
