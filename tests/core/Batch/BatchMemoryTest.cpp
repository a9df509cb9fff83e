// A batch within the memory it may use: many photos at once to PNG under a cap on the address
// space, what a file is counted at, and cancellation at any moment of every conversion.
#include "core/Batch/BatchMemoryBudget.h"
#include "core/Batch/BatchResizeEngine.h"
#include "core/Imaging/MagickSetup.h"
#include "tests/core/Batch/BatchTestFiles.h"
#include "tests/support/AddressSpaceLimit.h"
#include "tests/support/TestFolders.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include <Magick++.h>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

// A photo-like picture: smooth light with fine grain, a little different for each seed.
QImage memoryTestPhoto(QSize size, int seed)
{
    QImage photo(size, QImage::Format_RGB32);
    QRandomGenerator random { quint32(seed) };
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x * 200 / size.width() + grain + seed * 7) & 0xFF, (y * 180 / size.height() + grain) & 0xFF,
                ((x + y) * 90 / size.width() + grain) & 0xFF);
        }
    }
    return photo;
}

QByteArray memoryTestJpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    return bytes;
}

// Every file below the folder, by its full path.
QStringList memoryTestOutputs(const QString& folder)
{
    QStringList paths;
    for (const QString& name : mervane::test::batchFilesBelow(folder))
        paths << QDir(folder).filePath(name);
    return paths;
}

TEST(BatchMemoryTest, SixteenPhotosGoToPngOnFifteenWorkersWithinACapOnTheAddressSpace)
{
    // The imaging library's pixel caches held every picture twice and again while the written PNG was
    // read back to optimise it: with many workers a cache could not be had, files failed as "cannot be
    // written", and where the library found no room on the disk either it aborted the program.
    // Photos of a megapixel show it as 24-megapixel ones did, with the library's limits (Debian's
    // policy: 256 MiB of memory, 512 MiB mapped, 1 GiB on the disk) and the address space scaled to
    // them; the second case is a temporary folder without room.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    BatchResizeOptions options;
    const QImage photo = memoryTestPhoto(QSize(1200, 900), 1);
    for (int i = 0; i < 16; ++i)
        options.Files.push_back(folder.write(QStringLiteral("in/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
            memoryTestJpeg(photo.transformed(QTransform().translate(i, 0)).copy(0, 0, 1200, 900))));
    options.SelectedConversionTarget = int(ConversionTarget::Png);
    options.SelectedCompressionMode = int(CompressionMode::Lossless);
    options.MaxWorkers = 15;
    // Per-thread heaps of the C library reserve address space they never use.
    const mervane::test::ScopedEnv arenas("MALLOC_ARENA_MAX", QByteArray("2"));
    for (const std::uint64_t diskMiB : { 46, 0 }) {
        options.OutputFolder = folder.filePath(QStringLiteral("out%1").arg(diskMiB));
        EXPECT_EXIT(
            {
                ensureMagickInitialized();
                Magick::ResourceLimits::memory(12 << 20);
                Magick::ResourceLimits::map(23 << 20);
                Magick::ResourceLimits::disk(diskMiB << 20);
                mervane::test::limitAddressSpaceGrowth(rlim_t(450) << 20);
                const BatchResizeResult result = BatchResizeEngine::run(options, {}, {});
                if (result.written != 16 || result.failed != 0)
                    std::_Exit(1);
                // Every output whole.
                for (const QString& output : memoryTestOutputs(options.OutputFolder)) {
                    if (QImageReader(output).read().size() != QSize(1200, 900))
                        std::_Exit(2);
                }
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), "")
            << diskMiB << " MiB on the disk";
    }
}

TEST(BatchMemoryTest, AFileIsCountedAtWhatItsDecoderAndEncoderHold)
{
    TempFolder folder;
    const QString jpeg = folder.write(QStringLiteral("p.jpg"), memoryTestJpeg(memoryTestPhoto(QSize(400, 300), 2)));
    QByteArray tiff;
    {
        QBuffer buffer(&tiff);
        buffer.open(QIODevice::WriteOnly);
        memoryTestPhoto(QSize(400, 300), 3).save(&buffer, "TIFF");
    }
    const QString tiffPath = folder.write(QStringLiteral("p.tif"), tiff);
    const std::uint64_t pixels = 400 * 300;
    BatchResizeOptions options;
    options.SelectedConversionTarget = int(ConversionTarget::Png);
    // A JPEG to PNG never reaches the imaging library: its picture and the PNG it becomes.
    const BatchCost toPng = BatchMemoryBudget::costOf(jpeg, options);
    EXPECT_EQ(toPng.magick, 0u);
    EXPECT_GE(toPng.memory, pixels * 4 * 3);
    // To WebP and JPEG neither.
    for (const ConversionTarget target : { ConversionTarget::Webp, ConversionTarget::Jpg }) {
        options.SelectedConversionTarget = int(target);
        EXPECT_EQ(BatchMemoryBudget::costOf(jpeg, options).magick, 0u) << int(target);
    }
    // A TIFF is decoded by the imaging library and kept in its cache; its TIFF output is encoded there
    // from a copy, written from another.
    options.SelectedConversionTarget = int(ConversionTarget::NoConversion);
    EXPECT_GE(BatchMemoryBudget::costOf(tiffPath, options).magick, pixels * 8 * 3);
}

TEST(BatchMemoryTest, FilesWaitForTheirShareAndOneLargerThanTheBudgetRunsAlone)
{
    BatchMemoryBudget budget(1000, 100);
    EXPECT_TRUE(budget.acquire({ 600, 0 }, {}));
    std::atomic<bool> second { false };
    std::jthread waiting([&] {
        EXPECT_TRUE(budget.acquire({ 600, 50 }, {}));
        second = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(second.load());
    budget.release({ 600, 0 });
    waiting.join();
    EXPECT_TRUE(second.load());
    budget.release({ 600, 50 });
    // Larger than the whole budget: alone, once nothing else is held.
    EXPECT_TRUE(budget.acquire({ 5000, 500 }, {}));
    std::stop_source stop;
    std::jthread cancelled([&] { EXPECT_FALSE(budget.acquire({ 1, 1 }, stop.get_token())); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.request_stop();
    cancelled.join();
    budget.release({ 5000, 500 });
    EXPECT_TRUE(budget.acquire({ 1, 1 }, {}));
}

TEST(BatchMemoryTest, ACancelAtAnyMomentOfAnyConversionLeavesOnlyWholeOutputs)
{
    TempFolder folder;
    QStringList sources;
    for (int i = 0; i < 6; ++i)
        sources.push_back(folder.write(
            QStringLiteral("in/c%1.jpg").arg(i), memoryTestJpeg(memoryTestPhoto(QSize(240, 160), 10 + i))));
    // Every conversion; the stop comes after a number of finished files or after a delay, so that it
    // meets files while they are read, resized, encoded, written and thumbnailed.
    for (int target = 0; target <= int(ConversionTarget::Jxl); ++target) {
        for (int moment = 0; moment < 8; ++moment) {
            const QString out = folder.filePath(QStringLiteral("out%1-%2").arg(target).arg(moment));
            BatchResizeOptions options;
            options.Files = sources;
            options.OutputFolder = out;
            options.SelectedConversionTarget = target;
            options.IsPercentageResizing = true;
            options.PercentageValue = 50;
            options.ThumbnailCount = 1;
            options.BatchThumbs[0].SubFolder = QStringLiteral("small");
            options.BatchThumbs[0].Percentage = 50;
            options.MaxWorkers = 3;
            std::stop_source stop;
            std::mutex lock;
            int rows = 0;
            BatchResizeCallbacks callbacks;
            callbacks.logged = [&](const BatchLogEntry&) {
                std::lock_guard guard(lock);
                ++rows;
            };
            callbacks.progressed = [&](int done) {
                if (moment < 4 && done == moment)
                    stop.request_stop();
            };
            std::jthread timer;
            if (moment == 0)
                stop.request_stop();
            else if (moment >= 4)
                timer = std::jthread([&stop, moment] {
                    std::this_thread::sleep_for(std::chrono::milliseconds((moment - 3) * 7));
                    stop.request_stop();
                });
            const BatchResizeResult result = BatchResizeEngine::run(options, stop.get_token(), callbacks);
            timer = {};
            EXPECT_EQ(result.failed, 0) << target << " " << moment;
            const QStringList outputs = memoryTestOutputs(out);
            int mains = 0;
            for (const QString& output : outputs) {
                EXPECT_FALSE(QFileInfo(output).fileName().startsWith(u'.')) << "left behind: " << output.toStdString();
                if (!output.contains(QStringLiteral("/small/")))
                    ++mains;
                // Every output is a whole picture (JPEG XL by its signature: Qt has no reader for it).
                QFile file(output);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                if (target == int(ConversionTarget::Jxl))
                    EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\x0A", 2))) << output.toStdString();
                else if (target <= int(ConversionTarget::Webp))
                    EXPECT_FALSE(QImage::fromData(bytes).isNull()) << output.toStdString();
                else
                    EXPECT_GT(bytes.size(), 100) << output.toStdString();
            }
            // The log names every main output on disk, and nothing is counted that is not there.
            EXPECT_EQ(mains, result.written) << target << " " << moment;
            EXPECT_GE(rows, result.written) << target << " " << moment;
        }
    }
}

} // namespace
