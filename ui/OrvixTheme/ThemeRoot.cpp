/*
 * Answers theme lookups from a stack of dictionaries with a hash of run-time overrides on top. The
 * public resolve() starts a depth count, and the private one calls itself for each reference it
 * meets. Override keys are kept twice, in the hash for lookup and in a list for their order, so
 * each change must keep both in step.
 */
#include "ThemeRoot.h"

#include "ThemePalette.h"
#include "ThemeReference.h"
#include "ThemeRoles.h"

#include <QSet>

namespace mervane::ui {

namespace {
// References only ever point at plain colours; the bound stops a cycle written by mistake.
constexpr int maxReferenceDepth = 8;
} // namespace

ThemeRoot ThemeRoot::standard()
{
    ThemeRoot root;
    // Merge order is precedence: a role defined in the last dictionary hides the same key in the
    // three before it.
    root.merge(ThemePalette::accentColors());
    root.merge(ThemePalette::mainColors());
    root.merge(ThemePalette::variables());
    root.merge(ThemeRoles::dictionary());
    return root;
}

void ThemeRoot::merge(ThemeDictionary dictionary)
{
    m_dictionaries.append(std::move(dictionary));
}

std::optional<QVariant> ThemeRoot::resolve(const QString& key, ThemeVariant variant) const
{
    return resolve(key, variant, 0);
}

std::optional<QVariant> ThemeRoot::resolve(const QString& key, ThemeVariant variant, int depth) const
{
    std::optional<QVariant> found;
    if (const auto it = m_overrides.constFind(key); it != m_overrides.cend()) {
        found = *it;
    } else {
        for (auto it = m_dictionaries.crbegin(); it != m_dictionaries.crend() && !found; ++it)
            found = it->find(key, variant);
    }
    if (!found || found->metaType() != QMetaType::fromType<ThemeReference>())
        return found;
    // Eight references in a row are followed (depths 0 to 7); a ninth gives nothing instead of
    // endless recursion.
    if (depth >= maxReferenceDepth)
        return std::nullopt;
    return resolve(found->value<ThemeReference>().key, ThemeVariant::Default, depth + 1);
}

void ThemeRoot::setOverride(const QString& key, const QVariant& value)
{
    // Only a new key joins the order list. Writing a key again changes its value and keeps its
    // place, so keys() stays stable.
    if (!m_overrides.contains(key))
        m_overrideOrder.append(key);
    m_overrides.insert(key, value);
}

bool ThemeRoot::clearOverride(const QString& key)
{
    if (!m_overrides.remove(key))
        return false;
    m_overrideOrder.removeOne(key);
    return true;
}

void ThemeRoot::clearOverrides()
{
    m_overrides.clear();
    m_overrideOrder.clear();
}

bool ThemeRoot::hasOverride(const QString& key) const
{
    return m_overrides.contains(key);
}

QStringList ThemeRoot::keys() const
{
    QStringList all;
    QSet<QString> seen;
    const auto add = [&](const QString& key) {
        if (!seen.contains(key)) {
            seen.insert(key);
            all.append(key);
        }
    };
    for (const ThemeDictionary& dictionary : m_dictionaries) {
        for (const QString& key : dictionary.keys())
            add(key);
    }
    for (const QString& key : m_overrideOrder)
        add(key);
    return all;
}

} // namespace mervane::ui
