// What a batch killed mid-run leaves in its output folders (the safe writer's hidden temporaries)
// goes with the next batch into that folder or the next start of the program; nothing else goes, and
// neither does what a batch still running in another instance writes.
#include "core/Batch/BatchTemporaries.h"
#include "core/Batch/BatchResizeEngine.h"
#include "core/FileHandling/PrivateDataFolder.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <filesystem>

using namespace mervane::core;
using mervane::test::ScopedEnv;
using mervane::test::TempFolder;

namespace {

// Moves the file's modification time into the past. This overload of last_write_time throws on
// failure, so a missing file cannot go unnoticed.
void batchTemporaryAge(const QString& path, std::chrono::seconds by)
{
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    std::filesystem::last_write_time(native, std::filesystem::file_time_type::clock::now() - by);
}

// Gives each test one folder for the batch's files and another that stands in for XDG_DATA_HOME,
// so batch records never reach the user's own data folder. The members' order matters: dataHome is
// initialised from data and is destroyed before it.
class BatchTemporariesTest : public testing::Test
{
protected:
    // A file as the safe writer names its temporary for `name` in folder, written a while ago.
    QString leftover(const QString& folder, const QString& name, std::chrono::seconds age = std::chrono::minutes(2))
    {
        temp.makeDir(folder);
        const QString path = TemporaryFileName::pathFor(temp.filePath(folder + u'/' + name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        // The age is set after closing, since a later write would make the file young again. Two
        // minutes is old enough for removal, zero seconds is not.
        batchTemporaryAge(path, age);
        return path;
    }
    // A file or folder of the user's that merely looks similar.
    QString usersOwn(const QString& relative)
    {
        const QString path = temp.write(relative, "mine");
        batchTemporaryAge(path, std::chrono::hours(1));
        return path;
    }
    // The record a batch killed in folders left: its lock names a process that has ended.
    void killedBatch(const QStringList& folders)
    {
        // The records folder is used at once, so path() has to create it and not just name it.
        const QString records = PrivateDataFolder::path(QStringLiteral("batches"));
        ASSERT_FALSE(records.isEmpty());
        QFile record(records + QStringLiteral("/killed.batch"));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        // A record holds one folder per line, with a newline after the last one too.
        record.write(folders.join(u'\n').toUtf8() + '\n');
        QFile lock(records + QStringLiteral("/killed.batch.lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // These are the lines a QLockFile stores: process id, application name and host name. The
        // host has to be this machine, because only here can the process id be looked up and found
        // dead.
        lock.write("2147483646\nmervane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    QStringList records() const
    {
        // Hidden files are listed as well, so an empty result means that neither a record nor a
        // lock is left.
        return QDir(PrivateDataFolder::path(QStringLiteral("batches"))).entryList(QDir::Files | QDir::Hidden);
    }

    TempFolder temp;
    TempFolder data;
    ScopedEnv dataHome { "XDG_DATA_HOME", data.path().toUtf8() };
};

} // namespace

TEST_F(BatchTemporariesTest, TheNextStartRemovesWhatAKilledBatchLeftAndNothingElse)
{
    temp.makeDir(QStringLiteral("out/small"));
    const QString output = leftover(QStringLiteral("out"), QStringLiteral("photo.jpg"));
    const QString thumbnail = leftover(QStringLiteral("out/small"), QStringLiteral("photo.webp"));
    const QString noExtension = leftover(QStringLiteral("out"), QStringLiteral("README"));
    // Being written at this moment by someone else: too young to go.
    const QString fresh = leftover(QStringLiteral("out"), QStringLiteral("fresh.png"), std::chrono::seconds(0));
    // Each of these misses one condition: the tail is not hexadecimal, the leading dot is absent,
    // the digits are upper case, the marker is absent, or the folder is not in the record. They
    // are an hour old, so it is not their age that saves them.
    const QStringList mine { usersOwn(QStringLiteral("out/.photo.mervane-notdigits.jpg")),
        usersOwn(QStringLiteral("out/photo.mervane-0123456789abcdef0123456789abcdef.jpg")),
        usersOwn(QStringLiteral("out/.photo.mervane-0123456789ABCDEF0123456789ABCDEF.jpg")),
        usersOwn(QStringLiteral("out/.hidden.jpg")), usersOwn(QStringLiteral("out/photo.jpg")),
        usersOwn(QStringLiteral("elsewhere/.photo.mervane-0123456789abcdef0123456789abcdef.jpg")) };
    // A folder of that name is never touched either.
    temp.makeDir(QStringLiteral("out/.dir.mervane-0123456789abcdef0123456789abcdef.jpg"));
    // The thumbnail folder is recorded beside its parent, as a batch writes into both.
    killedBatch({ temp.filePath(QStringLiteral("out")), temp.filePath(QStringLiteral("out/small")) });

    // The three are output, thumbnail and noExtension; the fresh file and the look-alikes are not
    // counted.
    EXPECT_EQ(BatchTemporaries::removeLeftoversOfEndedBatches(), 3);
    for (const QString& gone : { output, thumbnail, noExtension })
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fresh));
    for (const QString& kept : mine)
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_TRUE(
        QFileInfo(temp.filePath(QStringLiteral("out/.dir.mervane-0123456789abcdef0123456789abcdef.jpg"))).isDir());
    // Once its folders are cleaned, the ended batch's record and lock go too, so the next start
    // has nothing to repeat.
    EXPECT_EQ(records(), QStringList());
}

TEST_F(BatchTemporariesTest, TheNextBatchIntoTheFolderRemovesThemAndLeavesNoRecord)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString source = temp.filePath(QStringLiteral("in/pic.png"));
    QDir().mkpath(temp.filePath(QStringLiteral("in")));
    ASSERT_TRUE(picture.save(source));
    temp.makeDir(QStringLiteral("out/half"));
    const QString left = leftover(QStringLiteral("out"), QStringLiteral("big.png"));
    const QString leftInThumbnails = leftover(QStringLiteral("out/half"), QStringLiteral("big.png"));
    const QString mine = usersOwn(QStringLiteral("out/.notes.txt"));

    BatchResizeOptions options;
    options.OutputFolder = temp.filePath(QStringLiteral("out"));
    options.Files = { source };
    // The count decides how many entries of BatchThumbs are used. The one here sends thumbnails to
    // out/half, which makes that folder part of the batch and so of the cleaning.
    options.ThumbnailCount = 1;
    options.BatchThumbs[0] = { QStringLiteral("half"), 50.0, {}, {} };
    // No record was planted for the leftovers, so the batch finds them by looking into its own
    // output folders. One source counts as one written file even with a thumbnail asked for.
    EXPECT_EQ(BatchResizeEngine::run(options, {}, {}).written, 1);
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_FALSE(QFileInfo::exists(leftInThumbnails));
    EXPECT_TRUE(QFileInfo::exists(mine));
    EXPECT_TRUE(QFileInfo::exists(temp.filePath(QStringLiteral("out/pic.png"))));
    EXPECT_EQ(records(), QStringList());
}

TEST_F(BatchTemporariesTest, ABatchRunningInAnotherInstanceKeepsItsFolder)
{
    const QString output = leftover(QStringLiteral("out"), QStringLiteral("photo.jpg"));
    // Another instance's running batch: its record and a lock it holds.
    const QString records = PrivateDataFolder::path(QStringLiteral("batches"));
    QFile record(records + QStringLiteral("/running.batch"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(temp.filePath(QStringLiteral("out")).toUtf8() + '\n');
    // Closing flushes the record, so the folder name is on disk before anything reads it.
    record.close();
    QLockFile held(records + QStringLiteral("/running.batch.lock"));
    // The test process is alive and holds this lock, which makes the record look like a running
    // batch's. With a timeout of 0 a lock that is already taken fails at once instead of waiting.
    ASSERT_TRUE(held.tryLock(0));
    // The same folder is now named by an ended batch and a running one, and the running one has to
    // win.
    killedBatch({ temp.filePath(QStringLiteral("out")) });

    EXPECT_EQ(BatchTemporaries::removeLeftoversOfEndedBatches(), 0);
    EXPECT_TRUE(QFileInfo::exists(output));
    {
        // Creating a Running object is what a new batch into the folder does first. The block ends
        // its life before the check, so it cannot be mistaken for the batch that protects the
        // folder.
        const BatchTemporaries::Running next({ temp.filePath(QStringLiteral("out")) });
    }
    EXPECT_TRUE(QFileInfo::exists(output));
    // It ends: the next start cleans up.
    held.unlock();
    record.remove();
    {
        // This time the object itself removes the leftover; no separate cleaning call is made.
        const BatchTemporaries::Running next({ temp.filePath(QStringLiteral("out")) });
    }
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST(PrivateDataFolderTest, MadeForTheUserAlone)
{
    TempFolder data;
    // Neither "new" nor "share" exists yet, so path() has to create the whole chain.
    const ScopedEnv dataHome { "XDG_DATA_HOME", data.filePath(QStringLiteral("new/share")).toUtf8() };
    const QString folder = PrivateDataFolder::path(QStringLiteral("wallpaper"));
    EXPECT_EQ(folder, data.filePath(QStringLiteral("new/share/Mervane/wallpaper")));
    // Every level created on the way is checked, because an open parent would not show in the
    // permissions of the last folder.
    for (const char* made : { "new", "new/share", "new/share/Mervane", "new/share/Mervane/wallpaper" }) {
        EXPECT_EQ(QFile::permissions(data.filePath(QString::fromLatin1(made)))
                & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions())
            << made;
    }
}
