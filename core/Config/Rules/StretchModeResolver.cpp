/*
 * Reads a stored stretch mode into a tile shape and an image stretch, and writes such a result
 * back as text. resolve tries the two square keywords first and leaves everything else to
 * parseStretch. storedForm goes through resolve, so drawing and storing agree on what a value
 * means. No call depends on an earlier one.
 */
#include "core/Config/Rules/StretchModeResolver.h"

#include <array>
#include <utility>

namespace mervane::core {
namespace {

const QString kSquare = QStringLiteral("Square");
const QString kFillSquare = QStringLiteral("FillSquare");

std::optional<ThumbnailStretch> parseStretch(const QString& value)
{
    static const std::array<std::pair<QString, ThumbnailStretch>, 4> names { {
        { QStringLiteral("None"), ThumbnailStretch::None },
        { QStringLiteral("Fill"), ThumbnailStretch::Fill },
        { QStringLiteral("Uniform"), ThumbnailStretch::Uniform },
        { QStringLiteral("UniformToFill"), ThumbnailStretch::UniformToFill },
    } };
    for (const auto& [name, stretch] : names) {
        if (value == name)
            return stretch;
    }
    // A decimal number counts when it is one of the four values; other numbers name no stretch.
    bool ok = false;
    // ok has to be tested because a failed toInt also returns 0, which would otherwise read as
    // None.
    const int number = value.toInt(&ok, 10);
    if (ok && number >= 0 && number <= 3)
        return static_cast<ThumbnailStretch>(number);
    return std::nullopt;
}

} // namespace

ResolvedStretchMode StretchModeResolver::resolve(const std::optional<QString>& value)
{
    if (!value)
        return {};
    if (value->compare(kSquare, Qt::CaseInsensitive) == 0)
        return { true, ThumbnailStretch::Uniform, true };
    if (value->compare(kFillSquare, Qt::CaseInsensitive) == 0)
        return { true, ThumbnailStretch::Fill, true };
    if (const auto stretch = parseStretch(*value))
        return { false, *stretch, true };
    return {};
}

std::optional<QString> StretchModeResolver::storedForm(const std::optional<QString>& value)
{
    // Brings different spellings to one form: "fillsquare" becomes "FillSquare", and "2" becomes
    // "Uniform".
    const ResolvedStretchMode mode = resolve(value);
    // The fallback result also carries Uniform, so without this check an unknown value would be
    // overwritten with "Uniform".
    if (!mode.Recognised)
        return std::nullopt;
    if (mode.SquareTiles)
        return mode.Stretch == ThumbnailStretch::Fill ? kFillSquare : kSquare;
    return stretchName(mode.Stretch);
}

QString StretchModeResolver::stretchName(ThumbnailStretch stretch)
{
    switch (stretch) {
    case ThumbnailStretch::None:
        return QStringLiteral("None");
    case ThumbnailStretch::Fill:
        return QStringLiteral("Fill");
    case ThumbnailStretch::Uniform:
        return QStringLiteral("Uniform");
    case ThumbnailStretch::UniformToFill:
        return QStringLiteral("UniformToFill");
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return QStringLiteral("Uniform");
}

} // namespace mervane::core
