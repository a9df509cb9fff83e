// The rows of the recent-files menu: sections, numbering, display order, names and the active row;
// and that every change of the history is announced.
#include "core/FileHistory/FileHistoryMenuBuilder.h"
#include "core/FileHistory/FileHistoryChanges.h"
#include "core/FileHistory/FileHistoryManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

using Kind = FileHistoryMenuRow::Kind;

// The path literal is read as UTF-8, and an entry is unpinned unless the call says otherwise, so a
// pin stands out in the tables below.
FileHistoryEntry entry(const char* path, bool pinned = false)
{
    return FileHistoryEntry { QString::fromUtf8(path), pinned };
}

// "name#number", "*name" for a pinned row, "[Pinned]" and "---" for the heading and separator,
// "!" after the active row.
QStringList describe(const QList<FileHistoryMenuRow>& rows)
{
    QStringList out;
    for (const FileHistoryMenuRow& row : rows) {
        QString text;
        // The kind is tested before the name, pin and number, so a heading or separator prints as
        // its fixed text whatever its other fields hold. A pinned row prints no number.
        if (row.kind == Kind::PinnedHeading)
            text = QStringLiteral("[Pinned]");
        else if (row.kind == Kind::Separator)
            text = QStringLiteral("---");
        else if (row.pinned)
            text = QStringLiteral("*") + row.name;
        else
            text = row.name + QStringLiteral("#") + QString::number(row.number);
        // The mark is added for every kind of row, so a heading or separator wrongly marked active
        // would show as "[Pinned]!" or "---!" and fail the comparison.
        if (row.active)
            text += QStringLiteral("!");
        out.append(text);
    }
    return out;
}

// One row of the table. The label becomes the end of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct OrderCase
{
    const char* label;
    QList<FileHistoryEntry> entries;
    bool descending;
    QStringList expected;
};

class FileHistoryMenuOrder : public testing::TestWithParam<OrderCase>
{ };

TEST_P(FileHistoryMenuOrder, RowsFollowSectionsAndOrder)
{
    const OrderCase& c = GetParam();
    // The active path is empty here, so no expected row carries "!".
    EXPECT_EQ(describe(FileHistoryMenuBuilder::BuildMenu(c.entries, QString(), c.descending)), c.expected);
}

// Numbers follow an entry's place among the unpinned entries of the list, not its place on screen.
// With A, pinned P, B, pinned Q, C the unpinned ones are A=1, B=2, C=3, and turning the direction
// round gives C#3, B#2, A#1. Pinned rows keep list order in both directions.
INSTANTIATE_TEST_SUITE_P(Table, FileHistoryMenuOrder,
    testing::Values(OrderCase { "NotDescendingShowsNewestFirst", { entry("/A"), entry("/B"), entry("/C") }, false,
                        { "C#3", "B#2", "A#1" } },
        OrderCase {
            "DescendingShowsOldestFirst", { entry("/A"), entry("/B"), entry("/C") }, true, { "A#1", "B#2", "C#3" } },
        OrderCase { "PinnedSectionComesFirstWithoutNumbersAndKeepsListOrder",
            { entry("/A"), entry("/P", true), entry("/B"), entry("/Q", true), entry("/C") }, false,
            { "[Pinned]", "*P", "*Q", "---", "C#3", "B#2", "A#1" } },
        OrderCase { "PinningTheSecondRenumbersTheRest", { entry("/A"), entry("/B", true), entry("/C") }, true,
            { "[Pinned]", "*B", "---", "A#1", "C#2" } },
        OrderCase { "OnlyPinnedEndsWithTheSeparator", { entry("/P", true), entry("/Q", true) }, true,
            { "[Pinned]", "*P", "*Q", "---" } },
        OrderCase { "EmptyHistoryHasNoRows", {}, true, {} },
        OrderCase { "AnEntryWithoutAPathKeepsItsNumber",
            { entry("/A"), FileHistoryEntry { QString(), false }, entry("/C") }, true, { "A#1", "#2", "C#3" } }),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.label); });

TEST(FileHistoryMenuBuilder, NamesAreTheLastPartCutAfter42Characters)
{
    // 42 characters is the longest name kept whole. A name of 43 becomes its first 42 and "...",
    // so the result is 45 characters long.
    const QString exact42(42, QLatin1Char('x'));
    const QString long43(43, QLatin1Char('y'));
    const struct
    {
        QString path;
        QString name;
    } cases[] = {
        { QStringLiteral("/home/u/pics/cat.png"), QStringLiteral("cat.png") },
        { QStringLiteral("C:\\Users\\u\\dog.jpg"), QStringLiteral("dog.jpg") },
        { QStringLiteral("https://example.org/a/b/photo.webp"), QStringLiteral("photo.webp") },
        { QStringLiteral("/p/") + exact42, exact42 },
        { QStringLiteral("/p/") + long43, long43.left(42) + QStringLiteral("...") },
        { QStringLiteral("plain.png"), QStringLiteral("plain.png") },
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileHistoryMenuBuilder::NameOf(c.path), c.name) << c.path.toStdString();
}

TEST(FileHistoryMenuBuilder, OnlyTheExactActivePathIsActive)
{
    // Two of the paths differ only in the case of one letter, so a comparison that ignores case
    // would mark the pinned A.png as well.
    const QList<FileHistoryEntry> entries { entry("/pics/a.png"), entry("/pics/A.png", true), entry("/pics/b.zip") };
    EXPECT_EQ(describe(FileHistoryMenuBuilder::BuildMenu(entries, QStringLiteral("/pics/a.png"), true)),
        (QStringList { "[Pinned]", "*A.png", "---", "a.png#1!", "b.zip#2" }));
    EXPECT_EQ(describe(FileHistoryMenuBuilder::BuildMenu(entries, QStringLiteral("/pics/b.zip"), true)),
        (QStringList { "[Pinned]", "*A.png", "---", "a.png#1", "b.zip#2!" }));
    // An empty active path matches no row.
    EXPECT_EQ(describe(FileHistoryMenuBuilder::BuildMenu(entries, QString(), true)),
        (QStringList { "[Pinned]", "*A.png", "---", "a.png#1", "b.zip#2" }));
}

TEST(FileHistoryChangesTest, EveryChangeOfTheHistoryIsAnnounced)
{
    // The history is static state shared by the whole process. The reset comes before the spy is
    // made, so that only the calls below are counted.
    FileHistoryManager::reset();
    QSignalSpy spy(&FileHistoryChanges::instance(), &FileHistoryChanges::changed);
    FileHistoryManager::Add(QStringLiteral("/a.png"));
    FileHistoryManager::Add(QStringLiteral("/b.png"));
    // The spy is never cleared, so each expected count is a running total: one more for a call
    // that changes something, the same for one that does not.
    EXPECT_EQ(spy.count(), 2);
    FileHistoryManager::SetPinnedState(QStringLiteral("/a.png"), true);
    EXPECT_EQ(spy.count(), 3);
    // A pin that changes nothing announces nothing.
    FileHistoryManager::SetPinnedState(QStringLiteral("/a.png"), true);
    EXPECT_EQ(spy.count(), 3);
    FileHistoryManager::Rename(QStringLiteral("/b.png"), QStringLiteral("/c.png"));
    EXPECT_EQ(spy.count(), 4);
    EXPECT_TRUE(FileHistoryManager::Remove(QStringLiteral("/c.png")));
    EXPECT_EQ(spy.count(), 5);
    // A path that is not in the history gives false and leaves the count at 5.
    EXPECT_FALSE(FileHistoryManager::Remove(QStringLiteral("/missing.png")));
    EXPECT_EQ(spy.count(), 5);
    // The sort direction changes the rows of the menu without touching an entry, so it is
    // announced too.
    FileHistoryManager::setIsSortingDescending(true);
    EXPECT_EQ(spy.count(), 6);
    // The pinned /a.png is still in the list at this point, so there is an entry to clear.
    FileHistoryManager::Clear();
    EXPECT_EQ(spy.count(), 7);
    // Leaves no entries or sort direction behind for tests that run later in the same process.
    FileHistoryManager::reset();
}

} // namespace
} // namespace mervane::core
