/*
 * Scans the text from left to right and returns the digits standing directly before a percent
 * sign.
 */
#include "core/FileHandling/StringExtensions.h"

#include <QString>

#include <algorithm>

namespace mervane::core {

double StringExtensions::GetPercentage(QStringView text)
{
    for (qsizetype percent = text.indexOf(QLatin1Char('%')); percent >= 0;
         percent = text.indexOf(QLatin1Char('%'), percent + 1)) {
        qsizetype first = percent;
        // Stops at anything but a digit, so "12.5%" gives 5 and "-20%" gives 20.
        while (first > 0 && text[first - 1].isDigit())
            --first;
        // A bare sign is skipped: "% 50%" gives 50.
        if (first == percent)
            continue;
        const QStringView digits = text.mid(first, percent - first);
        const bool ascii = std::all_of(
            digits.begin(), digits.end(), [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
        if (ascii)
            return digits.toString().toDouble();
    }
    return 0;
}

} // namespace mervane::core
