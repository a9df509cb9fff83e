// A read-only file, or a file in a read-only folder, is never replaced by a save, even for a user
// whom the system would let write it.
#include "core/Saving/SaveImageFileHelper.h"
#include "core/Saving/VerifiedImageWriter.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using mervane::core::SaveImageFileHelper;
using mervane::core::SaveImageRequest;
using mervane::core::VerifiedImageWriter;
using namespace mervane::test;

namespace {

constexpr QFile::Permissions lockedFileMode = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
// Execute lets the folder be entered; without write, no entry can be made, renamed or removed in
// it.
constexpr QFile::Permissions lockedFolderMode = lockedFileMode | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
constexpr QFile::Permissions openFolderMode = lockedFolderMode | QFile::WriteOwner;

// The temporaries' names start with a dot, so without QDir::Hidden the listing would leave them
// out and the check would pass whatever was there.
bool leavesNoTemporaries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".mervane-")).isEmpty();
}

TEST(ReadOnlySave, ATurnSavedInPlaceLeavesAReadOnlyFileAsItWas)
{
    const TempFolder folder;
    const QByteArray original = encoded(gradientImage(32, 20), "png");
    const QString path = folder.write(QStringLiteral("locked.png"), original);
    ASSERT_TRUE(QFile::setPermissions(path, lockedFileMode));
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = path;
    request.RotationAngle = 90;
    EXPECT_FALSE(SaveImageFileHelper::SaveImage(request));
    // Clears the turn, so that the second request asks for optimizing alone and tests that path by
    // itself.
    request.RotationAngle.reset();
    request.Optimize = true;
    EXPECT_FALSE(SaveImageFileHelper::SaveImage(request));
    EXPECT_EQ(folder.read(QStringLiteral("locked.png")), original);
    // Qt also reports the rights of whoever runs the test, and these vary: root may write despite
    // the mode. The User bits are masked out to compare the mode itself.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), lockedFileMode);
    EXPECT_TRUE(leavesNoTemporaries(folder.path()));
}

TEST(ReadOnlySave, NothingIsWrittenIntoAReadOnlyFolder)
{
    const TempFolder folder;
    const QString locked = folder.makeDir(QStringLiteral("locked"));
    const QByteArray original = encoded(gradientImage(32, 20), "png");
    const QString existing = folder.write(QStringLiteral("locked/old.png"), original);
    // Locked after old.png is in place, since the file could not be created later. The file's own
    // mode is not touched, so the folder's mode is what stands against replacing it.
    ASSERT_TRUE(QFile::setPermissions(locked, lockedFolderMode));
    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(8, 8), locked + QStringLiteral("/new.png")));
    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(8, 8), existing));
    // Write is given back so that the folder's contents can be removed at the end. The checks
    // above are EXPECT, which does not return early, so a failure there still reaches this line.
    QFile::setPermissions(locked, openFolderMode);
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/new.png")));
    EXPECT_EQ(folder.read(QStringLiteral("locked/old.png")), original);
    EXPECT_TRUE(leavesNoTemporaries(locked));
}

} // namespace
