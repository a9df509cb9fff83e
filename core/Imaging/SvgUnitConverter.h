// Converts lengths with absolute or font-relative units in SVG markup to pixel numbers.
//
// Only attribute values and style declarations are touched; element text, comments, names and
// identifier-like attributes (id, class, href, …) stay as written. A length is a number followed
// directly by em, rem, pt, pc, in, cm or mm (any case) that stands on its own: "10in" converts,
// "10include" and "icon10mm" do not.
#pragma once

#include <QString>
#include <QStringView>

namespace mervane::core {

class SvgUnitConverter
{
public:
    // The whole document, markup-aware.
    static QString convertDocument(QStringView document);
    // A plain attribute value: every standalone length in it.
    static QString convertValue(QStringView value);
    // CSS text: lengths inside declaration values only (not in selectors, strings, url() or comments).
    // `declarationList` is true for a style attribute, false for a style sheet.
    static QString convertCss(QStringView css, bool declarationList);
};

} // namespace mervane::core
