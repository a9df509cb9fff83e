// Fills its area with a brush of the view models (a colour, a pattern or a texture); draws nothing
// for an empty or transparent brush.
#pragma once

#include <QBrush>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class BrushFill : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QBrush brush READ brush WRITE setBrush NOTIFY brushChanged FINAL)

public:
    explicit BrushFill(QQuickItem* parent = nullptr);

    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush& brush);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void brushChanged();

private:
    QBrush m_brush;
};

} // namespace mervane::ui
