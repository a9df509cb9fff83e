/*
 * Checks the list of recently opened files: how paths enter it, which ones are evicted, how the
 * current position moves, and what survives a round trip through FileHistory.json.
 * FileHistoryManager is static, so the fixture resets it around each test, and a reset followed by
 * InitializeAsync stands for a restart of the program. Tests of loading write the JSON file first,
 * wait for the load and then look at the entries; tests of saving compare bytes or load again. The
 * last two tests need no manager: they cover the parser's rules and the array layout of the JSON
 * writer directly.
 */
#include "core/FileHistory/FileHistoryManager.h"
#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHistory/FileHistoryFile.h"
#include "core/Json/JsonTextWriter.h"
#include "tests/core/Config/ConfigTestFolders.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

class FileHistoryManagerTest : public testing::Test
{
protected:
    // The list, the position and the settings are static; without a reset, entries of one test
    // would shift the indexes another one expects.
    void SetUp() override { FileHistoryManager::reset(); }
    void TearDown() override { FileHistoryManager::reset(); }

    static QStringList paths()
    {
        QStringList out;
        for (const FileHistoryEntry& entry : FileHistoryManager::Entries())
            out.append(entry.Path);
        return out;
    }
    // The file that InitializeAsync reads and SaveToFileAsync writes in these tests. A test fills
    // it before loading or reads it after saving.
    static QString historyFile(const test::ConfigTestFolders& folders)
    {
        return folders.userFile(QStringLiteral("FileHistory.json"));
    }
};

TEST_F(FileHistoryManagerTest, AddAppendsAndAKnownPathOnlyBecomesCurrent)
{
    FileHistoryManager::Add(QStringLiteral("/a.png"));
    FileHistoryManager::Add(QStringLiteral("/b.png"));
    FileHistoryManager::Add(QStringLiteral("/c.png"));
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), 2);
    // A known path is neither moved nor repeated: the list stays a, b, c and just the position
    // goes from 2 back to 0.
    FileHistoryManager::Add(QStringLiteral("/a.png"));
    EXPECT_EQ(paths(), (QStringList { "/a.png", "/b.png", "/c.png" }));
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), 0);
    // Blank paths never enter.
    FileHistoryManager::Add(QStringLiteral("  "));
    FileHistoryManager::Add(QString());
    EXPECT_EQ(paths().size(), 3);
    // Case matters: two entries.
    FileHistoryManager::Add(QStringLiteral("/A.png"));
    EXPECT_EQ(paths().size(), 4);
    // The lookup ignores case, unlike Add, and takes the first match in list order: /a.png wins
    // although /A.png is in the list too. Part of a path is enough, so B.P finds /b.png.
    EXPECT_EQ(FileHistoryManager::GetEntryByString(QStringLiteral("/A.PNG"))->Path, QStringLiteral("/a.png"));
    EXPECT_EQ(FileHistoryManager::GetEntryByString(QStringLiteral("B.P"))->Path, QStringLiteral("/b.png"));
    EXPECT_FALSE(FileHistoryManager::GetEntryByString(QStringLiteral("zz")));
}

TEST_F(FileHistoryManagerTest, AddEvictsTheOldestUnpinnedEntryAtFifty)
{
    FileHistoryManager::Add(QStringLiteral("/pinned.png"));
    FileHistoryManager::SetPinnedState(QStringLiteral("/pinned.png"), true);
    // The limit of fifty counts unpinned entries alone, so one pinned and fifty unpinned entries
    // make 51 and nothing has been evicted yet.
    for (int i = 0; i < 50; ++i)
        FileHistoryManager::Add(QStringLiteral("/%1.png").arg(i));
    ASSERT_EQ(paths().size(), 51);
    // The 51st unpinned entry pushes out /0.png, the oldest unpinned one. The pinned entry is
    // older still but stays first, and the size remains 51 with the new entry current at index 50.
    FileHistoryManager::Add(QStringLiteral("/new.png"));
    const QStringList list = paths();
    EXPECT_EQ(list.size(), 51);
    EXPECT_EQ(list.first(), QStringLiteral("/pinned.png"));
    EXPECT_FALSE(list.contains(QStringLiteral("/0.png")));
    EXPECT_EQ(list.last(), QStringLiteral("/new.png"));
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), 50);
}

TEST_F(FileHistoryManagerTest, PinningASixthUnpinsTheFirstPinnedInTheList)
{
    for (int i = 0; i < 6; ++i)
        FileHistoryManager::Add(QStringLiteral("/%1.png").arg(i));
    // Pinned in reverse order: the first in the list loses its pin, not the first pinned.
    for (int i = 4; i >= 0; --i)
        FileHistoryManager::SetPinnedState(QStringLiteral("/%1.png").arg(i), true);
    // Five entries are pinned by now, so this sixth pin costs one. Entry 0 loses it, being first
    // in the list, even though it was pinned last.
    FileHistoryManager::SetPinnedState(QStringLiteral("/5.png"), true);
    const QList<FileHistoryEntry> entries = FileHistoryManager::Entries();
    EXPECT_FALSE(entries.at(0).IsPinned);
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(entries.at(i).IsPinned) << i;
    // Same state or unknown path: nothing changes.
    FileHistoryManager::SetPinnedState(QStringLiteral("/5.png"), true);
    FileHistoryManager::SetPinnedState(QStringLiteral("/nope.png"), true);
    EXPECT_EQ(FileHistoryManager::Entries(), entries);
}

TEST_F(FileHistoryManagerTest, PreviousNextRemoveAndRenameMoveTheCurrentPosition)
{
    EXPECT_FALSE(FileHistoryManager::GetPreviousEntry());
    EXPECT_FALSE(FileHistoryManager::GetNextEntry());
    FileHistoryManager::Add(QStringLiteral("/a.png"));
    FileHistoryManager::Add(QStringLiteral("/b.png"));
    EXPECT_FALSE(FileHistoryManager::GetNextEntry());
    // Stepping back returns the neighbour and also makes it current, so the position goes from 1
    // to 0. At either end a step returns nothing and leaves the position where it is.
    EXPECT_EQ(FileHistoryManager::GetPreviousEntry(), QStringLiteral("/a.png"));
    EXPECT_FALSE(FileHistoryManager::GetPreviousEntry());
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), 0);
    // Removing the current entry leaves no current one (-1) instead of choosing a neighbour. The
    // next step forward then starts before the list and lands on index 0, which is now /b.png.
    EXPECT_TRUE(FileHistoryManager::Remove(QStringLiteral("/a.png")));
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), -1);
    EXPECT_EQ(FileHistoryManager::GetNextEntry(), QStringLiteral("/b.png"));
    EXPECT_FALSE(FileHistoryManager::Remove(QStringLiteral("/a.png")));
    // Rename finds the old path whatever its case, so /B.PNG renames the entry /b.png.
    FileHistoryManager::Rename(QStringLiteral("/B.PNG"), QStringLiteral("/c.png"));
    EXPECT_EQ(paths(), QStringList { "/c.png" });
    EXPECT_EQ(FileHistoryManager::GetLastEntry(), QStringLiteral("/c.png"));
    // An index past the end never becomes the position; with one entry, asking for 99 leaves it at
    // 0.
    FileHistoryManager::setCurrentIndex(99);
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), 0);
    FileHistoryManager::Clear();
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), -1);
    EXPECT_FALSE(FileHistoryManager::GetLastEntry());
}

TEST_F(FileHistoryManagerTest, WhileAnArchiveIsBrowsedOnlyArchivesEnter)
{
    const test::TempFolder temp;
    // Puts the program in the state of browsing /x.zip with its pictures in the extracted folder.
    // A picture from there would name a temporary copy, so it must not enter, while another
    // archive still may.
    ArchiveExtraction::RestoreExtraction(temp.filePath(QStringLiteral("extracted")), QStringLiteral("/x.zip"));
    FileHistoryManager::Add(temp.filePath(QStringLiteral("extracted/in.png")));
    FileHistoryManager::Add(QStringLiteral("/other.cbz"));
    // The extraction state is static as well; emptying it keeps later tests from running as if an
    // archive were open.
    ArchiveExtraction::RestoreExtraction(QString(), QString());
    EXPECT_EQ(paths(), QStringList { "/other.cbz" });
}

TEST_F(FileHistoryManagerTest, OffStopsAddingLoadingAndSaving)
{
    const test::ConfigTestFolders folders;
    // The file holds a valid entry, so an empty list after loading shows that the load was
    // skipped, and unchanged bytes after saving show that nothing was written over it.
    test::ConfigTestFolders::writeFile(historyFile(folders), R"({"Entries":[{"Path":"/x.png"}]})");
    FileHistoryManager::setEnabledSource([] { return false; });
    FileHistoryManager::Add(QStringLiteral("/a.png"));
    test::awaitTask(FileHistoryManager::InitializeAsync());
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), -1);
    test::awaitTask(FileHistoryManager::SaveToFileAsync());
    EXPECT_EQ(
        test::ConfigTestFolders::readFile(historyFile(folders)), QByteArray(R"({"Entries":[{"Path":"/x.png"}]})"));
}

TEST_F(FileHistoryManagerTest, TheFileIsWrittenByteForByte)
{
    const test::ConfigTestFolders folders;
    test::awaitTask(FileHistoryManager::InitializeAsync());
    FileHistoryManager::Add(QStringLiteral("/a.png"));
    FileHistoryManager::Add(QStringLiteral("/ü \"q\".png"));
    FileHistoryManager::SetPinnedState(QStringLiteral("/ü \"q\".png"), true);
    FileHistoryManager::setIsSortingDescending(true);
    test::awaitTask(FileHistoryManager::SaveToFileAsync());
    const QByteArray expected = "{\n"
                                "  \"IsSortingDescending\": true,\n"
                                "  \"Entries\": [\n"
                                "    {\n"
                                "      \"Path\": \"/\\u00FC \\u0022q\\u0022.png\",\n"
                                "      \"IsPinned\": true\n"
                                "    },\n"
                                "    {\n"
                                "      \"Path\": \"/a.png\",\n"
                                "      \"IsPinned\": false\n"
                                "    }\n"
                                "  ]\n"
                                "}";
    EXPECT_EQ(test::ConfigTestFolders::readFile(historyFile(folders)), expected);

    // Clearing drops the entries but not the sort order, and an empty list is written as [] on one
    // line.
    FileHistoryManager::Clear();
    test::awaitTask(FileHistoryManager::SaveToFileAsync());
    EXPECT_EQ(test::ConfigTestFolders::readFile(historyFile(folders)),
        QByteArray("{\n  \"IsSortingDescending\": true,\n  \"Entries\": []\n}"));
}

TEST_F(FileHistoryManagerTest, SavingWritesFivePinnedThenFiftyUnpinnedAndARestartReadsThemBack)
{
    const test::ConfigTestFolders folders;
    // Seven pinned entries and 52 unpinned ones, both over their limits. Each entry ends in a
    // comma, the last one too, which the reader accepts.
    QByteArray text = "{\"Entries\":[";
    for (int i = 0; i < 7; ++i)
        text += QStringLiteral("{\"Path\":\"/p%1\",\"IsPinned\":true},").arg(i).toUtf8();
    for (int i = 0; i < 52; ++i)
        text += QStringLiteral("{\"Path\":\"/u%1\"},").arg(i).toUtf8();
    text += "]}";
    test::ConfigTestFolders::writeFile(historyFile(folders), text);
    test::awaitTask(FileHistoryManager::InitializeAsync());
    // Loading keeps the pinned entries a hand-edited file holds and the newest fifty unpinned ones.
    EXPECT_EQ(paths().size(), 57);
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), 56);
    EXPECT_TRUE(FileHistoryManager::IsSortingDescending());
    // Saving is stricter than loading: of the 57 entries it writes the first five pinned ones and
    // the fifty unpinned ones, 55 in all.
    test::awaitTask(FileHistoryManager::SaveToFileAsync());

    // Forgets the list in memory, so that what follows can come only from the saved file. There p0
    // to p4 fill indexes 0 to 4 and u2, the oldest unpinned entry kept, follows at 5.
    FileHistoryManager::reset();
    test::awaitTask(FileHistoryManager::InitializeAsync());
    const QStringList list = paths();
    ASSERT_EQ(list.size(), 55);
    EXPECT_EQ(list.at(0), QStringLiteral("/p0"));
    EXPECT_EQ(list.at(4), QStringLiteral("/p4"));
    EXPECT_EQ(list.at(5), QStringLiteral("/u2"));
    EXPECT_EQ(FileHistoryManager::GetLastEntry(), QStringLiteral("/u51"));
}

TEST_F(FileHistoryManagerTest, AFileOpenedWhileTheHistoryLoadsIsKept)
{
    const test::ConfigTestFolders folders;
    test::ConfigTestFolders::writeFile(
        historyFile(folders), R"({"Entries":[{"Path":"/old.png"},{"Path":"/shown.png"}]})");
    // Both files are added before the load finishes its work. The file's entries come first in the
    // merged list, /shown.png is not repeated, and /new.png follows at the end and stays current
    // at index 2.
    FileHistoryManager::Add(QStringLiteral("/shown.png"));
    FileHistoryManager::Add(QStringLiteral("/new.png"));
    test::awaitTask(FileHistoryManager::InitializeAsync());
    EXPECT_EQ(paths(), (QStringList { "/old.png", "/shown.png", "/new.png" }));
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), 2);
}

TEST_F(FileHistoryManagerTest, AHugeHistoryFileKeepsTheNewestUnpinnedAndAGenerousNumberOfPinnedEntries)
{
    const test::ConfigTestFolders folders;
    // 2,000 unpinned entries with a pinned one after every tenth: 200 pinned in all.
    QByteArray text = "{\"Entries\":[";
    for (int i = 0; i < 2000; ++i) {
        text += QStringLiteral("{\"Path\":\"/u%1\"},").arg(i).toUtf8();
        if (i % 10 == 0)
            text += QStringLiteral("{\"Path\":\"/p%1\",\"IsPinned\":true},").arg(i / 10).toUtf8();
    }
    text += "]}";
    test::ConfigTestFolders::writeFile(historyFile(folders), text);
    test::awaitTask(FileHistoryManager::InitializeAsync());

    const QList<FileHistoryEntry> entries = FileHistoryManager::Entries();
    QStringList pinned;
    QStringList unpinned;
    for (const FileHistoryEntry& entry : entries)
        (entry.IsPinned ? pinned : unpinned).append(entry.Path);
    // The two kinds are cut from opposite ends: pinned entries are kept from the start of the
    // file, unpinned ones from its end, so of 2,000 the last fifty, u1950 to u1999, remain.
    // KeptPinnedEntries must not exceed the 200 pinned entries made above, or this check fails.
    ASSERT_EQ(pinned.size(), FileHistoryFile::KeptPinnedEntries);
    EXPECT_EQ(pinned.first(), QStringLiteral("/p0"));
    EXPECT_EQ(pinned.last(), QStringLiteral("/p%1").arg(FileHistoryFile::KeptPinnedEntries - 1));
    ASSERT_EQ(unpinned.size(), FileHistoryManager::MaxUnpinnedEntries);
    EXPECT_EQ(unpinned.first(), QStringLiteral("/u1950"));
    EXPECT_EQ(unpinned.last(), QStringLiteral("/u1999"));
    // The file's order stays.
    EXPECT_EQ(entries.last().Path, QStringLiteral("/u1999"));
    EXPECT_EQ(FileHistoryManager::CurrentIndex(), int(entries.size()) - 1);
}

TEST_F(FileHistoryManagerTest, AHistoryFileAboveTheSizeBoundIsNotRead)
{
    const test::ConfigTestFolders folders;
    QByteArray text = R"({"Entries":[{"Path":"/old.png"}]})";
    // Trailing spaces keep the JSON valid, so its size is the one reason to refuse it. The entry
    // added before the load must survive the refusal.
    text += QByteArray(FileHistoryFile::MaxFileBytes, ' ');
    test::ConfigTestFolders::writeFile(historyFile(folders), text);
    FileHistoryManager::Add(QStringLiteral("/shown.png"));
    test::awaitTask(FileHistoryManager::InitializeAsync());
    EXPECT_EQ(paths(), QStringList { QStringLiteral("/shown.png") });
    EXPECT_FALSE(FileHistoryFile::read(text).Entries);
}

TEST(FileHistoryFileTest, ReadingRules)
{
    // One text and what reading it must give. No value in both fields means that the whole text
    // was refused; a count without a value means that there was no list, which differs from 0, an
    // empty list.
    struct Case
    {
        const char* name;
        QByteArray text;
        std::optional<bool> descending;
        std::optional<int> count;
    };
    // A fault of syntax or type refuses everything, even a single Path of the wrong type, whereas
    // a missing or null member costs just that member. A key in the wrong case counts as missing,
    // so "path" still yields one entry. The binary text is given its length because it contains a
    // zero byte, at which the string would otherwise end.
    const Case cases[] = {
        { "trailing commas", R"({"IsSortingDescending":false,"Entries":[{"Path":"/a","IsPinned":true,},],})", false,
            1 },
        { "comment", "{\"Entries\":[] /* c */}", std::nullopt, std::nullopt },
        { "missing flag reads true", R"({"Entries":[]})", true, 0 },
        { "missing entries", R"({"IsSortingDescending":false})", false, std::nullopt },
        { "null entries", R"({"IsSortingDescending":false,"Entries":null})", false, std::nullopt },
        { "wrong type", R"({"Entries":[{"Path":3}]})", std::nullopt, std::nullopt },
        { "keys are case-sensitive", R"({"entries":[],"Entries":[{"path":"/a"}]})", true, 1 },
        { "null root", "null", std::nullopt, std::nullopt },
        { "empty", "", std::nullopt, std::nullopt },
        { "binary junk", QByteArray("\xff\xfe\x00\x01", 4), std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileHistoryFile::ReadResult read = FileHistoryFile::read(c.text);
        EXPECT_EQ(read.IsSortingDescending, c.descending);
        EXPECT_EQ(read.Entries ? std::optional<int>(int(read.Entries->size())) : std::nullopt, c.count);
    }
    // An entry without a Path is kept by the reader with a null path, and its other members are
    // still read.
    const auto nullPath = FileHistoryFile::read(R"({"Entries":[{"IsPinned":true}]})");
    ASSERT_TRUE(nullPath.Entries);
    EXPECT_TRUE(nullPath.Entries->at(0).Path.isNull());
    EXPECT_TRUE(nullPath.Entries->at(0).IsPinned);
}

TEST(JsonTextWriterArrayTest, EmptyAndNestedArrays)
{
    // In an object key() precedes each value, and in an array element() does. An array closed
    // without an element stays on one line, while a filled one puts each value on its own line,
    // indented one level deeper.
    JsonTextWriter writer;
    writer.beginObject();
    writer.key("a");
    writer.beginArray();
    writer.endArray();
    writer.key("b");
    writer.beginArray();
    writer.element();
    writer.intValue(1);
    writer.element();
    writer.intValue(2);
    writer.endArray();
    writer.endObject();
    EXPECT_EQ(writer.text(), QByteArray("{\n  \"a\": [],\n  \"b\": [\n    1,\n    2\n  ]\n}"));
}

} // namespace
} // namespace mervane::core
