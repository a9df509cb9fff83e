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

// Our temporary folder and the user who owns it, as a killed run would have left them.
class TemporaryFoldersTest : public testing::Test
{
protected:
    QString leftBehind(const QString& name, std::optional<QByteArray> lockContents = std::nullopt)
    {
        const QString folder = temp.makeDir(name);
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
    // No lock (a run of an earlier version), and a lock of a process that has ended.
    leftBehind(QStringLiteral("mervane-Ab12Cd"));
    leftBehind(
        QStringLiteral("mervane-Zy98Xw76"), "2147483646\nmervane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    EXPECT_EQ(TemporaryFolders::removeStale(user), 2);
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
    // Another instance's folder made a moment ago, not yet locked.
    temp.makeDir(QStringLiteral("mervane-Fresh1"));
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
    temp.write(
        QStringLiteral("mervane-Kill1234.lock"), "2147483646\nmervane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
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
    EXPECT_EQ(entries(), QStringList { QStringLiteral("mervane-Other123") });
    EXPECT_EQ(TemporaryFolders::removeAllHeld(), 0);
}

TEST_F(TemporaryFoldersTest, LockFilesLeftBesideFoldersAlreadyGoneAreRemoved)
{
    const QString lock = temp.write(
        QStringLiteral("mervane-Gone12.lock"), "2147483646\nmervane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    age(lock, std::chrono::hours(2));
    TemporaryFolders::removeStale(user);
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
