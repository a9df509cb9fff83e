/*
 * Checks that file names sort with their numbers read as values, first on pairs of names, then on
 * lists, then on a folder listing read from disk. SortedNameOrder returns positions into its input
 * instead of names, so the tests map them back and hold the result against CompareStrings, which
 * has to agree with it. One test runs the same sort from several threads on one shared platform
 * object. The last test stands apart and waits for an archive extraction that has to report
 * failure.
 */
#include "core-linux/LinuxPlatformService.h"

#include "tests/support/TestFolders.h"

#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <gtest/gtest.h>

using mervane::core::FileListOptions;
using mervane::platform::LinuxPlatformService;
using mervane::test::fileNames;

namespace {

TEST(NaturalNameOrder, DigitRunsCompareByValueAndCaseIsIgnored)
{
    const LinuxPlatformService platform;
    EXPECT_LT(platform.CompareStrings(QStringLiteral("2.jpg"), QStringLiteral("10.jpg")), 0);
    // Plain character order would give the opposite sign, as 'I' sorts before 'i' and '1' before
    // '9'; the result needs both case folding and 10 > 9.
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

TEST(NaturalNameOrder, LongListsSortedOnSeveralThreadsAtOnce)
{
    // Enough names for several slices, shuffled so that every slice holds all kinds of names.
    QList<QString> input;
    // 7919 shares no factor with 30,000, so the numbers 0 to 29,999 turn up once each and no two
    // names tie: only one order is correct.
    for (int i = 0; i < 30'000; ++i)
        input.append(QStringLiteral("%1_%2.jpg")
                         .arg(i % 3 == 0      ? "IMG"
                                 : i % 3 == 1 ? "img"
                                              : "Scan")
                         .arg((i * 7919) % 30'000));
    const LinuxPlatformService platform;
    QList<QFuture<std::vector<qsizetype>>> runs;
    for (int i = 0; i < 4; ++i)
        runs.append(QtConcurrent::run([&] { return platform.SortedNameOrder(input); }));
    const std::vector<qsizetype> first = runs.front().result();
    ASSERT_EQ(qsizetype(first.size()), input.size());
    std::vector<qsizetype> seen = first;
    // Once sorted, a full set of positions reads 0, 1, 2 and so on, so a lost or doubled position
    // shows as a mismatch.
    std::sort(seen.begin(), seen.end());
    for (qsizetype i = 0; i < input.size(); ++i)
        ASSERT_EQ(seen[size_t(i)], i);
    for (size_t i = 1; i < first.size(); ++i)
        ASSERT_LE(platform.CompareStrings(input[first[i - 1]], input[first[i]]), 0) << qPrintable(input[first[i]]);
    for (QFuture<std::vector<qsizetype>>& run : runs)
        EXPECT_EQ(run.result(), first);
}

TEST(NaturalNameOrder, GetFilesPutsTwoBeforeTen)
{
    const mervane::test::TempFolder folder;
    for (const char* name : { "10.jpg", "2.jpg", "1.jpg", "notes.txt" })
        folder.write(QString::fromLatin1(name), "x");
    const LinuxPlatformService platform;
    FileListOptions options;
    // Given a file, GetFiles lists the folder around it; given the folder itself, as below, it
    // lists the same files. notes.txt is expected in neither result.
    EXPECT_EQ(fileNames(platform.GetFiles(QFileInfo(folder.filePath(QStringLiteral("2.jpg"))), options)),
        (QStringList { "1.jpg", "2.jpg", "10.jpg" }));
    options.Ascending = false;
    EXPECT_EQ(
        fileNames(platform.GetFiles(QFileInfo(folder.path()), options)), (QStringList { "10.jpg", "2.jpg", "1.jpg" }));
}

TEST(NaturalNameOrder, ExternalExtractionOfAMissingArchiveFails)
{
    LinuxPlatformService platform;
    EXPECT_FALSE(
        QCoro::waitFor(platform.ExtractWithLocalSoftwareAsync(QStringLiteral("/a.7z"), QStringLiteral("/tmp"))));
}

} // namespace
