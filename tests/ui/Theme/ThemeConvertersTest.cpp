// The value converters of the batch-resize thumbnail rows and of the sort-order ticks.
#include "ui/OrvixTheme/ThemeConverters.h"

#include "core/Localization/TranslationManager.h"

#include <gtest/gtest.h>

using namespace mervane;
using ui::ThemeConverters;

namespace {

// One line of expectations: names[i] and percentages[i] belong to row i + 1. Both lists need seven
// entries, because the loop below reads indexes 0 to 6 without checking the size.
struct RowCase
{
    int count;
    std::vector<const char*> names; // rows 1 to 7
    std::vector<int> percentages;
};

// The percentage can't be worked out from the name alone: "medium" is 50 among five thumbnails but
// 60 among six, so both lists are spelled out. A count of 1 is left out because its name is a
// translated text, which has a test of its own.
const RowCase rowCases[] = {
    { 2, { "medium", "small", "small", "small", "small", "small", "small" }, { 50, 30, 30, 30, 30, 30, 30 } },
    { 3, { "large", "medium", "small", "small", "small", "small", "small" }, { 70, 50, 30, 30, 30, 30, 30 } },
    { 4, { "large", "medium", "small", "xs", "xs", "xs", "xs" }, { 70, 50, 30, 15, 15, 15, 15 } },
    { 5, { "xl", "large", "medium", "small", "xs", "xs", "xs" }, { 80, 70, 50, 30, 15, 15, 15 } },
    { 6, { "xl", "large", "medium", "small", "xs", "xxs", "xxs" }, { 80, 70, 60, 50, 40, 30, 30 } },
    { 7, { "xxl", "xl", "large", "medium", "small", "xs", "xxs" }, { 85, 75, 65, 50, 40, 30, 20 } },
};

} // namespace

TEST(ThemeConverters, SizeNamesAndPercentagesFallFromTheFirstRowToTheLast)
{
    for (const RowCase& c : rowCases) {
        for (int row = 1; row <= 7; ++row) {
            SCOPED_TRACE(testing::Message() << c.count << " thumbnails, row " << row);
            // The row goes in as text and the count as a number, so each pass also covers reading
            // both kinds. For 4 thumbnails, row "3" must give names[2], "small", and
            // percentages[2], 30.
            EXPECT_EQ(ThemeConverters::IndexToStringSize(c.count, QString::number(row)),
                QString::fromLatin1(c.names[std::size_t(row - 1)]));
            EXPECT_EQ(ThemeConverters::IndexToPercentageSize(c.count, QString::number(row)),
                c.percentages[std::size_t(row - 1)]);
        }
        // Rows outside 1 to 6 take the last column.
        EXPECT_EQ(ThemeConverters::IndexToPercentageSize(c.count, 0), c.percentages.back());
        // A readable row out of range is still answered: with 4 thumbnails, row -3 gives 15, the
        // value of row 7. A count out of range gets no answer at all.
        EXPECT_EQ(ThemeConverters::IndexToPercentageSize(c.count, -3), c.percentages.back());
    }
}

TEST(ThemeConverters, OneThumbnailTakesTheTranslatedName)
{
    // Has to come before the lookups: with a translation that holds the key, its text would come
    // back in place of "Thumb".
    core::TranslationManager::InstallEmptyTranslation();
    // No text for the key: the short fallback.
    EXPECT_EQ(ThemeConverters::IndexToStringSize(1, 1), QStringLiteral("Thumb"));
    // With a single thumbnail the row makes no difference: 5 gives the same name as 1.
    EXPECT_EQ(ThemeConverters::IndexToStringSize(1, 5), QStringLiteral("Thumb"));
    EXPECT_EQ(ThemeConverters::IndexToPercentageSize(1, 4), 30);
}

TEST(ThemeConverters, CountsOutsideOneToSevenOrUnreadableLeaveTheTarget)
{
    // 0 and 8 sit just outside the range. "3.0" and "1,000" show that decimals and group
    // separators are refused, and true must not be read as 1, which would be a valid count.
    for (const QVariant& count : { QVariant(0), QVariant(8), QVariant(-1), QVariant(QStringLiteral("3.0")),
             QVariant(QStringLiteral("1,000")), QVariant(), QVariant(true) }) {
        SCOPED_TRACE(count.toString().toStdString());
        EXPECT_FALSE(ThemeConverters::IndexToStringSize(count, 1));
        EXPECT_FALSE(ThemeConverters::IndexToPercentageSize(count, 1));
    }
    // The count is fine here; an unreadable row alone is enough to leave the result empty.
    EXPECT_FALSE(ThemeConverters::IndexToPercentageSize(3, QStringLiteral("one")));
}

TEST(ThemeConverters, NumbersMayHaveSpacesAndASign)
{
    EXPECT_EQ(ThemeConverters::parseNumber(QStringLiteral(" 3 ")), 3);
    EXPECT_EQ(ThemeConverters::parseNumber(QStringLiteral("+3")), 3);
    EXPECT_EQ(ThemeConverters::parseNumber(QStringLiteral("-2")), -2);
    EXPECT_EQ(ThemeConverters::parseNumber(7), 7);
    EXPECT_FALSE(ThemeConverters::parseNumber(QStringLiteral("3.5")));
    // Spaces are accepted around a number but not inside it.
    EXPECT_FALSE(ThemeConverters::parseNumber(QStringLiteral("1 000")));
    // Empty text is no number, rather than 0.
    EXPECT_FALSE(ThemeConverters::parseNumber(QString()));
}

TEST(ThemeConverters, RowsUpToTheCountShow)
{
    EXPECT_EQ(ThemeConverters::IndexBiggerThan(3, 1), true);
    EXPECT_EQ(ThemeConverters::IndexBiggerThan(3, 3), true) << "greater or equal";
    EXPECT_EQ(ThemeConverters::IndexBiggerThan(3, 4), false);
    EXPECT_EQ(ThemeConverters::IndexBiggerThan(0, 1), false);
    // An unreadable count gives no answer at all, which is different from the false that hides a
    // row.
    EXPECT_FALSE(ThemeConverters::IndexBiggerThan(QStringLiteral("x"), 1));

    ThemeConverters converters;
    // The member form wraps the same answer in a QVariant for QML; no answer becomes an invalid
    // QVariant.
    EXPECT_EQ(converters.indexBiggerThan(2, QStringLiteral("2")), QVariant(true));
    EXPECT_FALSE(converters.indexBiggerThan(QStringLiteral("x"), 1).isValid()) << "undefined in QML";
}

TEST(ThemeConverters, SortOrderTickNamesTheCurrentOrder)
{
    // SortPreference 1 is the file size.
    EXPECT_TRUE(ThemeConverters::SortFilesByToBool(QStringLiteral("FileSize"), 1));
    EXPECT_TRUE(ThemeConverters::SortFilesByToBool(QStringLiteral("filesize"), 1));
    // A number written as text is matched against the stored value, so "1" ticks order 1.
    EXPECT_TRUE(ThemeConverters::SortFilesByToBool(QStringLiteral("1"), 1));
    EXPECT_FALSE(ThemeConverters::SortFilesByToBool(QStringLiteral("Name"), 1));
    EXPECT_FALSE(ThemeConverters::SortFilesByToBool(QStringLiteral("Size"), 1)) << "no such member";
    EXPECT_FALSE(ThemeConverters::SortFilesByToBool(QVariant(1), 1)) << "only a text names a member";
    // A stored order outside 1 to 6 counts as the name order.
    EXPECT_TRUE(ThemeConverters::SortFilesByToBool(QStringLiteral("Name"), 42));
    EXPECT_TRUE(ThemeConverters::SortFilesByToBool(QStringLiteral("LastWriteTime"), 5));
    EXPECT_TRUE(ThemeConverters::SortFilesByToBool(QStringLiteral("Random"), 6));
}
