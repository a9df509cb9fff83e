// The GPS position of an EXIF profile as the image-information view shows it: latitude and
// longitude in degrees, minutes and seconds with their hemisphere letter, and two web-map links.
#pragma once

#include "core/Exif/ExifProfile.h"
#include "core/Exif/ExifRational.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mervane::core {

class GpsHelper
{
public:
    // The first map's search page and the second map's map page; the query follows.
    static inline const QString FirstMapAddress = QStringLiteral("https://www.google.com/maps/search/?");
    static inline const QString SecondMapAddress = QStringLiteral("https://www.bing.com/maps?");

    // Latitude text, longitude text, first map link, second map link; nothing when the profile lacks
    // one of GPSLatitude, GPSLatitudeRef, GPSLongitude and GPSLongitudeRef, or a coordinate has fewer
    // than three numbers.
    static std::optional<QStringList> GetGpsValues(const ExifProfile* profile);

    // Degrees + minutes / 60 + seconds / 3600, negative for the reference "S" or "W"; 0 when a
    // denominator is 0.
    static double decimalDegrees(const std::vector<ExifURational>& dms, const QString& reference);
    // 48°51'24.12"N: degrees and minutes as rational texts, seconds with at most two decimals in the
    // current locale, then the reference as stored. Seconds that show as 60 or more carry into the
    // minutes (and minutes that reach 60 then into the degrees): 48 17 60 shows as 48°18'0".
    static QString coordinateText(const std::vector<ExifURational>& dms, const QString& reference);
    // The shortest text that reads back to the same double, with a point.
    static QString roundTripText(double value);
    // True when a link is one of the two map pages over https; the only links the view opens.
    static bool isMapLink(const QString& link);
};

} // namespace mervane::core
