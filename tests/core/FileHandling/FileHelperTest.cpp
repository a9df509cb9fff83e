/*
 * Runs the file helpers against real files in temporary folders: choosing a free numbered name,
 * renaming, duplicating, probing whether a path can be written and creating the folder for a file.
 * Duplicating follows the same numbering as the name table. Failures are reported through the
 * return value, false or an empty name, and the tests also look at what is left on disk
 * afterwards.
 */
#include "core/FileHandling/FileHelper.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace {

using mervane::core::FileHelper;
using mervane::test::TempFolder;

// An entry of existing that ends in a slash is created as a folder, any other as a file.
struct UniqueNameCase
{
    const char* name;
    std::vector<const char*> existing;
    const char* expected;
};

// A whole number in brackets at the end of the base name is raised by one, otherwise (1) is added,
// and counting goes on while a file has that name. Spaces around the number and a sign are
// accepted, so -3 gives -2. The row with 2147483647 needs a counter wider than 32 bits. Only the
// last suffix counts as the extension, so archive.tar.gz is numbered before .gz and .hidden has an
// empty base. The name passed in is never created here, yet the result still moves on from it.
const UniqueNameCase uniqueNameCases[] = {
    { "photo.jpg", {}, "photo(1).jpg" }, { "photo.jpg", { "photo(1).jpg" }, "photo(2).jpg" },
    { "photo.jpg", { "photo(1).jpg", "photo(2).jpg" }, "photo(3).jpg" }, { "photo(3).jpg", {}, "photo(4).jpg" },
    { "photo (3).jpg", {}, "photo(4).jpg" }, { "photo( 3 ).jpg", {}, "photo(4).jpg" },
    { "photo(+3).jpg", {}, "photo(4).jpg" }, { "photo(-3).jpg", {}, "photo(-2).jpg" },
    { "photo(abc).jpg", {}, "photo(abc)(1).jpg" }, { "photo().jpg", {}, "photo()(1).jpg" },
    { "photo(2147483647).jpg", {}, "photo(2147483648).jpg" }, { "archive.tar.gz", {}, "archive.tar(1).gz" },
    { "noextension", {}, "noextension(1)" }, { ".hidden", {}, "(1).hidden" },
    { "photo.jpg", { "photo(1).jpg/" }, "photo(1).jpg" }, // a folder of that name is not taken
};

TEST(FileHelperTest, UniqueNameTable)
{
    for (const auto& c : uniqueNameCases) {
        // A new folder for each row, or files from an earlier row would count as taken names.
        TempFolder folder;
        for (const char* name : c.existing) {
            const QString entry = QString::fromUtf8(name);
            if (entry.endsWith(u'/'))
                folder.makeDir(entry);
            else
                folder.write(entry, "x");
        }
        EXPECT_EQ(FileHelper::GenerateUniqueFileName(folder.filePath(QString::fromUtf8(c.name))),
            folder.filePath(QString::fromUtf8(c.expected)))
            << c.name;
    }
    // A name without a folder stays relative.
    EXPECT_EQ(FileHelper::GenerateUniqueFileName(QStringLiteral("mervane-no-such-file.png")),
        QStringLiteral("mervane-no-such-file(1).png"));
}

TEST(FileHelperTest, RenameCreatesTheTargetFolder)
{
    TempFolder folder;
    const QString source = folder.write(QStringLiteral("a.jpg"), "data");
    const QString target = folder.filePath(QStringLiteral("new/sub/b.jpg"));
    EXPECT_TRUE(FileHelper::RenameFile(source, target));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(folder.read(QStringLiteral("new/sub/b.jpg")), QByteArray("data"));
}

// Without the third argument an existing target makes the rename fail with both files untouched.
// The differing contents show which file survived.
TEST(FileHelperTest, RenameReplacesAnExistingFileOnlyWhenAsked)
{
    TempFolder folder;
    const QString source = folder.write(QStringLiteral("a.jpg"), "new");
    const QString target = folder.write(QStringLiteral("b.jpg"), "old");
    EXPECT_FALSE(FileHelper::RenameFile(source, target));
    EXPECT_EQ(folder.read(QStringLiteral("a.jpg")), QByteArray("new"));
    EXPECT_EQ(folder.read(QStringLiteral("b.jpg")), QByteArray("old"));

    EXPECT_TRUE(FileHelper::RenameFile(source, target, true));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(folder.read(QStringLiteral("b.jpg")), QByteArray("new"));
}

// A failed rename must not leave the target's folder behind, so x may not exist afterwards. An
// empty source path is refused too.
TEST(FileHelperTest, RenamingAMissingFileChangesNothing)
{
    TempFolder folder;
    EXPECT_FALSE(FileHelper::RenameFile(
        folder.filePath(QStringLiteral("missing.jpg")), folder.filePath(QStringLiteral("x/b.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("x"))));
    EXPECT_FALSE(FileHelper::RenameFile(QString(), folder.filePath(QStringLiteral("b.jpg"))));
}

TEST(FileHelperTest, DuplicateCreatesTheNextNumberedCopy)
{
    TempFolder folder;
    // The zero byte and 0xFF show that the copy is made byte for byte. The length is given because
    // the literal starts with a zero byte.
    const QString source = folder.write(QStringLiteral("photo.jpg"), QByteArray("\x00\x01\xFFjpeg", 7));
    folder.write(QStringLiteral("photo(1).jpg"), "taken");
    // waitFor runs an event loop until the task is done, so the file can be checked right after
    // it.
    const QString copy = QCoro::waitFor(FileHelper::DuplicateAndReturnFileNameAsync(source));
    EXPECT_EQ(copy, folder.filePath(QStringLiteral("photo(2).jpg")));
    EXPECT_EQ(folder.read(QStringLiteral("photo(2).jpg")), QByteArray("\x00\x01\xFFjpeg", 7));
    EXPECT_EQ(folder.read(QStringLiteral("photo(1).jpg")), QByteArray("taken"));
}

TEST(FileHelperTest, DuplicatingAMissingFileLeavesNothingBehind)
{
    TempFolder folder;
    // QString equality treats null and empty alike, so this only asks for an empty result.
    EXPECT_EQ(FileHelper::duplicateAndReturnFileName(folder.filePath(QStringLiteral("missing.jpg"))), QString());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// The probe has a side effect: a path that did not exist is left behind as an empty file, while an
// existing file keeps its content. It answers false when the parent folder is missing, so a new
// folder has to be created before probing.
TEST(FileHelperTest, WriteProbe)
{
    TempFolder folder;
    const QString fresh = folder.filePath(QStringLiteral("fresh.json"));
    EXPECT_TRUE(FileHelper::IsPathWritable(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(QFileInfo(fresh).size(), 0);

    const QString existing = folder.write(QStringLiteral("existing.json"), "content");
    EXPECT_TRUE(FileHelper::IsPathWritable(existing));
    EXPECT_EQ(folder.read(QStringLiteral("existing.json")), QByteArray("content"));

    EXPECT_FALSE(FileHelper::IsPathWritable(folder.filePath(QStringLiteral("missing/x.json"))));
    EXPECT_FALSE(FileHelper::IsPathWritable(QString()));
    EXPECT_FALSE(FileHelper::IsPathWritable(folder.makeDir(QStringLiteral("dir"))));
}

// Takes the path of a file and creates only the folders above it. A bare file name needs none and
// succeeds, while a plain file standing where a folder is needed makes it fail.
TEST(FileHelperTest, EnsureDirectoryExistsCreatesParents)
{
    TempFolder folder;
    EXPECT_TRUE(FileHelper::EnsureDirectoryExists(folder.filePath(QStringLiteral("a/b/c/file.json"))));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("a/b/c"))).isDir());
    EXPECT_TRUE(FileHelper::EnsureDirectoryExists(QStringLiteral("file-without-folder.json")));
    const QString file = folder.write(QStringLiteral("plain"), "x");
    EXPECT_FALSE(FileHelper::EnsureDirectoryExists(file + QStringLiteral("/below/x.json")));
}

} // namespace
