// One theme file's entries: entries of its own, shared by every variant, and per-variant palettes.
// A lookup for Light searches the Light palette, then the Default one; Dark and Default search only
// the Default palette. Values are what QML uses directly (colours, numbers, value groups as maps) or
// a ThemeReference that the root resolves.
#pragma once

#include "ThemeVariant.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace mervane::ui {

class ThemeDictionary
{
public:
    // Adds or replaces an entry of the dictionary itself.
    void add(const QString& key, const QVariant& value);
    // Adds or replaces an entry of the palette for `variant` (Default or Light).
    void addThemed(ThemeVariant variant, const QString& key, const QVariant& value);

    std::optional<QVariant> find(const QString& key, ThemeVariant variant) const;
    // Every key, in the order first added.
    QStringList keys() const;

private:
    using Entries = QHash<QString, QVariant>;
    void remember(const QString& key);

    Entries m_own;
    Entries m_default;
    Entries m_light;
    QStringList m_order;
};

} // namespace mervane::ui
