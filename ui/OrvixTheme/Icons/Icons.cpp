#include "ui/OrvixTheme/Icons/Icons.h"

#include "ui/OrvixTheme/Icons/IconPathParser.h"

#include <QLoggingCategory>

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
        BuiltIconDrawing drawing { parsed.path, d.pen, d.fill, d.thickness, d.cap, d.join, d.miterLimit };
        const double half = d.pen == IconBrush::None ? 0.0 : d.thickness / 2;
        const QRectF drawn = parsed.bounds.adjusted(-half, -half, half, half);
        // A drawing with no extent at all does not take part.
        if (drawn.width() > 0 || drawn.height() > 0)
            bounds = bounds.isNull() ? drawn : bounds.united(drawn);
        icon->drawings.push_back(std::move(drawing));
    }
    icon->bounds = bounds;
    return icon;
}

} // namespace mervane::ui
