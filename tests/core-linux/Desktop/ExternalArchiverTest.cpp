/*
 * Checks how archives are listed and unpacked by an installed 7-Zip program. An extraction takes
 * two runs: the listing is parsed into pictures and sizes and held against the limits, and only
 * then are the chosen names extracted into one flat folder, which is cleaned of other files
 * afterwards. The first tests feed prepared listings through a recording runner or call the static
 * helpers; the last two build real archives and skip themselves when no 7-Zip is installed. A
 * listing that is refused must lead to no extraction at all.
 */
#include "core-linux/ExternalArchiver.h"
#include "core-linux/ProcessCommandRunner.h"
#include "tests/core-linux/Desktop/RecordingRunner.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

using namespace mervane;
using platform::ExternalArchiver;

// The order of preference is 7zz, 7z, 7za, whatever the order in which they are installed: with
// 7za and 7z present, 7z is taken. A different archiver such as unrar does not count, and the
// result is then empty.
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
        // The archiver object stays the same while the runner changes, so find() must look again
        // on each call.
        runner.installed = installed;
        EXPECT_EQ(archiver.find(), expected) << installed.join(QLatin1Char(' ')).toStdString();
    }
}

// Each path stays within one list element, blanks included, and nothing is quoted for a shell. The
// "e" command drops folders, so -aou renames files whose names meet; -spd turns off wildcards; -i@
// reads the names from a file; and -- ends the options, so what follows is a file name even with a
// leading dash.
TEST(ExternalArchiverTest, ArgumentsKeepPathsWhole)
{
    const QString archive = QStringLiteral("/tmp/my comics/-x.7z");
    const QString destination = QStringLiteral("/tmp/out dir");
    EXPECT_EQ(ExternalArchiver::extractArguments(archive, destination, QStringLiteral("/tmp/out dir/.names")),
        (QStringList { QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("-aou"), QStringLiteral("-bd"),
            QStringLiteral("-r-"), QStringLiteral("-spd"), QStringLiteral("-scsUTF-8"),
            QStringLiteral("-i@/tmp/out dir/.names"), QStringLiteral("-o/tmp/out dir"), QStringLiteral("--"),
            archive }));
    // -slt prints one "Key = value" line per property, the form that parseListing() reads.
    EXPECT_EQ(ExternalArchiver::listArguments(archive),
        (QStringList {
            QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-ba"), QStringLiteral("--"), archive }));
}

// Folders can carry a picture's name, and a listing shows them in different ways, so the name
// alone does not decide.
TEST(ExternalArchiverTest, OnlyFilesWithAPicturesNameArePictures)
{
    using Picture = ExternalArchiver::Picture;
    // Three entries only look like pictures: d.jpg is a folder by its D attribute, old.gif by
    // "Folder = +", and held.png only because held.png/x.txt lies below it, although that entry
    // comes first. The first blank after "=" belongs to the format, so the name " spaced .png"
    // keeps its own leading blank.
    const QByteArray listing = "Path = d.jpg\nSize = 0\nAttributes = D drwxr-xr-x\n\n"
                               "Path = a/one.jpg\nSize = 1000\nPacked Size = 10\nAttributes = A -rw-r--r--\n\n"
                               "Path = d.jpg/big.bin\nSize = 2147483648\nAttributes = A -rw-r--r--\n\n"
                               "Path = d.jpg/inner.png\nSize = 7\nAttributes = A -rw-r--r--\n\n"
                               "Path = old.gif\nFolder = +\nSize = 0\n\n"
                               "Path = held.png/x.txt\nSize = 3\n\n"
                               "Path = held.png\nSize = 5\n\n"
                               "Path = b*.jpg\nSize = 4\n\n"
                               "Path =  spaced .png\nSize = 6\n\n"
                               "Path = readme.txt\nSize = 99999999\n\nPath = two.PNG\nSize = 2000\n";
    const ExternalArchiver::Listing parsed = ExternalArchiver::parseListing(listing);
    // All 11 blocks count as entries, folders and other files included; five of them are pictures.
    EXPECT_EQ(parsed.entries, 11);
    // The order of the listing is kept, and two.PNG shows that the extension is matched without
    // regard to case.
    EXPECT_EQ(parsed.pictures,
        (QList<Picture> { { QStringLiteral("a/one.jpg"), 1000 }, { QStringLiteral("d.jpg/inner.png"), 7 },
            { QStringLiteral("b*.jpg"), 4 }, { QStringLiteral(" spaced .png"), 6 },
            { QStringLiteral("two.PNG"), 2000 } }));
}

// The runner gives the same prepared answer to each 7z call and extracts nothing, so the test
// itself puts files where an extraction would have left them.
TEST(ExternalArchiverTest, ListingsAreCheckedAgainstTheLimits)
{
    const QByteArray sevenZip = "Path = a/one.jpg\nSize = 1000\nPacked Size = 10\n\n"
                                "Path = readme.txt\nSize = 99999999\n\nPath = two.PNG\nSize = 2000\n";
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
    // The pictures alone add up to 1000 + 2000 = 3000 bytes, 500 above this limit.
    small.maxTotalBytes = 2500;
    // The listed images exceed the limit: nothing is extracted.
    EXPECT_FALSE(ExternalArchiver(runner, small).Extract(archive, destination));
    // The one call is the listing.
    EXPECT_EQ(runner.calls.size(), 1);
    // Within the limits the extraction runs; what it left is checked (a stray file is removed).
    folder.write(QStringLiteral("out/one.jpg"), "jpeg");
    folder.write(QStringLiteral("out/notes.sh"), "echo");
    runner.calls.clear();
    EXPECT_TRUE(ExternalArchiver(runner).Extract(archive, destination));
    // One run lists and one extracts, told apart by the first argument.
    ASSERT_EQ(runner.calls.size(), 2);
    EXPECT_EQ(runner.calls.at(1).arguments.first(), QStringLiteral("e"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("out/notes.sh"))));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("out/one.jpg"))));
    // Hidden files are included, so a helper file left behind in the destination would show up
    // too.
    EXPECT_EQ(QDir(destination).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("one.jpg") });
    // A failing archiver is a failure.
    listed.exitCode = 2;
    // Exit code 2 now answers both the listing and the extraction. Readable output does not make
    // up for it, nor does the picture that is still in the destination.
    runner.answers.insert(QStringLiteral("7z"), listed);
    EXPECT_FALSE(ExternalArchiver(runner).Extract(archive, destination));
    // A listing without pictures extracts nothing.
    listed.exitCode = 0;
    listed.output = "Path = readme.txt\nSize = 10\n";
    runner.answers.insert(QStringLiteral("7z"), listed);
    runner.calls.clear();
    EXPECT_FALSE(ExternalArchiver(runner).Extract(archive, destination));
    // Without a picture to name, the work stops after the listing.
    EXPECT_EQ(runner.calls.size(), 1);
}

// Goes through the real program from making the archive to reading a file back, as a check that
// the arguments mean to 7-Zip what the code takes them to mean.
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
    // Names are given relative to this folder, so the archive stores inner/one.png and not the
    // full path.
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
    // inner/one.png has lost its folder, and notes.txt was in the archive but is not in the
    // destination.
    EXPECT_EQ(written, (QStringList { QStringLiteral("one.png"), QStringLiteral("two.jpg") }));
    EXPECT_EQ(folder.read(QStringLiteral("out/one.png")), QByteArray("one"));

    // Images larger than the limits allow: nothing is written.
    const QString refused = folder.makeDir(QStringLiteral("refused"));
    core::ArchiveLimits small;
    // Each picture holds three bytes, one more than a single entry may have.
    small.maxEntryBytes = 2;
    EXPECT_FALSE(ExternalArchiver(runner, small).Extract(archive, refused));
    EXPECT_TRUE(QDir(refused).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

namespace {

// The installed programs, with a look at what the archiver wrote before the check after it cleans up.
class MeasuringRunner : public platform::ProcessCommandRunner
{
public:
    // Runs the program as usual and then, for an extraction, adds up the files in or below its
    // working folder. The count must be made before returning, since the archiver deletes strays
    // once it has control again.
    platform::CommandResult run(
        const QString& program, const QStringList& arguments, int timeoutMs, const QString& workingFolder) override
    {
        platform::CommandResult result = ProcessCommandRunner::run(program, arguments, timeoutMs, workingFolder);
        // value(0) gives an empty string for an empty list, where at(0) would fail. Listing runs
        // start with "l" and are not counted.
        if (arguments.value(0) == QLatin1String("e")) {
            QDirIterator files(workingFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext())
                writtenBytes += QFileInfo(files.next()).size();
        }
        return result;
    }
    // Adds up over all extractions made through this runner; it is never set back.
    qint64 writtenBytes = 0;
};

} // namespace

// Naming a folder to 7-Zip takes in what lies below it, so d.jpg must not reach the list of names.
// A look at the destination afterwards would not be enough, as a stray file is deleted by then;
// the runner's byte count shows what was written in between.
TEST(ExternalArchiverTest, AFolderNamedLikeAPictureIsNotExtracted)
{
    MeasuringRunner runner;
    const QString sevenZip = ExternalArchiver(runner).find();
    if (sevenZip.isEmpty())
        GTEST_SKIP() << "no 7-Zip installed";
    test::TempFolder folder;
    // "d.jpg/" holds a large file that is no picture (zeros: a few kilobytes in the archive).
    {
        // The object only holds the path until open(), so the folder can be made after it. The
        // inner scope closes the file before 7-Zip reads it.
        QFile big(folder.filePath(QStringLiteral("src/d.jpg/big.bin")));
        QDir().mkpath(folder.filePath(QStringLiteral("src/d.jpg")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(8 * 1024 * 1024));
    }
    folder.write(QStringLiteral("src/d.jpg/inner.png"), "inner");
    folder.write(QStringLiteral("src/a.png"), "a");
    // A name that a pattern would read as "any".
    folder.write(QStringLiteral("src/b*.jpg"), "b");
    const QString archive = folder.filePath(QStringLiteral("folder.7z"));
    QProcess make;
    make.setWorkingDirectory(folder.filePath(QStringLiteral("src")));
    // -spd is needed here as well: without it b*.jpg would be a pattern.
    make.start(sevenZip,
        { QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("-t7z"), QStringLiteral("-spd"),
            QStringLiteral("--"), archive, QStringLiteral("d.jpg"), QStringLiteral("a.png"),
            QStringLiteral("b*.jpg") });
    ASSERT_TRUE(make.waitForFinished(120000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();

    const QString destination = folder.makeDir(QStringLiteral("out"));
    EXPECT_TRUE(ExternalArchiver(runner).Extract(archive, destination));
    QStringList written = QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    written.sort();
    // The contents are 1 + 1 + 5 = 7 bytes, which leaves room for the list of names under the 1024
    // below, while big.bin alone would bring 8388608.
    EXPECT_EQ(
        written, (QStringList { QStringLiteral("a.png"), QStringLiteral("b*.jpg"), QStringLiteral("inner.png") }));
    // Nothing but the pictures (and the list of their names) was ever written.
    EXPECT_LT(runner.writtenBytes, 1024);

    // The byte budget of the built-in route holds before anything is written.
    const QString small = folder.makeDir(QStringLiteral("small"));
    core::ArchiveLimits limits;
    // Seven bytes of pictures are over this budget of three, so the archive is refused on its
    // listing.
    limits.maxTotalBytes = 3;
    EXPECT_FALSE(ExternalArchiver(runner, limits).Extract(archive, small));
    EXPECT_TRUE(QDir(small).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}
