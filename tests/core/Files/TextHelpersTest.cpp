/*
 * Checks the text helpers that pull a link or a percentage out of free text and that print a byte
 * count for people. The tests walk tables of input and expected output with EXPECT, so one failing
 * row does not hide the rows after it. The size tests share a fixture that swaps the process-wide
 * default locale, because the printed decimal separator follows it.
 */
#include "core/FileHandling/FileExtensions.h"
#include "core/FileHandling/LinkFinder.h"
#include "core/FileHandling/StringExtensions.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

struct LinkCase
{
    const char* text;
    // Empty when no link is to be found.
    const char* link;
};

TEST(LinkFinder, FindsTheFirstLink)
{
    const LinkCase cases[] = {
        { "see (https://example.com/a.png).", "https://example.com/a.png" },
        { "HTTP://EXAMPLE.COM/X.JPG", "HTTP://EXAMPLE.COM/X.JPG" },
        { "go to www.example.com/pics/, then", "www.example.com/pics" },
        { "abchttp://example.com", "" },
        { "1http://example.com", "" },
        { "_www.example.com", "" },
        { "http://", "" },
        { "http://a", "http://a" },
        { "www.", "" },
        { "http://a.b/c?d=e&f=g", "http://a.b/c?d=e&f=g" },
        { "first http://one.org second https://two.org", "http://one.org" },
        { "http://example.com/a.png\nnext", "http://example.com/a.png" },
        { "http://.../", "" },
        { "", "" },
        { "no link here", "" },
        { "(www.x.y)", "www.x.y" },
    };
    for (const LinkCase& c : cases)
        EXPECT_EQ(LinkFinder::GetURL(QString::fromUtf8(c.text)), QString::fromUtf8(c.link)) << c.text;
}

TEST(StringExtensions, ReadsTheFirstReadablePercentage)
{
    struct Case
    {
        const char* text;
        // 0 also stands for nothing readable, as in "50 %", where a space parts the digits from
        // the sign.
        double value;
    } const cases[] = {
        { "Zoom 150%", 150 },
        { "50 %", 0 },
        { "10% then 20%", 10 },
        { "12a%", 0 },
        { "", 0 },
        { "%", 0 },
        { "\xd9\xa3\xd9\xa0% and 7%", 7 }, // Arabic-Indic digits do not read; the next percentage does
        { "x007%", 7 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::GetPercentage(QString::fromUtf8(c.text)), c.value) << c.text;
}

class ReadableSize : public testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(previous); }

    // Built before SetUp runs, so it holds the default locale that was in force before the test.
    const QLocale previous;
};

TEST_F(ReadableSize, StepsOf1024WithTwoTruncatedDecimals)
{
    // Decimals are cut, not rounded: 1034 / 1024 = 1.0098 prints as 1, 1035 / 1024 = 1.0107 as
    // 1.01. INT64_MAX must stay at 7.99 EB although it rounds up to exactly 8 EB when converted to
    // a double.
    struct Case
    {
        std::int64_t bytes;
        const char* text;
    } const cases[] = {
        { -5, "0 B" },
        { 0, "0 B" },
        { 1, "1 B" },
        { 1023, "1023 B" },
        { 1024, "1 KB" },
        { 1034, "1 KB" },
        { 1035, "1.01 KB" },
        { 1075, "1.04 KB" },
        { 1536, "1.5 KB" },
        { 2047, "1.99 KB" },
        { 1048575, "1023.99 KB" },
        { 1048576, "1 MB" },
        { 123456789, "117.73 MB" },
        { 3145728, "3 MB" },
        { std::int64_t(1) << 40, "1 TB" },
        { std::int64_t(1) << 50, "1 PB" },
        { INT64_MAX, "7.99 EB" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExtensions::GetReadableFileSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST_F(ReadableSize, UsesTheLocaleDecimalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FileExtensions::GetReadableFileSize(1536), QStringLiteral("1,5 KB"));
    EXPECT_EQ(FileExtensions::GetReadableFileSize(1024), QStringLiteral("1 KB"));
}

} // namespace
