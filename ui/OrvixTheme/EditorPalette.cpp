/*
 * Builds a fresh dictionary of fixed editor colours on each call.
 */
#include "EditorPalette.h"

#include <QColor>

namespace mervane::ui {

ThemeDictionary EditorPalette::colors()
{
    ThemeDictionary d;
    // Values are AARRGGBB and fromRgba keeps the alpha: 0xD9 is 217 of 255, a black about 85%
    // opaque.
    d.add(QStringLiteral("EditorVeilColor"), QColor::fromRgba(0xD9000000));
    d.add(QStringLiteral("EditorStatusErrorColor"), QColor::fromRgba(0xFFFF4500));
    d.add(QStringLiteral("EditorStatusColor"), QColor::fromRgba(0xFF55C48A));
    d.add(QStringLiteral("EditorSwatchBorderColor"), QColor::fromRgba(0xFF808080));
    return d;
}

} // namespace mervane::ui
