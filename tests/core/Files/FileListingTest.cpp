/*
 * Checks how a folder becomes a list of image files and how that list is put in order. The tests
 * write small files with chosen sizes and times into a temporary folder, and most go through
 * list(), which runs the retriever and keeps just the file names for comparison. Where the order
 * before sorting matters, a test calls the unsorted listing or the sort by itself. The name
 * comparer is passed in, so the expected name order does not depend on the desktop, and one that
 * throws drives the failure path. Changes to the default locale and to folder permissions are
 * undone within the test that makes them.
 */
#include "core/FileHandling/FileListRetriever.h"
#include "core/FileHandling/FileSortOrder.h"

#include "tests/support/TestFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace mervane::core;
using mervane::test::fileNames;

namespace {

// Plain case-insensitive order; the natural order of the desktop is tested with the platform layer.
class PlainNames : public INameComparer
{
public:
    int compare(const QString& a, const QString& b) const override { return a.compare(b, Qt::CaseInsensitive); }
};

// Throws on the first comparison, which shows what the retriever does when the sort itself fails.
class ThrowingNames : public INameComparer
{
public:
    int compare(const QString&, const QString&) const override { throw std::runtime_error("comparison failed"); }
};

// googletest builds a new fixture object for each test, so the folder, comparer and base time are
// never shared between tests.
class FileListingTest : public testing::Test
{
protected:
    // Writes a file of the given size whose times are base + minutes.
    QString makeFile(const QString& name, int size, int minutes)
    {
        const QString path = folder.write(name, QByteArray(size, 'x'));
        QFile file(path);
        // setFileTime needs an open file. ReadWrite opens it without cutting it to zero length, so
        // the size written above stays as it is.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        // Counting from a fixed date keeps the order independent of the clock and of how fast the
        // files are written: minutes = 3 gives 12:03 UTC.
        const QDateTime time = base.addSecs(60 * minutes);
        // Both times get the same value, so sorting by last write and by last access must give the
        // same order.
        EXPECT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        EXPECT_TRUE(file.setFileTime(time, QFileDevice::FileAccessTime));
        return path;
    }

    // An empty entry stands for the whole test folder. With a file path instead, the retriever has
    // to work out the folder itself.
    QStringList list(const FileListOptions& options, const QString& entry = {})
    {
        return fileNames(
            FileListRetriever::RetrieveFiles(QFileInfo(entry.isEmpty() ? folder.path() : entry), options, plain));
    }

    mervane::test::TempFolder folder;
    PlainNames plain;
    const QDateTime base = QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
};

TEST_F(FileListingTest, ListsImagesOfTheFileOrFolder)
{
    const QString b = makeFile(QStringLiteral("b.png"), 1, 0);
    makeFile(QStringLiteral("a.jpg"), 1, 0);
    makeFile(QStringLiteral("notes.txt"), 1, 0);
    // Hidden files are listed like the others. This one comes first in the expected list because
    // '.' sorts before the letters.
    makeFile(QStringLiteral(".hidden.gif"), 1, 0);
    // A folder with an image extension must not turn up as a file.
    folder.makeDir(QStringLiteral("folder.jpg"));
    const QStringList expected { ".hidden.gif", "a.jpg", "b.png" };
    EXPECT_EQ(list({}), expected);
    EXPECT_EQ(list({}, b), expected);
    // The parent folder exists, yet a missing entry gives nothing rather than the parent's images,
    // whether or not its name looks like an image.
    EXPECT_EQ(list({}, folder.filePath(QStringLiteral("gone.jpg"))), QStringList());
    EXPECT_EQ(list({}, folder.filePath(QStringLiteral("gone"))), QStringList());
    EXPECT_EQ(fileNames(FileListRetriever::RetrieveFiles(QFileInfo(), {}, plain)), QStringList());
}

TEST_F(FileListingTest, SubFoldersFollowTheirFolderAndTheDownloadPathKeepsItFlat)
{
    makeFile(QStringLiteral("top.jpg"), 1, 0);
    makeFile(QStringLiteral("sub/inner.jpg"), 1, 0);
    makeFile(QStringLiteral("sub/deeper/deep.jpg"), 1, 0);
    FileListOptions options;
    options.IncludeSubDirectories = true;
    // Read without sorting, because the sort would hide the order in which the folders were
    // walked.
    const QList<QFileInfo> unsorted = FileListRetriever::listSupportedFiles(folder.path(), true);
    ASSERT_EQ(unsorted.size(), 3);
    // Depth-first: the files below "sub" come one after the other, not split by the top file.
    QStringList paths;
    for (const QFileInfo& file : unsorted)
        paths.append(file.filePath());
    const qsizetype inner = paths.indexOf(folder.filePath(QStringLiteral("sub/inner.jpg")));
    const qsizetype deep = paths.indexOf(folder.filePath(QStringLiteral("sub/deeper/deep.jpg")));
    // indexOf gives -1 for a path that is absent. Without these two checks, positions 0 and -1
    // would also differ by 1 and pass the test below.
    ASSERT_GE(inner, 0);
    ASSERT_GE(deep, 0);
    // Which of the two comes first is left open. With three files, the distance is 2 only when the
    // top file lies between them.
    EXPECT_EQ(std::abs(inner - deep), 1);
    EXPECT_EQ(list(options), (QStringList { "deep.jpg", "inner.jpg", "top.jpg" }));
    // IncludeSubDirectories is still true here, so this shows that a set TempFilePath overrides
    // it. Only the path is set; no such file is written.
    options.TempFilePath = folder.filePath(QStringLiteral("download.jpg"));
    EXPECT_EQ(list(options), QStringList { "top.jpg" });
}

TEST_F(FileListingTest, AStoppedListingEndsWithNothing)
{
    makeFile(QStringLiteral("top.jpg"), 1, 0);
    makeFile(QStringLiteral("sub/inner.jpg"), 1, 0);
    std::stop_source navigation;
    FileListOptions options;
    options.IncludeSubDirectories = true;
    // The token shares its state with the source, so the same options see the later stop without
    // being changed.
    options.Stop = navigation.get_token();
    EXPECT_EQ(list(options).size(), 2) << "a running navigation lists everything";
    // A stop request cannot be taken back, so the running case has to be checked before this line.
    navigation.request_stop();
    EXPECT_EQ(list(options), QStringList());
    // The unsorted listing also checks the token itself and returns an empty list, not the part
    // found so far.
    EXPECT_TRUE(FileListRetriever::listSupportedFiles(folder.path(), true, navigation.get_token()).isEmpty());
}

TEST_F(FileListingTest, AnUnreadableSubFolderIsSkipped)
{
    makeFile(QStringLiteral("top.jpg"), 1, 0);
    makeFile(QStringLiteral("locked/hidden.jpg"), 1, 0);
    const QString locked = folder.filePath(QStringLiteral("locked"));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // Some users, such as root on Unix, can read the folder whatever its permissions say. The test
    // would then prove nothing, so it is skipped.
    if (QDir(locked).isReadable() && !QDir(locked).entryList(QDir::Files).isEmpty()) {
        // GTEST_SKIP returns from the test, so the permissions have to be restored here as well as
        // at the end.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions do not apply to this user";
    }
    FileListOptions options;
    options.IncludeSubDirectories = true;
    // EXPECT lets the test go on after a mismatch, so the permissions below are restored either
    // way. Without them the folder's content could not be reached for deletion.
    EXPECT_EQ(list(options), QStringList { "top.jpg" });
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FileListingTest, KeyOrdersAreStableInBothDirections)
{
    // The values are picked to create ties: c.jpg and b.png share size 20, and c.jpg and a.jpg
    // share an extension. The four times all differ.
    makeFile(QStringLiteral("c.jpg"), 20, 3);
    makeFile(QStringLiteral("a.jpg"), 10, 1);
    makeFile(QStringLiteral("b.png"), 20, 2);
    makeFile(QStringLiteral("d.bmp"), 5, 4);
    const QList<QFileInfo> listed = FileListRetriever::listSupportedFiles(folder.path(), false);
    // Equal keys keep the listing order, whichever that is.
    const QStringList listingOrder = fileNames(listed);
    // Returns whichever of two names the listing put first. The file system decides that order, so
    // the expected lists have to be built from it.
    const auto firstOf
        = [&](const QString& x, const QString& y) { return listingOrder.indexOf(x) < listingOrder.indexOf(y) ? x : y; };
    const QString firstTwenty = firstOf(QStringLiteral("c.jpg"), QStringLiteral("b.png"));
    const QString secondTwenty
        = firstTwenty == QLatin1String("c.jpg") ? QStringLiteral("b.png") : QStringLiteral("c.jpg");

    // Descending size gives 20, 20, 10, 5 with the two 20s still in listing order, so it is not
    // the ascending list reversed. Turning the sorted list around would break that.
    struct Case
    {
        SortFilesBy order;
        bool ascending;
        QStringList expected;
    } const cases[] = {
        { SortFilesBy::FileSize, true, { "d.bmp", "a.jpg", firstTwenty, secondTwenty } },
        { SortFilesBy::FileSize, false, { firstTwenty, secondTwenty, "a.jpg", "d.bmp" } },
        { SortFilesBy::LastWriteTime, true, { "a.jpg", "b.png", "c.jpg", "d.bmp" } },
        { SortFilesBy::LastWriteTime, false, { "d.bmp", "c.jpg", "b.png", "a.jpg" } },
        { SortFilesBy::LastAccessTime, true, { "a.jpg", "b.png", "c.jpg", "d.bmp" } },
        { SortFilesBy::Extension, true,
            { "d.bmp", firstOf("c.jpg", "a.jpg"), firstOf("c.jpg", "a.jpg") == "a.jpg" ? "c.jpg" : "a.jpg", "b.png" } },
        { SortFilesBy::Name, true, { "a.jpg", "b.png", "c.jpg", "d.bmp" } },
        { SortFilesBy::Name, false, { "d.bmp", "c.jpg", "b.png", "a.jpg" } },
    };
    for (const Case& c : cases) {
        FileListOptions options;
        options.SortPreference = int(c.order);
        options.Ascending = c.ascending;
        // Sorts the one listing taken above instead of reading the folder again, so each case
        // starts from the order that firstOf looked at.
        EXPECT_EQ(fileNames(FileSortOrder::SortIEnumerable(listed, options, plain)), c.expected)
            << int(c.order) << " ascending " << c.ascending;
    }
}

TEST_F(FileListingTest, ExtensionOrderIsLinguisticWithCaseOnlyBreakingTies)
{
    // Under the "C" locale too: code-unit order would put ".PNG" before ".jpg".
    const QLocale previous;
    // The default locale is shared by the whole process, which is why the old one is saved above
    // and put back once both lists are read.
    QLocale::setDefault(QLocale::c());
    makeFile(QStringLiteral("x.PNG"), 1, 0);
    makeFile(QStringLiteral("y.jpg"), 1, 0);
    makeFile(QStringLiteral("z.JPG"), 1, 0);
    makeFile(QStringLiteral("w.bmp"), 1, 0);
    FileListOptions options;
    options.SortPreference = int(SortFilesBy::Extension);
    const QStringList ascending = list(options);
    options.Ascending = false;
    const QStringList descending = list(options);
    QLocale::setDefault(previous);
    EXPECT_EQ(ascending, (QStringList { "w.bmp", "y.jpg", "z.JPG", "x.PNG" }));
    // Here the descending list is the exact reverse, "JPG" and "jpg" included: a difference in
    // case counts as a real order, not as a tie that keeps the listing order.
    EXPECT_EQ(descending, (QStringList { "x.PNG", "z.JPG", "y.jpg", "w.bmp" }));
}

TEST_F(FileListingTest, CreationOrderHasEveryFile)
{
    for (int i = 0; i < 5; ++i)
        makeFile(QStringLiteral("%1.jpg").arg(i), 1, i);
    FileListOptions options;
    options.SortPreference = int(SortFilesBy::CreationTime);
    // makeFile sets only the modification and access times, so the creation order is not known
    // here and just the count is checked.
    EXPECT_EQ(list(options).size(), 5);
}

TEST_F(FileListingTest, OutOfRangePreferencesSortByName)
{
    // The valid values are 1 to 6, so 0 and 7 test both edges of the range.
    for (int value : { -1, 0, 7, 1000 })
        EXPECT_EQ(FileSortOrder::GetSortOrder(value), SortFilesBy::Name) << value;
    for (int value = 1; value <= 6; ++value)
        EXPECT_EQ(int(FileSortOrder::GetSortOrder(value)), value);
    // b.jpg is both smaller and older, so an ascending sort by size or time would put it first.
    // Only the name order gives a.jpg first.
    makeFile(QStringLiteral("b.jpg"), 1, 0);
    makeFile(QStringLiteral("a.jpg"), 9, 1);
    FileListOptions options;
    options.SortPreference = 7;
    EXPECT_EQ(list(options), (QStringList { "a.jpg", "b.jpg" }));
    options.SortPreference = -1;
    EXPECT_EQ(list(options), (QStringList { "a.jpg", "b.jpg" }));
}

TEST_F(FileListingTest, RandomOrderIgnoresDirectionAndChanges)
{
    // With 40 files, two shuffles agree by chance once in 40 factorial, so the check that they
    // differ does not fail at random in practice.
    for (int i = 0; i < 40; ++i)
        makeFile(QStringLiteral("img%1.jpg").arg(i), 1, 0);
    FileListOptions options;
    options.SortPreference = int(SortFilesBy::Random);
    options.Ascending = false;
    const QStringList first = list(options);
    const QStringList second = list(options);
    ASSERT_EQ(first.size(), 40);
    EXPECT_NE(first, second);
    QStringList sortedFirst = first;
    QStringList sortedSecond = second;
    // Once sorted, the two lists must match: shuffling may move files but not lose or repeat them.
    sortedFirst.sort();
    sortedSecond.sort();
    EXPECT_EQ(sortedFirst, sortedSecond);
}

TEST_F(FileListingTest, AFailingComparisonGivesAnEmptyList)
{
    // It takes two files to make the sort compare names; with one, the comparer might never be
    // called.
    makeFile(QStringLiteral("a.jpg"), 1, 0);
    makeFile(QStringLiteral("b.jpg"), 1, 0);
    const ThrowingNames throwing;
    EXPECT_TRUE(FileListRetriever::RetrieveFiles(QFileInfo(folder.path()), {}, throwing).isEmpty());
}

} // namespace
