/*
 * Holds the icon set: a table from key to definition, filled once from the two definition lists,
 * and a build step that turns a definition into paths and bounds. The first find() for a key
 * builds its icon through IconPathParser and stores it in the entry; later ones return the same
 * shared object. m_mutex guards the table and the stored icons, so lookups may come from several
 * threads.
 */
#include "ui/OrvixTheme/Icons/Icons.h"

#include "ui/OrvixTheme/Icons/IconPathParser.h"

#include <QLoggingCategory>
#include <QPainterPathStroker>
#include <QTransform>

Q_DECLARE_LOGGING_CATEGORY(lcIcons)

namespace mervane::ui {

Icons& Icons::instance()
{
    static Icons icons;
    return icons;
}

Icons::Icons()
{
    for (const auto* list : { &iconGeometryDefinitions(), &drawnIconDefinitions() }) {
        // Entries keep pointers into the lists, so the lists must outlive the set and stay
        // unchanged. Keys must be unique across both: a repeated one would replace the hash entry
        // yet appear twice in m_order.
        for (const IconDefinition& definition : *list) {
            const QString key = QString::fromLatin1(definition.key);
            Q_ASSERT(!m_entries.contains(key));
            m_entries.insert(key, Entry { &definition, nullptr });
            m_order.append(key);
        }
    }
}

std::shared_ptr<const BuiltIcon> Icons::find(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    if (!it->built)
        it->built = build(*it->definition);
    return it->built;
}

std::shared_ptr<const BuiltIcon> Icons::find(const QString& key, IconKind kind)
{
    // The other find() takes the mutex, which is not recursive, so it must not be held here. An
    // icon of the wrong kind is still built and stored before null is returned.
    std::shared_ptr<const BuiltIcon> icon = find(key);
    if (!icon || kind == IconKind::Any || icon->isGeometry == (kind == IconKind::Geometry))
        return icon;
    return nullptr;
}

bool Icons::contains(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(key);
}

QStringList Icons::keys() const
{
    QMutexLocker lock(&m_mutex);
    return m_order;
}

int Icons::builtCount() const
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    for (const Entry& entry : m_entries)
        count += entry.built ? 1 : 0;
    return count;
}

std::shared_ptr<const BuiltIcon> Icons::build(const IconDefinition& definition)
{
    auto icon = std::make_shared<BuiltIcon>();
    if (definition.geometry) {
        const IconPath parsed = IconPathParser::parse(QString::fromLatin1(definition.geometry));
        // A bad path is only logged: the icon is stored with an empty path and empty bounds, and
        // so is not parsed again.
        if (!parsed.valid)
            qCWarning(lcIcons) << "Icon" << definition.key << "has an unreadable path";
        icon->isGeometry = true;
        icon->drawings.push_back(BuiltIconDrawing { parsed.path, IconBrush::None, IconBrush::Foreground });
        icon->bounds = parsed.bounds;
        return icon;
    }
    QRectF bounds;
    for (const IconDrawingDefinition& d : definition.drawings) {
        const IconPath parsed = IconPathParser::parse(QString::fromLatin1(d.path));
        if (!parsed.valid)
            qCWarning(lcIcons) << "Icon" << definition.key << "has an unreadable path";
        const double scale = definition.scale;
        const QPainterPath path = scale == 1 ? parsed.path : QTransform::fromScale(scale, scale).map(parsed.path);
        const QRectF geometric
            = scale == 1 ? parsed.bounds : QRectF(parsed.bounds.topLeft() * scale, parsed.bounds.bottomRight() * scale);
        const double thickness = d.thickness * scale;
        BuiltIconDrawing drawing { path, d.pen, d.fill, thickness, d.cap, d.join, d.miterLimit };
        QRectF drawn = geometric;
        if (d.pen != IconBrush::None) {
            // With round caps and joins the stroke reaches half the pen past the path, so a
            // thickness of 2 at scale 1.5 widens each side by 1.5.
            if (d.cap == Qt::RoundCap && d.join == Qt::RoundJoin) {
                const double half = thickness / 2;
                drawn = geometric.adjusted(-half, -half, half, half);
            } else {
                // Square caps and mitred corners reach past half the pen; flat caps leave empty
                // figures out.
                QPainterPathStroker stroker;
                stroker.setWidth(thickness);
                stroker.setCapStyle(d.cap);
                stroker.setJoinStyle(d.join);
                stroker.setMiterLimit(d.miterLimit);
                drawn = stroker.createStroke(path).boundingRect();
            }
        }
        // A drawing with no extent at all does not take part.
        if (drawn.width() > 0 || drawn.height() > 0)
            bounds = bounds.isNull() ? drawn : bounds.united(drawn);
        icon->drawings.push_back(std::move(drawing));
    }
    icon->bounds = bounds;
    return icon;
}

} // namespace mervane::ui
