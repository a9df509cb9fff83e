#include "core/FileHandling/TemporaryFolders.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <filesystem>

using mervane::core::TemporaryFolders;
using mervane::test::ScopedEnv;
using mervane::test::TempFolder;

namespace {

void age(const QString& path, std::chrono::seconds by)
{
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    std::filesystem::last_write_time(native, std::filesystem::file_time_type::clock::now() - by);
}

const QByteArray endedProcessLock = "2147483646\nmervane\n" + QSysInfo::machineHostName().toUtf8() + "\n";

// A folder bind-mounted onto another for the life of the guard (the guard unmounts it before the
// test's folders go). Mounting needs the administrator; where it is not permitted, ok() is false.
class BindMount
{
public:
    BindMount(const QString& source, const QString& target)
        : m_target(target)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), { QStringLiteral("--bind"), source, target });
        m_ok = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        m_error = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        if (!m_ok && m_error.isEmpty())
            m_error = mount.errorString();
    }
    ~BindMount()
    {
        if (!m_ok)
            return;
        QProcess unmount;
        unmount.start(QStringLiteral("umount"), { m_target });
        if (!unmount.waitForFinished(10000) || unmount.exitCode() != 0)
            QProcess::execute(QStringLiteral("umount"), { QStringLiteral("-l"), m_target });
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool ok() const { return m_ok; }
    std::string error() const { return m_error.toStdString(); }

private:
    QString m_target;
    bool m_ok = false;
    QString m_error;
};

// Our temporary folder and the user who owns it, as a killed run would have left them.
class TemporaryFoldersTest : public testing::Test
{
protected:
    enum class Mark { Ours, None };

    QString leftBehind(
        const QString& name, std::optional<QByteArray> lockContents = std::nullopt, Mark mark = Mark::Ours)
    {
        const QString folder = temp.makeDir(name);
        if (mark == Mark::Ours) {
            EXPECT_TRUE(TemporaryFolders::mark(folder));
        }
        temp.write(name + QStringLiteral("/page-1.jpg"), "pixels");
        temp.makeDir(name + QStringLiteral("/inner"));
        if (lockContents)
            temp.write(name + QStringLiteral(".lock"), *lockContents);
        age(folder, std::chrono::hours(2));
        return folder;
    }

    // What the temporary folder holds, apart from the test's own folders made in it.
    QStringList entries() const
    {
        QStringList names
            = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        names.removeIf([](const QString& name) { return name.startsWith(QLatin1String("test_")); });
        return names;
    }

    TempFolder temp;
    ScopedEnv tmpdir { "TMPDIR", temp.path().toUtf8() };
    quint32 user = QFileInfo(temp.path()).ownerId();
};

TEST_F(TemporaryFoldersTest, FoldersOfEndedRunsGoWithTheirContent)
{
    // No lock (a run that ended before it locked), and a lock of a process that has ended.
    leftBehind(QStringLiteral("mervane-Ab12Cd"));
    leftBehind(QStringLiteral("mervane-Zy98Xw76"), endedProcessLock);
    EXPECT_EQ(TemporaryFolders::removeStale(user), 2);
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(TemporaryFoldersTest, FoldersOfOurFormOfNameThatTheProgramDidNotMarkStay)
{
    // The user's own folders, long unchanged, one even beside a stale lock of that name.
    leftBehind(QStringLiteral("mervane-photos"), std::nullopt, Mark::None);
    leftBehind(QStringLiteral("mervane-Export01"), endedProcessLock, Mark::None);
    // A marker that is a link (to a real marker elsewhere), a folder, or any other file of that name
    // marks nothing.
    const TempFolder elsewhere;
    ASSERT_TRUE(TemporaryFolders::mark(elsewhere.filePath(QStringLiteral("x"))));
    const QString linked = leftBehind(QStringLiteral("mervane-Link34"), std::nullopt, Mark::None);
    ASSERT_TRUE(QFile::link(TemporaryFolders::markerPathOf(elsewhere.filePath(QStringLiteral("x"))),
        TemporaryFolders::markerPathOf(linked)));
    const QString folderMark = leftBehind(QStringLiteral("mervane-Dir567"), std::nullopt, Mark::None);
    ASSERT_TRUE(QDir().mkdir(TemporaryFolders::markerPathOf(folderMark)));
    const QString noteMark = leftBehind(QStringLiteral("mervane-Note89"), std::nullopt, Mark::None);
    temp.write(QStringLiteral("mervane-Note89.mark"), "my notes");
    for (const QString& marked : { linked, folderMark, noteMark })
        EXPECT_FALSE(TemporaryFolders::isMarked(marked, user)) << marked.toStdString();

    const QStringList before = entries();
    EXPECT_EQ(TemporaryFolders::removeStale(user), 0);
    EXPECT_EQ(entries(), before);
    for (const char* name :
        { "mervane-photos", "mervane-Export01", "mervane-Link34", "mervane-Dir567", "mervane-Note89" })
        EXPECT_TRUE(QFileInfo::exists(temp.filePath(QString::fromLatin1(name) + QStringLiteral("/page-1.jpg"))))
            << name;
}

TEST_F(TemporaryFoldersTest, AFolderMadeHereIsMarked)
{
    const QString folder = TemporaryFolders::create();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(TemporaryFolders::isMarked(folder, user));
    EXPECT_FALSE(TemporaryFolders::isMarked(folder, user + 1));
    // The folder's contents stay its users' own.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // The marker goes with the folder, however it goes.
    TemporaryFolders::remove(folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(entries(), QStringList());
    const QString download = TemporaryFolders::create();
    ASSERT_TRUE(QDir().rmdir(download));
    TemporaryFolders::releaseIfGone(download);
    ASSERT_FALSE(TemporaryFolders::create().isEmpty());
    EXPECT_EQ(TemporaryFolders::removeAllHeld(), 1);
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(TemporaryFoldersTest, FoldersInUseRecentOnesAndOthersStay)
{
    // Ours, locked while this process runs, however old.
    const QString inUse = TemporaryFolders::create();
    ASSERT_FALSE(inUse.isEmpty());
    EXPECT_TRUE(inUse.startsWith(temp.path() + QStringLiteral("/mervane-")));
    EXPECT_TRUE(QFileInfo::exists(TemporaryFolders::lockPathOf(inUse)));
    EXPECT_EQ(
        QFile::permissions(inUse) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    age(inUse, std::chrono::hours(2));
    // Another instance's folder made a moment ago, marked but not yet locked.
    ASSERT_TRUE(TemporaryFolders::mark(temp.makeDir(QStringLiteral("mervane-Fresh1"))));
    // Names that are not ours.
    leftBehind(QStringLiteral("mervane-toolongname"));
    leftBehind(QStringLiteral("other-Ab12Cd"));
    // A link of our form: neither removed nor followed.
    const QString target = leftBehind(QStringLiteral("target"));
    QFile::link(target, temp.filePath(QStringLiteral("mervane-Link12")));

    const QStringList before = entries();
    EXPECT_EQ(TemporaryFolders::removeStale(user), 0);
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/page-1.jpg")));
    // Another user's folders are not ours to remove.
    leftBehind(QStringLiteral("mervane-Other1"));
    EXPECT_EQ(TemporaryFolders::removeStale(user + 1), 0);
    EXPECT_TRUE(QFileInfo::exists(temp.filePath(QStringLiteral("mervane-Other1/page-1.jpg"))));

    // Its user removes it: the lock goes with it.
    TemporaryFolders::remove(inUse);
    EXPECT_FALSE(QFileInfo::exists(inUse));
    EXPECT_FALSE(QFileInfo::exists(TemporaryFolders::lockPathOf(inUse)));
    const QString download = TemporaryFolders::create();
    ASSERT_TRUE(QDir().rmdir(download));
    TemporaryFolders::releaseIfGone(download);
    EXPECT_FALSE(QFileInfo::exists(TemporaryFolders::lockPathOf(download)));
}

TEST_F(TemporaryFoldersTest, AKilledRunsFolderGoesAtOnce)
{
    // Killed a moment ago, in the middle of an extraction: its lock names a process that has ended.
    const QString folder = temp.makeDir(QStringLiteral("mervane-Kill1234"));
    temp.write(QStringLiteral("mervane-Kill1234/page-1.jpg"), "pixels");
    ASSERT_TRUE(TemporaryFolders::mark(folder));
    temp.write(QStringLiteral("mervane-Kill1234.lock"), endedProcessLock);
    EXPECT_EQ(TemporaryFolders::removeStale(user), 1);
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(TemporaryFoldersTest, ClosingRemovesTheFoldersThisRunStillHolds)
{
    const QString download = TemporaryFolders::create();
    const QString extraction = TemporaryFolders::create();
    ASSERT_FALSE(download.isEmpty());
    ASSERT_FALSE(extraction.isEmpty());
    temp.write(QFileInfo(download).fileName() + QStringLiteral("/partial.png"), "half a picture");
    temp.write(QFileInfo(extraction).fileName() + QStringLiteral("/inner/page-1.jpg"), "pixels");
    // A folder of our form that this run did not make is left to the start-up sweep.
    leftBehind(QStringLiteral("mervane-Other123"));

    EXPECT_EQ(TemporaryFolders::removeAllHeld(), 2);
    EXPECT_EQ(entries(), (QStringList { QStringLiteral("mervane-Other123"), QStringLiteral("mervane-Other123.mark") }));
    EXPECT_EQ(TemporaryFolders::removeAllHeld(), 0);
}

TEST_F(TemporaryFoldersTest, LockFilesLeftBesideFoldersAlreadyGoneAreRemoved)
{
    const QString lock = temp.write(QStringLiteral("mervane-Gone12.lock"), endedProcessLock);
    age(lock, std::chrono::hours(2));
    // So are the markers of folders already gone.
    const QString gone = leftBehind(QStringLiteral("mervane-Gone34"));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    // Files of those names that no lock or marker wrote are the user's.
    temp.write(QStringLiteral("mervane-notes1.lock"), "my notes");
    temp.write(QStringLiteral("mervane-notes2.mark"), "my notes");
    TemporaryFolders::removeStale(user);
    EXPECT_EQ(
        entries(), (QStringList { QStringLiteral("mervane-notes1.lock"), QStringLiteral("mervane-notes2.mark") }));
}

TEST_F(TemporaryFoldersTest, RemovalNeverFollowsALink)
{
    const TempFolder outside;
    outside.write(QStringLiteral("album/photo.jpg"), "mine");
    outside.write(QStringLiteral("note.txt"), "mine");
    const QString stale = leftBehind(QStringLiteral("mervane-Links123"), endedProcessLock);
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("album")), stale + QStringLiteral("/album")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("note.txt")), stale + QStringLiteral("/inner/note.txt")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("gone")), stale + QStringLiteral("/dangling")));
    const QString held = TemporaryFolders::create();
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("album")), held + QStringLiteral("/album")));

    EXPECT_EQ(TemporaryFolders::removeStale(user), 1);
    TemporaryFolders::remove(held);
    EXPECT_EQ(entries(), QStringList());
    EXPECT_EQ(outside.read(QStringLiteral("album/photo.jpg")), "mine");
    EXPECT_EQ(outside.read(QStringLiteral("note.txt")), "mine");
}

TEST_F(TemporaryFoldersTest, RemovalNeverEntersAFileSystemMountedInside)
{
    const TempFolder outside;
    outside.write(QStringLiteral("album/photo.jpg"), "mine");
    const QString album = outside.filePath(QStringLiteral("album"));
    // A killed run's folder with the user's album bound inside it, one bound onto a marked folder
    // itself, and a folder this run holds with the album inside.
    const QString stale = leftBehind(QStringLiteral("mervane-Mount123"), endedProcessLock);
    const QString onto = leftBehind(QStringLiteral("mervane-Onto1234"), endedProcessLock);
    const QString held = TemporaryFolders::create();
    ASSERT_FALSE(held.isEmpty());
    {
        const BindMount inside(album, temp.makeDir(QStringLiteral("mervane-Mount123/inner/album")));
        if (!inside.ok())
            GTEST_SKIP() << "bind mounts are not permitted here: " << inside.error();
        const BindMount whole(album, onto);
        ASSERT_TRUE(whole.ok()) << whole.error();
        const BindMount heldInside(album, temp.makeDir(QFileInfo(held).fileName() + QStringLiteral("/album")));
        ASSERT_TRUE(heldInside.ok()) << heldInside.error();

        EXPECT_EQ(TemporaryFolders::removeStale(user), 0);
        TemporaryFolders::remove(held);
        EXPECT_EQ(TemporaryFolders::removeAllHeld(), 0);
        EXPECT_EQ(outside.read(QStringLiteral("album/photo.jpg")), "mine");
        // What was the folders' own went; the mounts and the folders above them stay, still marked,
        // for a later start to take once nothing is mounted there.
        EXPECT_FALSE(QFileInfo::exists(stale + QStringLiteral("/page-1.jpg")));
        EXPECT_TRUE(QFileInfo::exists(stale + QStringLiteral("/inner/album")));
        EXPECT_TRUE(TemporaryFolders::isMarked(stale, user));
        EXPECT_TRUE(TemporaryFolders::isMarked(onto, user));
    }
    // Unmounted, they go (at a later start: the sweep's removals changed the folder just now).
    TemporaryFolders::remove(held);
    age(stale, std::chrono::hours(2));
    EXPECT_EQ(TemporaryFolders::removeStale(user), 2);
    EXPECT_EQ(entries(), QStringList());
    EXPECT_EQ(outside.read(QStringLiteral("album/photo.jpg")), "mine");
}

TEST_F(TemporaryFoldersTest, TheMarkerGoesWithAFolderItsUserRemovedFirst)
{
    const QString download = TemporaryFolders::create();
    ASSERT_FALSE(download.isEmpty());
    ASSERT_TRUE(QDir().rmdir(download));
    // Closing lets go of it: neither its lock nor its marker stays.
    EXPECT_EQ(TemporaryFolders::removeAllHeld(), 0);
    EXPECT_EQ(entries(), QStringList());
}

TEST(TemporaryFolderNames, OnlyOurFormCounts)
{
    EXPECT_TRUE(TemporaryFolders::isOurName(QStringLiteral("mervane-Ab12Cd")));
    EXPECT_TRUE(TemporaryFolders::isOurName(QStringLiteral("mervane-Ab12Cd34")));
    for (const char* name : { "mervane-", "mervane-Ab12C", "mervane-Ab12Cd3", "mervane-Ab12Cd345", "mervane-Ab.2Cd",
             "Mervane-Ab12Cd", "xmervane-Ab12Cd", "mervane-Ab12Cd.lock" })
        EXPECT_FALSE(TemporaryFolders::isOurName(QString::fromLatin1(name))) << name;
}

} // namespace
