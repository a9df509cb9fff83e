/*
 * Checks how the next or previous picture folder or archive is found, on small trees in temporary
 * folders and on bare paths. The search takes its name order and its directory reading as function
 * arguments; compare and list supply both from one shared comparer, so folders and files follow
 * the same order. Most results are reduced to a short name, with "-" for none, so that an
 * expectation reads as a single word.
 */
#include "core/Navigation/FolderNavigation.h"
#include "core-linux/CollatorNameComparer.h"
#include "core/FileHandling/FileListRetriever.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace mervane;
using core::FolderNavigation;

namespace {

// Shared by compare and list. It is const and at file scope because the search is handed plain
// function pointers, which cannot carry a comparer of their own.
const platform::CollatorNameComparer names;

int compare(const QString& a, const QString& b)
{
    return names.compare(a, b);
}

QList<QFileInfo> list(const QString& folder)
{
    return core::FileListRetriever::RetrieveFiles(QFileInfo(folder), {}, names);
}

// The folder name of the first file of a listing, or "-" for none.
QString folderName(const std::optional<QList<QFileInfo>>& files)
{
    // No result and an empty listing both become "-", so a test that must tell them apart has to
    // look at the optional itself.
    if (!files || files->isEmpty())
        return QStringLiteral("-");
    return QFileInfo(files->first().absolutePath()).fileName();
}

} // namespace

TEST(FolderNavigationTest, NeighbouringFoldersInNaturalOrder)
{
    test::TempFolder root;
    for (const char* name : { "p/a1/x.jpg", "p/a2/x.jpg", "p/a10/x.jpg", "p/empty/readme.txt", "p/a10/deep/y.png" })
        root.write(QString::fromLatin1(name), "x");
    const QString p = root.filePath(QStringLiteral("p"));
    // The empty QString is the start-up directory, so the search root is the parent of the folder
    // passed in: p for "a2", but p/a10 for "a10/deep".
    const auto from = [&](const char* folder, bool next) {
        return folderName(FolderNavigation::GetNextFolderFileList(
            next, p + u'/' + QLatin1String(folder), QString(), &compare, &list));
    };
    // The order is a1, a2, a10, a10/deep, empty. Sorted as plain text, a10 would come before a2
    // and both of these answers would change.
    EXPECT_EQ(from("a2", true), QStringLiteral("a10"));
    EXPECT_EQ(from("a2", false), QStringLiteral("a1"));
    // Folders below folders count too, sorted by their whole path; the one without images is skipped
    // and the ends wrap around.
    EXPECT_EQ(from("a10", true), QStringLiteral("deep"));
    // From "deep" the search covers its parent's folders only, and deep is the only one there.
    EXPECT_EQ(from("a10/deep", true), QStringLiteral("-"));
    // Going back from a1 wraps to the end of the order, where p/empty holds only a text file and
    // is passed over, which leaves a10/deep.
    EXPECT_EQ(from("a1", false), QStringLiteral("deep"));
}

TEST(FolderNavigationTest, NoOtherFolderWithImages)
{
    test::TempFolder root;
    root.write(QStringLiteral("p/only/x.jpg"), "x");
    root.write(QStringLiteral("p/other/notes.txt"), "x");
    root.write(QStringLiteral("q/alone/x.jpg"), "x");
    // Other folders without images: the current folder is opened again at its first file.
    EXPECT_EQ(folderName(FolderNavigation::GetNextFolderFileList(
                  true, root.filePath(QStringLiteral("p/only")), QString(), &compare, &list)),
        QStringLiteral("only"));
    // The only folder under its parent: nowhere to go.
    EXPECT_FALSE(FolderNavigation::GetNextFolderFileList(
        true, root.filePath(QStringLiteral("q/alone")), QString(), &compare, &list));
}

TEST(FolderNavigationTest, RootsAndStartUpDirectory)
{
    EXPECT_EQ(FolderNavigation::navigationRoot(QStringLiteral("/a/b/c"), QString()), QStringLiteral("/a/b"));
    // A start-up directory takes the place of the current folder, and the root is its parent: /x/y
    // gives /x. One made of blanks counts as not given, as the next line shows.
    EXPECT_EQ(FolderNavigation::navigationRoot(QStringLiteral("/a/b/c"), QStringLiteral("/x/y")), QStringLiteral("/x"));
    EXPECT_EQ(FolderNavigation::navigationRoot(QStringLiteral("/a/b/c"), QStringLiteral("  ")), QStringLiteral("/a/b"));
    // Never the whole disk.
    EXPECT_EQ(FolderNavigation::navigationRoot(QStringLiteral("/home"), QString()), std::nullopt);
    // The root has no parent, and neither an empty nor a relative path names a place to search, so
    // all of them give no result.
    EXPECT_EQ(FolderNavigation::navigationRoot(QStringLiteral("/"), QString()), std::nullopt);
    EXPECT_EQ(FolderNavigation::navigationRoot(QString(), QString()), std::nullopt);
    EXPECT_EQ(FolderNavigation::navigationRoot(QStringLiteral("relative/x"), QString()), std::nullopt);
}

TEST(FolderNavigationTest, LinksAreNotFollowedAndUnreadableFoldersSkipped)
{
    test::TempFolder root;
    root.write(QStringLiteral("p/a/x.jpg"), "x");
    root.write(QStringLiteral("p/b/x.jpg"), "x");
    // A link back to the parent would loop forever if followed.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("p")), root.filePath(QStringLiteral("p/a/loop"))));
    // The two folders are a and b: p itself is not listed, and neither is a/loop.
    const QStringList folders = FolderNavigation::foldersBelow(root.filePath(QStringLiteral("p")));
    EXPECT_EQ(folders.size(), 2) << folders.join(u' ').toStdString();

    const QString locked = root.makeDir(QStringLiteral("p/locked"));
    root.write(QStringLiteral("p/locked/inner/x.jpg"), "x");
    // With no permissions left, the folder's name can still be read from its parent but its
    // contents cannot. That is why it stays in the list of folders while inner, with its picture,
    // is out of reach.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const QStringList withLocked = FolderNavigation::foldersBelow(root.filePath(QStringLiteral("p")));
    EXPECT_TRUE(withLocked.contains(QDir::cleanPath(locked)));
    // From b, the next folder is the unreadable one: it holds nothing that can be listed, so a is next.
    const auto nextOfB = FolderNavigation::GetNextFolderFileList(
        true, root.filePath(QStringLiteral("p/b")), QString(), &compare, &list);
    // The owner's rights come back before the skip below can return, because without them an
    // ordinary user cannot empty the folder again.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root reads the folder whatever its mode, so the search from b would reach the picture in
    // p/locked/inner instead of wrapping around to a.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to root";
    EXPECT_EQ(folderName(nextOfB), QStringLiteral("a"));
}

TEST(FolderNavigationTest, StoppingEndsTheSearch)
{
    test::TempFolder root;
    root.write(QStringLiteral("p/a/x.jpg"), "x");
    root.write(QStringLiteral("p/b/x.jpg"), "x");
    std::stop_source stop;
    // The stop is requested before the search starts. Folder b does hold a picture, so the missing
    // result can only come from the token.
    stop.request_stop();
    EXPECT_FALSE(FolderNavigation::GetNextFolderFileList(
        true, root.filePath(QStringLiteral("p/a")), QString(), &compare, &list, stop.get_token()));
}

TEST(FolderNavigationTest, FoldersInsideASpanningList)
{
    // The paths need not exist, since only their folder parts count here. Folder A takes indexes 0
    // and 1, B takes 2, and C takes 3 and 4.
    const QList<QFileInfo> files { QFileInfo(QStringLiteral("/r/A/1.jpg")), QFileInfo(QStringLiteral("/r/A/2.jpg")),
        QFileInfo(QStringLiteral("/r/B/1.jpg")), QFileInfo(QStringLiteral("/r/C/1.jpg")),
        QFileInfo(QStringLiteral("/r/C/2.jpg")) };
    EXPECT_EQ(FolderNavigation::firstIndexOfNeighbouringFolder(files, QStringLiteral("/r/B"), true), 3);
    // C is the last folder, so next wraps around to index 0.
    EXPECT_EQ(FolderNavigation::firstIndexOfNeighbouringFolder(files, QStringLiteral("/r/C"), true), 0);
    // Going back from A wraps to C and lands on its first file, 3, not on its last, 4.
    EXPECT_EQ(FolderNavigation::firstIndexOfNeighbouringFolder(files, QStringLiteral("/r/A"), false), 3);
    EXPECT_EQ(FolderNavigation::firstIndexOfNeighbouringFolder(files, QStringLiteral("/r/C"), false), 2);
    // A folder that has no file in the list has no neighbours, and neither has the only folder in
    // a list, as the two files of A show next.
    EXPECT_EQ(FolderNavigation::firstIndexOfNeighbouringFolder(files, QStringLiteral("/r/D"), true), std::nullopt);
    EXPECT_EQ(
        FolderNavigation::firstIndexOfNeighbouringFolder(files.mid(0, 2), QStringLiteral("/r/A"), true), std::nullopt);
}

TEST(FolderNavigationTest, ArchivesOfAFolder)
{
    test::TempFolder root;
    for (const char* name : { "vol1.zip", "vol2.cbz", "vol10.rar", "notes.txt", "pic.jpg" })
        root.write(QString::fromLatin1(name), "x");
    // A folder whose name ends like an archive's must not be taken for one, so it is missing from
    // the expected list below.
    root.makeDir(QStringLiteral("folder.zip"));
    const QStringList archives = FolderNavigation::GetArchivesInDirectory(root.path(), &compare);
    QStringList shortNames;
    for (const QString& archive : archives)
        shortNames.append(QFileInfo(archive).fileName());
    // The order is checked too: vol10 follows vol2, where plain text order would put it before.
    EXPECT_EQ(shortNames,
        (QStringList { QStringLiteral("vol1.zip"), QStringLiteral("vol2.cbz"), QStringLiteral("vol10.rar") }));
    EXPECT_TRUE(FolderNavigation::GetArchivesInDirectory(root.filePath(QStringLiteral("missing")), &compare).isEmpty());

    // An index comes back, not a path, and it is good only for the list that was passed in.
    const auto at = [&](const QString& current, bool next) {
        const auto index = FolderNavigation::neighbouringArchive(archives, current, next);
        return index ? QFileInfo(archives.at(*index)).fileName() : QStringLiteral("-");
    };
    const QString vol2 = root.filePath(QStringLiteral("vol2.cbz"));
    EXPECT_EQ(at(vol2, true), QStringLiteral("vol10.rar"));
    EXPECT_EQ(at(vol2, false), QStringLiteral("vol1.zip"));
    // The last archive wraps around to the first.
    EXPECT_EQ(at(root.filePath(QStringLiteral("vol10.rar")), true), QStringLiteral("vol1.zip"));
    // The upper-case spelling gets the same answer as vol2.cbz itself, so the current archive is
    // found without regard to case.
    EXPECT_EQ(at(root.filePath(QStringLiteral("VOL2.CBZ")), true), QStringLiteral("vol10.rar"));
    // A path that is not in the list gives the first archive even when going back, unlike the
    // empty path below, for which previous gives the last.
    EXPECT_EQ(at(root.filePath(QStringLiteral("gone.zip")), false), QStringLiteral("vol1.zip"));
    // A plain image folder: next opens the first archive, previous the last.
    EXPECT_EQ(at(QString(), true), QStringLiteral("vol1.zip"));
    EXPECT_EQ(at(QString(), false), QStringLiteral("vol10.rar"));
    // One archive being browsed: it is opened again.
    EXPECT_EQ(FolderNavigation::neighbouringArchive({ vol2 }, vol2, true), 0);
    // With no archives there is no index to return, whatever the current path is.
    EXPECT_EQ(FolderNavigation::neighbouringArchive({}, vol2, true), std::nullopt);
}
