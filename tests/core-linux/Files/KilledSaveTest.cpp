// A save (and an edit of a file's EXIF) writes its file without a name until it takes its place:
// killed at any moment, it leaves nothing in the user's folder. Where the file system has no unnamed
// files, what a killed save left under its temporary name goes with the next start or the next save,
// and only that: never a user's file, never what another running instance is saving.
#include "core-linux/LinuxUnnamedFiles.h"
#include "core/Config/JsonFileHelper.h"
#include "core/Exif/ExifFileUpdate.h"
#include "core/Exif/ExifWriter.h"
#include "core/FileHandling/PrivateDataFolder.h"
#include "core/FileHandling/StagedFile.h"
#include "core/FileHandling/StagedFileRecords.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "core/FileHandling/UnnamedFiles.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/VerifiedImageWriter.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>

using namespace mervane;
using core::SafeOverwrite;
using core::StagedFileRecords;
using core::VerifiedImageWriter;
using test::folderEntries;
using test::ScopedEnv;
using test::TempFolder;

namespace {

// The test's folder, handed to the child process a death test runs in (which starts the test anew).
constexpr const char* killedSaveFolderKey = "MERVANE_TEST_KILLED_SAVE_FOLDER";

void killedSaveWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

void killedSaveAge(const QString& path, std::chrono::seconds by)
{
    std::filesystem::last_write_time(
        QFile::encodeName(path).toStdString(), std::filesystem::file_time_type::clock::now() - by);
}

class KilledSaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (qEnvironmentVariableIsEmpty(killedSaveFolderKey)) {
            m_own.emplace();
            m_shared.emplace(killedSaveFolderKey, m_own->path().toUtf8());
            // The child's own folders land inside this test's, and its records where this test looks.
            m_temporary.emplace("TMPDIR", m_own->makeDir(QStringLiteral("tmp")).toUtf8());
            m_dataHome.emplace("XDG_DATA_HOME", m_own->makeDir(QStringLiteral("data")).toUtf8());
            m_own->write(QStringLiteral("pictures/photo.png"), test::encoded(test::gradientImage(30, 20), "png"));
        }
        m_folder = qEnvironmentVariable(killedSaveFolderKey);
        original = fileBytes(QStringLiteral("photo.png"));
    }
    void TearDown() override
    {
        core::UnnamedFiles::install({});
        SafeOverwrite::setTestHooks({});
        core::ExifFileUpdate::setBeforeCommitHook({});
        core::StagedFile::setBeforeCommitHook({});
    }

    QString pictures() const { return m_folder + QStringLiteral("/pictures"); }
    QString picture(const QString& name) const { return pictures() + u'/' + name; }
    QByteArray fileBytes(const QString& name) const { return test::fileBytes(picture(name)); }

    // A save of target killed at one moment, in a child process.
    enum class Moment { AfterWriting, BeforeCommitting };
    void killedSave(const QString& target, Moment moment, bool unnamed)
    {
        EXPECT_EXIT(
            {
                qputenv("XDG_DATA_HOME", (m_folder + QStringLiteral("/data")).toUtf8());
                if (unnamed)
                    platform::LinuxUnnamedFiles::install();
                const auto kill = [](const QString&) { std::raise(SIGKILL); };
                SafeOverwrite::setTestHooks({ .afterWrite = moment == Moment::AfterWriting
                        ? std::function<void(const QString&)>(kill)
                        : std::function<void(const QString&)>(),
                    .beforeCommitCheck = moment == Moment::BeforeCommitting ? std::function<void(const QString&)>(kill)
                                                                            : std::function<void(const QString&)>() });
                VerifiedImageWriter::Write(test::gradientImage(300, 200), target);
                std::_Exit(1);
            },
            testing::KilledBySignal(SIGKILL), "");
    }

    // An edit of the file's EXIF killed once its new content is written, in a child process.
    void killedExifEdit(const QString& target, bool unnamed)
    {
        EXPECT_EXIT(
            {
                qputenv("XDG_DATA_HOME", (m_folder + QStringLiteral("/data")).toUtf8());
                if (unnamed)
                    platform::LinuxUnnamedFiles::install();
                core::ExifFileUpdate::setBeforeCommitHook([](const QString&) { std::raise(SIGKILL); });
                core::ExifFileUpdate::apply(target, core::ExifWriter::ratingEdit(4));
                std::_Exit(1);
            },
            testing::KilledBySignal(SIGKILL), "");
    }

    // A write of the settings file killed once its new content is whole, in a child process.
    void killedSettingsWrite(const QString& target, bool unnamed)
    {
        EXPECT_EXIT(
            {
                qputenv("XDG_DATA_HOME", (m_folder + QStringLiteral("/data")).toUtf8());
                if (unnamed)
                    platform::LinuxUnnamedFiles::install();
                core::StagedFile::setBeforeCommitHook([](const QString&) { std::raise(SIGKILL); });
                core::JsonFileHelper::writeJsonText(target, QByteArray("{\n  \"Version\": \"1.8\"\n}"));
                std::_Exit(1);
            },
            testing::KilledBySignal(SIGKILL), "");
    }

    QByteArray original;

private:
    QString m_folder;
    std::optional<TempFolder> m_own;
    std::optional<ScopedEnv> m_shared;
    std::optional<ScopedEnv> m_temporary;
    std::optional<ScopedEnv> m_dataHome;
};

TEST_F(KilledSaveTest, ASaveKilledAtAnyMomentLeavesNothing)
{
    for (const Moment moment : { Moment::AfterWriting, Moment::BeforeCommitting }) {
        for (const char* name : { "photo.png", "new.png" }) {
            killedSave(picture(QString::fromLatin1(name)), moment, true);
            EXPECT_EQ(folderEntries(pictures()), QStringList { QStringLiteral("photo.png") }) << name;
            EXPECT_EQ(fileBytes(QStringLiteral("photo.png")), original) << name;
        }
    }
}

TEST_F(KilledSaveTest, AnExifEditKilledMidwayLeavesNothingOrWhatTheNextStartRemoves)
{
    killedExifEdit(picture(QStringLiteral("photo.png")), true);
    EXPECT_EQ(folderEntries(pictures()), QStringList { QStringLiteral("photo.png") });
    EXPECT_EQ(fileBytes(QStringLiteral("photo.png")), original);

    // Without unnamed files: the temporary it left is listed, and the next start takes it.
    killedExifEdit(picture(QStringLiteral("photo.png")), false);
    const QStringList entries = folderEntries(pictures());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(core::TemporaryFileName::isTemporaryOf(entries.first(), QStringLiteral("photo.png")));
    EXPECT_EQ(fileBytes(QStringLiteral("photo.png")), original);
    EXPECT_EQ(StagedFileRecords::removeLeftoversOfEndedRuns(), 1);
    EXPECT_EQ(folderEntries(pictures()), QStringList { QStringLiteral("photo.png") });

    // An edit that is not killed takes the file's place, with its permissions, and leaves nothing.
    platform::LinuxUnnamedFiles::install();
    const QString path = picture(QStringLiteral("photo.png"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    EXPECT_EQ(core::ExifFileUpdate::apply(path, core::ExifWriter::ratingEdit(4)), core::ExifWriteResult::written());
    EXPECT_NE(fileBytes(QStringLiteral("photo.png")), original);
    EXPECT_EQ(folderEntries(pictures()), QStringList { QStringLiteral("photo.png") });
    EXPECT_EQ(QFile::permissions(path),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(KilledSaveTest, WhileItIsWrittenTheFileHasNoNameAndThenItTakesItsPlace)
{
    platform::LinuxUnnamedFiles::install();
    ASSERT_TRUE(QFile::setPermissions(picture(QStringLiteral("photo.png")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser));
    const QFileDevice::Permissions permissions = QFile::permissions(picture(QStringLiteral("photo.png")));
    for (const char* name : { "photo.png", "new.png" }) {
        QStringList whileWriting;
        QStringList beforeCommitting;
        SafeOverwrite::setTestHooks({ .afterWrite =
                                          [&](const QString& written) {
                                              whileWriting = folderEntries(pictures());
                                              // The path given opens what was written.
                                              EXPECT_EQ(QImageReader(written).size(), QSize(60, 40));
                                          },
            .beforeCommitCheck = [&](const QString&) { beforeCommitting = folderEntries(pictures()); } });
        const QStringList before = folderEntries(pictures());
        ASSERT_TRUE(VerifiedImageWriter::Write(test::gradientImage(60, 40), picture(QString::fromLatin1(name))));
        EXPECT_EQ(whileWriting, before) << name;
        EXPECT_EQ(beforeCommitting, before) << name;
        EXPECT_EQ(QImageReader(picture(QString::fromLatin1(name))).size(), QSize(60, 40)) << name;
    }
    EXPECT_EQ(folderEntries(pictures()), (QStringList { QStringLiteral("new.png"), QStringLiteral("photo.png") }));
    EXPECT_EQ(QFile::permissions(picture(QStringLiteral("photo.png"))), permissions);
}

// The settings file is written as every save is: a run ended while it writes it (a second signal
// while the first closes) leaves nothing, or where there are no unnamed files what the next start
// removes.
TEST_F(KilledSaveTest, ASettingsWriteKilledMidwayLeavesNothingOrWhatTheNextStartRemoves)
{
    const QString settings = picture(QStringLiteral("UserSettings.json"));
    killedSaveWrite(settings, "{}");
    const QStringList before = folderEntries(pictures());
    killedSettingsWrite(settings, true);
    EXPECT_EQ(folderEntries(pictures()), before);
    EXPECT_EQ(fileBytes(QStringLiteral("UserSettings.json")), QByteArray("{}"));

    killedSettingsWrite(settings, false);
    EXPECT_EQ(folderEntries(pictures()).size(), before.size() + 1);
    EXPECT_EQ(StagedFileRecords::removeLeftoversOfEndedRuns(), 1);
    EXPECT_EQ(folderEntries(pictures()), before);
    EXPECT_EQ(fileBytes(QStringLiteral("UserSettings.json")), QByteArray("{}"));

    // Not killed, it takes the file's place and leaves nothing beside it.
    platform::LinuxUnnamedFiles::install();
    EXPECT_EQ(core::JsonFileHelper::writeJsonText(settings, QByteArray("{ }")), core::JsonWriteResult::Written);
    EXPECT_EQ(fileBytes(QStringLiteral("UserSettings.json")), QByteArray("{ }"));
    EXPECT_EQ(folderEntries(pictures()), before);
}

// A file system without unnamed files: the save writes under its temporary name.
TEST_F(KilledSaveTest, WithoutUnnamedFilesTheNextStartRemovesWhatAKilledSaveLeft)
{
    killedSave(picture(QStringLiteral("photo.png")), Moment::AfterWriting, false);
    const QStringList entries = folderEntries(pictures());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(core::TemporaryFileName::isTemporaryOf(entries.first(), QStringLiteral("photo.png")));
    EXPECT_EQ(fileBytes(QStringLiteral("photo.png")), original);
    EXPECT_EQ(StagedFileRecords::removeLeftoversOfEndedRuns(), 1);
    EXPECT_EQ(folderEntries(pictures()), QStringList { QStringLiteral("photo.png") });
    EXPECT_EQ(QDir(core::PrivateDataFolder::path(QStringLiteral("saving"))).entryList(QDir::Files), QStringList());
}

TEST_F(KilledSaveTest, WithoutUnnamedFilesTheNextSaveIntoTheFolderRemovesWhatAKilledSaveLeft)
{
    killedSave(picture(QStringLiteral("photo.png")), Moment::BeforeCommitting, false);
    ASSERT_EQ(folderEntries(pictures()).size(), 2);
    // Another file saved into the folder.
    ASSERT_TRUE(VerifiedImageWriter::Write(test::gradientImage(8, 8), picture(QStringLiteral("other.png"))));
    EXPECT_EQ(folderEntries(pictures()), (QStringList { QStringLiteral("other.png"), QStringLiteral("photo.png") }));
    EXPECT_EQ(fileBytes(QStringLiteral("photo.png")), original);
}

TEST_F(KilledSaveTest, WhatAnotherRunningInstanceSavesAndTheUsersOwnFilesStay)
{
    const QString records = core::PrivateDataFolder::path(QStringLiteral("saving"));
    ASSERT_FALSE(records.isEmpty());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // Another instance, still running, saving photo.png under a temporary name: its record lists the
    // file and its lock names it.
    QProcess other;
    other.start(QStringLiteral("sleep"), { QStringLiteral("60") });
    ASSERT_TRUE(other.waitForStarted());
    const QString theirs = core::TemporaryFileName::pathFor(picture(QStringLiteral("photo.png")));
    killedSaveWrite(theirs, "half a picture");
    killedSaveAge(theirs, std::chrono::hours(3));
    killedSaveWrite(records + QStringLiteral("/other.files"), theirs.toUtf8() + '\n');
    killedSaveWrite(records + QStringLiteral("/other.files.lock"),
        QByteArray::number(other.processId()) + "\nsleep\n" + host + '\n');
    QLockFile running(records + QStringLiteral("/other.files.lock"));
    running.setStaleLockTime(0);
    ASSERT_FALSE(running.tryLock(0)) << "the other instance's lock is held";
    // A record of an ended run that lists what is no temporary of ours: a user's file, a folder of
    // that form of name, and a name without its folder.
    const QString users = picture(QStringLiteral("notes.txt"));
    killedSaveWrite(users, "mine");
    const QString folderOfTheForm = picture(QStringLiteral(".photo.mervane-0123456789abcdef0123456789abcdef.png"));
    ASSERT_TRUE(QDir().mkpath(folderOfTheForm));
    killedSaveWrite(records + QStringLiteral("/ended.files"),
        (users + u'\n' + folderOfTheForm + QStringLiteral("\n.x.mervane-0123456789abcdef0123456789abcdef.png\n"))
            .toUtf8());
    killedSaveWrite(records + QStringLiteral("/ended.files.lock"), "2147483646\nmervane\n" + host + '\n');
    // Files of the form that no record lists, which the program never takes for its own: one hours
    // old, one just being written, and an old one of another destination.
    const QString old = core::TemporaryFileName::pathFor(picture(QStringLiteral("photo.png")));
    killedSaveWrite(old, "old");
    killedSaveAge(old, std::chrono::hours(2));
    const QString fresh = core::TemporaryFileName::pathFor(picture(QStringLiteral("photo.png")));
    killedSaveWrite(fresh, "being written");
    const QString another = core::TemporaryFileName::pathFor(picture(QStringLiteral("other.png")));
    killedSaveWrite(another, "old");
    killedSaveAge(another, std::chrono::hours(2));

    EXPECT_EQ(StagedFileRecords::removeLeftoversOfEndedRuns(), 0);
    ASSERT_TRUE(VerifiedImageWriter::Write(test::gradientImage(8, 8), picture(QStringLiteral("photo.png"))));
    for (const QString& kept : { theirs, users, old, fresh, another })
        EXPECT_TRUE(QFileInfo(kept).isFile()) << kept.toStdString();
    EXPECT_TRUE(QFileInfo(folderOfTheForm).isDir());
    EXPECT_EQ(QDir(records).entryList({ QStringLiteral("*.files*") }, QDir::Files),
        (QStringList { QStringLiteral("other.files"), QStringLiteral("other.files.lock") }));

    // Once the other instance has ended, the next start takes what it left.
    other.kill();
    other.waitForFinished();
    EXPECT_EQ(StagedFileRecords::removeLeftoversOfEndedRuns(), 1);
    EXPECT_FALSE(QFileInfo::exists(theirs));
    EXPECT_TRUE(QFileInfo(users).isFile());
}

TEST_F(KilledSaveTest, AFullDiskLeavesTheOriginalAndNothingElse)
{
    platform::LinuxUnnamedFiles::install();
    const QString small = pictures() + QStringLiteral("/small");
    ASSERT_TRUE(QDir().mkpath(small));
    const test::SmallFileSystem disk(small, QStringLiteral("64k"));
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QByteArray before = test::encoded(test::gradientImage(20, 10), "png");
    killedSaveWrite(small + QStringLiteral("/photo.png"), before);
    // Noise does not compress: far more than the 64 KB there is room for.
    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
    }
    for (const bool unnamed : { true, false }) {
        if (!unnamed)
            core::UnnamedFiles::install({});
        EXPECT_FALSE(VerifiedImageWriter::Write(noise, small + QStringLiteral("/photo.png"))) << unnamed;
        EXPECT_EQ(core::WriteFailure::last(), core::WriteProblem::DiskFull) << unnamed;
        EXPECT_FALSE(VerifiedImageWriter::Write(noise, small + QStringLiteral("/new.png"))) << unnamed;
        EXPECT_EQ(core::WriteFailure::last(), core::WriteProblem::DiskFull) << unnamed;
        EXPECT_EQ(folderEntries(small), QStringList { QStringLiteral("photo.png") }) << unnamed;
        EXPECT_EQ(test::fileBytes(small + QStringLiteral("/photo.png")), before) << unnamed;
    }
}

TEST_F(KilledSaveTest, AnExifEditOnAFullDiskLeavesTheOriginalAndNothingElse)
{
    const QString small = pictures() + QStringLiteral("/small");
    ASSERT_TRUE(QDir().mkpath(small));
    const test::SmallFileSystem disk(small, QStringLiteral("64k"));
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    // Noise does not compress: a PNG of about 40 KB, with no room for a second one.
    QImage noise(120, 110, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
    }
    const QByteArray before = test::encoded(noise, "png");
    ASSERT_GT(before.size(), 33 * 1024);
    const QString path = small + QStringLiteral("/photo.png");
    killedSaveWrite(path, before);
    for (const bool unnamed : { true, false }) {
        core::UnnamedFiles::install({});
        if (unnamed)
            platform::LinuxUnnamedFiles::install();
        EXPECT_EQ(core::ExifFileUpdate::apply(path, core::ExifWriter::ratingEdit(4)),
            core::ExifWriteResult::failed(core::ExifWriteProblem::DiskFull))
            << unnamed;
        EXPECT_EQ(folderEntries(small), QStringList { QStringLiteral("photo.png") }) << unnamed;
        EXPECT_EQ(test::fileBytes(path), before) << unnamed;
    }
}

} // namespace
