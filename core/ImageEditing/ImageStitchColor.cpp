#include "core/ImageEditing/ImageStitchColor.h"

namespace mervane::core {

std::optional<QColor> ImageStitchColor::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Qt reads "#AARRGGBB" with the alpha first as well, "#RGB", "#RRGGBB" and the SVG names.
    const QColor colour = QColor::fromString(trimmed.startsWith(u'#') ? trimmed : trimmed.toLower());
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QString> ImageStitchColor::normalize(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 7 && trimmed.size() != 9)
        return std::nullopt;
    if (!parse(trimmed))
        return std::nullopt;
    return trimmed;
}

} // namespace mervane::core
