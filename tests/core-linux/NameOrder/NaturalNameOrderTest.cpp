#include "core-linux/LinuxPlatformService.h"

#include "tests/support/TestFolders.h"

#include <QLocale>

#include <gtest/gtest.h>

using mervane::core::FileListOptions;
using mervane::platform::LinuxPlatformService;

namespace {

QStringList names(const QList<QFileInfo>& files)
{
    QStringList result;
    for (const QFileInfo& file : files)
        result.append(file.fileName());
    return result;
}

TEST(NaturalNameOrder, DigitRunsCompareByValueAndCaseIsIgnored)
{
    const LinuxPlatformService platform;
    EXPECT_LT(platform.CompareStrings(QStringLiteral("2.jpg"), QStringLiteral("10.jpg")), 0);
    EXPECT_GT(platform.CompareStrings(QStringLiteral("IMG_10.jpg"), QStringLiteral("img_9.jpg")), 0);
    EXPECT_EQ(platform.CompareStrings(QStringLiteral("Photo.jpg"), QStringLiteral("photo.JPG")), 0);
    EXPECT_LT(platform.CompareStrings(QStringLiteral("a.jpg"), QStringLiteral("B.jpg")), 0);
}

TEST(NaturalNameOrder, SortKeysGiveTheSameOrderAsComparisons)
{
    const LinuxPlatformService platform;
    const QList<QString> input { "IMG_10.jpg", "img_2.jpg", "B.png", "a.png", "photo (100).jpg", "photo (9).jpg",
        "IMG_1.jpg", "z1y20.webp", "z1y3.webp" };
    const std::vector<qsizetype> order = platform.SortedNameOrder(input);
    QStringList sorted;
    for (qsizetype index : order)
        sorted.append(input[index]);
    EXPECT_EQ(sorted,
        (QStringList { "a.png", "B.png", "IMG_1.jpg", "img_2.jpg", "IMG_10.jpg", "photo (9).jpg", "photo (100).jpg",
            "z1y3.webp", "z1y20.webp" }));
    for (qsizetype i = 1; i < sorted.size(); ++i)
        EXPECT_LE(platform.CompareStrings(sorted[i - 1], sorted[i]), 0) << qPrintable(sorted[i]);
}

TEST(NaturalNameOrder, GetFilesPutsTwoBeforeTen)
{
    const mervane::test::TempFolder folder;
    for (const char* name : { "10.jpg", "2.jpg", "1.jpg", "notes.txt" })
        folder.write(QString::fromLatin1(name), "x");
    const LinuxPlatformService platform;
    FileListOptions options;
    EXPECT_EQ(names(platform.GetFiles(QFileInfo(folder.filePath(QStringLiteral("2.jpg"))), options)),
        (QStringList { "1.jpg", "2.jpg", "10.jpg" }));
    options.Ascending = false;
    EXPECT_EQ(
        names(platform.GetFiles(QFileInfo(folder.path()), options)), (QStringList { "10.jpg", "2.jpg", "1.jpg" }));
}

TEST(NaturalNameOrder, NoExternalArchiverOnLinux)
{
    LinuxPlatformService platform;
    EXPECT_FALSE(
        QCoro::waitFor(platform.ExtractWithLocalSoftwareAsync(QStringLiteral("/a.7z"), QStringLiteral("/tmp"))));
}

} // namespace
