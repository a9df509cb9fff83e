/*
 * Stores theme entries in three hashes, one shared by all variants and one each for Default and
 * Light, and lists their keys in a fixed order. find() tries the shared hash first, so an entry
 * there hides themed ones of the same key.
 */
#include "ThemeDictionary.h"

namespace mervane::ui {

void ThemeDictionary::add(const QString& key, const QVariant& value)
{
    // Must come before the insert: afterwards the key would count as known and never be listed.
    remember(key);
    m_own.insert(key, value);
}

void ThemeDictionary::addThemed(ThemeVariant variant, const QString& key, const QVariant& value)
{
    remember(key);
    // There is no palette of the dark variant: it reads the Default one.
    (variant == ThemeVariant::Light ? m_light : m_default).insert(key, value);
}

std::optional<QVariant> ThemeDictionary::find(const QString& key, ThemeVariant variant) const
{
    if (const auto it = m_own.constFind(key); it != m_own.cend())
        return *it;
    if (variant == ThemeVariant::Light) {
        if (const auto it = m_light.constFind(key); it != m_light.cend())
            return *it;
    }
    if (const auto it = m_default.constFind(key); it != m_default.cend())
        return *it;
    return std::nullopt;
}

QStringList ThemeDictionary::keys() const
{
    return m_order;
}

void ThemeDictionary::remember(const QString& key)
{
    if (!m_own.contains(key) && !m_default.contains(key) && !m_light.contains(key))
        m_order.append(key);
}

} // namespace mervane::ui
