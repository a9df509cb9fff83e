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

// Shared by the hooks and the tests: the hooks are plain functions with no context argument, so
// they find the destination here. A test sets it before it writes, and SetUp clears it.
SyncRecord syncRecord;

// Read afresh at each sync, which is what tells the old file from the new one and so places the
// rename between the events.
QByteArray destinationBytes()
{
    QFile file(syncRecord.destination);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool recordFile(int descriptor)
{
    syncRecord.events.append(QStringLiteral("file %1 while the destination holds %2")
                                 .arg(descriptor >= 0 ? QStringLiteral("open") : QStringLiteral("closed"),
                                     QString::fromLatin1(destinationBytes().left(3))));
    return true;
}

// The destination's own folder is recorded as "of it", so the expected text does not depend on the
// temporary path; another folder would appear by its path.
bool recordFolder(const QString& path)
{
    syncRecord.events.append(
        QStringLiteral("folder %1 while the destination holds %2")
            .arg(path == QFileInfo(syncRecord.destination).absolutePath() ? QStringLiteral("of it") : path,
                QString::fromLatin1(destinationBytes().left(3))));
    return true;
}

bool failFile(int)
{
    return false;
}

// Puts the recording hooks in place for each test and takes them out afterwards, so that they do
// not reach other tests in the same process.
class DurableWrites : public testing::Test
{
protected:
    void SetUp() override
    {
        syncRecord = {};
        FileSync::install({ &recordFile, &recordFolder });
    }
    void TearDown() override { FileSync::install({}); }

    test::TempFolder folder;
};

TEST_F(DurableWrites, ASettingsFileIsSyncedBeforeTheRenameAndItsFolderAfter)
{
    syncRecord.destination = folder.write(QStringLiteral("UserSettings.json"), "old");
    ASSERT_EQ(core::JsonFileHelper::writeJsonText(syncRecord.destination, QByteArray("{}\n")),
        core::JsonWriteResult::Written);
    // Comparing the whole list fixes the number of syncs as well as their order. Three bytes are
    // recorded, which is just the length of the new text.
    EXPECT_EQ(syncRecord.events,
        (QStringList { QStringLiteral("file open while the destination holds old"),
            QStringLiteral("folder of it while the destination holds {}\n") }));
}

TEST_F(DurableWrites, AReplacedPhotoIsSyncedBeforeTheRenameAndItsFolderAfter)
{
    syncRecord.destination = folder.write(QStringLiteral("photo.png"), "old");
    ASSERT_TRUE(core::VerifiedImageWriter::Write(test::gradientImage(8, 6), syncRecord.destination));
    ASSERT_EQ(syncRecord.events.size(), 2);
    EXPECT_EQ(syncRecord.events.at(0), QStringLiteral("file open while the destination holds old"));
    // The first three bytes of a PNG's signature, so the new picture was already in place when the
    // folder was synced.
    EXPECT_EQ(syncRecord.events.at(1), QStringLiteral("folder of it while the destination holds \x89PN"));
}

// When the file's sync fails, the write must report it, keep the old contents and leave no
// temporary file in the folder.
TEST_F(DurableWrites, AFileThatCannotBeSyncedTakesNoOtherFilesPlace)
{
    FileSync::install({ &failFile, &recordFolder });
    syncRecord.destination = folder.write(QStringLiteral("UserSettings.json"), "old");
    EXPECT_NE(
        core::JsonFileHelper::writeJsonText(syncRecord.destination, QByteArray("{}")), core::JsonWriteResult::Written);
    EXPECT_EQ(folder.read(QStringLiteral("UserSettings.json")), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "UserSettings.json" });
}

} // namespace
