// A batch meets bad input: a JPEG that ends early, sources removed or replaced while it runs. Each
// is one file's failure with a message that says what is wrong; nothing is half-written.
#include "core/Batch/BatchResizeEngine.h"
#include "core/FileHandling/WriteFailure.h"
#include "tests/core/Batch/BatchTestFiles.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFolders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <mutex>

using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

// Each pixel depends only on its position and the picture's size, so the same size gives the same
// picture on every call. The blue channel wraps at 256 and adds fine detail to the two smooth
// ramps.
QByteArray badInputJpeg(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x * y) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    return bytes;
}

// Collects the rows of one run. The callback it hands out captures `this`, so the log must outlive
// the run. The lock guards `rows` both where they are added and where they are searched;
// `onProgress` runs without it.
struct BadInputLog
{
    std::mutex lock;
    QList<BatchLogEntry> rows;

    BatchResizeCallbacks callbacks(std::function<void(int)> onProgress = {})
    {
        BatchResizeCallbacks callbacks;
        callbacks.logged = [this](const BatchLogEntry& row) {
            std::lock_guard guard(lock);
            rows.push_back(row);
        };
        callbacks.progressed = std::move(onProgress);
        return callbacks;
    }

    // The failure row of the file with that name, empty when it has none.
    QString failureOf(const QString& name)
    {
        std::lock_guard guard(lock);
        for (const BatchLogEntry& row : rows) {
            // A failure is known by its "--" in place of a new size. Its FileName carries the name
            // and, after a line break, the message, so the name is searched for inside the text
            // and the whole text is returned for the caller to check its end.
            if (row.NewSize == QStringLiteral("--") && row.FileName.contains(name))
                return row.FileName;
        }
        return {};
    }
};

TEST(BatchBadInputTest, AJpegThatEndsEarlyIsRefusedAsCutInEveryConversion)
{
    TempFolder folder;
    const QByteArray whole = badInputJpeg(QSize(320, 240));
    // The two cuts differ in depth: one keeps half of the file, the other only its first 600
    // bytes. Both must give the same message.
    const QString early = folder.write(QStringLiteral("in/early.jpg"), whole.left(whole.size() / 2));
    const QString header = folder.write(QStringLiteral("in/header.jpg"), whole.left(600));
    // Counts through the targets by number, from 0 up to Jxl. A target placed after Jxl in the
    // enum would not be tried here.
    for (int target = 0; target <= int(ConversionTarget::Jxl); ++target) {
        for (const CompressionMode mode : { CompressionMode::None, CompressionMode::Lossless }) {
            // A folder for each pair of target and mode, such as "out0-0", so that a file left by
            // one run can't be taken for another's.
            const QString out = folder.filePath(QStringLiteral("out%1-%2").arg(target).arg(int(mode)));
            BatchResizeOptions options;
            options.Files = { early, header };
            options.OutputFolder = out;
            options.SelectedConversionTarget = target;
            options.SelectedCompressionMode = int(mode);
            BadInputLog log;
            const BatchResizeResult result = BatchResizeEngine::run(options, {}, log.callbacks());
            EXPECT_EQ(result.failed, 2) << target;
            for (const QString& name : { QStringLiteral("early.jpg"), QStringLiteral("header.jpg") }) {
                const QString failure = log.failureOf(name);
                EXPECT_TRUE(
                    failure.endsWith(QStringLiteral("\nThe file ends early: only part of its picture is there.")))
                    << target << " " << failure.toStdString();
            }
            EXPECT_TRUE(mervane::test::batchFilesBelow(out).isEmpty()) << target;
        }
    }
}

TEST(BatchBadInputTest, SourcesRemovedOrReplacedWhileTheBatchRunsFailAloneAndNothingIsHalfWritten)
{
    TempFolder folder;
    BatchResizeOptions options;
    // The widths are 160, 168, 176, 184 and 192, so none of the five has the 64x48 of the later
    // replacement.
    for (int i = 0; i < 5; ++i)
        options.Files.push_back(
            folder.write(QStringLiteral("in/s%1.jpg").arg(i), badInputJpeg(QSize(160 + i * 8, 120))));
    options.OutputFolder = folder.filePath(QStringLiteral("out"));
    options.SelectedConversionTarget = int(ConversionTarget::Png);
    // One worker takes the files one at a time. With more, the later sources could already have
    // been read when the first file is reported done, and the changes below would come too late.
    options.MaxWorkers = 1;
    BadInputLog log;
    // After the first file: the third is removed, the fourth replaced by text, the fifth by another
    // picture of another size.
    const BatchResizeResult result = BatchResizeEngine::run(options, {}, log.callbacks([&](int done) {
        // Progress is reported again for later files; the sources must change only once, after the
        // first.
        if (done != 1)
            return;
        QFile::remove(options.Files[2]);
        folder.write(QStringLiteral("in/s3.jpg"), "no longer a picture\n");
        folder.write(QStringLiteral("in/s4.jpg"), badInputJpeg(QSize(64, 48)));
    }));
    // Two failures don't stop the batch: it still runs to its end, with s0, s1 and the replaced s4
    // written.
    EXPECT_EQ(result.outcome, BatchResizeResult::Outcome::Finished);
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(result.failed, 2);
    EXPECT_TRUE(log.failureOf(QStringLiteral("s2.jpg")).endsWith(QStringLiteral("\nThe file cannot be opened.")))
        << log.failureOf(QStringLiteral("s2.jpg")).toStdString();
    EXPECT_TRUE(
        log.failureOf(QStringLiteral("s3.jpg")).endsWith(QStringLiteral("\nThe file is no image that can be decoded.")))
        << log.failureOf(QStringLiteral("s3.jpg")).toStdString();
    EXPECT_EQ(mervane::test::batchFilesBelow(options.OutputFolder), (QStringList { "s0.png", "s1.png", "s4.png" }));
    // s4 was 192x120 when the batch began. The output has the size of the picture found when its
    // turn came, so nothing measured earlier may be used for it.
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("out/s4.png"))).size(), QSize(64, 48));
}

} // namespace

namespace {

// A full disk fails each output with a row that says so; the sources stay, and nothing is left in
// the output folder.
TEST(BatchBadInputTest, AFullDiskIsSaidSoForEachFile)
{
    TempFolder folder;
    const QByteArray bytes = badInputJpeg(QSize(64, 48));
    const QString first = folder.write(QStringLiteral("in/first.jpg"), bytes);
    const QString second = folder.write(QStringLiteral("in/second.jpg"), bytes);
    // The output folder is made while there is still room, so what fails is the writing of the
    // files and not the making of the folder.
    const QString out = folder.makeDir(QStringLiteral("out"));
    BatchResizeOptions options;
    options.Files = { first, second };
    options.OutputFolder = out;
    BadInputLog log;
    BatchResizeResult result;
    {
        // The disk counts as full only while this object lives. The inner block ends it before the
        // checks below, and `result` is declared outside so that it survives.
        const mervane::test::FullDisk disk;
        result = BatchResizeEngine::run(options, {}, log.callbacks());
    }
    EXPECT_EQ(result.failed, 2);
    for (const QString& name : { QStringLiteral("first.jpg"), QStringLiteral("second.jpg") }) {
        const QString failure = log.failureOf(name);
        // The message is followed by the output path in brackets. The text is matched only up to
        // the file's name, as in " (<out>/first.jpg", so what comes after the name is left open.
        EXPECT_TRUE(failure.contains(
            u'\n' + WriteFailure::message(WriteProblem::DiskFull) + QStringLiteral(" (") + out + u'/' + name))
            << failure.toStdString();
    }
    // Hidden entries are listed too, so a temporary file left behind under a hidden name would
    // also fail the test.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(folder.read(QStringLiteral("in/first.jpg")), bytes);
}

} // namespace
