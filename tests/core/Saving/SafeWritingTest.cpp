/*
 * Checks that saving over a picture either completes or leaves what is at the destination alone.
 * The main cases call VerifiedImageWriter::Write in a temporary folder, then compare what is on
 * disk and look for leftover temporary files. To act in the middle of a save they install two
 * callbacks in SafeOverwrite, which are static state: the first gets the path of the written
 * temporary file, the second the destination just before the commit. The last suites check the
 * temporary name and FileSnapshot directly.
 */
#include "core/Saving/FileSnapshot.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/VerifiedImageWriter.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>

using mervane::core::FileSnapshot;
using mervane::core::SafeOverwrite;
using mervane::core::VerifiedImageWriter;
using namespace mervane::test;

namespace {

// Resets the seams after each test that sets them.
struct HookGuard
{
    // The hooks capture locals by reference, so declare a guard after the variables they use: it
    // is then destroyed first and clears the hooks while those still exist, even when an ASSERT
    // leaves the test early.
    explicit HookGuard(SafeOverwrite::TestHooks hooks) { SafeOverwrite::setTestHooks(std::move(hooks)); }
    ~HookGuard() { SafeOverwrite::setTestHooks({}); }
};

// Encodes the name as Qt does for its own file calls, so std::filesystem reaches the same file
// even when the name is not plain ASCII.
std::filesystem::path native(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

class SafeWriting : public testing::Test
{
protected:
    QString existingJpeg(const QString& name = QStringLiteral("photo.jpg"))
    {
        return folder.write(name, encoded(gradientImage(160, 120), "jpg", 90));
    }

    TempFolder folder;
};

TEST_F(SafeWriting, OverwritingLeavesTheNewContentAndNoTemporaryFile)
{
    const QString path = existingJpeg();
    QString temporary;
    HookGuard hooks({ [&](const QString& written) { temporary = written; }, {} });

    ASSERT_TRUE(VerifiedImageWriter::Write(gradientImage(40, 30), path));

    // The folder path is escaped because its characters could have a meaning in a pattern. The
    // match also fails if the first hook never ran, so it proves that the save went through a
    // temporary file.
    const QRegularExpression temporaryName(QLatin1String("^") + QRegularExpression::escape(folder.path())
        + QLatin1String(R"(/\.photo\.mervane-[0-9a-f]{32}\.jpg$)"));
    EXPECT_TRUE(temporaryName.match(temporary).hasMatch()) << temporary.toStdString();
    EXPECT_EQ(imageSizeOf(path), QSize(40, 30));
    EXPECT_EQ(formatOf(path), "jpeg");
    EXPECT_EQ(folderEntries(folder.path()), QStringList { QStringLiteral("photo.jpg") });
}

TEST_F(SafeWriting, ANewFileIsMovedIntoPlace)
{
    const QString path = folder.filePath(QStringLiteral("new.png"));

    ASSERT_TRUE(VerifiedImageWriter::Write(gradientImage(12, 7), path));

    EXPECT_EQ(imageSizeOf(path), QSize(12, 7));
    EXPECT_EQ(formatOf(path), "png");
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SafeWriting, AMissingFolderWritesNothing)
{
    const QString path = folder.filePath(QStringLiteral("missing/photo.png"));

    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(10, 10), path));

    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(10, 10), QString()));
}

TEST_F(SafeWriting, ALinkIsNeverWrittenThrough)
{
    const QString target = existingJpeg(QStringLiteral("target.jpg"));
    const QByteArray before = fileBytes(target);
    const QString link = folder.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(target, link));

    // Opening the link would change target.jpg, and renaming over it would turn the link into a
    // plain file; the checks below rule out both.
    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(20, 20), link));

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(fileBytes(target), before);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SafeWriting, ADestinationChangedBeforeTheCommitIsKept)
{
    const QString path = existingJpeg();
    const QByteArray otherProgram = encoded(gradientImage(33, 33), "png");
    // The other program writes after the save began and before its commit, so the bytes expected
    // at the end are the newcomer's, not those of the first JPEG.
    HookGuard hooks({ {}, [&](const QString& destination) {
                         QFile file(destination);
                         // A failed ASSERT returns from the lambda alone, not from the test.
                         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                         file.write(otherProgram);
                     } });

    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(20, 20), path));

    EXPECT_EQ(fileBytes(path), otherProgram);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SafeWriting, ADestinationTouchedBeforeTheCommitIsKept)
{
    // Same length, only the write time changes.
    const QString path = existingJpeg();
    const QByteArray before = fileBytes(path);
    // Length and content stay equal, so the write time has to stop the save. Three seconds remain
    // visible even on file systems that store write times in steps of two seconds.
    HookGuard hooks({ {}, [&](const QString& destination) {
                         const auto later
                             = std::filesystem::last_write_time(native(destination)) + std::chrono::seconds(3);
                         std::filesystem::last_write_time(native(destination), later);
                     } });

    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(20, 20), path));

    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SafeWriting, AFileCreatedAtTheDestinationBeforeTheCommitIsKept)
{
    const QString path = folder.filePath(QStringLiteral("new.png"));
    const QByteArray otherProgram("not ours");
    // The destination was absent when the save began, so a file that appears meanwhile must stop
    // the commit just as an altered one does.
    HookGuard hooks(
        { {}, [&](const QString& destination) { folder.write(QFileInfo(destination).fileName(), otherProgram); } });

    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(20, 20), path));

    EXPECT_EQ(fileBytes(path), otherProgram);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SafeWriting, AWrittenFileThatDoesNotDecodeIsNotCommitted)
{
    const QString path = existingJpeg();
    const QByteArray before = fileBytes(path);
    // The empty entry leaves zero bytes and "garbage" replaces the content, while "truncate" is a
    // marker: it cuts the file to half its size, which keeps the start of the encoded picture. A
    // check of the first bytes alone would miss that last case.
    for (const QByteArray& damage : { QByteArray(), QByteArray("garbage"), QByteArray("truncate") }) {
        HookGuard hooks({ [&](const QString& temporary) {
                             QFile file(temporary);
                             if (damage == "truncate") {
                                 ASSERT_TRUE(file.resize(file.size() / 2));
                                 return;
                             }
                             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                             file.write(damage);
                         },
            {} });

        EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(64, 64), path)) << damage.constData();

        EXPECT_EQ(fileBytes(path), before);
        EXPECT_FALSE(hasTemporaryFiles(folder.path()));
    }
}

TEST_F(SafeWriting, ACancelledWriteLeavesNothing)
{
    const QString path = existingJpeg();
    const QByteArray before = fileBytes(path);
    std::stop_source stop;
    stop.request_stop();

    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(20, 20), path, stop.get_token()));

    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SafeWriting, AReplacedFileKeepsItsPermissionBits)
{
    const QString path = existingJpeg();
    namespace fs = std::filesystem;
    // The modes are 0600 and 0744. One fixed mode for new files could match only one of them, so
    // passing both shows that the bits follow the replaced file.
    for (const fs::perms mode : { fs::perms::owner_read | fs::perms::owner_write,
             fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read }) {
        fs::permissions(native(path), mode, fs::perm_options::replace);

        ASSERT_TRUE(VerifiedImageWriter::Write(gradientImage(20, 20), path));

        EXPECT_EQ(fs::status(native(path)).permissions(), mode);
    }
}

TEST_F(SafeWriting, ADirectoryAtTheDestinationIsNotReplaced)
{
    // The name ends in .png, so the refusal has to come from the directory and not from an unknown
    // extension.
    const QString path = folder.makeDir(QStringLiteral("photo.png"));

    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(20, 20), path));

    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SafeWriting, AnExtensionThatNamesNoFormatWritesNothing)
{
    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(20, 20), folder.filePath(QStringLiteral("x.notaformat"))));
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

TEST(SafeOverwriteNames, TheTemporaryFileSitsBesideTheDestination)
{
    // The name splits at its last dot and the suffix keeps its case, so a.b.PNG has the base a.b
    // and the suffix PNG. An empty suffix loses its dot, as in "dot.", while ".hidden" has an
    // empty base and so begins with two dots.
    const struct
    {
        QString destination;
        QString pattern;
    } cases[] = {
        { QStringLiteral("/pictures/photo.jpg"), QStringLiteral(R"(^/pictures/\.photo\.mervane-[0-9a-f]{32}\.jpg$)") },
        { QStringLiteral("/pictures/a.b.PNG"), QStringLiteral(R"(^/pictures/\.a\.b\.mervane-[0-9a-f]{32}\.PNG$)") },
        { QStringLiteral("/pictures/noext"), QStringLiteral(R"(^/pictures/\.noext\.mervane-[0-9a-f]{32}$)") },
        { QStringLiteral("/pictures/dot."), QStringLiteral(R"(^/pictures/\.dot\.mervane-[0-9a-f]{32}$)") },
        { QStringLiteral("/pictures/.hidden"), QStringLiteral(R"(^/pictures/\.\.mervane-[0-9a-f]{32}\.hidden$)") },
    };
    for (const auto& c : cases) {
        const QString first = SafeOverwrite::temporaryPathFor(c.destination);
        EXPECT_TRUE(QRegularExpression(c.pattern).match(first).hasMatch()) << first.toStdString();
        // A second call for the same destination gives another name, so two saves of one picture
        // do not share a temporary file.
        EXPECT_NE(first, SafeOverwrite::temporaryPathFor(c.destination));
    }
}

TEST(FileSnapshotTest, DescribesTheFileAsFound)
{
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.bin"), "12345");
    const QString missing = folder.filePath(QStringLiteral("missing.bin"));

    EXPECT_FALSE(FileSnapshot::TryCreate(missing));
    // An empty optional stands for "no file was there": it matches a missing path and fails to
    // match an existing file.
    EXPECT_TRUE(FileSnapshot::StillMatches(missing, std::nullopt));
    EXPECT_FALSE(FileSnapshot::StillMatches(path, std::nullopt));

    const auto snapshot = FileSnapshot::TryCreate(path);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->Length, 5);
    EXPECT_FALSE(snapshot->IsReparsePoint);
    EXPECT_TRUE(FileSnapshot::StillMatches(path, snapshot));
    EXPECT_FALSE(FileSnapshot::StillMatches(missing, snapshot));

    // Six bytes instead of five, so the mismatch does not depend on the write time having moved
    // on.
    folder.write(QStringLiteral("a.bin"), "123456");
    EXPECT_FALSE(FileSnapshot::StillMatches(path, snapshot));

    const QString link = folder.filePath(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(missing, link));
    // The target does not exist, and a missing path gives no snapshot, so getting one here shows
    // that the link itself is described and not followed.
    const auto linkSnapshot = FileSnapshot::TryCreate(link);
    ASSERT_TRUE(linkSnapshot);
    EXPECT_TRUE(linkSnapshot->IsReparsePoint);
}

} // namespace
