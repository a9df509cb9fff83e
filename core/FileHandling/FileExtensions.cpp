#include "core/FileHandling/FileExtensions.h"

#include <QLocale>

#include <bit>

namespace mervane::core {

QString FileExtensions::GetReadableFileSize(std::int64_t bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0 B");
    const int magnitude = (std::bit_width(std::uint64_t(bytes)) - 1) / 10;
    return magnitude == 0 ? FormatBytes(bytes) : FormatWithSuffix(bytes, magnitude);
}

QString FileExtensions::FormatBytes(std::int64_t bytes)
{
    return QString::number(bytes) + QStringLiteral(" B");
}

QString FileExtensions::FormatWithSuffix(std::int64_t bytes, int magnitude)
{
    static constexpr char units[] = "BKMGTPE";
    const std::uint64_t unit = std::uint64_t(1) << (10 * magnitude);
    const std::uint64_t value = std::uint64_t(bytes);
    // The two decimals of (bytes mod unit) / unit, one digit at a time: the remainder is below 2^60,
    // so ten times it still fits in 64 bits where a hundred times would not.
    const std::uint64_t remainder = value % unit;
    const std::uint64_t tenths = remainder * 10 / unit;
    const std::uint64_t hundredths = (remainder * 10 % unit) * 10 / unit;
    const int fraction = int(tenths * 10 + hundredths);
    QString text = QString::number(value / unit);
    if (fraction > 0) {
        const QString separator = QLocale().decimalPoint();
        text += separator.isEmpty() ? QChar(QLatin1Char('.')) : separator.front();
        text += QChar(QLatin1Char(char('0' + fraction / 10)));
        if (fraction % 10 != 0)
            text += QChar(QLatin1Char(char('0' + fraction % 10)));
    }
    text += QLatin1Char(' ');
    text += QLatin1Char(units[magnitude]);
    text += QLatin1Char('B');
    return text;
}

} // namespace mervane::core
