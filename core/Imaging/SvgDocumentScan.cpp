/*
 * Streams an SVG document through QXmlStreamReader and keeps only counts or a size. Both scan
 * overloads hand their reader to one shared loop, which adds up elements and expanded text until
 * the end, a fault or a limit. The size query has its own reader and stops at the first start tag,
 * so a fault further on does not show there. It turns width and height into pixels through a
 * pattern and a unit table, and falls back on the viewBox.
 */
#include "core/Imaging/SvgDocumentScan.h"

#include "core/Infrastructure/InputLimits.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

namespace mervane::core {

namespace {

SvgDocumentScan::Result read(QXmlStreamReader& reader)
{
    SvgDocumentScan::Result result;
    // Text that the reader hands out, entity expansions included: bounds the time a document
    // of many small text entities takes.
    qint64 text = 0;
    // Limits are tested after each token, so reading ends at the first token that passes one; a
    // document exactly at a limit is still accepted.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++result.elements;
            // Entities expand inside attribute values too, so these count like element text.
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                text += attribute.value().size();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
            text += reader.text().size();
            break;
        default:
            break;
        }
        if (result.elements > InputLimits::SvgMaxElements || text > InputLimits::SvgMaxExpandedBytes) {
            result.outcome = SvgDocumentScan::Outcome::TooLarge;
            return result;
        }
    }
    // atEnd() is also true once the reader has met an error, so hasError() has to tell the two
    // endings apart.
    result.outcome = reader.hasError() ? SvgDocumentScan::Outcome::Malformed : SvgDocumentScan::Outcome::WellFormed;
    return result;
}

// Pixels per unit at 96 DPI; em and rem are 16 px (the default font size), ex half of that.
std::optional<double> unitFactor(QStringView unit)
{
    struct Unit
    {
        const char* name;
        double pixels;
    };
    static constexpr Unit units[] = { { "", 1.0 }, { "px", 1.0 }, { "in", 96.0 }, { "cm", 96.0 / 2.54 },
        { "mm", 96.0 / 25.4 }, { "pt", 96.0 / 72.0 }, { "pc", 16.0 }, { "em", 16.0 }, { "rem", 16.0 }, { "ex", 8.0 } };
    for (const Unit& candidate : units) {
        if (unit.compare(QLatin1StringView(candidate.name), Qt::CaseInsensitive) == 0)
            return candidate.pixels;
    }
    return std::nullopt;
}

// An absolute length in pixels; none for a percentage, "auto", a missing or a broken value.
std::optional<double> absoluteLength(QStringView value)
{
    // An exponent needs digits after its "e", so "5em" splits into 5 and "em", while "1e2mm" is
    // 100 and "mm". A percent sign matches neither group, so "100%" is no length.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)\s*([a-zA-Z]*)\s*$)"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<double> factor = unitFactor(match.capturedView(2));
    bool ok = false;
    const double number = match.capturedView(1).toDouble(&ok);
    if (!factor || !ok)
        return std::nullopt;
    return number * *factor;
}

// The width and height of a viewBox ("min-x min-y width height", spaces and/or commas).
std::optional<QSizeF> viewBoxSize(QStringView value)
{
    static const QRegularExpression separators(QStringLiteral(R"([\s,]+)"));
    const QStringList parts = value.trimmed().toString().split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    bool widthOk = false;
    bool heightOk = false;
    const QSizeF size(parts[2].toDouble(&widthOk), parts[3].toDouble(&heightOk));
    if (!widthOk || !heightOk)
        return std::nullopt;
    return size;
}

} // namespace

SvgDocumentScan::Result SvgDocumentScan::scan(const QString& document)
{
    QXmlStreamReader reader(document);
    return read(reader);
}

SvgDocumentScan::Result SvgDocumentScan::scan(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    return read(reader);
}

std::optional<QSize> SvgDocumentScan::intrinsicSize(const QString& document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) { }
    if (!reader.isStartElement())
        return std::nullopt;
    const QXmlStreamAttributes attributes = reader.attributes();
    const std::optional<double> width = absoluteLength(attributes.value(QLatin1StringView("width")));
    const std::optional<double> height = absoluteLength(attributes.value(QLatin1StringView("height")));
    std::optional<QSizeF> size;
    // Both or neither: with width="100%" height="50" the 50 is dropped and the viewBox gives both
    // sides.
    if (width && height)
        size = QSizeF(*width, *height);
    else
        size = viewBoxSize(attributes.value(QLatin1StringView("viewBox")));
    // Phrased as "not both above zero" so that NaN is refused as well.
    if (!size || !(size->width() > 0 && size->height() > 0))
        return std::nullopt;
    // The cap comes before the cast, because casting a double beyond int's range is undefined.
    // 210mm is 793.7 and becomes 794.
    return QSize(static_cast<int>(std::min(std::ceil(size->width()), 2147483647.0)),
        static_cast<int>(std::min(std::ceil(size->height()), 2147483647.0)));
}

} // namespace mervane::core
