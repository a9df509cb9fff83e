/*
 * Turns raw EXIF tag values into texts, dates and small numbers ready for display. Coded SHORT
 * tags are fetched by shortTag and, where one number means one text, mapped by lookUp; flash codes
 * have a table of their own because one code can need several texts. Byte-valued tags are fetched
 * raw and decoded as ASCII or UTF-16. No state is kept between calls: the caller lends a profile
 * pointer for the call and gets back a value of its own.
 */
#include "core/Exif/ExifReader.h"

#include "core/Exif/ExifDateTime.h"
#include "core/Exif/ExifTags.h"
#include "core/Localization/TranslationManager.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace mervane::core {

namespace {

QString exifReaderText(const char* key)
{
    return TranslationManager::GetTranslation(QString::fromLatin1(key));
}

// The text of a table entry: a translation key, or a fixed text.
struct ExifLabelEntry
{
    // An int holds the full unsigned 16-bit range, so codes above 32767, such as 32803 or 65535,
    // compare correctly with the tag value.
    int value;
    const char* text;
    bool translated;
};

// Linear search in which the first matching entry wins. An absent value and a number missing from
// the table both give the null string, so callers cannot tell the two apart: for white balance, 1
// gives the text for "Manual" and 2 gives nothing.
QString lookUp(std::optional<std::uint16_t> value, std::initializer_list<ExifLabelEntry> table)
{
    if (!value)
        return {};
    for (const ExifLabelEntry& entry : table) {
        if (entry.value == *value)
            return entry.translated ? exifReaderText(entry.text) : QString::fromLatin1(entry.text);
    }
    return {};
}

// Folds a null profile and an absent tag into one empty optional, which lets the table getters
// pass the result straight to lookUp without a check of their own.
std::optional<std::uint16_t> shortTag(ExifReader::Profile profile, const char* key)
{
    return profile ? profile->uint16(key) : std::nullopt;
}

// Works on the two ends alone: a U+0000 between other characters stays, and so do spaces.
QString trimZeros(QString text)
{
    while (!text.isEmpty() && text.front() == QChar(0))
        text.remove(0, 1);
    while (!text.isEmpty() && text.back() == QChar(0))
        text.chop(1);
    return text;
}

// Joins byte pairs into code units. The bytes 41 00 give U+0041 as little-endian and U+4100 as
// big-endian. Code units are appended one by one, so a surrogate pair arrives as two neighbouring
// QChars and stays intact.
QString decodeUtf16(const QByteArray& bytes, bool bigEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // The bound i + 1 < size drops an odd last byte instead of reading past the end.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        // The casts to unsigned char keep bytes from 0x80 up from being sign-extended, which would
        // set the upper bits of the combined unit.
        const auto low = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        const auto high = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        text.append(QChar(static_cast<char16_t>(low | (high << 8))));
    }
    return text;
}

} // namespace

QString ExifReader::decodeUtf16Le(const QByteArray& bytes)
{
    return trimZeros(decodeUtf16(bytes, false));
}

QString ExifReader::decodeAscii(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and slip past the test
        // against 127, so it is made unsigned first.
        const auto b = static_cast<unsigned char>(byte);
        text.append(b > 127 ? QLatin1Char('?') : QLatin1Char(static_cast<char>(b)));
    }
    return text;
}

std::optional<QDateTime> ExifReader::GetDateTaken(Profile profile)
{
    if (!profile)
        return std::nullopt;
    // The order is the priority. A tag that is present but does not parse as a date does not end
    // the search; the next tag gets its turn.
    for (const char* key : { ExifTags::DateTimeOriginal, ExifTags::DateTimeDigitized, ExifTags::DateTime }) {
        const std::optional<QString> text = profile->text(key);
        if (!text)
            continue;
        if (const auto date = ExifDateTime::parseLoose(*text))
            return date;
    }
    return std::nullopt;
}

std::uint16_t ExifReader::GetResolutionUnit(Profile profile)
{
    const auto unit = shortTag(profile, ExifTags::ResolutionUnit);
    return unit && *unit >= 1 && *unit <= 3 ? *unit : 0;
}

QString ExifReader::GetExposureProgram(Profile profile)
{
    return lookUp(shortTag(profile, ExifTags::ExposureProgram),
        { { 0, "NotDefined", true }, { 1, "Manual", true }, { 2, "Normal", true }, { 3, "AperturePriority", true },
            { 4, "ShutterPriority", true }, { 5, "CreativeProgram", true }, { 6, "ActionProgram", true },
            { 7, "Portrait", true }, { 8, "Landscape", true } });
}

QString ExifReader::GetSaturation(Profile profile)
{
    return lookUp(
        shortTag(profile, ExifTags::Saturation), { { 0, "Normal", true }, { 1, "Low", true }, { 2, "High", true } });
}

QString ExifReader::GetContrast(Profile profile)
{
    return lookUp(
        shortTag(profile, ExifTags::Contrast), { { 0, "Normal", true }, { 1, "Soft", true }, { 2, "Hard", true } });
}

QString ExifReader::GetSharpness(Profile profile)
{
    return lookUp(
        shortTag(profile, ExifTags::Sharpness), { { 0, "Normal", true }, { 1, "Soft", true }, { 2, "Hard", true } });
}

QString ExifReader::GetWhiteBalance(Profile profile)
{
    return lookUp(shortTag(profile, ExifTags::WhiteBalance), { { 0, "Auto", true }, { 1, "Manual", true } });
}

QString ExifReader::GetFlashMode(Profile profile)
{
    const auto value = shortTag(profile, ExifTags::Flash);
    if (!value)
        return {};
    struct Row
    {
        std::initializer_list<int> values;
        std::initializer_list<const char*> keys;
    };
    // Codes are compared whole, not bit by bit, so a combination that is not listed gives no text
    // even if its single bits are known. Code 31 gives the texts for FlashFired and
    // StrobeReturnLightDetected joined by a comma; code 8 gives nothing.
    static const Row rows[] = {
        { { 0, 16, 24, 32 }, { "FlashDidNotFire" } },
        { { 1, 9, 25 }, { "FlashFired" } },
        { { 5, 13, 29 }, { "FlashFired", "StrobeReturnLightNotDetected" } },
        { { 7, 15, 31 }, { "FlashFired", "StrobeReturnLightDetected" } },
        { { 65, 73, 89, 97 }, { "FlashFired", "RedEyeReduction" } },
        { { 69, 77, 93 }, { "FlashFired", "RedEyeReduction", "StrobeReturnLightNotDetected" } },
        { { 71, 79, 95 }, { "FlashFired", "RedEyeReduction", "StrobeReturnLightDetected" } },
    };
    for (const Row& row : rows) {
        for (const int v : row.values) {
            if (v != *value)
                continue;
            QStringList parts;
            for (const char* key : row.keys)
                parts << exifReaderText(key);
            return parts.join(QStringLiteral(", "));
        }
    }
    return {};
}

QString ExifReader::GetLightSource(Profile profile)
{
    return lookUp(shortTag(profile, ExifTags::LightSource),
        { { 0, "Unknown", true }, { 1, "Daylight", true }, { 2, "Fluorescent", true }, { 3, "Tungsten", false },
            { 4, "Flash", true }, { 9, "FineWeather", true }, { 10, "CloudyWeather", true }, { 11, "Shade", true },
            { 12, "DaylightFluorescent", true }, { 13, "DayWhiteFluorescent", true },
            { 14, "CoolWhiteFluorescent", true }, { 15, "WhiteFluorescent", true }, { 17, "Illuminants A", false },
            { 18, "Illuminants B", false }, { 19, "Illuminants C", false }, { 20, "D55", false }, { 21, "D65", false },
            { 22, "D75", false }, { 23, "D50", false }, { 24, "ISO Studio Tungsten", false },
            { 255, "NotDefined", true } });
}

QString ExifReader::GetPhotometricInterpretation(Profile profile)
{
    return lookUp(shortTag(profile, ExifTags::PhotometricInterpretation),
        { { 0, "WhiteIsZero", false }, { 1, "BlackIsZero", false }, { 2, "RGB", false }, { 3, "RGBPalette", false },
            { 4, "TransparencyMask", false }, { 5, "CMYK", false }, { 6, "YCbCr", false }, { 8, "CIELab", false },
            { 9, "ICCLab", false }, { 10, "ITULab", false }, { 32803, "ColorFilterArray", false },
            { 32844, "PixarLogL", false }, { 32845, "PixarLogLuv", false }, { 32892, "LinearRaw", false },
            { 34892, "LinearRaw", false }, { 65535, "Undefined", false } });
}

QString ExifReader::GetExifVersion(Profile profile)
{
    const auto bytes = profile ? profile->bytes(ExifTags::ExifVersion) : std::nullopt;
    return bytes ? decodeAscii(*bytes) : QString();
}

QString ExifReader::GetISOSpeed(Profile profile)
{
    if (!profile)
        return {};
    // The presence of ISOSpeedRatings decides which tag is used: if it is there but empty or
    // unreadable, the result is empty and ISOSpeed is not consulted. Of several ratings, the first
    // is shown.
    if (profile->has(ExifTags::ISOSpeedRatings)) {
        const auto values = profile->uint16Array(ExifTags::ISOSpeedRatings);
        return values && !values->empty() ? QString::number(values->front()) : QString();
    }
    const auto speed = profile->uint32(ExifTags::ISOSpeed);
    return speed ? QString::number(*speed) : QString();
}

QString ExifReader::GetTitle(Profile profile)
{
    const auto bytes = profile ? profile->bytes(ExifTags::XPTitle) : std::nullopt;
    if (!bytes)
        return {};
    const QString title = decodeUtf16Le(*bytes);
    // Trimming serves the blank test alone; a title with visible characters is returned with its
    // outer spaces.
    if (!title.trimmed().isEmpty())
        return title;
    return profile->text(ExifTags::ImageDescription).value_or(QString());
}

QString ExifReader::GetSubject(Profile profile)
{
    const auto bytes = profile ? profile->bytes(ExifTags::XPSubject) : std::nullopt;
    if (!bytes)
        return {};
    const QString subject = decodeUtf16Le(*bytes);
    return subject.trimmed().isEmpty() ? QString() : subject;
}

QString ExifReader::GetUserComment(Profile profile)
{
    const auto bytes = profile ? profile->bytes(ExifTags::UserComment) : std::nullopt;
    // The first 8 bytes name the character code, so a value of 8 bytes or fewer has no comment
    // text in it.
    if (!bytes || bytes->size() <= 8)
        return {};
    const QByteArray code = bytes->left(8);
    const QByteArray body = bytes->mid(8);
    QString comment;
    // The explicit length of 8 is needed because the signature contains zero bytes; without it the
    // array would end at the first one and could not equal the 8 bytes cut from the tag.
    if (code == QByteArray("ASCII\0\0\0", 8)) {
        comment = decodeAscii(body);
    } else if (code == QByteArray("UNICODE\0", 8)) {
        // UCS-2 in the byte order of its signature, else of the profile.
        bool bigEndian = profile->byteOrder() == ExifProfile::ByteOrder::BigEndian;
        // A byte order mark overrides the profile's byte order and is removed, so that it does not
        // become the first character of the comment.
        QByteArray text = body;
        if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
            bigEndian = text.startsWith("\xFE\xFF");
            text.remove(0, 2);
        }
        comment = decodeUtf16(text, bigEndian);
    } else {
        // With an unrecognised code the first 8 bytes may be text themselves, so the whole value
        // is decoded, not just the body.
        comment = decodeAscii(*bytes);
    }
    // Zero padding has to go before the blank test, since trimmed() removes whitespace but not
    // U+0000.
    comment = trimZeros(comment);
    return comment.trimmed().isEmpty() ? QString() : comment;
}

} // namespace mervane::core
