/*
 * Checks that moving a file to the trash either completes or leaves the file where it was, without
 * stray entries in the process's working folder. SetUp points HOME and XDG_DATA_HOME into a
 * temporary tree and makes its work folder the current one, so the outcome depends on folders the
 * test made. A typical test writes a file with picture(), calls FreedesktopTrash::moveToTrash and
 * then looks at the source, the Trash folders and the working folder. Failure is brought about by
 * useDataHome with a path below a regular file, where no folder can be created. The last test
 * meets that same failure through LinuxPlatformService.
 */
#include "core-linux/FreedesktopTrash.h"
#include "core-linux/InotifyFolderWatcher.h"
#include "core-linux/LinuxPlatformService.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using namespace mervane;
using platform::FreedesktopTrash;

namespace {

// A private home with its data folder, and a working folder of its own: Qt's fallback writes there.
class TrashTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeDir(QStringLiteral("home/.local/share"));
        folder.makeDir(QStringLiteral("work"));
        folder.makeDir(QStringLiteral("pictures"));
        home = std::make_unique<test::ScopedEnv>("HOME", folder.filePath(QStringLiteral("home")).toUtf8());
        useDataHome(folder.filePath(QStringLiteral("home/.local/share")));
        // Has to be read before the next line changes it, since TearDown goes back to this path.
        previousWorkingFolder = QDir::currentPath();
        QDir::setCurrent(folder.filePath(QStringLiteral("work")));
    }

    // Runs before the fixture's members are destroyed, so the process has left the temporary tree
    // by the time folder goes away.
    void TearDown() override { QDir::setCurrent(previousWorkingFolder); }

    void useDataHome(const QString& path)
    {
        // make_unique runs before the assignment destroys the object held so far. Without this
        // reset the old ScopedEnv would end after the new one was made, and whatever its
        // destructor does to the variable would come last.
        dataHome.reset();
        dataHome = std::make_unique<test::ScopedEnv>("XDG_DATA_HOME", path.toUtf8());
    }

    QString picture(const QString& name, const QByteArray& bytes = "pixels") const
    {
        return folder.write(QStringLiteral("pictures/") + name, bytes);
    }

    // The filter has no QDir::Hidden, so entries whose names start with a dot do not show up in
    // the result.
    QStringList workingFolderEntries() const
    {
        return QDir(folder.filePath(QStringLiteral("work"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Declared first and so destroyed last, after both ScopedEnv objects, whose values are paths
    // inside it.
    test::TempFolder folder;
    std::unique_ptr<test::ScopedEnv> home;
    std::unique_ptr<test::ScopedEnv> dataHome;
    QString previousWorkingFolder;
};

TEST_F(TrashTest, AFileGoesIntoTheUsersTrashWithItsInformationFile)
{
    const QString path = picture(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(FreedesktopTrash::moveToTrash(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    const QString trash = folder.filePath(QStringLiteral("home/.local/share/Trash"));
    EXPECT_EQ(folder.read(QStringLiteral("home/.local/share/Trash/files/photo.jpg")), QByteArray("pixels"));
    QFile info(trash + QStringLiteral("/info/photo.jpg.trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    EXPECT_TRUE(info.readAll().contains("Path=")) << "the desktop can restore it";
    EXPECT_TRUE(workingFolderEntries().isEmpty());
}

// The first move frees the path, so the second picture() call writes a new photo.jpg there. Two
// entries in Trash/files show that the second move did not replace the first file; the name given
// to the second is left open.
TEST_F(TrashTest, FilesOfTheSameNameAreAllKept)
{
    ASSERT_TRUE(FreedesktopTrash::moveToTrash(picture(QStringLiteral("photo.jpg"), "first")));
    ASSERT_TRUE(FreedesktopTrash::moveToTrash(picture(QStringLiteral("photo.jpg"), "second")));
    const QDir files(folder.filePath(QStringLiteral("home/.local/share/Trash/files")));
    EXPECT_EQ(files.entryList(QDir::Files).size(), 2);
}

TEST_F(TrashTest, WithoutATrashFolderTheFileStaysAndNothingIsLeftInTheWorkingFolder)
{
    // The data folder cannot be made: a file stands where its parent should be.
    folder.write(QStringLiteral("blocker"), "not a folder");
    useDataHome(folder.filePath(QStringLiteral("blocker/share")));
    const QString path = picture(QStringLiteral("photo.jpg"));

    EXPECT_FALSE(FreedesktopTrash::moveToTrash(path));
    EXPECT_EQ(folder.read(QStringLiteral("pictures/photo.jpg")), QByteArray("pixels"));
    EXPECT_EQ(workingFolderEntries(), QStringList());
}

TEST_F(TrashTest, AHomeWithoutItsDataFolderGetsTheTrashFolders)
{
    // A fresh home: no ~/.local/share, and no XDG_DATA_HOME naming another place.
    folder.makeDir(QStringLiteral("bare"));
    // Both old objects end before either new one is made, the same order useDataHome keeps.
    home.reset();
    dataHome.reset();
    home = std::make_unique<test::ScopedEnv>("HOME", folder.filePath(QStringLiteral("bare")).toUtf8());
    dataHome = std::make_unique<test::ScopedEnv>("XDG_DATA_HOME", std::nullopt);
    const QString path = picture(QStringLiteral("photo.jpg"));

    ASSERT_TRUE(FreedesktopTrash::moveToTrash(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(folder.read(QStringLiteral("bare/.local/share/Trash/files/photo.jpg")), QByteArray("pixels"));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("bare/.local/share/Trash/info/photo.jpg.trashinfo"))));
    // The folders made for it are the user's alone.
    for (const char* made : { "bare/.local", "bare/.local/share", "bare/.local/share/Trash",
             "bare/.local/share/Trash/files", "bare/.local/share/Trash/info" }) {
        // Masks out the owner's bits and expects nothing to remain: a folder of mode 0700 gives an
        // empty set, while 0755 would leave ReadGroup and ReadOther and fail.
        EXPECT_EQ(QFile::permissions(folder.filePath(QString::fromLatin1(made)))
                & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions())
            << made;
    }
    EXPECT_TRUE(workingFolderEntries().isEmpty());
}

TEST_F(TrashTest, WithoutATrashFolderTheFileNeverLeavesItsFolder)
{
    folder.write(QStringLiteral("blocker"), "not a folder");
    useDataHome(folder.filePath(QStringLiteral("blocker/share")));
    const QString path = picture(QStringLiteral("photo.jpg"));
    // What the viewer's folder watch sees while the trash is tried: a file that went away and came
    // back would have shown the next picture meanwhile.
    platform::InotifyFolderWatcher watcher;
    // The watch starts after photo.jpg is written, so that file's own creation is not among the
    // events counted below.
    ASSERT_TRUE(watcher.start(folder.filePath(QStringLiteral("pictures")), false));
    QSignalSpy deleted(&watcher, &core::IFolderWatcher::Deleted);
    QSignalSpy renamed(&watcher, &core::IFolderWatcher::Renamed);
    QSignalSpy created(&watcher, &core::IFolderWatcher::Created);

    EXPECT_FALSE(FreedesktopTrash::moveToTrash(path));
    // A later file marks the end of whatever the attempt caused.
    const QString marker = picture(QStringLiteral("marker.jpg"));
    // Waiting for the marker's own event replaces a fixed pause: events come in the order they
    // happened, so once it is here, those of the attempt have been seen too.
    EXPECT_TRUE(mervane::test::waitFor(
        [&] {
            return std::any_of(created.cbegin(), created.cend(),
                [&](const QList<QVariant>& event) { return event.at(0).toString() == marker; });
        },
        5000));
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(renamed.count(), 0);
    // The one creation is marker.jpg. Had photo.jpg been moved away and put back, its return would
    // have raised this count or shown up as a rename.
    EXPECT_EQ(created.count(), 1);
    EXPECT_EQ(folder.read(QStringLiteral("pictures/photo.jpg")), QByteArray("pixels"));
}

// The working folder already holds a folder called files, the name a trash folder uses for its
// contents. The failed attempt must neither put anything into it nor remove it while tidying up.
TEST_F(TrashTest, FoldersThatWereThereBeforeStay)
{
    folder.makeDir(QStringLiteral("work/files"));
    folder.write(QStringLiteral("blocker"), "not a folder");
    useDataHome(folder.filePath(QStringLiteral("blocker/share")));
    const QString path = picture(QStringLiteral("photo.jpg"));

    EXPECT_FALSE(FreedesktopTrash::moveToTrash(path));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(workingFolderEntries(), QStringList { QStringLiteral("files") });
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("work/files"))).isEmpty());
}

// Both a path with no file behind it and a null string must give false, rather than count as
// already done.
TEST_F(TrashTest, AMissingFileIsNotTrashed)
{
    EXPECT_FALSE(FreedesktopTrash::moveToTrash(folder.filePath(QStringLiteral("pictures/none.jpg"))));
    EXPECT_FALSE(FreedesktopTrash::moveToTrash(QString()));
    EXPECT_TRUE(workingFolderEntries().isEmpty());
}

// The device's folders follow from the mount the system reports for the file: none where it reports
// none (a root that is not a mount point, as in a plain chroot).
TEST_F(TrashTest, TheTrustedFoldersAreTheUsersThenTheDevices)
{
    const QString path = picture(QStringLiteral("photo.jpg"));
    QStringList expected { folder.filePath(QStringLiteral("home/.local/share/Trash")) };
    const QStorageInfo device(QFileInfo(path).absolutePath());
    if (device.isValid()) {
        // A root of "/" becomes an empty string so that the paths do not start with two slashes.
        // For user 1000 it gives /.Trash/1000 and /.Trash-1000, while a mount at /mnt/disk gives
        // /mnt/disk/.Trash/1000 and /mnt/disk/.Trash-1000.
        const QString top = device.rootPath() == QStringLiteral("/") ? QString() : device.rootPath();
        expected << top + QStringLiteral("/.Trash/%1").arg(::getuid())
                 << top + QStringLiteral("/.Trash-%1").arg(::getuid());
    }
    // Joined into one text, the comparison covers the order of the folders as well as their names.
    EXPECT_EQ(FreedesktopTrash::trashFoldersFor(path).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

// The second argument of DeleteFile chooses between recycling (true) and deleting for good
// (false). A recycle that finds no usable trash must report false and keep the file, never fall
// back to a permanent delete by itself. Unlike moveToTrash, the service reports success for a file
// that is already gone.
TEST_F(TrashTest, ThePlatformServiceReportsARecycleWithoutTrashAsFailed)
{
    platform::LinuxPlatformService service;
    const QString kept = picture(QStringLiteral("kept.jpg"));
    const QString gone = picture(QStringLiteral("gone.jpg"));
    folder.write(QStringLiteral("blocker"), "not a folder");
    useDataHome(folder.filePath(QStringLiteral("blocker/share")));

    EXPECT_FALSE(test::awaitTask(service.DeleteFile(kept, true)));
    EXPECT_TRUE(QFileInfo::exists(kept));
    // The caller's next step: a permanent delete.
    EXPECT_TRUE(test::awaitTask(service.DeleteFile(gone, false)));
    EXPECT_FALSE(QFileInfo::exists(gone));
    // Nothing to delete counts as done.
    EXPECT_TRUE(test::awaitTask(service.DeleteFile(gone, true)));
    EXPECT_TRUE(workingFolderEntries().isEmpty());
}

} // namespace
