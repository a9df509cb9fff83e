// "Unchanged since it was read" on Linux: a file written anew with its old length and last-write
// time put back (as rsync -t and exiftool -P leave it) is another file for every such check, told by
// its inode or its change time; the optimiser, which checks the file it read, leaves such a file as
// the other program wrote it.
#include "core-linux/LinuxFileStatus.h"
#include "core/Saving/FileSnapshot.h"
#include "core/Saving/Optimizers/FileOptimizer.h"
#include "tests/core/Saving/LooseFiles.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

using namespace mervane::core;
using namespace mervane::test;

namespace {

class FileIdentityTest : public ::testing::Test
{
protected:
    void SetUp() override { mervane::platform::LinuxFileStatus::install(); }
    void TearDown() override { FileStatus::install({}); }
};

std::filesystem::path native(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What another program does to the file, leaving its length and last-write time as they were.
struct Change
{
    const char* name;
    // Whether the file then holds the other program's bytes.
    bool writesBytes;
    std::function<void(const QString& path, const QByteArray& sameLength)> apply;
};

const Change changes[] = {
    { "rewritten in place, its time put back", true,
        [](const QString& path, const QByteArray& bytes) {
            const auto time = std::filesystem::last_write_time(native(path));
            writeFile(path, bytes);
            std::filesystem::last_write_time(native(path), time);
        } },
    { "replaced by a file moved over it with the same length and time (rsync -t)", true,
        [](const QString& path, const QByteArray& bytes) {
            const QString other = path + QStringLiteral(".partial");
            writeFile(other, bytes);
            std::filesystem::last_write_time(native(other), std::filesystem::last_write_time(native(path)));
            std::filesystem::rename(native(other), native(path));
        } },
    { "given other permissions", false,
        [](const QString& path, const QByteArray&) {
            std::filesystem::permissions(
                native(path), std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
        } },
};

TEST_F(FileIdentityTest, AFileWrittenAnewWithItsOldLengthAndTimeNoLongerMatches)
{
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TempFolder folder;
        const QString path = folder.write(QStringLiteral("photo.jpg"), "first contents");
        const std::optional<FileSnapshot> read = FileSnapshot::TryCreate(path);
        ASSERT_TRUE(read);
        EXPECT_NE(read->Inode, 0u);
        // Within the file system's time stamp granularity a change could keep the change time.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        change.apply(path, "other contents");
        const std::optional<FileSnapshot> now = FileSnapshot::TryCreate(path);
        ASSERT_TRUE(now);
        ASSERT_EQ(now->Length, read->Length);
        ASSERT_EQ(now->LastWriteTimeUtc, read->LastWriteTimeUtc);
        EXPECT_FALSE(FileSnapshot::StillMatches(path, read));
    }
}

TEST_F(FileIdentityTest, AFileThatIsOnlyReadStillMatches)
{
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("photo.jpg"), "contents");
    const std::optional<FileSnapshot> read = FileSnapshot::TryCreate(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "contents");
    EXPECT_TRUE(FileSnapshot::StillMatches(path, read));
    EXPECT_EQ(FileSnapshot::TryCreate(path), read);
}

TEST_F(FileIdentityTest, TheOptimiserLeavesAFileWrittenAnewWithItsOldLengthAndTime)
{
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TempFolder folder;
        const QByteArray ours = loosePng(gradientImage(120, 90));
        const QString path = folder.write(QStringLiteral("photo.png"), ours);
        // Their picture, as long as ours.
        QByteArray theirs = ours;
        theirs[theirs.size() / 2] = char(theirs[theirs.size() / 2] ^ 0x55);
        FileOptimizer::setTestHook([&](const QString& file) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            change.apply(file, theirs);
        });
        const FileOptimizeResult result = FileOptimizer::optimize(path);
        FileOptimizer::setTestHook({});
        EXPECT_NE(result.Outcome, FileOptimizeOutcome::Optimised);
        EXPECT_EQ(fileBytes(path), change.writesBytes ? theirs : ours);
        EXPECT_FALSE(hasTemporaryFiles(folder.path()));
    }
}

} // namespace
