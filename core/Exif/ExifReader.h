// The display values of the image-information view, one getter per field, from an EXIF profile.
//
// Every getter fails soft: no profile, an absent tag, a value outside its table or bytes that do not
// decode give the empty text, no date or 0. Table texts come from the language in force (the key
// itself where the language has no text), except the fixed technical names.
#pragma once

#include "core/Exif/ExifProfile.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace mervane::core {

class ExifReader
{
public:
    using Profile = const ExifProfile*;

    // The first of DateTimeOriginal, DateTimeDigitized and DateTime that holds a date: exactly in the
    // EXIF form, else read loosely (ExifDateTime). A wall-clock reading without a time zone.
    static std::optional<QDateTime> GetDateTaken(Profile profile);
    // 1, 2 or 3; 0 for anything else.
    static std::uint16_t GetResolutionUnit(Profile profile);

    static QString GetExposureProgram(Profile profile);
    static QString GetISOSpeed(Profile profile);
    static QString GetSaturation(Profile profile);
    static QString GetContrast(Profile profile);
    static QString GetSharpness(Profile profile);
    static QString GetWhiteBalance(Profile profile);
    static QString GetFlashMode(Profile profile);
    static QString GetLightSource(Profile profile);
    static QString GetPhotometricInterpretation(Profile profile);
    static QString GetExifVersion(Profile profile);
    static QString GetTitle(Profile profile);
    static QString GetSubject(Profile profile);
    static QString GetUserComment(Profile profile);

    // UTF-16 little-endian bytes as text, U+0000 removed from both ends (the Windows XP tags).
    static QString decodeUtf16Le(const QByteArray& bytes);
    // One character per byte; bytes above 127 become "?".
    static QString decodeAscii(const QByteArray& bytes);
};

} // namespace mervane::core
