/*
 * Checks that paths are classed as image, archive or common image by their extension alone, and
 * that the published glob lists agree with that. A table of paths runs through the three checks,
 * one test per row. The last test builds a name from each glob and passes it back to the
 * classifier, which ties the lists and the checks together.
 */
#include "core/FileHandling/SupportedFiles.h"

#include <gtest/gtest.h>

using mervane::core::SupportedFiles;

namespace {

// No row is both supported and archive, and each common row is also supported.
struct ExtensionCase
{
    const char* path;
    bool supported;
    bool archive;
    bool common;
};

class ExtensionTable : public testing::TestWithParam<ExtensionCase>
{ };

TEST_P(ExtensionTable, ClassifiesByExtension)
{
    const ExtensionCase& c = GetParam();
    // The table holds UTF-8 bytes for the special letters, so the path must be decoded as such.
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(SupportedFiles::IsSupported(path), c.supported) << c.path;
    EXPECT_EQ(SupportedFiles::IsArchive(path), c.archive) << c.path;
    EXPECT_EQ(SupportedFiles::IsCommon(path), c.common) << c.path;
}

// Only the part after the last dot of the file name counts, so "x.tar.gz" is judged by "gz" and
// "dir.jpg/file" has no extension. Two literals are split before the final letter because "F" and
// "f" are hex digits and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Paths, ExtensionTable,
    testing::Values(ExtensionCase { "/photos/a.JPG", true, false, true },
        ExtensionCase { "/a/b.Cbz", false, true, false }, ExtensionCase { "/a/b.WEBP", true, false, false },
        ExtensionCase { "/a/b.jpg.txt", false, false, false }, ExtensionCase { "/a/folder", false, false, false },
        ExtensionCase { "README", false, false, false }, ExtensionCase { "x.JPEG", true, false, true },
        ExtensionCase { "x.jfif", true, false, true }, ExtensionCase { "x.jpe", true, false, false },
        ExtensionCase { "x.ico", true, false, false }, ExtensionCase { "x.tar.gz", false, false, false },
        ExtensionCase { "x.GZIP", false, true, false }, ExtensionCase { "x.bzip2", false, true, false },
        ExtensionCase { "x.7z", false, true, false }, ExtensionCase { "x.xpm", true, false, false },
        ExtensionCase { ".jpg", true, false, true }, ExtensionCase { "dir.jpg/file", false, false, false },
        ExtensionCase { "name.", false, false, false }, ExtensionCase { "", false, false, false },
        // Letter case folds without regard to language: a dotless or dotted capital I is no "i".
        ExtensionCase { "x.T\xc4\xb0"
                        "F",
            false, false, false },
        ExtensionCase { "x.t\xc4\xb1"
                        "f",
            false, false, false },
        ExtensionCase { "x.TIF", true, false, false }, ExtensionCase { "x.BMP", true, false, true }));

TEST(SupportedFiles, FileInfoUsesTheFileName)
{
    EXPECT_TRUE(SupportedFiles::IsSupported(QFileInfo(QStringLiteral("/nowhere/pic.PNG"))));
    // With the slash at the end, the file name is empty, so there is no extension to go by.
    EXPECT_FALSE(SupportedFiles::IsSupported(QFileInfo(QStringLiteral("/nowhere/pic.png/"))));
}

TEST(SupportedFiles, GlobListsKeepTheListOrder)
{
    const QStringList images = SupportedFiles::ConvertFilesToGlobFormat();
    // The exact count means that adding or removing an extension needs a change here too.
    ASSERT_EQ(images.size(), 64);
    EXPECT_EQ(images.mid(0, 3), (QStringList { "*.jpg", "*.jpeg", "*.jpe" }));
    EXPECT_EQ(images.back(), QStringLiteral("*.xpm"));
    const QStringList archives = SupportedFiles::ConvertArchivesToGlobFormat();
    ASSERT_EQ(archives.size(), 15);
    EXPECT_EQ(archives.front(), QStringLiteral("*.zip"));
    EXPECT_EQ(archives.back(), QStringLiteral("*.cab"));
}

TEST(SupportedFiles, EveryListedExtensionIsRecognisedInUpperCase)
{
    // mid(1) drops the star, so "*.jpg" becomes "a.JPG".
    for (const QString& glob : SupportedFiles::ConvertFilesToGlobFormat())
        EXPECT_TRUE(SupportedFiles::IsSupported(QStringLiteral("a") + glob.mid(1).toUpper())) << qPrintable(glob);
    for (const QString& glob : SupportedFiles::ConvertArchivesToGlobFormat())
        EXPECT_TRUE(SupportedFiles::IsArchive(QStringLiteral("a") + glob.mid(1).toUpper())) << qPrintable(glob);
}

} // namespace
