/*
 * Checks that LinuxFileSync reports success for an open file and an existing folder, and failure
 * for a bad descriptor, a missing folder and a file given as a folder.
 */
#include "core-linux/LinuxFileSync.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

using mervane::platform::LinuxFileSync;

TEST(LinuxFileSyncTest, SyncsOpenFilesAndFoldersAndReportsWhatCannotBe)
{
    mervane::test::TempFolder folder;
    QFile file(folder.filePath(QStringLiteral("photo.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("pixels");
    // Moves the bytes from QFile's own buffer to the descriptor, which is all syncFile gets.
    ASSERT_TRUE(file.flush());
    EXPECT_TRUE(LinuxFileSync::syncFile(file.handle()));
    file.close();
    EXPECT_FALSE(LinuxFileSync::syncFile(-1));

    EXPECT_TRUE(LinuxFileSync::syncFolder(folder.path()));
    EXPECT_FALSE(LinuxFileSync::syncFolder(folder.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(LinuxFileSync::syncFolder(file.fileName())) << "a file is no folder";
}
