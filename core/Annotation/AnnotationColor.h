// The colour texts of the annotation editor: "#RRGGBB" or "#AARRGGBB" (alpha first), and the other
// forms the editor's colour reader takes ("#RGB", "#ARGB" and colour names such as "red").
//
// Two checks decide what the editor keeps. The stroke and text-background boxes must hold a colour
// of exactly 7 or 9 characters once trimmed, kept as typed; the mosaic colour may be any readable
// form and is kept as "#AARRGGBB" in upper case. Neither check ever fails with an error.
// The renderer's own colour rules (alpha moved to the end for the imaging library, the tint canvas
// with its opacity) live here too, so that both sides read a text the same way.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace mervane::core {

class AnnotationColor
{
public:
    // The colour a text names, read as it stands (no trimming). Hex forms #RGB, #ARGB, #RRGGBB,
    // #AARRGGBB in either letter case, or a colour name in any letter case.
    static std::optional<QColor> parse(const QString& text);

    // The stroke and background check: the trimmed text reads as a colour and is 7 or 9 characters
    // long. `normalized` is the trimmed text (letter case kept) whatever the result.
    static bool TryNormalizeColor(const QString& text, QString& normalized);

    // The mosaic colour check: the trimmed text is not blank and reads as a colour; `normalized` is
    // then "#AARRGGBB" in upper case, else empty.
    static bool TryNormalizeMosaicColor(const QString& text, QString& normalized);

    // "#AARRGGBB" in upper case.
    static QString argbText(const QColor& colour);

    // A text the imaging library reads with the alpha last: a 9-character "#AARRGGBB" becomes
    // "#RRGGBBAA"; every other text is handed on unchanged.
    static QString magickColorText(const QString& text);

    // The canvas colour of a mosaic tint or cover at `strength` percent (clamped to 0..100): one
    // leading "#" removed, an 8-character rest read as alpha (hex) and colour, else alpha 255 and the
    // whole rest as the colour; the opacity alpha × strength / 100 (nearest, ties to even) goes after
    // the colour as two upper-case hex digits ("#80FF0000" at 50 gives "#FF000040"). None when the
    // alpha part is no hex number; whether the colour part reads is the imaging library's to say.
    static std::optional<QString> overlayColorText(const QString& text, int strength);
};

} // namespace mervane::core
