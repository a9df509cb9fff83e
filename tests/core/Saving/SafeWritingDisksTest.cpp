// The safe writer on every disk a user has: file systems without hard links (FAT and exFAT: camera
// cards, USB sticks), with or without a rename that refuses an existing name; a full disk, whose
// reason reaches the caller; and a file that only looks like one of its temporaries, which stays.
#include "core/FileHandling/NewNameOperations.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Saving/VerifiedImageWriter.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <functional>

using mervane::core::NewNameOperations;
using mervane::core::VerifiedImageWriter;
using mervane::core::WriteFailure;
using mervane::core::WriteProblem;
using namespace mervane::test;

namespace {

std::filesystem::path nativeName(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// What the file system of a test offers a new name.
enum class Links {
    // ext4, tmpfs: hard links.
    Hard,
    // FAT and exFAT in the kernel: no hard links (EPERM), a rename that refuses an existing name.
    NoneButARefusingRename,
    // exFAT through FUSE: neither.
    Neither,
};

// Runs before the link fails: another program's file appearing at the new name in the gap.
std::function<void(const QString& destination)>& onLink()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

std::error_code linkRefused(const QString&, const QString& destination)
{
    if (onLink())
        onLink()(destination);
    return std::make_error_code(std::errc::operation_not_permitted);
}

std::error_code refusingRename(const QString& source, const QString& destination)
{
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(nativeName(destination), error)))
        return std::make_error_code(std::errc::file_exists);
    std::filesystem::rename(nativeName(source), nativeName(destination), error);
    return error;
}

std::error_code noRefusingRename(const QString&, const QString&)
{
    // What a FUSE file system without the flag answers.
    return std::make_error_code(std::errc::invalid_argument);
}

class SafeWritingDisks : public testing::TestWithParam<Links>
{
protected:
    void SetUp() override
    {
        switch (GetParam()) {
        case Links::Hard:
            NewNameOperations::install({});
            break;
        case Links::NoneButARefusingRename:
            NewNameOperations::install({ &linkRefused, &refusingRename });
            break;
        case Links::Neither:
            NewNameOperations::install({ &linkRefused, &noRefusingRename });
            break;
        }
    }
    void TearDown() override
    {
        onLink() = {};
        NewNameOperations::install({});
    }

    TempFolder folder;
};

TEST_P(SafeWritingDisks, ANewNameAndAnExistingNameAreBothWritten)
{
    const QByteArray old = encoded(gradientImage(16, 16), "png");
    folder.write(QStringLiteral("existing.png"), old);
    for (const char* name : { "new.png", "existing.png" }) {
        const QString path = folder.filePath(QString::fromLatin1(name));

        ASSERT_TRUE(VerifiedImageWriter::Write(gradientImage(50, 30), path)) << name;

        EXPECT_EQ(imageSizeOf(path), QSize(50, 30)) << name;
        EXPECT_EQ(WriteFailure::last(), WriteProblem::None) << name;
    }
    EXPECT_EQ(
        folderEntries(folder.path()), (QStringList { QStringLiteral("existing.png"), QStringLiteral("new.png") }));
}

TEST_P(SafeWritingDisks, AFileThatAppearsAtTheNewNameWhileItIsTakenIsNeverReplaced)
{
    if (GetParam() == Links::Hard)
        GTEST_SKIP() << "a hard link cannot replace a file";
    const QByteArray theirs("another program's file");
    onLink() = [&](const QString& destination) { folder.write(QFileInfo(destination).fileName(), theirs); };
    const QString path = folder.filePath(QStringLiteral("new.png"));

    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(50, 30), path));

    EXPECT_EQ(fileBytes(path), theirs);
    EXPECT_EQ(folderEntries(folder.path()), QStringList { QStringLiteral("new.png") });
}

INSTANTIATE_TEST_SUITE_P(FileSystems, SafeWritingDisks,
    testing::Values(Links::Hard, Links::NoneButARefusingRename, Links::Neither), [](const auto& info) {
        switch (info.param) {
        case Links::Hard:
            return std::string("HardLinks");
        case Links::NoneButARefusingRename:
            return std::string("NoHardLinks");
        case Links::Neither:
            return std::string("NoHardLinksNorRefusingRename");
        }
        return std::string();
    });

// A full disk (or a used-up quota) fails the save with that reason; the original stays and nothing
// is left beside it. Another failure gives no reason it does not have.
TEST(SafeWritingFullDisk, TheReasonReachesTheCallerAndNothingChanges)
{
    TempFolder folder;
    const QByteArray original = encoded(gradientImage(16, 16), "png");
    const QString existing = folder.write(QStringLiteral("photo.png"), original);
    const struct
    {
        int error;
        WriteProblem problem;
    } cases[] = {
        { ENOSPC, WriteProblem::DiskFull },
        { EDQUOT, WriteProblem::DiskFull },
        { EIO, WriteProblem::None },
    };
    for (const auto& c : cases) {
        for (const QString& path : { existing, folder.filePath(QStringLiteral("new.png")) }) {
            SCOPED_TRACE(testing::Message() << c.error << " " << path.toStdString());
            {
                const FullDisk disk(c.error);
                EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(40, 30), path));
                EXPECT_EQ(WriteFailure::last(), c.problem);
            }
            EXPECT_EQ(fileBytes(existing), original);
            EXPECT_EQ(folderEntries(folder.path()), QStringList { QStringLiteral("photo.png") });
        }
    }
    // The next save that works carries no old reason.
    EXPECT_TRUE(VerifiedImageWriter::Write(gradientImage(40, 30), existing));
    EXPECT_EQ(WriteFailure::last(), WriteProblem::None);
    EXPECT_EQ(WriteFailure::message(WriteProblem::DiskFull), QStringLiteral("The disk is full: nothing was changed."));
    EXPECT_TRUE(WriteFailure::message(WriteProblem::None).isEmpty());
}

// A file of the temporaries' form of name that no run of the program recorded is not the program's,
// however old: a save beside it leaves it alone.
TEST(SafeWritingLookAlikes, AnUnrecordedLookAlikeBesideTheTargetStays)
{
    TempFolder folder;
    const QString lookAlike = folder.write(
        QStringLiteral(".big.mervane-0123456789abcdef0123456789abcdef.png"), encoded(gradientImage(8, 8), "png"));
    QFile file(lookAlike);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3), QFileDevice::FileModificationTime));
    file.close();
    const QByteArray before = fileBytes(lookAlike);

    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(VerifiedImageWriter::Write(gradientImage(20, 10), folder.filePath(QStringLiteral("big.png"))));

    EXPECT_EQ(fileBytes(lookAlike), before);
}

} // namespace
