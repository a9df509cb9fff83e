/*
 * Checks on the real file system how TempFileHelper makes private folders for temporary pictures
 * and deletes them again. The helper holds one path in static state: CreateTempDirectory replaces
 * it, setTempFilePath points it at a file or clears it, and DeleteTempFiles works from whatever it
 * holds at that moment. The tests therefore copy the path out right after creating a folder, and
 * the fixture clears it at the end so that no folder carries over into the next test.
 */
#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using mervane::core::TempFileHelper;
using mervane::core::TemporaryFolders;

class TempFileHelperTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The path may still name a folder that DeleteTempFiles already removed, because deletion
        // keeps the value; hence the isDir check.
        const QString path = TempFileHelper::TempFilePath();
        if (!path.isEmpty() && QFileInfo(path).isDir())
            TemporaryFolders::remove(path);
        TempFileHelper::setTempFilePath(QString());
    }
};

TEST_F(TempFileHelperTest, EachCallMakesANewPrivateFolder)
{
    ASSERT_TRUE(TempFileHelper::CreateTempDirectory());
    const QString first = TempFileHelper::TempFilePath();
    ASSERT_TRUE(TempFileHelper::CreateTempDirectory());
    const QString second = TempFileHelper::TempFilePath();
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_TRUE(QFileInfo(second).isDir());
    EXPECT_EQ(QFile::permissions(second) & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
    // TearDown sees just the latest path, so the first folder must be removed here.
    TemporaryFolders::remove(first);
}

TEST_F(TempFileHelperTest, DeleteRemovesTheFilesAndTheFolder)
{
    ASSERT_TRUE(TempFileHelper::CreateTempDirectory());
    const QString folder = TempFileHelper::TempFilePath();
    QFile(folder + QStringLiteral("/a.jpg")).open(QIODevice::WriteOnly);
    QFile(folder + QStringLiteral("/b.png")).open(QIODevice::WriteOnly);
    TempFileHelper::DeleteTempFiles();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(TempFileHelper::TempFilePath(), folder); // the path keeps its value
}

TEST_F(TempFileHelperTest, DeleteOfADownloadedFileRemovesItsFolder)
{
    ASSERT_TRUE(TempFileHelper::CreateTempDirectory());
    const QString folder = TempFileHelper::TempFilePath();
    const QString file = folder + QStringLiteral("/download.jpg");
    QFile(file).open(QIODevice::WriteOnly);
    // The path now names a file, so deletion has to take the file and then the folder around it.
    TempFileHelper::setTempFilePath(file);
    TempFileHelper::DeleteTempFiles();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(TempFileHelperTest, FolderWithSubfoldersStays)
{
    ASSERT_TRUE(TempFileHelper::CreateTempDirectory());
    const QString folder = TempFileHelper::TempFilePath();
    QFile(folder + QStringLiteral("/a.jpg")).open(QIODevice::WriteOnly);
    // Deletion is not recursive: a.jpg goes, but sub keeps the folder from being removed. TearDown
    // takes the rest.
    QDir().mkpath(folder + QStringLiteral("/sub"));
    TempFileHelper::DeleteTempFiles();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/sub")).isDir());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/a.jpg")));
}

TEST_F(TempFileHelperTest, NothingHappensWithoutAPath)
{
    TempFileHelper::setTempFilePath(QString());
    TempFileHelper::DeleteTempFiles();
    EXPECT_TRUE(TempFileHelper::TempFilePath().isEmpty());
}

} // namespace
