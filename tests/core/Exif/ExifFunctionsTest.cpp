// Typed-in EXIF numbers, the display form of rationals and the formats that carry EXIF.
#include "core/Exif/ExifFunctions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mervane::core;

namespace {

using Status = ExifParseStatus;

// One text and what parsing it must give. The numbers count only when the status is Ok; the zeros
// in the refused rows are never compared.
struct RationalCase
{
    const char* text;
    Status status;
    std::uint32_t numerator;
    std::uint32_t denominator;
};

// Separate from RationalCase because its numbers must be able to hold a minus sign.
struct SignedCase
{
    const char* text;
    Status status;
    std::int32_t numerator;
    std::int32_t denominator;
};

} // namespace

TEST(ExifFunctionsTest, isExifImageKnowsTheFormatsThatCarryExif)
{
    for (const char* yes : { "JPEG", "TIFF", "NEF", "HEIC", "HEIF", "CR3", "DNG", "ARW", "RW2" })
        EXPECT_TRUE(ExifFunctions::IsExifImage(QString::fromLatin1(yes))) << yes;
    // "JPG" and "TIF" are refused although "JPEG" and "TIFF" pass: the function takes format
    // names, not file extensions.
    for (const char* no : { "PNG", "WEBP", "GIF", "JPG", "TIF", "BMP", "" })
        EXPECT_FALSE(ExifFunctions::IsExifImage(QString::fromLatin1(no))) << no;
    EXPECT_FALSE(ExifFunctions::IsExifImage(std::nullopt));
}

TEST(ExifFunctionsTest, unsignedRationalsFromText)
{
    // Invalid stands for text that is not read as a number or fraction, OutOfRange for a value the
    // unsigned tag cannot hold. Typed fractions are reduced ("10/20" gives 1/2) and decimals
    // become a near fraction: "0.333333" gives 1/3. "3000000000.5" would need 6000000001/2, whose
    // numerator is above 4294967295, so it is refused although the value itself lies in range.
    const RationalCase cases[] = {
        { "1/250", Status::Ok, 1, 250 },
        { "10/20", Status::Ok, 1, 2 },
        { " 3 / 4 ", Status::Ok, 3, 4 },
        { "0.5", Status::Ok, 1, 2 },
        { "2.5", Status::Ok, 5, 2 },
        { "7", Status::Ok, 7, 1 },
        { "0", Status::Ok, 0, 1 },
        { "1e2", Status::Ok, 100, 1 },
        { "0.333333", Status::Ok, 1, 3 },
        { "1,5", Status::Ok, 15, 1 }, // the comma groups digits
        { "4294967295", Status::Ok, 4294967295u, 1 },
        { "1/0", Status::Invalid, 0, 0 },
        { "1/2/3", Status::Invalid, 0, 0 },
        { "abc", Status::Invalid, 0, 0 },
        { "", Status::Invalid, 0, 0 },
        { "   ", Status::Invalid, 0, 0 },
        { "1.5.", Status::Invalid, 0, 0 },
        { "e5", Status::Invalid, 0, 0 },
        // Values the tag cannot hold are refused, never cut to fit.
        { "-2", Status::OutOfRange, 0, 0 },
        { "-1/3", Status::OutOfRange, 0, 0 },
        { "1.5/2", Status::OutOfRange, 0, 0 },
        { "4294967296", Status::OutOfRange, 0, 0 },
        { "4294967296/1", Status::OutOfRange, 0, 0 },
        { "3000000000.5", Status::OutOfRange, 0, 0 },
    };
    for (const RationalCase& c : cases) {
        const auto parsed = ExifFunctions::parseRational(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.Status, c.status) << c.text;
        if (c.status == Status::Ok) {
            EXPECT_EQ(parsed.Value, (ExifURational { c.numerator, c.denominator })) << c.text;
            EXPECT_TRUE(ExifFunctions::TryParseRational(QString::fromLatin1(c.text)).has_value());
        } else {
            // The Try form gives no value for either kind of refusal, so a caller who needs the
            // reason must use parseRational.
            EXPECT_FALSE(ExifFunctions::TryParseRational(QString::fromLatin1(c.text)).has_value()) << c.text;
        }
    }
}

TEST(ExifFunctionsTest, signedRationalsFromText)
{
    // The rules differ from the unsigned ones: a typed fraction keeps its numbers, while a decimal
    // still becomes a reduced fraction ("-0.5" gives -1/2). "1.5/2" is Invalid here but OutOfRange
    // there, and the upper limit is 2147483647, so 3000000000 is refused.
    const SignedCase cases[] = {
        { "-1/3", Status::Ok, -1, 3 },
        { "10/20", Status::Ok, 10, 20 }, // kept as typed
        { "-10/20", Status::Ok, -10, 20 },
        { "-0.5", Status::Ok, -1, 2 },
        { "0.25", Status::Ok, 1, 4 },
        { "-2", Status::Ok, -2, 1 },
        { "1.5/2", Status::Invalid, 0, 0 },
        { "1/0", Status::Invalid, 0, 0 },
        { "x/2", Status::Invalid, 0, 0 },
        { "", Status::Invalid, 0, 0 },
        { "3000000000/1", Status::OutOfRange, 0, 0 },
        { "3000000000", Status::OutOfRange, 0, 0 },
    };
    for (const SignedCase& c : cases) {
        const auto parsed = ExifFunctions::parseSignedRational(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.Status, c.status) << c.text;
        if (c.status == Status::Ok) {
            EXPECT_EQ(parsed.Value, (ExifSRational { c.numerator, c.denominator })) << c.text;
        }
    }
}

TEST(ExifFunctionsTest, sixteenBitNumbersFromText)
{
    // Stricter than the rationals: a decimal point or a grouping comma makes the text Invalid,
    // even in "2.0". The longest number does not fit into 64 bits either and must still come back
    // as OutOfRange, not as Invalid.
    const struct
    {
        const char* text;
        Status status;
        std::uint16_t value;
    } cases[] = {
        { "2", Status::Ok, 2 },
        { " 2 ", Status::Ok, 2 },
        { "+2", Status::Ok, 2 },
        { "-0", Status::Ok, 0 },
        { "65535", Status::Ok, 65535 },
        { "2.0", Status::Invalid, 0 },
        { "1,000", Status::Invalid, 0 },
        { "abc", Status::Invalid, 0 },
        { "", Status::Invalid, 0 },
        { "-1", Status::OutOfRange, 0 },
        { "70000", Status::OutOfRange, 0 },
        { "99999999999999999999999", Status::OutOfRange, 0 },
    };
    for (const auto& c : cases) {
        const auto parsed = ExifFunctions::parseUInt16(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.Status, c.status) << c.text;
        if (c.status == Status::Ok) {
            EXPECT_EQ(parsed.Value, c.value) << c.text;
        }
    }
}

TEST(ExifFunctionsTest, rationalDisplayText)
{
    // With a zero denominator the numerator's sign picks the word.
    EXPECT_EQ(ExifFunctions::RationalText(0, 0), QStringLiteral("Indeterminate"));
    EXPECT_EQ(ExifFunctions::RationalText(1, 0), QStringLiteral("PositiveInfinity"));
    EXPECT_EQ(ExifFunctions::RationalText(-1, 0), QStringLiteral("NegativeInfinity"));
    EXPECT_EQ(ExifFunctions::RationalText(0, 1), QStringLiteral("0"));
    // A denominator of 1 is left out; other fractions are shown as stored, so 28/10 is not
    // shortened to 14/5.
    EXPECT_EQ(ExifFunctions::RationalText(5, 1), QStringLiteral("5"));
    EXPECT_EQ(ExifFunctions::RationalText(-3, 1), QStringLiteral("-3"));
    EXPECT_EQ(ExifFunctions::RationalText(28, 10), QStringLiteral("28/10"));
    EXPECT_EQ(ExifFunctions::RationalText(ExifURational { 10, 20 }), QStringLiteral("10/20"));
}

TEST(ExifFunctionsTest, fractionSearchEndsQuicklyForAnyValue)
{
    // Large values with a fraction once made the search run without end; each of these ends.
    using Pair = std::pair<std::int64_t, std::int64_t>;
    // The numerator goes beyond 32 bits here, so the search itself does not apply the tag's
    // limits; parseRational refuses the same number.
    EXPECT_EQ(ExifFunctions::fractionOf(3000000000.5), (Pair { 6000000001, 2 }));
    EXPECT_EQ(ExifFunctions::fractionOf(1e12 + 0.5), (Pair { 2000000000001, 2 }));
    // Only the existence of a result is fixed here, not which fraction is found.
    EXPECT_TRUE(ExifFunctions::fractionOf(123456.7891).has_value());
    // The search takes a near match, not the nearest: 1/434783 is about 0.0000023, some 0.000001
    // above the value asked for. Tightening the tolerance would change this result.
    EXPECT_EQ(ExifFunctions::fractionOf(0.0000013), (Pair { 1, 434783 }));
    // A double holds this value exactly, but the search gives up on it and returns nothing. That
    // differs from the next two cases, where a value that is not finite does return a pair, with a
    // zero denominator.
    EXPECT_FALSE(ExifFunctions::fractionOf(1e15 + 0.5).has_value());
    EXPECT_EQ(ExifFunctions::fractionOf(std::numeric_limits<double>::quiet_NaN()), (Pair { 0, 0 }));
    EXPECT_EQ(ExifFunctions::fractionOf(-std::numeric_limits<double>::infinity()), (Pair { -1, 0 }));
    EXPECT_EQ(ExifFunctions::fractionOf(0.1), (Pair { 1, 10 }));
}

TEST(ExifFunctionsTest, reduction)
{
    using Pair = std::pair<std::int64_t, std::int64_t>;
    // A zero denominator must not be divided away: these pairs stand for the special values that
    // RationalText puts into words.
    EXPECT_EQ(ExifFunctions::reduce(0, 0), (Pair { 0, 0 }));
    EXPECT_EQ(ExifFunctions::reduce(-1, 0), (Pair { -1, 0 }));
    // Zero has one reduced form, 0/1, whatever the denominator was.
    EXPECT_EQ(ExifFunctions::reduce(0, 7), (Pair { 0, 1 }));
    EXPECT_EQ(ExifFunctions::reduce(9, 9), (Pair { 1, 1 }));
    EXPECT_EQ(ExifFunctions::reduce(6, 4), (Pair { 3, 2 }));
    // The common divisor 2 is taken out and the sign stays on the numerator.
    EXPECT_EQ(ExifFunctions::reduce(-6, 4), (Pair { -3, 2 }));
}
