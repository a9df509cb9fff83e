// The safe writers bring the new file's bytes to the disk before it takes the old file's place, and
// the folder's entries after the rename.
#include "core/Config/JsonFileHelper.h"
#include "core/FileHandling/FileSync.h"
#include "core/Saving/VerifiedImageWriter.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace mervane;
using core::FileSync;

namespace {

// What the destination held when each sync was asked for.
struct SyncRecord
{
    QString destination;
    QStringList events;
};

SyncRecord record;

QByteArray destinationBytes()
{
    QFile file(record.destination);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool recordFile(int descriptor)
{
    record.events.append(QStringLiteral("file %1 while the destination holds %2")
                             .arg(descriptor >= 0 ? QStringLiteral("open") : QStringLiteral("closed"),
                                 QString::fromLatin1(destinationBytes().left(3))));
    return true;
}

bool recordFolder(const QString& path)
{
    record.events.append(QStringLiteral("folder %1 while the destination holds %2")
                             .arg(path == QFileInfo(record.destination).absolutePath() ? QStringLiteral("of it") : path,
                                 QString::fromLatin1(destinationBytes().left(3))));
    return true;
}

bool failFile(int)
{
    return false;
}

class DurableWrites : public testing::Test
{
protected:
    void SetUp() override
    {
        record = {};
        FileSync::install({ &recordFile, &recordFolder });
    }
    void TearDown() override { FileSync::install({}); }

    test::TempFolder folder;
};

TEST_F(DurableWrites, ASettingsFileIsSyncedBeforeTheRenameAndItsFolderAfter)
{
    record.destination = folder.write(QStringLiteral("UserSettings.json"), "old");
    ASSERT_EQ(
        core::JsonFileHelper::writeJsonText(record.destination, QByteArray("{}\n")), core::JsonWriteResult::Written);
    EXPECT_EQ(record.events,
        (QStringList { QStringLiteral("file open while the destination holds old"),
            QStringLiteral("folder of it while the destination holds {}\n") }));
}

TEST_F(DurableWrites, AReplacedPhotoIsSyncedBeforeTheRenameAndItsFolderAfter)
{
    record.destination = folder.write(QStringLiteral("photo.png"), "old");
    ASSERT_TRUE(core::VerifiedImageWriter::Write(test::gradientImage(8, 6), record.destination));
    ASSERT_EQ(record.events.size(), 2);
    EXPECT_EQ(record.events.at(0), QStringLiteral("file open while the destination holds old"));
    EXPECT_EQ(record.events.at(1), QStringLiteral("folder of it while the destination holds \x89PN"));
}

TEST_F(DurableWrites, AFileThatCannotBeSyncedTakesNoOtherFilesPlace)
{
    FileSync::install({ &failFile, &recordFolder });
    record.destination = folder.write(QStringLiteral("UserSettings.json"), "old");
    EXPECT_NE(
        core::JsonFileHelper::writeJsonText(record.destination, QByteArray("{}")), core::JsonWriteResult::Written);
    EXPECT_EQ(folder.read(QStringLiteral("UserSettings.json")), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "UserSettings.json" });
}

} // namespace
