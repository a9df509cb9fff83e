// The decimal number input's text: formatting a value and reading a typed one, in two locales.
#include "ui/OrvixTheme/NumericText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using mervane::ui::NumericText;

namespace {

// The two locales swap the roles of comma and point: 1.5 is "1,5" in German, where the point
// separates groups.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

struct FormatCase
{
    // Each row is formatted in both locales, so it carries two expected texts and no locale of its
    // own.
    double value;
    int decimals;
    const char* english;
    const char* german;
};

const FormatCase formatCases[] = {
    { 1.5, 2, "1.50", "1,50" }, { 1234.5, 1, "1234.5", "1234,5" }, // no group separators
    { 2.675, 0, "3", "3" }, { -0.001, 2, "0.00", "0,00" }, // no "-0"
    { -3.26, 1, "-3.3", "-3,3" }, { 0, 0, "0", "0" }, { 7, -3, "7", "7" }, // negative decimals read as none
};

struct ParseCase
{
    const char* text;
    const QLocale* locale;
    bool valid;
    // Compared only when valid is true; the 0 in the refused rows is a filler.
    double value;
};

// Reading is more lenient than formatting: "1,234.5" is accepted with its group separator, which
// Format does not write, and "2.5e1" gives 25. "1e999" is well formed but exceeds the range of a
// double, so it must give no value rather than infinity.
const ParseCase parseCases[] = {
    { "1.5", &english, true, 1.5 },
    { "  42 ", &english, true, 42 },
    { "-3.25", &english, true, -3.25 },
    { "1,234.5", &english, true, 1234.5 },
    { "1,5", &german, true, 1.5 },
    { "1.5", &german, true, 1.5 }, // the plain form, where the locale reads nothing
    { "2.5e1", &english, true, 25 },
    { "", &english, false, 0 },
    { "   ", &english, false, 0 },
    { "abc", &english, false, 0 },
    { "1.2.3x", &english, false, 0 },
    { "inf", &english, false, 0 },
    { "nan", &english, false, 0 },
    { "1e999", &english, false, 0 },
};

class NumericFormat : public testing::TestWithParam<FormatCase>
{ };
class NumericParse : public testing::TestWithParam<ParseCase>
{ };

} // namespace

TEST_P(NumericFormat, ShowsTheValueWithItsDecimals)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(NumericText::Format(c.value, c.decimals, english), QString::fromLatin1(c.english));
    EXPECT_EQ(NumericText::Format(c.value, c.decimals, german), QString::fromLatin1(c.german));
}

INSTANTIATE_TEST_SUITE_P(Values, NumericFormat, testing::ValuesIn(formatCases));

TEST_P(NumericParse, ReadsTypedText)
{
    const ParseCase& c = GetParam();
    const std::optional<double> value = NumericText::Parse(QString::fromLatin1(c.text), *c.locale);
    // An assertion that ends the test on a mismatch, so the dereference below is reached only with
    // a value present.
    ASSERT_EQ(value.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, NumericParse, testing::ValuesIn(parseCases));

TEST(NumericText, FormattedTextReadsBackToTheRoundedValue)
{
    for (const QLocale* locale : { &english, &german }) {
        // For example, 1000000.25 becomes "1000000,25" in German and must read back as the same
        // number, not with the comma taken for a group separator.
        for (double v : { 0.1, 12.345, -99.99, 1e6 + 0.25 }) {
            const QString text = NumericText::Format(v, 2, *locale);
            const std::optional<double> back = NumericText::Parse(text, *locale);
            ASSERT_TRUE(back.has_value()) << text.toStdString();
            // The tolerance absorbs floating-point error only; it is far below the 0.01 step of
            // two decimals, so a wrong last digit still fails.
            EXPECT_NEAR(*back, std::round(v * 100) / 100, 1e-9) << text.toStdString();
        }
    }
}

TEST(NumericText, NonFiniteValuesShowNothing)
{
    // Matches the reading side, where "inf" and "nan" are refused.
    EXPECT_TRUE(NumericText::Format(std::numeric_limits<double>::infinity(), 2).isEmpty());
    EXPECT_TRUE(NumericText::Format(std::nan(""), 2).isEmpty());
}
