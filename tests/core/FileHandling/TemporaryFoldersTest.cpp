#include "core/FileHandling/TemporaryFolders.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

    QStringList entries() const
    {
        return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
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

TEST(TemporaryFolderNames, OnlyOurFormCounts)
{
    EXPECT_TRUE(TemporaryFolders::isOurName(QStringLiteral("mervane-Ab12Cd")));
    EXPECT_TRUE(TemporaryFolders::isOurName(QStringLiteral("mervane-Ab12Cd34")));
    for (const char* name : { "mervane-", "mervane-Ab12C", "mervane-Ab12Cd3", "mervane-Ab12Cd345", "mervane-Ab.2Cd",
             "Mervane-Ab12Cd", "xmervane-Ab12Cd", "mervane-Ab12Cd.lock" })
        EXPECT_FALSE(TemporaryFolders::isOurName(QString::fromLatin1(name))) << name;
}

} // namespace
