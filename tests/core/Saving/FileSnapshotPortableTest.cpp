// Without the platform's call (tools, other systems) a snapshot still tells a file written anew with
// its old length and last-write time put back: its change time, to the millisecond.
#include "core/FileHandling/FileStatus.h"
#include "core/Saving/FileSnapshot.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace mervane::core;

TEST(FileSnapshotPortableTest, AFileRewrittenWithItsTimePutBackNoLongerMatches)
{
    FileStatus::install({});
    mervane::test::TempFolder folder;
    const QString path = folder.write(QStringLiteral("photo.jpg"), "first contents");
    const std::optional<FileSnapshot> read = FileSnapshot::TryCreate(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Inode, 0u) << "the portable reading knows no identity";
    EXPECT_NE(read->ChangeTimeUtc, 0);
    EXPECT_TRUE(FileSnapshot::StillMatches(path, read));

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    const auto time = std::filesystem::last_write_time(native);
    folder.write(QStringLiteral("photo.jpg"), "other contents");
    std::filesystem::last_write_time(native, time);

    const std::optional<FileSnapshot> now = FileSnapshot::TryCreate(path);
    ASSERT_TRUE(now);
    ASSERT_EQ(now->Length, read->Length);
    ASSERT_EQ(now->LastWriteTimeUtc, read->LastWriteTimeUtc);
    EXPECT_FALSE(FileSnapshot::StillMatches(path, read));
}
