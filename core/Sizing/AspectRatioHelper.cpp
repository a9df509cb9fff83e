/*
 * Works out the texts of a linked width and height box from the one being edited. The edited text
 * is tried as a percentage first, which sets both boxes from the pixel size, then as a whole
 * number, which sets only the partner through the ratio; text that is neither is shortened.
 * Results are limited to the range of quint32 before the cast, since casting a double outside that
 * range is undefined.
 */
#include "core/Sizing/AspectRatioHelper.h"

#include "core/FileHandling/StringExtensions.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace mervane::core {

namespace {

constexpr double kLargestSize = 4294967295.0;

// A whole number as the current culture writes it: surrounding white space and a leading sign
// allowed, no group separators.
std::optional<int> parseWholeNumber(const QString& text)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const int value = locale.toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

double roundHalfToEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1;
    if (fraction < 0.5)
        return floor;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// Round half to even, then limit; nothing for a result that is not a number.
std::optional<quint32> toBoxValue(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    const double rounded = roundHalfToEven(value);
    if (rounded <= 0)
        return 0U;
    if (rounded >= kLargestSize)
        return static_cast<quint32>(kLargestSize);
    return static_cast<quint32>(rounded);
}

quint32 truncatedShare(int pixels, double percent)
{
    const double value = std::trunc(pixels * percent / 100.0);
    // Written as a negation so that not-a-number ends here as 0 too.
    if (!(value > 0))
        return 0;
    return value >= kLargestSize ? static_cast<quint32>(kLargestSize) : static_cast<quint32>(value);
}

} // namespace

AspectRatioHelper::Boxes AspectRatioHelper::SetAspectRatioForTextBox(const QString& widthText,
    const QString& heightText, bool editingWidth, double ratio, int pixelWidth, int pixelHeight)
{
    Boxes boxes { widthText, heightText };
    const QString& edited = editingWidth ? widthText : heightText;

    const double percent = StringExtensions::GetPercentage(edited);
    if (percent > 0) {
        // 50% of 1921 pixels is 960.5 and is cut to 960, not rounded as in toBoxValue().
        const quint32 width = truncatedShare(pixelWidth, percent);
        const quint32 height = truncatedShare(pixelHeight, percent);
        // The format "# " writes no digit for 0, only the space.
        const auto withSpace
            = [](quint32 value) { return value == 0 ? QStringLiteral(" ") : QString::number(value) + u' '; };
        boxes.Width = editingWidth ? withSpace(width) : QString::number(width);
        boxes.Height = editingWidth ? QString::number(height) : withSpace(height);
        return boxes;
    }

    const std::optional<int> value = parseWholeNumber(edited);
    if (!value) {
        // "12a" becomes "12", while a lone "a" stays as it is.
        if (edited.size() >= 2) {
            QString& box = editingWidth ? boxes.Width : boxes.Height;
            box.chop(1);
        }
        return boxes;
    }
    // With a ratio of 1.5, a width of 300 gives a height of 200, and a height of 200 a width of
    // 300. Where the result is not a number, as for 0 / 0, the partner keeps its text.
    const std::optional<quint32> other = editingWidth ? toBoxValue(*value / ratio) : toBoxValue(*value * ratio);
    if (other)
        (editingWidth ? boxes.Height : boxes.Width) = QString::number(*other);
    return boxes;
}

} // namespace mervane::core
