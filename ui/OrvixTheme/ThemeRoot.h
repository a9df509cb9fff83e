// The one object through which every theme key resolves, with or without a window.
//
// Lookups search, in order: the override layer (values written at run time: accent colours, glass
// colours), then the merged dictionaries from the last merged to the first, so a later file wins over
// an earlier one. A ThemeReference found on the way is resolved for the Default variant (it was made
// inside the Default palette), through the overrides too, so a brush follows a colour's override.
#pragma once

#include "ThemeDictionary.h"
#include "ThemeVariant.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace mervane::ui {

class ThemeRoot
{
public:
    // The application's root: accent colours, palettes, shared values and the palette's roles, in that
    // merge order.
    static ThemeRoot standard();

    void merge(ThemeDictionary dictionary);

    // The value of `key` for `variant`; nothing when no layer defines it.
    std::optional<QVariant> resolve(const QString& key, ThemeVariant variant) const;

    // A value written here wins over every dictionary, for every variant, until cleared.
    void setOverride(const QString& key, const QVariant& value);
    bool clearOverride(const QString& key);
    void clearOverrides();
    bool hasOverride(const QString& key) const;

    // Every key any layer defines: dictionary keys in merge order, then keys only overrides define.
    QStringList keys() const;

private:
    std::optional<QVariant> resolve(const QString& key, ThemeVariant variant, int depth) const;

    QList<ThemeDictionary> m_dictionaries;
    QHash<QString, QVariant> m_overrides;
    QStringList m_overrideOrder;
};

} // namespace mervane::ui
