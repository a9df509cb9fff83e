// The display values read from an EXIF profile: tables, dates, texts in bytes and GPS positions.
#include "core/Exif/ExifReader.h"
#include "core/Exif/ExifDateTime.h"
#include "core/Exif/ExifTags.h"
#include "core/Exif/GpsHelper.h"
#include "core/Localization/TranslationManager.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// GoogleTest builds a new fixture object for each test, so tags set by one test are not seen by
// the next. The installed translation is not a member of the fixture, so SetUp puts it in place
// again before each test body.
class ExifReaderTest : public ::testing::Test
{
protected:
    // Without a language file every text is its key.
    void SetUp() override { TranslationManager::InstallEmptyTranslation(); }

    // Starts empty in each test. Within a test its tags build up, and setting a key again replaces
    // its value, so the order of the statements matters.
    ExifProfile profile;
};

// Gives a profile that holds one 16-bit tag and nothing else, so a getter under test cannot take
// its answer from a neighbouring tag.
ExifProfile withShort(const char* key, std::uint16_t value)
{
    ExifProfile p;
    p.setUInt16(key, value);
    return p;
}

} // namespace

// Covers two kinds of absence: a null profile pointer, and a profile that exists but lacks the
// tag. Both must end in an empty text, a zero unit or an empty optional, so callers need no check
// of their own before asking.
TEST_F(ExifReaderTest, absentProfileAndTagsGiveEmptyValues)
{
    EXPECT_EQ(ExifReader::GetExposureProgram(nullptr), QString());
    EXPECT_EQ(ExifReader::GetResolutionUnit(nullptr), 0);
    EXPECT_FALSE(ExifReader::GetDateTaken(nullptr).has_value());
    EXPECT_EQ(ExifReader::GetTitle(&profile), QString());
    EXPECT_EQ(ExifReader::GetUserComment(&profile), QString());
    EXPECT_EQ(ExifReader::GetISOSpeed(&profile), QString());
    EXPECT_FALSE(GpsHelper::GetGpsValues(nullptr).has_value());
}

TEST_F(ExifReaderTest, tableValues)
{
    // Each row stores one number under one key and names the text its getter must give. A number
    // without an entry gives an empty text, not an error: exposure program 9, flash 2, light
    // source 16 and photometric interpretation 7 are such gaps. Flash 95 shows that one number can
    // stand for several joined words.
    const struct
    {
        QString (*getter)(const ExifProfile*);
        const char* key;
        std::uint16_t value;
        const char* text;
    } cases[] = {
        { &ExifReader::GetExposureProgram, ExifTags::ExposureProgram, 3, "AperturePriority" },
        { &ExifReader::GetExposureProgram, ExifTags::ExposureProgram, 9, "" },
        { &ExifReader::GetSaturation, ExifTags::Saturation, 2, "High" },
        { &ExifReader::GetContrast, ExifTags::Contrast, 1, "Soft" },
        { &ExifReader::GetSharpness, ExifTags::Sharpness, 2, "Hard" },
        { &ExifReader::GetWhiteBalance, ExifTags::WhiteBalance, 1, "Manual" },
        { &ExifReader::GetFlashMode, ExifTags::Flash, 0, "FlashDidNotFire" },
        { &ExifReader::GetFlashMode, ExifTags::Flash, 5, "FlashFired, StrobeReturnLightNotDetected" },
        { &ExifReader::GetFlashMode, ExifTags::Flash, 95, "FlashFired, RedEyeReduction, StrobeReturnLightDetected" },
        { &ExifReader::GetFlashMode, ExifTags::Flash, 2, "" },
        { &ExifReader::GetLightSource, ExifTags::LightSource, 3, "Tungsten" },
        { &ExifReader::GetLightSource, ExifTags::LightSource, 21, "D65" },
        { &ExifReader::GetLightSource, ExifTags::LightSource, 255, "NotDefined" },
        { &ExifReader::GetLightSource, ExifTags::LightSource, 16, "" },
        { &ExifReader::GetPhotometricInterpretation, ExifTags::PhotometricInterpretation, 6, "YCbCr" },
        { &ExifReader::GetPhotometricInterpretation, ExifTags::PhotometricInterpretation, 7, "" },
    };
    // The profile is a named local because the getter takes a pointer to it. The key and value are
    // streamed so a failing row can be told from the others.
    for (const auto& c : cases) {
        const ExifProfile p = withShort(c.key, c.value);
        EXPECT_EQ(c.getter(&p), QString::fromLatin1(c.text)) << c.key << " " << c.value;
    }
    for (const std::uint16_t unit : { 0, 1, 2, 3, 4 }) {
        const ExifProfile p = withShort(ExifTags::ResolutionUnit, unit);
        // Units 0 to 3 come back as stored. A stored 4 lies outside that range and comes back as
        // 0, the same answer a null profile gives.
        EXPECT_EQ(ExifReader::GetResolutionUnit(&p), unit <= 3 ? unit : 0);
    }
}

TEST_F(ExifReaderTest, isoSpeedPrefersTheArray)
{
    // Both speed tags are present at first. The array wins with its first element, so 200 is shown
    // and neither 400 nor 640. Once the array is removed, the single value 640 takes over.
    profile.setUInt16Array(ExifTags::ISOSpeedRatings, { 200, 400 });
    profile.setUInt16(ExifTags::ISOSpeed, 640);
    EXPECT_EQ(ExifReader::GetISOSpeed(&profile), QStringLiteral("200"));
    profile.remove(ExifTags::ISOSpeedRatings);
    EXPECT_EQ(ExifReader::GetISOSpeed(&profile), QStringLiteral("640"));
}

TEST_F(ExifReaderTest, dateTakenReadsTheCaptureTimeAsAWallClockReading)
{
    // The general date is set first and is also the later one, so the 2024 result shows that the
    // choice goes by tag, not by insertion order or by the newest date.
    profile.setText(ExifTags::DateTime, QStringLiteral("2030:01:01 00:00:00"));
    profile.setText(ExifTags::DateTimeOriginal, QStringLiteral("2024:05:17 14:03:22"));
    EXPECT_EQ(ExifReader::GetDateTaken(&profile), ExifDateTime::make(2024, 5, 17, 14, 3, 22));
    // A blank or all-zero capture time gives way to the next tag.
    profile.setText(ExifTags::DateTimeOriginal, QStringLiteral("0000:00:00 00:00:00"));
    // Three spaces count as blank. With the original time all zeros and the digitized time blank,
    // DateTime is the one usable tag left, hence the year 2030 below.
    profile.setText(ExifTags::DateTimeDigitized, QStringLiteral("   "));
    EXPECT_EQ(ExifReader::GetDateTaken(&profile), ExifDateTime::make(2030, 1, 1, 0, 0, 0));
    // A reading that a daylight-saving change skips on some clocks stays as it is.
    profile.setText(ExifTags::DateTimeOriginal, QStringLiteral("2024:03:31 02:30:00"));
    // Where clocks jumped from 02:00 to 03:00 that day, 02:30 never existed, and a conversion
    // through local time would move it. Formatting the value again must give back the same
    // characters.
    EXPECT_EQ(ExifDateTime::format(*ExifReader::GetDateTaken(&profile)), QStringLiteral("2024:03:31 02:30:00"));
}

TEST_F(ExifReaderTest, dateTextForms)
{
    // 2024 is a leap year, so 29 February is accepted here. The same day in 2023 is refused in the
    // next check, not moved to 1 March.
    EXPECT_EQ(
        ExifDateTime::parseExact(QStringLiteral("2024:02:29 23:59:59")), ExifDateTime::make(2024, 2, 29, 23, 59, 59));
    EXPECT_FALSE(ExifDateTime::parseExact(QStringLiteral("2023:02:29 10:00:00")).has_value());
    // The exact parser does not trim: one leading space is enough to refuse an otherwise correct
    // text.
    EXPECT_FALSE(ExifDateTime::parseExact(QStringLiteral(" 2024:05:17 14:03:22")).has_value());
    // The loose parser also takes dashes and a time without seconds, which then count as 0. Text
    // that is no date still gives no value.
    EXPECT_EQ(ExifDateTime::parseLoose(QStringLiteral("2024-05-17 14:03")), ExifDateTime::make(2024, 5, 17, 14, 3, 0));
    EXPECT_FALSE(ExifDateTime::parseLoose(QStringLiteral("not a date")).has_value());
    // The year is padded to four digits, so year 7 becomes 0007 and the text keeps its fixed
    // width.
    EXPECT_EQ(ExifDateTime::format(ExifDateTime::make(7, 1, 2, 3, 4, 5)), QStringLiteral("0007:01:02 03:04:05"));
    const auto value = ExifDateTime::make(2024, 5, 20, 10, 30, 0);
    EXPECT_EQ(ExifDateTime::toIso(value), QStringLiteral("2024-05-20T10:30:00"));
    EXPECT_EQ(ExifDateTime::fromIso(QStringLiteral("2024-05-20T10:30:00")), value);
    // The ISO pair agrees on absence: no value becomes an empty text, and an empty text becomes no
    // value again.
    EXPECT_EQ(ExifDateTime::toIso(std::nullopt), QString());
    EXPECT_FALSE(ExifDateTime::fromIso(QString()).has_value());
}

TEST_F(ExifReaderTest, titleSubjectAndVersionFromBytes)
{
    profile.setText(ExifTags::ImageDescription, QStringLiteral("Description"));
    // The description does not stand in when XPTitle is missing altogether. It does so further
    // down, where the tag is present but holds nothing readable.
    EXPECT_EQ(ExifReader::GetTitle(&profile), QString()); // no XPTitle at all
    // XPTitle holds two bytes for each character, low byte first. The explicit length of 6 is
    // needed because the data contains zero bytes, at which a plain C string would end. The
    // closing pair of zeros must not appear in the title.
    profile.setBytes(ExifTags::XPTitle, QByteArray("A\0b\0\0\0", 6), false);
    EXPECT_EQ(ExifReader::GetTitle(&profile), QStringLiteral("Ab"));
    // The tag is present but holds only null characters, so the title falls back to the image
    // description.
    profile.setBytes(ExifTags::XPTitle, QByteArray("\0\0\0\0", 4), false);
    EXPECT_EQ(ExifReader::GetTitle(&profile), QStringLiteral("Description"));
    // The bytes E9 00 read low byte first give U+00E9. Reading them one byte at a time would leave
    // a null character inside the subject.
    profile.setBytes(ExifTags::XPSubject, QByteArray("S\0\xE9\0", 4), false);
    EXPECT_EQ(ExifReader::GetSubject(&profile), QStringLiteral("S\u00E9"));
    profile.setBytes(ExifTags::ExifVersion, QByteArray("0232"), true);
    EXPECT_EQ(ExifReader::GetExifVersion(&profile), QStringLiteral("0232"));
}

TEST_F(ExifReaderTest, userCommentCharacterCodes)
{
    // The first eight bytes may name the character code, and the text follows. UNICODE data reads
    // low byte first unless the mark FE FF announces the other order. Without a known code the
    // whole value is text, but a value of exactly eight bytes gives nothing. Byte E9 under ASCII
    // becomes a question mark.
    const struct
    {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        { QByteArray("ASCII\0\0\0Hi", 10), "Hi" },
        { QByteArray("ASCII\0\0\0", 8), "" },
        { QByteArray("ASCII\0\0\0Hi\0\0", 12), "Hi" },
        { QByteArray("UNICODE\0H\0i\0", 12), "Hi" },
        { QByteArray("UNICODE\0\xFE\xFF\0H\0i", 14), "Hi" },
        { QByteArray("plain comment text"), "plain comment text" },
        { QByteArray("eight ch"), "" },
        { QByteArray("ASCII\0\0\0caf\xE9", 12), "caf?" },
    };
    for (const auto& c : cases) {
        // Each row overwrites the same tag, so a comment left from the row before would show up as
        // a wrong text.
        profile.setBytes(ExifTags::UserComment, c.bytes, true);
        EXPECT_EQ(ExifReader::GetUserComment(&profile), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST_F(ExifReaderTest, gpsTextsAndLinks)
{
    // The latitude is 48 + 51/60 + 24.12/3600 = 48.8567 degrees, and the longitude 2 + 17/60 +
    // 40.2/3600 = 2.2945. The links below carry these two numbers.
    profile.setURationals(ExifTags::GPSLatitude, { { 48, 1 }, { 51, 1 }, { 2412, 100 } });
    profile.setText(ExifTags::GPSLatitudeRef, QStringLiteral("N"));
    profile.setURationals(ExifTags::GPSLongitude, { { 2, 1 }, { 17, 1 }, { 4020, 100 } });
    profile.setText(ExifTags::GPSLongitudeRef, QStringLiteral("E"));
    const auto values = GpsHelper::GetGpsValues(&profile);
    ASSERT_TRUE(values.has_value());
    // The order is fixed: latitude text, longitude text, then the two map links. The checks below
    // rely on these positions.
    ASSERT_EQ(values->size(), 4);
    EXPECT_EQ(values->at(0), QStringLiteral("48\u00B051'24.12\"N"));
    // 4020/100 is shown as 40.2, without a trailing zero.
    EXPECT_EQ(values->at(1), QStringLiteral("2\u00B017'40.2\"E"));
    // The long digits pin the exact double, so changing the order of the sums in the conversion
    // can change this text even if the position stays the same.
    EXPECT_TRUE(values->at(2).endsWith(QStringLiteral("api=1&query=48.856700000000004,2.2944999999999998")));
    EXPECT_TRUE(values->at(3).endsWith(QStringLiteral("cp=48.856700000000004~2.2944999999999998&lvl=16.0&sty=c")));
    EXPECT_TRUE(GpsHelper::isMapLink(values->at(2)));
    EXPECT_TRUE(GpsHelper::isMapLink(values->at(3)));
    // Neither a file address nor a web address on another host counts as a map link.
    EXPECT_FALSE(GpsHelper::isMapLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(GpsHelper::isMapLink(QStringLiteral("https://example.com/?q=1")));

    profile.setText(ExifTags::GPSLatitudeRef, QStringLiteral("S"));
    EXPECT_LT(GpsHelper::decimalDegrees(*profile.urationals(ExifTags::GPSLatitude), QStringLiteral("S")), 0);
    // Only the capital S turns the latitude negative; a small s leaves it positive.
    EXPECT_GT(GpsHelper::decimalDegrees(*profile.urationals(ExifTags::GPSLatitude), QStringLiteral("s")), 0);
    // Degrees may carry the fraction themselves: 4851/100 with zero minutes and seconds is 48.51.
    EXPECT_DOUBLE_EQ(GpsHelper::decimalDegrees({ { 4851, 100 }, { 0, 1 }, { 0, 1 } }, QStringLiteral("N")), 48.51);
    // A part of 0/0 has no value, so the whole position becomes 0 instead of a partial 48.85.
    EXPECT_EQ(GpsHelper::decimalDegrees({ { 48, 1 }, { 51, 1 }, { 0, 0 } }, QStringLiteral("N")), 0);

    // A latitude without its reference gives no values at all, not even the longitude that is
    // still complete.
    profile.remove(ExifTags::GPSLatitudeRef);
    EXPECT_FALSE(GpsHelper::GetGpsValues(&profile).has_value());
    profile.setText(ExifTags::GPSLatitudeRef, QStringLiteral("N"));
    // The reference is back, but the longitude now has two parts where three are needed, which
    // again drops everything.
    profile.setURationals(ExifTags::GPSLongitude, { { 2, 1 }, { 17, 1 } });
    EXPECT_FALSE(GpsHelper::GetGpsValues(&profile).has_value());
}

TEST_F(ExifReaderTest, gpsSecondsOfAWholeMinuteCarryIntoTheMinutes)
{
    // Writers store a whole minute as 60 seconds (48 17 60 for 48.3 degrees), or seconds that show
    // as 60 once cut to two decimals: they read as the next minute, as other tools show them.
    struct Case
    {
        const char* what;
        std::vector<ExifURational> dms;
        const char* text;
    };
    // Seconds are rounded to two decimals before the carry: 59.9999 becomes 60 and moves on, while
    // 59.9949 stays 59.99. 125.5 seconds give two minutes and 5.5 left over. With minutes stored
    // as 170/10, one minute adds 10 to the numerator, giving 180/10. Minutes of 0/0 cannot take a
    // carry, so the 60 stays.
    const Case cases[] {
        { "sixty seconds", { { 48, 1 }, { 17, 1 }, { 60, 1 } }, "48\u00B018'0\"N" },
        { "seconds that round to sixty", { { 2, 1 }, { 17, 1 }, { 599999, 10000 } }, "2\u00B018'0\"N" },
        { "just below", { { 2, 1 }, { 17, 1 }, { 599949, 10000 } }, "2\u00B017'59.99\"N" },
        { "a minute and more", { { 2, 1 }, { 17, 1 }, { 12550, 100 } }, "2\u00B019'5.5\"N" },
        { "minutes as stored, one more", { { 48, 1 }, { 170, 10 }, { 60, 1 } }, "48\u00B0180/10'0\"N" },
        { "and on into the degrees", { { 48, 1 }, { 59, 1 }, { 60, 1 } }, "49\u00B00'0\"N" },
        { "minutes without a denominator keep their seconds", { { 48, 1 }, { 0, 0 }, { 60, 1 } },
            "48\u00B0Indeterminate'60\"N" },
    };
    // The expected texts contain a degree sign outside ASCII, so they are decoded as UTF-8 and not
    // as Latin-1.
    for (const Case& c : cases)
        EXPECT_EQ(GpsHelper::coordinateText(c.dms, QStringLiteral("N")), QString::fromUtf8(c.text)) << c.what;
    // The same carry must reach the texts built from a profile, for the latitude and the longitude
    // alike.
    profile.setURationals(ExifTags::GPSLatitude, { { 48, 1 }, { 17, 1 }, { 60, 1 } });
    profile.setText(ExifTags::GPSLatitudeRef, QStringLiteral("N"));
    profile.setURationals(ExifTags::GPSLongitude, { { 2, 1 }, { 17, 1 }, { 60, 1 } });
    profile.setText(ExifTags::GPSLongitudeRef, QStringLiteral("E"));
    const auto values = GpsHelper::GetGpsValues(&profile);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->at(0), QStringLiteral("48\u00B018'0\"N"));
    EXPECT_EQ(values->at(1), QStringLiteral("2\u00B018'0\"E"));
}

TEST_F(ExifReaderTest, profileComparisonIgnoresOrderOnly)
{
    // Both profiles get the same two tags in opposite order and must compare equal. One changed
    // value is then enough to make them differ.
    ExifProfile a;
    a.setText(ExifTags::Make, QStringLiteral("Acme"));
    a.setUInt16(ExifTags::Rating, 3);
    ExifProfile b;
    b.setUInt16(ExifTags::Rating, 3);
    b.setText(ExifTags::Make, QStringLiteral("Acme"));
    EXPECT_TRUE(a.sameContent(b));
    b.setUInt16(ExifTags::Rating, 4);
    EXPECT_FALSE(a.sameContent(b));
    // A copy is independent: writing to it must leave the maker in the source profile as it was.
    ExifProfile copy = a;
    copy.setText(ExifTags::Make, QStringLiteral("Other"));
    EXPECT_EQ(a.text(ExifTags::Make), QStringLiteral("Acme"));
}
