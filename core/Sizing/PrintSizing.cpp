/*
 * Divides pixels by resolution to get inches, converts those to centimetres, and formats every
 * figure through formatShortNumber with a translated unit word. The megapixel text does not depend
 * on the resolution and is filled in even when the print texts stay empty.
 */
#include "core/Sizing/PrintSizing.h"

#include "core/Localization/TranslationManager.h"

#include <QLocale>

#include <cmath>

namespace mervane::core {

namespace {

constexpr double kCentimetresPerInch = 2.54;

bool usableResolution(double dpi)
{
    // Infinity is greater than 0, so it needs its own test; it would otherwise give a print size
    // of 0.
    return std::isfinite(dpi) && dpi > 0;
}

} // namespace

QString PrintSizing::formatShortNumber(double value)
{
    const QLocale locale;
    QString text = locale.toString(value, 'f', 2);
    const QString separator = locale.decimalPoint();
    if (text.contains(separator)) {
        // Stops at the separator, so zeros of the whole part survive: "100.00" becomes "100." and
        // then "100".
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(separator))
            text.chop(separator.size());
    }
    // A small negative value such as -0.001 is rounded to "-0.00" and stripped to "-0"; the sign
    // is dropped here.
    if (text == locale.negativeSign() + locale.zeroDigit())
        text = locale.zeroDigit();
    return text;
}

PrintSizes PrintSizing::GetPrintSizes(int pixelWidth, int pixelHeight, double dpiX, double dpiY)
{
    PrintSizes sizes;
    if (usableResolution(dpiX) && usableResolution(dpiY)) {
        // 3000 x 2000 pixels at 300 dpi give 10 x 6.67 inches, or 25.4 x 16.93 centimetres.
        const double inchWidth = pixelWidth / dpiX;
        const double inchHeight = pixelHeight / dpiY;
        sizes.PrintSizeCm = formatShortNumber(inchWidth * kCentimetresPerInch) + QStringLiteral(" x ")
            + formatShortNumber(inchHeight * kCentimetresPerInch) + u' '
            + TranslationManager::GetTranslation(QStringLiteral("Centimeters"));
        sizes.PrintSizeInch = formatShortNumber(inchWidth) + QStringLiteral(" x ") + formatShortNumber(inchHeight)
            + u' ' + TranslationManager::GetTranslation(QStringLiteral("Inches"));
    }
    // Single precision, as the megapixel figure has always been computed.
    const float megapixels = static_cast<float>(static_cast<double>(pixelHeight) * pixelWidth) / 1000000.0F;
    sizes.SizeMp
        = formatShortNumber(megapixels) + u' ' + TranslationManager::GetTranslation(QStringLiteral("MegaPixels"));
    return sizes;
}

} // namespace mervane::core
