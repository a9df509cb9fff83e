/*
 * Runs whole batches through BatchResizeEngine::run on real files in a temporary folder, then
 * compares the disk with what was reported. Sources are made in memory, written to the folder and
 * listed in the options; outputs are decoded again to check size and colour. BatchTestRecord
 * collects the log rows and counts, which must agree with the result: a failed file has a row
 * whose NewSize is "--". Its progress hook also lets a test cancel the batch or delete the output
 * folder at a chosen moment. The full-disk test needs root and a tmpfs, and the orientation test
 * reads its outputs through ExifTool.
 */
#include "core/Batch/BatchResizeEngine.h"
#include "core/Batch/BatchResizeRules.h"
#include "tests/core/Batch/BatchTestFiles.h"
#include "tests/support/ExifToolRun.h"
#include "tests/support/GifWriter.h"
#include "tests/support/TestFolders.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <mutex>
#include <unistd.h>

using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

// A picture of one flat colour, encoded in memory. Quality 95 keeps a JPEG's colour close enough
// to the original for the tolerances used below; for PNG, which is lossless, it cannot change the
// pixels.
QByteArray batchTestPicture(QSize size, QColor colour, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// Gathers what a run reports. total starts at -1 so that a callback that was never called differs
// from a batch of zero files, and done keeps the last progress value. The record must outlive the
// run, since its callbacks point back to it.
struct BatchTestRecord
{
    std::mutex lock;
    QList<BatchLogEntry> rows;
    int total = -1;
    int done = 0;

    // The three lambdas fill BatchResizeCallbacks by position: the total, a log row, the progress.
    // The first and last both take an int, so swapping them would still compile. onProgress is
    // copied into its lambda, so a temporary may be passed, and it runs after done has been
    // updated.
    BatchResizeCallbacks callbacks(std::function<void(int)> onProgress = {})
    {
        return { [this](int count) { total = count; },
            [this](const BatchLogEntry& row) {
                std::lock_guard guard(lock);
                rows.push_back(row);
            },
            [this, onProgress](int count) {
                done = count;
                if (onProgress)
                    onProgress(count);
            } };
    }
};

// Returns a null image when the file is missing or cannot be decoded. Its size is 0 x 0, so the
// size checks fail instead of crashing.
QImage batchTestDecoded(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

// One target and the output it must give. format is the name QImageReader reports for the content,
// which shows that the file was really converted and not just renamed; it is empty where the test
// checks the leading bytes instead of decoding.
struct BatchFormatCase
{
    int target;
    const char* outputName;
    QByteArray format;
};

TEST(BatchResizeEngineTest, WritesEveryConversionTargetAtTheChosenSize)
{
    const BatchFormatCase cases[] = {
        { 0, "pic.png", "png" },
        { 1, "pic.png", "png" },
        { 2, "pic.jpg", "jpeg" },
        { 3, "pic.webp", "webp" },
        { 6, "pic.jxl", "" },
    };
    for (const BatchFormatCase& c : cases) {
        TempFolder folder;
        const QString source = folder.write("in/pic.png", batchTestPicture(QSize(64, 32), Qt::red, "PNG"));
        BatchResizeOptions options;
        options.OutputFolder = folder.filePath("out");
        options.Files = { source };
        options.SelectedConversionTarget = c.target;
        options.IsPercentageResizing = true;
        // Half of 64 x 32 is 32 x 16, so the pixel read below at (16, 8) lies in the middle.
        options.PercentageValue = 50;
        BatchTestRecord record;
        const BatchResizeResult result = BatchResizeEngine::run(options, {}, record.callbacks());
        EXPECT_EQ(result.outcome, BatchResizeResult::Outcome::Finished) << c.target;
        EXPECT_EQ(result.written, 1) << c.target;
        const QString output = folder.filePath(QStringLiteral("out/") + QString::fromUtf8(c.outputName));
        ASSERT_TRUE(QFileInfo::exists(output)) << c.outputName;
        if (!c.format.isEmpty()) {
            EXPECT_EQ(QImageReader(output).format(), c.format) << c.outputName;
            const QImage image = batchTestDecoded(output);
            EXPECT_EQ(image.size(), QSize(32, 16)) << c.outputName;
            const QColor centre = image.pixelColor(16, 8);
            // The limits leave room for the lossy targets, where pure red does not come back as
            // exactly 255, 0, 0.
            EXPECT_GT(centre.red(), 240) << c.outputName;
            EXPECT_LT(centre.green(), 20) << c.outputName;
        } else {
            QFile file(output);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.read(2) == QByteArray("\xFF\x0A", 2)) << "a bare JPEG XL code stream";
        }
        ASSERT_EQ(record.rows.size(), 1);
        // The log names a source by its parent folder and file name, not by its full path.
        EXPECT_EQ(record.rows[0].FileName, QStringLiteral("in/pic.png"));
        EXPECT_NE(record.rows[0].NewSize, QStringLiteral("--"));
        EXPECT_EQ(record.total, 1);
        EXPECT_EQ(record.done, 1);
    }
}

TEST(BatchResizeEngineTest, ShrinksALargeJpegToTheWidthKeepingItsColour)
{
    TempFolder folder;
    const QString source = folder.write("in/big.jpg", batchTestPicture(QSize(1600, 1200), QColor(0, 0, 255), "JPEG"));
    BatchResizeOptions options;
    options.OutputFolder = folder.filePath("out");
    options.Files = { source };
    options.IsWidthResizing = true;
    // Only the width is given; the height follows from the ratio: 1200 * 300 / 1600 = 225.
    options.SingleWidthValue = 300;
    options.IsQualityEnabled = true;
    options.QualityValue = 90;
    BatchTestRecord record;
    EXPECT_EQ(BatchResizeEngine::run(options, {}, record.callbacks()).written, 1);
    const QImage image = batchTestDecoded(folder.filePath("out/big.jpg"));
    EXPECT_EQ(image.size(), QSize(300, 225));
    const QColor centre = image.pixelColor(150, 112);
    // Blue is a good probe for the channel order: with red and blue swapped, the centre would come
    // out red and both checks would fail.
    EXPECT_LT(centre.red(), 20);
    EXPECT_GT(centre.blue(), 235);
}

// Each thumbnail is made from the one before it, not from the main output: 80 x 40 becomes 40 x
// 20, the second 50 percent makes that 20 x 10, and the width of 60 gives 60 x 30. Reordering the
// entries would therefore change the sizes.
TEST(BatchResizeEngineTest, ThumbnailsShrinkOneAfterAnotherIntoTheirSubFolders)
{
    TempFolder folder;
    const QString source = folder.write("in/pic.png", batchTestPicture(QSize(80, 40), Qt::green, "PNG"));
    BatchResizeOptions options;
    options.OutputFolder = folder.filePath("out");
    options.Files = { source };
    // Three of the four entries filled in below are used; the fourth is there to show that entries
    // past the count are ignored and that no folder is made for them.
    options.ThumbnailCount = 3;
    options.BatchThumbs[0] = { QStringLiteral("half"), 50.0, {}, {} };
    options.BatchThumbs[1] = { QStringLiteral("quarter"), 50.0, {}, {} };
    options.BatchThumbs[2] = { QStringLiteral("wide"), {}, 60.0, {} };
    options.BatchThumbs[3] = { QStringLiteral("unused"), 10.0, {}, {} };
    BatchTestRecord record;
    EXPECT_EQ(BatchResizeEngine::run(options, {}, record.callbacks()).written, 1);
    EXPECT_EQ(batchTestDecoded(folder.filePath("out/pic.png")).size(), QSize(80, 40));
    EXPECT_EQ(batchTestDecoded(folder.filePath("out/half/pic.png")).size(), QSize(40, 20));
    EXPECT_EQ(batchTestDecoded(folder.filePath("out/quarter/pic.png")).size(), QSize(20, 10));
    // Enlarged from the quarter-size thumbnail.
    EXPECT_EQ(batchTestDecoded(folder.filePath("out/wide/pic.png")).size(), QSize(60, 30));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("out/unused")));
    // Three thumbnails and the main output give four rows. The thumbnails are logged first, with a
    // prefix and their sub-folder, and the row of the file itself comes last.
    ASSERT_EQ(record.rows.size(), 4);
    EXPECT_EQ(record.rows[0].FileName, QStringLiteral("Thumbnail: half/in/pic.png"));
    EXPECT_EQ(record.rows[3].FileName, QStringLiteral("in/pic.png"));
}

TEST(BatchResizeEngineTest, AThumbnailWithoutSubFolderFailsInsteadOfReplacingTheOutput)
{
    TempFolder folder;
    const QString source = folder.write("in/pic.png", batchTestPicture(QSize(80, 40), Qt::green, "PNG"));
    BatchResizeOptions options;
    options.OutputFolder = folder.filePath("out");
    options.Files = { source };
    options.ThumbnailCount = 1;
    // With a blank sub-folder the thumbnail's path would be that of the main output, and an 8 x 4
    // picture would replace the 80 x 40 one.
    options.BatchThumbs[0] = { QStringLiteral(" "), 10.0, {}, {} };
    BatchTestRecord record;
    const BatchResizeResult result = BatchResizeEngine::run(options, {}, record.callbacks());
    // The file counts as failed although its main output is on the disk at full size, and the
    // single row it leaves is the failure.
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(batchTestDecoded(folder.filePath("out/pic.png")).size(), QSize(80, 40));
    ASSERT_EQ(record.rows.size(), 1);
    EXPECT_EQ(record.rows[0].NewSize, QStringLiteral("--"));
}

TEST(BatchResizeEngineTest, WritingIntoTheSourceFolderBacksUpEverySourceFirst)
{
    TempFolder folder;
    const QByteArray original = batchTestPicture(QSize(64, 64), Qt::yellow, "PNG");
    const QString a = folder.write("photos/a.png", original);
    const QString b = folder.write("photos/b.png", original);
    BatchResizeOptions options;
    options.OutputFolder = folder.filePath("photos/"); // a trailing separator is the same folder
    options.Files = { a, b };
    options.IsPercentageResizing = true;
    options.PercentageValue = 25;
    // The test knows only how the backup folder's name begins, so it looks the folder up with a
    // wildcard.
    options.BackupFolderPrefix = QStringLiteral("Mervane Batch resize backup ");
    BatchTestRecord record;
    EXPECT_EQ(BatchResizeEngine::run(options, {}, record.callbacks()).written, 2);
    // A quarter of 64 x 64, read from the source's own path: the original there has been replaced.
    EXPECT_EQ(batchTestDecoded(a).size(), QSize(16, 16));
    const QStringList backups
        = QDir(folder.filePath("photos")).entryList({ QStringLiteral("Mervane Batch resize backup *") }, QDir::Dirs);
    // Both sources share a single backup folder, and the copies in it must match the originals
    // byte for byte.
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(folder.read(QStringLiteral("photos/") + backups[0] + QStringLiteral("/a.png")), original);
    EXPECT_EQ(folder.read(QStringLiteral("photos/") + backups[0] + QStringLiteral("/b.png")), original);
}

TEST(BatchResizeEngineTest, AnotherOutputFolderMakesNoBackupAndLeavesTheSourcesAlone)
{
    TempFolder folder;
    const QByteArray original = batchTestPicture(QSize(64, 64), Qt::yellow, "PNG");
    const QString a = folder.write("photos/a.png", original);
    BatchResizeOptions options;
    options.OutputFolder = folder.filePath("small");
    options.Files = { a };
    options.IsPercentageResizing = true;
    options.PercentageValue = 25;
    BatchTestRecord record;
    EXPECT_EQ(BatchResizeEngine::run(options, {}, record.callbacks()).written, 1);
    EXPECT_EQ(folder.read("photos/a.png"), original);
    // Listing everything below the root shows at once that there is no backup folder and no stray
    // file beside the source and its output.
    EXPECT_EQ(mervane::test::batchFilesBelow(folder.path()), (QStringList { "photos/a.png", "small/a.png" }));
}

// Six sources, of which four must fail for different reasons: a damaged JPEG, a text file, a
// canvas too large and a missing file. The good ones are placed between them, so a failure that
// ended the batch early would show in the counts.
TEST(BatchResizeEngineTest, BadFilesAreLoggedAndSkippedWhileTheRestIsDone)
{
    TempFolder folder;
    const QString good = folder.write("in/good.png", batchTestPicture(QSize(20, 20), Qt::blue, "PNG"));
    const QString broken = folder.write("in/broken.jpg", QByteArrayLiteral("\xFF\xD8\xFF\xE0 not really a jpeg"));
    const QString text = folder.write("in/notes.txt", "just some words\n");
    // A PNG header that claims a canvas of 100000 × 100000 pixels.
    QByteArray huge = batchTestPicture(QSize(1, 1), Qt::black, "PNG");
    // The bytes 00 01 86 A0 are 0x000186A0, which is 100000 in the big-endian order PNG uses.
    const char side[] = { 0x00, 0x01, char(0x86), char(0xA0) };
    // A PNG starts with an 8-byte signature, then the header chunk's length and type of 4 bytes
    // each, so the width is at offset 16 and the height at offset 20.
    huge.replace(16, 4, QByteArray(side, 4));
    huge.replace(20, 4, QByteArray(side, 4));
    const QString canvas = folder.write("in/huge.png", huge);
    const QString readOnly = folder.write("in/locked.png", batchTestPicture(QSize(20, 20), Qt::blue, "PNG"));
    // Read-only does not matter here: the source is only read, because the output goes to another
    // folder. This file therefore belongs to the two written ones.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    const QString missing = folder.filePath("in/gone.png");

    BatchResizeOptions options;
    options.OutputFolder = folder.filePath("out");
    options.Files = { broken, good, text, canvas, readOnly, missing };
    options.SelectedConversionTarget = int(ConversionTarget::Jpg);
    BatchTestRecord record;
    const BatchResizeResult result = BatchResizeEngine::run(options, {}, record.callbacks());
    EXPECT_EQ(result.outcome, BatchResizeResult::Outcome::Finished);
    EXPECT_EQ(result.written, 2);
    EXPECT_EQ(result.failed, 4);
    // Progress counts finished files whether they were written or failed, so it reaches the full
    // six.
    EXPECT_EQ(record.done, 6);
    EXPECT_EQ(mervane::test::batchFilesBelow(folder.filePath("out")), (QStringList { "good.jpg", "locked.jpg" }));
    int failures = 0;
    for (const BatchLogEntry& row : record.rows) {
        if (row.NewSize == QStringLiteral("--")) {
            ++failures;
            // A failure row carries its reason in FileName, on a new line after the file's name.
            EXPECT_TRUE(row.FileName.contains(u'\n')) << row.FileName.toStdString();
        }
    }
    EXPECT_EQ(failures, 4);
}

// The stop is requested when the second file is done, while the other workers may still be busy.
// How many files get finished after that depends on timing, so the test asks only for fewer than
// 24 and for exactly as many outputs on the disk as were counted.
TEST(BatchResizeEngineTest, CancellingLeavesOnlyWholeOutputs)
{
    TempFolder folder;
    BatchResizeOptions options;
    for (int i = 0; i < 24; ++i)
        options.Files.push_back(
            folder.write(QStringLiteral("in/p%1.png").arg(i), batchTestPicture(QSize(300, 200), Qt::cyan, "PNG")));
    options.OutputFolder = folder.filePath("out");
    options.IsPercentageResizing = true;
    options.PercentageValue = 50;
    options.MaxWorkers = 3;
    std::stop_source stop;
    BatchTestRecord record;
    const BatchResizeResult result = BatchResizeEngine::run(options, stop.get_token(), record.callbacks([&](int done) {
        if (done == 2)
            stop.request_stop();
    }));
    EXPECT_EQ(result.outcome, BatchResizeResult::Outcome::Cancelled);
    EXPECT_LT(result.written, 24);
    const QStringList outputs = mervane::test::batchFilesBelow(folder.filePath("out"));
    EXPECT_EQ(outputs.size(), result.written);
    for (const QString& name : outputs) {
        EXPECT_FALSE(name.startsWith(u'.')) << "a temporary file was left: " << name.toStdString();
        // Half of 300 x 200. An output cut off by the stop would not decode to a picture of this
        // size with a proper ending, so each file found is read again.
        EXPECT_EQ(batchTestDecoded(folder.filePath(QStringLiteral("out/") + name)).size(), QSize(150, 100));
    }
}

TEST(BatchResizeEngineTest, AnOutputFolderThatDisappearsFailsTheRemainingFiles)
{
    TempFolder folder;
    BatchResizeOptions options;
    for (int i = 0; i < 4; ++i)
        options.Files.push_back(
            folder.write(QStringLiteral("in/p%1.png").arg(i), batchTestPicture(QSize(30, 20), Qt::cyan, "PNG")));
    options.OutputFolder = folder.filePath("out");
    // With one worker the files go one after another: the folder is deleted after the first and
    // before the second is written, which makes the counts of 1 and 3 exact.
    options.MaxWorkers = 1;
    BatchTestRecord record;
    const BatchResizeResult result = BatchResizeEngine::run(options, {}, record.callbacks([&](int done) {
        if (done == 1)
            QDir(folder.filePath("out")).removeRecursively();
    }));
    EXPECT_EQ(result.outcome, BatchResizeResult::Outcome::Finished);
    // The first file stays counted as written although its output was deleted along with the
    // folder.
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.failed, 3);
    // The engine must not make the folder again for the remaining files; a folder removed during
    // the run stays removed.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("out")));
    EXPECT_EQ(mervane::test::batchFilesBelow(folder.filePath("in")).size(), 4);
}

TEST(BatchResizeEngineTest, AFullDiskFailsTheFilesThatDoNotFitAndLeavesNoPartialFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    TempFolder folder;
    const QString small = folder.makeDir("small");
    // A tmpfs of 192 KiB acts as the small disk. The test is skipped, not failed, where mounting
    // is not possible, as in many containers.
    if (QProcess::execute(QStringLiteral("mount"), { "-t", "tmpfs", "-o", "size=192k", "tmpfs", small }) != 0)
        GTEST_SKIP() << "no tmpfs could be mounted";
    // Unmounts on every way out of the test, including a failed assertion. It is declared after
    // the TempFolder and so destroyed before it, which frees the mount point before the folder is
    // cleaned up.
    struct Unmount
    {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), { path }); }
    } unmount { small };

    BatchResizeOptions options;
    // Noise does not compress: each output takes about 48 KB, so only a few fit.
    QRandomGenerator random(7);
    // One picture holds 128 * 128 * 3 = 49152 bytes of colour, so even without any overhead no
    // more than four of the eight would fit into 192 KiB.
    for (int i = 0; i < 8; ++i) {
        QImage noise(128, 128, QImage::Format_RGB32);
        // The generator's fixed seed gives the same noise in each run. The top byte is set to FF,
        // as the RGB32 format expects.
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "PNG");
        options.Files.push_back(folder.write(QStringLiteral("in/n%1.png").arg(i), bytes));
    }
    options.OutputFolder = small;
    options.SelectedCompressionMode = int(CompressionMode::None);
    options.MaxWorkers = 2;
    BatchTestRecord record;
    const BatchResizeResult result = BatchResizeEngine::run(options, {}, record.callbacks());
    EXPECT_EQ(result.outcome, BatchResizeResult::Outcome::Finished);
    EXPECT_GT(result.failed, 0);
    // Which files fit depends on the order in which the two workers write, so only the sum is
    // fixed: each of the eight files is either written or failed.
    EXPECT_EQ(result.written + result.failed, 8);
    const QStringList outputs = mervane::test::batchFilesBelow(small);
    // As many files on the disk as were counted: a partial file left after a failed write would
    // make the list longer.
    EXPECT_EQ(outputs.size(), result.written);
    for (const QString& name : outputs)
        EXPECT_EQ(batchTestDecoded(QDir(small).filePath(name)).size(), QSize(128, 128)) << name.toStdString();
}

} // namespace

// One source is red and the other blue, so the colour of same.jpg tells which of them was written.
// Into another folder the PNG wins because it is listed first, and the result is red; into the
// sources' own folder the JPEG wins although it is listed second, and the result is blue.
TEST(BatchResizeEngineTest, TwoSourcesWithOneOutputNameNeverReplaceEachOther)
{
    struct Case
    {
        const char* name;
        bool intoSourceFolder;
        // The source whose output takes the name.
        const char* owner;
        QColor ownerColour;
    };
    // Elsewhere the first listed file takes the name; in the sources' own folder the file that is
    // written over itself does, since the other would destroy it before it was read.
    for (const Case& c : { Case { "another folder", false, "same.png", Qt::red },
             Case { "the sources' folder", true, "same.jpg", Qt::blue } }) {
        TempFolder folder;
        const QString png = folder.write("in/same.png", batchTestPicture(QSize(40, 30), Qt::red, "PNG"));
        const QString jpg = folder.write("in/same.jpg", batchTestPicture(QSize(40, 30), Qt::blue, "JPEG"));
        BatchResizeOptions options;
        // The in folder already holds same.jpg, which is a source and at the same time the name
        // the converted PNG would take.
        options.OutputFolder = folder.filePath(c.intoSourceFolder ? "in" : "out");
        options.Files = { png, jpg };
        options.SelectedConversionTarget = int(ConversionTarget::Jpg);
        BatchTestRecord record;
        const BatchResizeResult result = BatchResizeEngine::run(options, {}, record.callbacks());

        EXPECT_EQ(result.written, 1) << c.name;
        EXPECT_EQ(result.failed, 1) << c.name;
        const QImage written = batchTestDecoded(options.OutputFolder + QStringLiteral("/same.jpg"));
        ASSERT_FALSE(written.isNull()) << c.name;
        const QColor centre = written.pixelColor(20, 15);
        // The JPEG source is encoded twice by the end, once here and once by the engine, so the
        // colour is compared with a tolerance of 12.
        EXPECT_NEAR(centre.red(), c.ownerColour.red(), 12) << c.name;
        EXPECT_NEAR(centre.blue(), c.ownerColour.blue(), 12) << c.name;
        // The log lists as written only the file that was, and says why the other was not.
        ASSERT_EQ(record.rows.size(), 2) << c.name;
        for (const BatchLogEntry& row : record.rows) {
            // Only the start of the row decides whose it is, because the refused file's row also
            // contains the owner's name further on.
            const bool isOwner = row.FileName.startsWith(QStringLiteral("in/") + QLatin1String(c.owner));
            EXPECT_EQ(row.NewSize == QStringLiteral("--"), !isOwner) << c.name << ": " << row.text().toStdString();
            if (!isOwner) {
                EXPECT_TRUE(row.FileName.contains(QStringLiteral("in/") + QLatin1String(c.owner)))
                    << row.text().toStdString();
            }
        }
    }
}

// On Unix, replacing a file by renaming another over it needs write permission for the folder, not
// for the file. A locked source could thus be lost without any error, so the engine has to refuse
// it by itself; the writable file beside it is still resized.
TEST(BatchResizeEngineTest, AReadOnlySourceIsNotReplacedInPlace)
{
    TempFolder folder;
    const QByteArray original = batchTestPicture(QSize(64, 64), Qt::yellow, "PNG");
    const QString locked = folder.write("photos/locked.png", original);
    const QString open = folder.write("photos/open.png", original);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    BatchResizeOptions options;
    options.OutputFolder = folder.filePath("photos");
    options.Files = { locked, open };
    options.IsPercentageResizing = true;
    options.PercentageValue = 50;
    BatchTestRecord record;
    const BatchResizeResult result = BatchResizeEngine::run(options, {}, record.callbacks());

    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.failed, 1);
    // The bytes must be unchanged, not just the picture, so that writing the same image again
    // would be noticed too.
    EXPECT_EQ(folder.read("photos/locked.png"), original);
    EXPECT_EQ(batchTestDecoded(open).size(), QSize(32, 32));
    // Rows may come in either order, so the loop looks for the locked file's failure wherever it
    // is.
    bool refused = false;
    for (const BatchLogEntry& row : record.rows)
        refused = refused || (row.FileName.startsWith(u"photos/locked.png") && row.NewSize == u"--");
    EXPECT_TRUE(refused);
    // Makes the file writable again before the temporary folder is cleaned up.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(BatchResizeEngineTest, AnAnimationBecomesAStillAndTheLogSaysSo)
{
    TempFolder folder;
    const QString animated = folder.write("in/moving.gif", mervane::test::batchAnimatedGif(3));
    // A GIF with one frame loses nothing as a PNG. It checks that the note depends on the number
    // of frames and not on the file type.
    const QString still = folder.write("in/still.gif", mervane::test::batchAnimatedGif(1));
    BatchResizeOptions options;
    options.OutputFolder = folder.filePath("out");
    options.Files = { animated, still };
    options.SelectedConversionTarget = int(ConversionTarget::Png);
    BatchTestRecord record;
    EXPECT_EQ(BatchResizeEngine::run(options, {}, record.callbacks()).written, 2);

    ASSERT_EQ(record.rows.size(), 2);
    for (const BatchLogEntry& row : record.rows) {
        const bool isAnimation = row.FileName.startsWith(u"in/moving.gif");
        EXPECT_EQ(row.FileName.contains(QStringLiteral("3 frames")), isAnimation) << row.text().toStdString();
        // The note is added to the file's name in the row while the new size is still reported, so
        // an animation counts as written and not as failed.
        EXPECT_NE(row.NewSize, QStringLiteral("--"));
    }
}

TEST(BatchResizeEngineTest, SizesAreTheUprightPicturesInEveryFormat)
{
    // A portrait stored on its side (1200x800, orientation 6) asked to fit 400x600.
    TempFolder folder;
    folder.makeDir("in");
    QString error;
    // Orientation 6 means that the stored 1200 x 800 pixels are shown turned by 90 degrees, as 800
    // x 1200.
    const QString source
        = mervane::test::ExifToolRun::writeTurnedPhoto(folder.filePath("in/portrait.jpg"), QSize(1200, 800), 6, &error);
    ASSERT_FALSE(source.isEmpty()) << error.toStdString();
    // All targets write into the same output folder; their different suffixes keep them from
    // replacing one another.
    for (const auto& [target, name] : { std::pair { ConversionTarget::NoConversion, "portrait.jpg" },
             std::pair { ConversionTarget::Png, "portrait.png" }, std::pair { ConversionTarget::Webp, "portrait.webp" },
             std::pair { ConversionTarget::Jxl, "portrait.jxl" },
             std::pair { ConversionTarget::Avif, "portrait.avif" } }) {
        BatchResizeOptions options;
        options.OutputFolder = folder.filePath("out");
        options.Files = { source };
        options.SelectedConversionTarget = int(target);
        // Upright, 800 x 1200 has the ratio of the 400 x 600 box and fills it exactly. Measured as
        // stored, 1200 x 800 would fit only as 400 x 267, so a size taken before turning shows up
        // at once.
        options.IsWidthAndHeightResizing = true;
        options.WidthValue = 400;
        options.HeightValue = 600;
        options.IsKeepingAspectRatio = true;
        ASSERT_EQ(BatchResizeEngine::run(options, {}, {}).written, 1) << name;

        const QString output = folder.filePath(QStringLiteral("out/") + QString::fromUtf8(name));
        const QJsonObject tags = mervane::test::ExifToolRun::read(output, &error);
        ASSERT_FALSE(tags.isEmpty()) << error.toStdString();
        if (target != ConversionTarget::Jxl) { // exiftool does not read a JPEG XL code stream's size
            EXPECT_EQ(QSize(tags.value("ImageWidth").toInt(), tags.value("ImageHeight").toInt()), QSize(400, 600))
                << name;
        }
        // A missing tag is read as 1, since both mean upright. If the 6 were kept, a viewer would
        // turn the already upright pixels a second time.
        EXPECT_EQ(tags.value("Orientation").toInt(1), 1) << name;
        // The camera name and the XMP title must survive each conversion, whichever encoder wrote
        // the file. They are compared as std::string so that a failure prints readable text.
        EXPECT_EQ(tags.value("Make").toString().toStdString(), mervane::test::ExifToolRun::cameraName().toStdString())
            << name;
        EXPECT_EQ(tags.value("Title").toString().toStdString(), mervane::test::ExifToolRun::xmpTitle().toStdString())
            << name;
        if (target != ConversionTarget::Jxl) {
            EXPECT_EQ(tags.value("ProfileDescription").toString().toStdString(),
                mervane::test::ExifToolRun::profileDescription().toStdString())
                << name;
        }
    }
}
