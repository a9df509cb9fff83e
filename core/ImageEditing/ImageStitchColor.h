// The stitcher's background colour texts.
//
// "#AARRGGBB" carries its alpha first; "#RRGGBB" is opaque; a colour name ("White", "crimson") is
// one of the SVG colour names in any letter case. The stitch dialog takes only texts of 7 or 9
// characters once trimmed, so "#FFF", "Red" and an empty box are refused there.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace mervane::core {

class ImageStitchColor
{
public:
    // The colour a text names; nothing for a text that names none.
    static std::optional<QColor> parse(const QString& text);

    // The dialog's test: the trimmed text when it names a colour and is 7 or 9 characters long.
    static std::optional<QString> normalize(const QString& text);
};

} // namespace mervane::core
