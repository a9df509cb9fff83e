/*
 * Turns a profile's four GPS tags into two texts and two map links. GetGpsValues checks that the
 * tags are there and long enough, then converts each coordinate twice: coordinateText for reading,
 * decimalDegrees with roundTripText for the links. isMapLink tests against the same two addresses
 * the links are built from.
 */
#include "core/Exif/GpsHelper.h"

#include "core/Exif/ExifFunctions.h"
#include "core/Exif/ExifTags.h"
#include "core/Sizing/PrintSizing.h"

#include <QLocale>
#include <QUrl>

#include <charconv>
#include <cmath>

namespace mervane::core {

namespace {

double part(const ExifURational& value)
{
    // Both sides are made double first, as whole-number division would turn 7/2 into 3. The caller
    // rules out a zero denominator.
    return static_cast<double>(value.Numerator) / static_cast<double>(value.Denominator);
}

} // namespace

// to_chars ignores the locale, so the decimal sign is a point; a comma would clash with the one
// between latitude and longitude in the first link.
QString GpsHelper::roundTripText(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return QString::number(value, 'g', 17);
    // to_chars writes no terminating zero, so the length is passed.
    return QString::fromLatin1(buffer, end - buffer);
}

double GpsHelper::decimalDegrees(const std::vector<ExifURational>& dms, const QString& reference)
{
    if (dms.size() < 3)
        return 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (dms[i].Denominator == 0)
            return 0;
    }
    const double degrees = part(dms[0]);
    const double minutes = part(dms[1]);
    const double seconds = part(dms[2]);
    // 48, 51 and 24.12 give 0.0067 + (0.85 + 48), about 48.8567; with "S" it turns negative.
    double value = seconds / 3600 + (minutes / 60 + degrees);
    if (reference == QLatin1String("S") || reference == QLatin1String("W"))
        value = -value;
    return value;
}

// Reads three entries unchecked, so dms must hold at least three.
QString GpsHelper::coordinateText(const std::vector<ExifURational>& dms, const QString& reference)
{
    // 64 bits leave room for the carry, which multiplies by denominators of up to 32 bits.
    std::int64_t degrees[2] { dms[0].Numerator, dms[0].Denominator };
    std::int64_t minutes[2] { dms[1].Numerator, dms[1].Denominator };
    double seconds = static_cast<double>(dms[2].Numerator) / static_cast<double>(dms[2].Denominator);
    // Whole minutes among the seconds (writers store 48°18' as 48 17 60, and 59.999 seconds show as 60
    // once cut to two decimals) count as minutes, and whole degrees among the minutes as degrees, as far
    // as the part they go to has a denominator: 48°18'0", never 48°17'60".
    const double shownSeconds = std::round(seconds * 100) / 100;
    // Infinity, from a zero denominator, must not reach the cast below. 59.999 shows as 60 and
    // carries; 59.994 shows as 59.99 and stays.
    if (std::isfinite(seconds) && shownSeconds >= 60 && minutes[1] != 0) {
        const auto carried = static_cast<std::int64_t>(std::floor(shownSeconds / 60));
        // Added in units of the denominator: 170/10 plus one minute is 180/10.
        minutes[0] += carried * minutes[1];
        seconds = shownSeconds - 60.0 * static_cast<double>(carried);
        // Only whole minutes carry on: 48 59 60 becomes 49°0'0".
        if (minutes[0] % minutes[1] == 0 && minutes[0] / minutes[1] >= 60 && degrees[1] != 0) {
            const std::int64_t whole = minutes[0] / minutes[1] / 60;
            degrees[0] += whole * degrees[1];
            minutes[0] -= whole * 60 * minutes[1];
        }
    }
    const QString secondsText
        = std::isnan(seconds) ? QLocale().toString(seconds) : PrintSizing::formatShortNumber(seconds);
    return ExifFunctions::RationalText(degrees[0], degrees[1]) + QChar(0x00B0)
        + ExifFunctions::RationalText(minutes[0], minutes[1]) + QLatin1Char('\'') + secondsText + QLatin1Char('"')
        + reference;
}

std::optional<QStringList> GpsHelper::GetGpsValues(const ExifProfile* profile)
{
    if (profile == nullptr)
        return std::nullopt;
    const auto longitude = profile->urationals(ExifTags::GPSLongitude);
    const auto longitudeRef = profile->text(ExifTags::GPSLongitudeRef);
    const auto latitude = profile->urationals(ExifTags::GPSLatitude);
    const auto latitudeRef = profile->text(ExifTags::GPSLatitudeRef);
    if (!longitude || !longitudeRef || !latitude || !latitudeRef || longitude->size() < 3 || latitude->size() < 3)
        return std::nullopt;
    const QString lat = roundTripText(decimalDegrees(*latitude, *latitudeRef));
    const QString lon = roundTripText(decimalDegrees(*longitude, *longitudeRef));
    // Callers depend on this order. The links carry the sign instead of the letter.
    return QStringList { coordinateText(*latitude, *latitudeRef), coordinateText(*longitude, *longitudeRef),
        FirstMapAddress + QStringLiteral("api=1&query=") + lat + QLatin1Char(',') + lon,
        SecondMapAddress + QStringLiteral("cp=") + lat + QLatin1Char('~') + lon + QStringLiteral("&lvl=16.0&sty=c") };
}

bool GpsHelper::isMapLink(const QString& link)
{
    // The addresses run up to the question mark, so only what follows can differ.
    if (!link.startsWith(FirstMapAddress) && !link.startsWith(SecondMapAddress))
        return false;
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https");
}

} // namespace mervane::core
