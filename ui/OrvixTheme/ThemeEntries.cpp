/*
 * Presents the theme to QML as typed properties while the values themselves stay in Theme. The
 * entry() overloads convert a resource to the type of its property, stored() converts back, and
 * writeEntry() records the result as an override. Changes return through Theme::entryChanged,
 * which notifyEntry() turns into the notify signal of the property named like the key. The variant
 * and glass signals are passed straight on.
 */
#include "ThemeEntries.h"

#include "Theme.h"

#include <QJSEngine>
#include <QMetaProperty>
#include <QThread>

namespace mervane::ui {

ThemeEntries::ThemeEntries(Theme* theme, QObject* parent)
    : QObject(parent)
    , m_theme(theme)
{
    const QMetaObject* meta = metaObject();
    // Starting at this class's offset leaves out the properties inherited from QObject.
    for (int i = staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Properties notified by these two signals are not theme keys; their signals are forwarded
        // by the connections below.
        if (property.hasNotifySignal() && property.notifySignal().name() != "variantChanged"
            && property.notifySignal().name() != "glassChanged")
            m_signals.insert(QString::fromLatin1(property.name()), property.notifySignal());
    }
    connect(m_theme, &Theme::entryChanged, this, &ThemeEntries::notifyEntry);
    connect(m_theme, &Theme::variantChanged, this, &ThemeEntries::variantChanged);
    connect(m_theme, &Theme::glassChanged, this, &ThemeEntries::glassChanged);
}

ThemeEntries* ThemeEntries::instance()
{
    // Never deleted: bindings of every engine may read it until the process ends.
    static ThemeEntries* const entries = [] {
        // Fetching the theme here creates it first if needed. Neither shared object is ever
        // deleted, so m_theme stays valid for this one.
        auto* created = new ThemeEntries(Theme::instance());
        // Keeps an engine that received the object from create() from deleting it while another
        // engine uses it.
        QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
        return created;
    }();
    Q_ASSERT(entries->thread() == QThread::currentThread());
    return entries;
}

ThemeEntries* ThemeEntries::create(QQmlEngine*, QJSEngine*)
{
    return instance();
}

bool ThemeEntries::isDark() const
{
    return m_theme->isDark();
}

void ThemeEntries::setDark(bool dark)
{
    m_theme->setDark(dark);
}

bool ThemeEntries::glass() const
{
    return m_theme->glass();
}

QVariant ThemeEntries::resource(const QString& key) const
{
    return m_theme->resource(key);
}

QColor ThemeEntries::color(const QString& key) const
{
    return m_theme->color(key);
}

void ThemeEntries::setOverride(const QString& key, const QVariant& value)
{
    m_theme->setOverride(key, value);
}

void ThemeEntries::clearOverride(const QString& key)
{
    m_theme->clearOverride(key);
}

void ThemeEntries::clearOverrides()
{
    m_theme->clearOverrides();
}

bool ThemeEntries::glassThemeEnabled() const
{
    return m_theme->glassThemeEnabled();
}

// The pointer is never read. Its type alone selects the overload, since C++ cannot overload on the
// return type.
QColor ThemeEntries::entry(const QString& key, QColor*) const
{
    return m_theme->color(key);
}

double ThemeEntries::entry(const QString& key, double*) const
{
    // A missing key or a value that is not a number gives 0, with no sign of the failure.
    return m_theme->resource(key).toDouble();
}

int ThemeEntries::entry(const QString& key, int*) const
{
    return m_theme->resource(key).toInt();
}

ThemeShadow ThemeEntries::entry(const QString& key, ThemeShadow*) const
{
    return ThemeShadow::fromMap(m_theme->resource(key).toMap());
}

StyleClass::HoverClass ThemeEntries::entry(const QString& key, StyleClass::HoverClass*) const
{
    // A missing key converts to 0, which is NoHover.
    return static_cast<StyleClass::HoverClass>(m_theme->resource(key).toInt());
}

ThemeTexture ThemeEntries::entry(const QString& key, ThemeTexture*) const
{
    return ThemeTexture::fromValue(m_theme->resource(key));
}

void ThemeEntries::writeEntry(const QString& key, const QVariant& value)
{
    // The value stays through variant switches until the override is cleared. Theme reports the
    // change back through entryChanged, so nothing is signalled here.
    m_theme->setOverride(key, value);
}

QVariant ThemeEntries::stored(const QColor& value)
{
    return value;
}

QVariant ThemeEntries::stored(double value)
{
    return value;
}

QVariant ThemeEntries::stored(int value)
{
    return value;
}

QVariant ThemeEntries::stored(const ThemeShadow& value)
{
    // Kept as a map, the shape that entry() reads back with fromMap().
    return value.toMap();
}

QVariant ThemeEntries::stored(StyleClass::HoverClass value)
{
    // The palette keeps hover classes as numbers.
    return int(value);
}

QVariant ThemeEntries::stored(const ThemeTexture& value)
{
    return value.toValue();
}

void ThemeEntries::notifyEntry(const QString& key)
{
    // Theme may hold keys without a property here, such as those from a merged dictionary; they
    // are passed over.
    const auto found = m_signals.constFind(key);
    if (found != m_signals.cend())
        found->invoke(this, Qt::DirectConnection);
}

} // namespace mervane::ui
