#include "core-linux/ExternalArchiver.h"
#include "core-linux/ProcessCommandRunner.h"
#include "tests/core-linux/Desktop/RecordingRunner.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using namespace mervane;
using platform::ExternalArchiver;

TEST(ExternalArchiverTest, TheNewest7ZipProgramIsTakenFirst)
{
    test::RecordingRunner runner;
    ExternalArchiver archiver(runner);
    const std::vector<std::pair<QStringList, QString>> cases {
        { { QStringLiteral("7za"), QStringLiteral("7z") }, QStringLiteral("/usr/bin/7z") },
        { { QStringLiteral("7za"), QStringLiteral("7z"), QStringLiteral("7zz") }, QStringLiteral("/usr/bin/7zz") },
        { { QStringLiteral("7za") }, QStringLiteral("/usr/bin/7za") },
        { { QStringLiteral("unrar") }, QString() },
    };
    for (const auto& [installed, expected] : cases) {
        runner.installed = installed;
        EXPECT_EQ(archiver.find(), expected) << installed.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(ExternalArchiverTest, ArgumentsKeepPathsWhole)
{
    const QString archive = QStringLiteral("/tmp/my comics/-x.7z");
    const QString destination = QStringLiteral("/tmp/out dir");
    const QStringList patterns { QStringLiteral("*.jpg"), QStringLiteral("*.png") };
    EXPECT_EQ(ExternalArchiver::extractArguments(archive, destination, patterns),
        (QStringList { QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("-aou"), QStringLiteral("-bd"),
            QStringLiteral("-r"), QStringLiteral("-ssc-"), QStringLiteral("-o/tmp/out dir"), QStringLiteral("--"),
            archive, QStringLiteral("*.jpg"), QStringLiteral("*.png") }));
    EXPECT_EQ(ExternalArchiver::listArguments(archive),
        (QStringList {
            QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-ba"), QStringLiteral("--"), archive }));
}

TEST(ExternalArchiverTest, ListingsAreCheckedAgainstTheLimits)
{
    const QByteArray sevenZip = "Path = a/one.jpg\nSize = 1000\nPacked Size = 10\n\n"
                                "Path = readme.txt\nSize = 99999999\n\nPath = two.PNG\nSize = 2000\n";
    const ExternalArchiver::Listing listing = ExternalArchiver::parseListing(sevenZip);
    EXPECT_EQ(listing.entries, 3);
    EXPECT_EQ(listing.imageSizes, (QList<qint64> { 1000, 2000 }));

    test::TempFolder folder;
    const QString archive = folder.write(QStringLiteral("a.7z"), "7z");
    const QString destination = folder.makeDir(QStringLiteral("out"));
    test::RecordingRunner runner;
    runner.installed = { QStringLiteral("7z") };
    platform::CommandResult listed;
    listed.started = true;
    listed.exitCode = 0;
    listed.output = sevenZip;
    runner.answers.insert(QStringLiteral("7z"), listed);
    core::ArchiveLimits small;
    small.maxTotalBytes = 2500;
    // The listed images exceed the limit: nothing is extracted.
    EXPECT_FALSE(ExternalArchiver(runner, small).Extract(archive, destination));
    EXPECT_EQ(runner.calls.size(), 1);
    // Within the limits the extraction runs; what it left is checked (a stray file is removed).
    folder.write(QStringLiteral("out/one.jpg"), "jpeg");
    folder.write(QStringLiteral("out/notes.sh"), "echo");
    runner.calls.clear();
    EXPECT_TRUE(ExternalArchiver(runner).Extract(archive, destination));
    ASSERT_EQ(runner.calls.size(), 2);
    EXPECT_EQ(runner.calls.at(1).arguments.first(), QStringLiteral("e"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("out/notes.sh"))));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("out/one.jpg"))));
    // A failing archiver is a failure.
    listed.exitCode = 2;
    runner.answers.insert(QStringLiteral("7z"), listed);
    EXPECT_FALSE(ExternalArchiver(runner).Extract(archive, destination));
}

TEST(ExternalArchiverTest, TheInstalledArchiverExtractsOnlyTheImagesFlat)
{
    platform::ProcessCommandRunner runner;
    const QString sevenZip = ExternalArchiver(runner).find();
    if (sevenZip.isEmpty())
        GTEST_SKIP() << "no 7-Zip installed";
    test::TempFolder folder;
    folder.write(QStringLiteral("src/inner/one.png"), "one");
    folder.write(QStringLiteral("src/two.jpg"), "two");
    folder.write(QStringLiteral("src/notes.txt"), "not an image");
    // A name that an archiver would read as an option if it were not kept apart.
    const QString archive = folder.filePath(QStringLiteral("-comic.cb7"));
    QProcess make;
    make.setWorkingDirectory(folder.filePath(QStringLiteral("src")));
    make.start(sevenZip,
        { QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("-t7z"), QStringLiteral("--"), archive,
            QStringLiteral("inner"), QStringLiteral("two.jpg"), QStringLiteral("notes.txt") });
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();

    const QString destination = folder.makeDir(QStringLiteral("out"));
    EXPECT_TRUE(ExternalArchiver(runner).Extract(archive, destination));
    QStringList written = QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    written.sort();
    EXPECT_EQ(written, (QStringList { QStringLiteral("one.png"), QStringLiteral("two.jpg") }));
    EXPECT_EQ(folder.read(QStringLiteral("out/one.png")), QByteArray("one"));

    // Images larger than the limits allow: nothing is written.
    const QString refused = folder.makeDir(QStringLiteral("refused"));
    core::ArchiveLimits small;
    small.maxEntryBytes = 2;
    EXPECT_FALSE(ExternalArchiver(runner, small).Extract(archive, refused));
    EXPECT_TRUE(QDir(refused).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}
