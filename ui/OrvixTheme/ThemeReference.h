// A theme entry that stands for another key's value (a brush made from a palette colour). The root
// resolves it when it is looked up, so it follows overrides and never keeps a stale colour.
#pragma once

#include <QMetaType>
#include <QString>

namespace mervane::ui {

struct ThemeReference
{
    QString key;

    bool operator==(const ThemeReference&) const = default;
};

} // namespace mervane::ui

Q_DECLARE_METATYPE(mervane::ui::ThemeReference)
