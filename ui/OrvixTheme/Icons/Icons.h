// The icon set: named vector icons, each built on its first lookup and then shared by every view
// that shows it. Geometry entries are one path that the viewer fills with its own colour; drawn
// icons are stroked (and sometimes filled) paths that take their colours from the palette.
#pragma once

#include "ui/OrvixTheme/Icons/IconDefinition.h"

#include <QHash>
#include <QMutex>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

namespace mervane::ui {

struct BuiltIconDrawing
{
    QPainterPath path;
    IconBrush pen = IconBrush::None;
    IconBrush fill = IconBrush::None;
    double thickness = 0;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    double miterLimit = 4;
};

struct BuiltIcon
{
    bool isGeometry = false;
    // A geometry has one drawing, filled in the viewer's colour.
    std::vector<BuiltIconDrawing> drawings;
    // The box that sizes the icon: a geometry's tight bounds; for a drawn icon the union of its
    // drawings' bounds, each widened by half its pen thickness.
    QRectF bounds;
};

// The kind of entry a slot takes: a drawn icon, a geometry, or either.
enum class IconKind {
    Any,
    Drawn,
    Geometry,
};

class Icons
{
public:
    static Icons& instance();

    // The built icon, or null for a key that is not in the set. Keys compare exactly.
    std::shared_ptr<const BuiltIcon> find(const QString& key);
    // The built icon when it is of `kind`; null for a key that is not in the set or names an entry of
    // the other kind (a slot for drawn icons shows no geometry, and the other way round).
    std::shared_ptr<const BuiltIcon> find(const QString& key, IconKind kind);
    bool contains(const QString& key) const;
    // Every key in registration order.
    QStringList keys() const;
    // How many entries have been built so far (entries are built on first lookup).
    int builtCount() const;

private:
    Icons();

    struct Entry
    {
        const IconDefinition* definition = nullptr;
        std::shared_ptr<const BuiltIcon> built;
    };

    static std::shared_ptr<const BuiltIcon> build(const IconDefinition& definition);

    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    QStringList m_order;
};

} // namespace mervane::ui
