/*
 * Checks how a colour given as text is taken by two functions: normalize returns the trimmed text
 * or nothing, and parse returns the colour it stands for. One parameterised test runs both on each
 * row, so the table also shows where they part: some texts parse and are still refused by
 * normalize.
 */
#include "core/ImageEditing/ImageStitchColor.h"

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

struct ColorCase
{
    const char* name;
    const char* text;
    // 0 when the dialog refuses the text.
    const char* normalized;
    // The colour the service reads, 0 when it reads none; alpha first.
    QRgb argb;
    // Needed beside the colour value, because 0 is also a real result: "#00000000" parses to fully
    // transparent black.
    bool parses;
};

class StitchColorText : public ::testing::TestWithParam<ColorCase>
{ };

TEST_P(StitchColorText, IsReadAndCheckedAsTheDialogAndTheServiceDo)
{
    const ColorCase& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    const std::optional<QString> normalized = ImageStitchColor::normalize(text);
    if (row.normalized) {
        ASSERT_TRUE(normalized.has_value());
        EXPECT_EQ(*normalized, QString::fromUtf8(row.normalized));
    } else {
        EXPECT_FALSE(normalized.has_value());
    }
    const std::optional<QColor> colour = ImageStitchColor::parse(text);
    // An ASSERT, so a mismatch ends the test before an empty optional is dereferenced below.
    ASSERT_EQ(colour.has_value(), row.parses);
    if (row.parses) {
        EXPECT_EQ(colour->rgba(), row.argb);
    }
}

// The right length is not enough: "Nothing" has seven characters but names no colour. Normalizing
// trims blanks and keeps the case, so "#ff1e293b" stays in lower case.
const ColorCase colorCases[] = {
    { "OpaqueRgb", "#FFFFFF", "#FFFFFF", 0xFFFFFFFF, true },
    { "AlphaFirst", "#FF1E293B", "#FF1E293B", 0xFF1E293B, true },
    { "FullyTransparent", "#00000000", "#00000000", 0x00000000, true },
    { "HalfTransparentRed", "#80FF0000", "#80FF0000", 0x80FF0000, true },
    { "LowerCaseWithSpaces", "  #ff1e293b \t", "#ff1e293b", 0xFF1E293B, true },
    { "SevenLetterName", "Crimson", "Crimson", 0xFFDC143C, true },
    { "NineLetterName", "aliceblue", "aliceblue", 0xFFF0F8FF, true },
    // Colours the service reads that the dialog refuses (not 7 or 9 characters).
    { "ShortHex", "#FFF", nullptr, 0xFFFFFFFF, true },
    { "ShortName", "red", nullptr, 0xFFFF0000, true },
    { "Empty", "", nullptr, 0, false },
    { "Blank", "   ", nullptr, 0, false },
    { "NotHex", "#GGGGGG", nullptr, 0, false },
    { "SevenLettersNoColour", "Nothing", nullptr, 0, false },
    { "EightHexWithoutHash", "FF000000", nullptr, 0, false },
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(ImageStitchColor, StitchColorText, ::testing::ValuesIn(colorCases),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace mervane::core
