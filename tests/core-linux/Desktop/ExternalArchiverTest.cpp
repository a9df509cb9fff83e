#include "core-linux/ExternalArchiver.h"
#include "tests/core-linux/Desktop/RecordingRunner.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

using namespace mervane;
using platform::ExternalArchiver;

TEST(ExternalArchiverTest, SevenZipComesFirstAndUnrarOnlyForRar)
{
    test::RecordingRunner runner;
    runner.installed = { QStringLiteral("unrar"), QStringLiteral("7z") };
    ExternalArchiver archiver(runner);
    EXPECT_EQ(archiver.find(QStringLiteral("a.cb7"))->path, QStringLiteral("/usr/bin/7z"));
    runner.installed = { QStringLiteral("unrar"), QStringLiteral("7z"), QStringLiteral("7zz") };
    EXPECT_EQ(archiver.find(QStringLiteral("a.7z"))->path, QStringLiteral("/usr/bin/7zz"));
    runner.installed = { QStringLiteral("unrar") };
    EXPECT_FALSE(archiver.find(QStringLiteral("a.7z")).has_value());
    EXPECT_EQ(archiver.find(QStringLiteral("a.CBR"))->kind, ExternalArchiver::Kind::Unrar);
}

TEST(ExternalArchiverTest, ArgumentsKeepPathsWhole)
{
    const QString archive = QStringLiteral("/tmp/my comics/-x.7z");
    const QString destination = QStringLiteral("/tmp/out dir");
    const QStringList patterns { QStringLiteral("*.jpg"), QStringLiteral("*.png") };
    EXPECT_EQ(ExternalArchiver::extractArguments(ExternalArchiver::Kind::SevenZip, archive, destination, patterns),
        (QStringList { QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("-aou"), QStringLiteral("-bd"),
            QStringLiteral("-r"), QStringLiteral("-ssc-"), QStringLiteral("-o/tmp/out dir"), QStringLiteral("--"),
            archive, QStringLiteral("*.jpg"), QStringLiteral("*.png") }));
    EXPECT_EQ(ExternalArchiver::extractArguments(ExternalArchiver::Kind::Unrar, archive, destination, patterns),
        (QStringList { QStringLiteral("e"), QStringLiteral("-or"), QStringLiteral("-y"), QStringLiteral("-idq"),
            QStringLiteral("--"), archive, QStringLiteral("*.jpg"), QStringLiteral("*.png"),
            QStringLiteral("/tmp/out dir/") }));
}

TEST(ExternalArchiverTest, ListingsAreCheckedAgainstTheLimits)
{
    const QByteArray sevenZip = "Path = a/one.jpg\nSize = 1000\nPacked Size = 10\n\n"
                                "Path = readme.txt\nSize = 99999999\n\nPath = two.PNG\nSize = 2000\n";
    const ExternalArchiver::Listing listing
        = ExternalArchiver::parseListing(ExternalArchiver::Kind::SevenZip, sevenZip);
    EXPECT_EQ(listing.entries, 3);
    EXPECT_EQ(listing.imageSizes, (QList<qint64> { 1000, 2000 }));
    const ExternalArchiver::Listing rar
        = ExternalArchiver::parseListing(ExternalArchiver::Kind::Unrar, "        Name: x.gif\n        Size: 77\n");
    EXPECT_EQ(rar.imageSizes, QList<qint64> { 77 });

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
