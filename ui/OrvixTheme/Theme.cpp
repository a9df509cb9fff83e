/*
 * Keeps the current variant and publishes the value of every theme key into a property map that
 * bindings can follow. Variant switches, overrides and merges change the state first and then call
 * publish(), which resolves each key through m_root and signals only those that differ. The
 * lookups resource() and color() ask m_root directly instead of reading the published map.
 */
#include "Theme.h"

#include "ApplicationPalette.h"
#include "core/Config/SettingsManager.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QSet>
#include <QThread>

namespace mervane::ui {

// Handing `this` to the base constructor lets the map's dynamic meta-object include the properties
// and methods this class declares.
Theme::Theme(ThemeRoot root, QObject* parent)
    : QQmlPropertyMap(this, parent)
    , m_root(std::move(root))
    , m_glass(glassThemeEnabled())
{
    publish();
}

Theme* Theme::instance()
{
    // Never deleted: bindings of every engine may read it until the process ends.
    static Theme* const theme = [] {
        auto* created = new Theme(ThemeRoot::standard());
        // Without this, an engine that gets the object from create() could take ownership and
        // delete it while others still read it.
        QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
        // What draws from Qt's palette follows the application's theme too.
        new ApplicationPalette(created);
        return created;
    }();
    Q_ASSERT(theme->thread() == QThread::currentThread());
    return theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    return instance();
}

ThemeVariant Theme::variant() const
{
    return m_variant;
}

void Theme::setVariant(ThemeVariant variant)
{
    // Folding Default into Dark before the comparison makes a switch from Dark to Default no
    // change at all.
    if (variant == ThemeVariant::Default)
        variant = ThemeVariant::Dark;
    if (m_variant == variant)
        return;
    m_variant = variant;
    // The entries are updated before variantChanged goes out, so its handlers read the new
    // variant's values.
    publish();
    Q_EMIT variantChanged();
}

bool Theme::isDark() const
{
    return m_variant == ThemeVariant::Dark;
}

void Theme::setDark(bool dark)
{
    setVariant(dark ? ThemeVariant::Dark : ThemeVariant::Light);
}

QVariant Theme::resource(const QString& key) const
{
    return resource(key, m_variant);
}

QVariant Theme::resource(const QString& key, ThemeVariant variant) const
{
    return m_root.resolve(key, variant).value_or(QVariant());
}

QColor Theme::color(const QString& key) const
{
    return color(key, m_variant);
}

QColor Theme::color(const QString& key, ThemeVariant variant) const
{
    const QVariant value = resource(key, variant);
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    // An override written from QML may be a colour name.
    if (value.metaType() == QMetaType::fromType<QString>())
        return QColor::fromString(value.toString());
    return {};
}

void Theme::setOverride(const QString& key, const QVariant& value)
{
    m_root.setOverride(key, value);
    publish();
}

void Theme::clearOverride(const QString& key)
{
    // Publishing resolves every key, so it is skipped when no override was removed.
    if (m_root.clearOverride(key))
        publish();
}

void Theme::clearOverrides()
{
    m_root.clearOverrides();
    publish();
}

bool Theme::hasOverride(const QString& key) const
{
    return m_root.hasOverride(key);
}

void Theme::merge(ThemeDictionary dictionary)
{
    m_root.merge(std::move(dictionary));
    publish();
}

const ThemeRoot& Theme::root() const
{
    return m_root;
}

bool Theme::glass() const
{
    return m_glass;
}

void Theme::setGlass(bool glass)
{
    if (m_glass == glass)
        return;
    m_glass = glass;
    Q_EMIT glassChanged();
}

bool Theme::glassThemeEnabled() const
{
    // Reads no member, which lets the constructor call it while it is still initialising m_glass.
    const auto& theme = core::SettingsManager::Settings().Theme;
    return theme && theme->GlassTheme;
}

QVariant Theme::updateValue(const QString& key, const QVariant& input)
{
    // A key assigned from QML is an override, like one written from C++.
    setOverride(key, input);
    // The map stores what is returned here, so the resolved value goes back, not the raw input.
    return resource(key);
}

void Theme::publish()
{
    const QStringList keys = m_root.keys();
    for (const QString& key : keys) {
        const QVariant current = resource(key);
        // A missing key reads as an invalid value; without contains(), a new key that resolves to
        // an invalid value would compare equal and never be added.
        if (contains(key) && value(key) == current)
            continue;
        insert(key, current);
        Q_EMIT entryChanged(key);
    }
    // A key only an override defined and that override was cleared.
    const QSet<QString> defined(keys.cbegin(), keys.cend());
    // Qualified because the local `keys` hides the inherited function.
    const QStringList published = QQmlPropertyMap::keys();
    for (const QString& key : published) {
        // clear() empties a value but leaves its key in the map, so without isValid() a cleared
        // key would be signalled again on every later publish.
        if (!defined.contains(key) && value(key).isValid()) {
            clear(key);
            Q_EMIT entryChanged(key);
        }
    }
}

} // namespace mervane::ui
