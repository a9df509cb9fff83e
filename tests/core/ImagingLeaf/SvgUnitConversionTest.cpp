/*
 * Drives the static text functions of SvgLoader on small SVG snippets and compares whole strings,
 * so a change outside the expected spot fails as well. Unit conversion is table driven: one
 * parameterised test body serves two suites, the first varying the unit inside a fixed attribute,
 * the second varying where in the markup a length stands. The colour tests cover the replacement
 * of currentColor and the main text colour. That colour is static state shared by the whole
 * process, so the test that changes it puts the starting value back.
 */
#include "core/Imaging/SvgLoader.h"

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

// One row of a table: the markup handed in and the exact markup expected back. An input that must
// stay as it is repeats the same text in both fields.
struct UnitCase
{
    const char* name;
    QString input;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UnitCase. Without it a failing row would be reported as a dump of the struct's bytes.
void PrintTo(const UnitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvertUnitsTest : public ::testing::TestWithParam<UnitCase>
{ };

TEST_P(ConvertUnitsTest, ConvertsLengthsOnly)
{
    EXPECT_EQ(SvgLoader::ConvertUnitsToPixels(GetParam().input), GetParam().expected);
}

QString rect(const char* width)
{
    return QStringLiteral("<rect width=\"%1\"/>").arg(QLatin1StringView(width));
}

// The factors follow from the rows: 96 pixels to the inch, so 2in gives 192.00 and 12pt, a sixth
// of an inch, gives 16.00; em and rem both count as 16. A converted number gets two decimals and
// loses its unit, while plain numbers, percentages and px keep their text, so 100 does not become
// 100.00.
INSTANTIATE_TEST_SUITE_P(Units, ConvertUnitsTest,
    ::testing::Values(UnitCase { "inches", rect("2in"), rect("192.00") },
        UnitCase { "millimetres", rect("10mm"), rect("37.80") }, UnitCase { "points", rect("12pt"), rect("16.00") },
        UnitCase { "picas", rect(".5pc"), rect("8.00") }, UnitCase { "em", rect("1.5em"), rect("24.00") },
        UnitCase { "rem", rect("3rem"), rect("48.00") },
        UnitCase { "negativeCentimetres", rect("-1cm"), rect("-37.80") },
        UnitCase { "upperCaseUnit", rect("2IN"), rect("192.00") }, UnitCase { "plainNumber", rect("100"), rect("100") },
        UnitCase { "percentage", rect("50%"), rect("50%") }, UnitCase { "pixels", rect("10px"), rect("10px") },
        UnitCase { "otherScriptDigits", rect("\u0661in"), rect("\u0661in") }));

// A number with a unit is not enough; its surroundings decide. In the style sheet the selector
// #b2mm stays while stroke-width: 1mm becomes 3.78, and 10include stays although it begins with
// 10in, because the word goes on. Quoted strings, url(), comments, id, class and href values are
// left alone too.
INSTANTIATE_TEST_SUITE_P(Places, ConvertUnitsTest,
    ::testing::Values(UnitCase { "severalInOneValue", QStringLiteral("<path stroke-dasharray=\"1mm 2mm,3mm\"/>"),
                          QStringLiteral("<path stroke-dasharray=\"3.78 7.56,11.34\"/>") },
        UnitCase { "transform", QStringLiteral("<g transform='translate(1in, -2mm)'/>"),
            QStringLiteral("<g transform='translate(96.00, -7.56)'/>") },
        UnitCase { "styleAttribute", QStringLiteral("<rect style=\"width:1in; stroke-width : 2pt\"/>"),
            QStringLiteral("<rect style=\"width:96.00; stroke-width : 2.67\"/>") },
        UnitCase { "styleSheet", QStringLiteral("<style>.a10in, #b2mm { stroke-width: 1mm; } p { x: 1in }</style>"),
            QStringLiteral("<style>.a10in, #b2mm { stroke-width: 3.78; } p { x: 96.00 }</style>") },
        UnitCase { "styleSheetInCdata",
            QStringLiteral("<svg:style type=\"text/css\"><![CDATA[rect{width:2in}]]></svg:style><text>2in</text>"),
            QStringLiteral("<svg:style type=\"text/css\"><![CDATA[rect{width:192.00}]]></svg:style><text>2in</text>") },
        UnitCase { "styleSheetStringsAndUrls",
            QStringLiteral("<style>a{font-family:\"1in\";fill:url(#p2mm);x:/*3cm*/1cm}</style>"),
            QStringLiteral("<style>a{font-family:\"1in\";fill:url(#p2mm);x:/*3cm*/37.80}</style>") },
        UnitCase { "textContentUntouched", QStringLiteral("<text x=\"1in\">10include and 2in</text>"),
            QStringLiteral("<text x=\"96.00\">10include and 2in</text>") },
        UnitCase { "wordAfterDigitsUntouched", QStringLiteral("<g data=\"10include\" title=\"3inches\"/>"),
            QStringLiteral("<g data=\"10include\" title=\"3inches\"/>") },
        UnitCase { "identifiersUntouched",
            QStringLiteral("<g id=\"10in\" class=\"w2mm 3pt\"><use href=\"#5cm\" xlink:href=\"#5cm\"/></g>"),
            QStringLiteral("<g id=\"10in\" class=\"w2mm 3pt\"><use href=\"#5cm\" xlink:href=\"#5cm\"/></g>") },
        UnitCase { "gluedToWordsUntouched", QStringLiteral("<rect fill=\"url(#grad10mm)\" mask=\"icon-2in\"/>"),
            QStringLiteral("<rect fill=\"url(#grad10mm)\" mask=\"icon-2in\"/>") },
        UnitCase { "commentsAndDeclarationsUntouched",
            QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY w \"2in\">]><!-- 1in --><svg/>"),
            QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY w \"2in\">]><!-- 1in --><svg/>") },
        UnitCase { "elementNamesUntouched", QStringLiteral("<a10in x='1in'></a10in>"),
            QStringLiteral("<a10in x='96.00'></a10in>") }));

TEST(SvgColorTest, ReplacesCurrentColorInAnyCase)
{
    const QString text = QStringLiteral("<g fill=\"currentColor\" stroke=\"CURRENTCOLOR\" color=\"CurrentColor\"/>");
    EXPECT_EQ(SvgLoader::ReplaceCurrentColor(text, QColor(0x12, 0xAB, 0xEF)),
        QStringLiteral("<g fill=\"#12ABEF\" stroke=\"#12ABEF\" color=\"#12ABEF\"/>"));
}

// The result has six hex digits, each channel padded to two, so 1, 2, 3 with alpha 4 gives
// #010203. A default-constructed QColor is invalid and still has to yield a usable colour.
TEST(SvgColorTest, DropsAlphaAndTreatsMissingColourAsBlack)
{
    EXPECT_EQ(
        SvgLoader::ReplaceCurrentColor(QStringLiteral("currentColor"), QColor(1, 2, 3, 4)), QStringLiteral("#010203"));
    EXPECT_EQ(SvgLoader::ReplaceCurrentColor(QStringLiteral("currentColor"), QColor()), QStringLiteral("#000000"));
}

TEST(SvgColorTest, MainTextColourDefaultsToDarkThemeAndIsSettable)
{
    // Holds only while nothing earlier in the process has set another colour.
    EXPECT_EQ(SvgLoader::mainTextColor(), QColor(0xE2, 0xE0, 0xE0));
    SvgLoader::setMainTextColor(QColor(0x42, 0x42, 0x42));
    EXPECT_EQ(SvgLoader::mainTextColor(), QColor(0x42, 0x42, 0x42));
    // Restores the default, so the first check also holds when the tests are repeated or
    // reordered.
    SvgLoader::setMainTextColor(QColor(0xE2, 0xE0, 0xE0));
}

} // namespace
} // namespace mervane::core
