// Shows one entry of the icon set, stretched uniformly into the item and centred. A geometry is
// filled with `color`; a drawn icon strokes and fills its paths with `color` (its MainTextColor and
// foreground parts) and `secondaryColor` (its SecondaryTextColor parts). Bind both to the theme.
// `kind` makes it a slot of one kind (VectorIcon.DrawnIcon, VectorIcon.Geometry): an entry of the
// other kind, like a key the set lacks or none, shows nothing (valid is false); AnyKind (the default)
// shows either.
#pragma once

#include "ui/OrvixTheme/Icons/Icons.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mervane::ui {

class VectorIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged FINAL)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY iconChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor WRITE setSecondaryColor NOTIFY secondaryColorChanged FINAL)
    Q_PROPERTY(bool valid READ valid NOTIFY iconChanged FINAL)
    Q_PROPERTY(bool drawn READ drawn NOTIFY iconChanged FINAL)
    Q_PROPERTY(QSizeF naturalSize READ naturalSize NOTIFY iconChanged FINAL)

public:
    enum Kind {
        AnyKind,
        DrawnIcon,
        Geometry,
    };
    Q_ENUM(Kind)

    explicit VectorIcon(QQuickItem* parent = nullptr);

    QString icon() const { return m_key; }
    void setIcon(const QString& key);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor secondaryColor() const { return m_secondaryColor; }
    void setSecondaryColor(const QColor& color);

    bool valid() const { return m_icon != nullptr; }
    bool drawn() const { return m_icon && !m_icon->isGeometry; }
    // Width and height of the icon's bounds (for a drawn icon, the pen included).
    QSizeF naturalSize() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void iconChanged();
    void colorChanged();
    void secondaryColorChanged();

private:
    QColor colourOf(IconBrush brush) const;
    // Looks the key up again for the kind and sizes the item for what it shows.
    void resolve();

    QString m_key;
    Kind m_kind = AnyKind;
    std::shared_ptr<const BuiltIcon> m_icon;
    QColor m_color { 0xE2, 0xE0, 0xE0 };
    QColor m_secondaryColor { Qt::white };
};

} // namespace mervane::ui
