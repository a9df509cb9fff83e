/*
 * Looks up one icon by key and kind and paints it into a Qt Quick item. setIcon() and setKind() go
 * through resolve(), which replaces m_icon, sets the implicit size, signals the change and asks
 * for a repaint; the colour setters only signal and repaint, since colours are applied in paint()
 * and not stored in the shared icon.
 */
#include "ui/OrvixTheme/Icons/VectorIcon.h"

#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcIcons)

namespace mervane::ui {

VectorIcon::VectorIcon(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void VectorIcon::setIcon(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    resolve();
}

void VectorIcon::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    resolve();
}

void VectorIcon::resolve()
{
    const IconKind wanted = m_kind == DrawnIcon ? IconKind::Drawn
        : m_kind == Geometry                    ? IconKind::Geometry
                                                : IconKind::Any;
    m_icon = m_key.isEmpty() ? nullptr : Icons::instance().find(m_key, wanted);
    // A name the set lacks, or one of the other kind, shows nothing; say so, so that a misspelt or
    // misplaced name is found.
    if (!m_key.isEmpty() && !m_icon)
        qCWarning(lcIcons) << "No icon of the wanted kind named" << m_key;
    // A drawn icon offers its natural size; a geometry is sized by whoever shows it.
    const QSizeF natural = drawn() ? naturalSize() : QSizeF(0, 0);
    setImplicitSize(natural.width(), natural.height());
    // valid, drawn and naturalSize share this signal, so it is sent only after m_icon and the
    // implicit size are settled.
    Q_EMIT iconChanged();
    update();
}

void VectorIcon::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void VectorIcon::setSecondaryColor(const QColor& color)
{
    if (color == m_secondaryColor)
        return;
    m_secondaryColor = color;
    Q_EMIT secondaryColorChanged();
    update();
}

QSizeF VectorIcon::naturalSize() const
{
    return m_icon ? m_icon->bounds.size() : QSizeF();
}

QColor VectorIcon::colourOf(IconBrush brush) const
{
    switch (brush) {
    case IconBrush::SecondaryText:
        return m_secondaryColor;
    case IconBrush::Foreground:
    case IconBrush::MainText:
        return m_color;
    case IconBrush::None:
        break;
    }
    return {};
}

void VectorIcon::paint(QPainter* painter)
{
    if (!m_icon || m_icon->bounds.width() <= 0 || m_icon->bounds.height() <= 0 || width() <= 0 || height() <= 0)
        return;
    const QRectF source = m_icon->bounds;
    // The smaller ratio keeps the whole icon inside the item: bounds of 10 by 20 in a 40 by 40
    // item give a scale of 2 and a left margin of 10.
    const double scale = std::min(width() / source.width(), height() / source.height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate((width() - source.width() * scale) / 2, (height() - source.height() * scale) / 2);
    painter->scale(scale, scale);
    // The last call acts on the points first: the bounds' corner moves to the origin, then the
    // icon is scaled, then centred.
    painter->translate(-source.topLeft());
    for (const BuiltIconDrawing& drawing : m_icon->drawings) {
        if (drawing.fill != IconBrush::None)
            painter->fillPath(drawing.path, colourOf(drawing.fill));
        if (drawing.pen != IconBrush::None) {
            // The thickness is in icon units and grows with the painter's scale.
            QPen pen(colourOf(drawing.pen), drawing.thickness, Qt::SolidLine, drawing.cap, drawing.join);
            pen.setMiterLimit(drawing.miterLimit);
            painter->strokePath(drawing.path, pen);
        }
    }
}

} // namespace mervane::ui
