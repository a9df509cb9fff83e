// What bounds an optimisation: its stop token (closing the program) leaves the file as it was at
// any point, a picture whose work would pass the memory budget is refused before anything is
// inflated, and picture data compressed in bands comes back the same however many bands it takes.
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/Optimizers/FileOptimizer.h"
#include "core/Saving/Optimizers/PngRecompressor.h"
#include "core/Saving/Png/PngReadBack.h"
#include "tests/core/Saving/HostileOptimizerFiles.h"
#include "tests/core/Saving/LooseFiles.h"
#include "tests/support/TestFolders.h"

#include <QDateTime>
#include <QFileInfo>

#include <Magick++.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace mervane::core;
using namespace mervane::test;

namespace optimizerbounds {

using namespace mervane::test::hostile;

struct Named
{
    const char* name;
    QByteArray bytes;
    // How long the optimisation is let work before it is stopped: well within its work.
    int workingMs = 0;
};

// The picture stored interlaced, without compression.
QByteArray interlacedPng(const QImage& picture)
{
    ensureMagickInitialized();
    const QByteArray plain = loosePng(picture);
    Magick::Image image(Magick::Blob(plain.constData(), std::size_t(plain.size())));
    image.defineValue("png", "compression-level", "0");
    image.defineValue("png", "compression-filter", "0");
    image.interlaceType(Magick::PlaneInterlace);
    Magick::Blob blob;
    image.write(&blob, "PNG");
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

// Files that take the optimiser a while: a second or more of work.
const std::vector<Named>& slowFiles()
{
    static const std::vector<Named> files { { "large.png", plainPng(2400, 2000, 0), 20 },
        { "large.jpg", encoded(photoLikeImage(2400, 1800, false), "jpg", 95), 5 } };
    return files;
}

TEST(OptimizerBounds, AStoppedOptimisationLeavesTheFileAsItWas)
{
    std::vector<Named> files = slowFiles();
    files.push_back({ "small.gif", looseGif() });
    files.push_back({ "small.ico", looseIcon(gradientImage(48, 48)) });
    for (const Named& file : files) {
        SCOPED_TRACE(file.name);
        TempFolder folder;
        const QString path = folder.write(QString::fromLatin1(file.name), file.bytes);
        const QDateTime modified = QFileInfo(path).lastModified();
        std::stop_source stop;
        stop.request_stop();
        const FileOptimizeResult result = FileOptimizer::optimize(path, stop.get_token());
        EXPECT_EQ(result.Outcome, FileOptimizeOutcome::Stopped);
        EXPECT_TRUE(result.message().isEmpty());
        EXPECT_EQ(fileBytes(path), file.bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_FALSE(hasTemporaryFiles(folder.path()));
    }
}

// Stopped while it works (as the program closes), at whichever step it is.
TEST(OptimizerBounds, AnOptimisationStoppedWhileItWorksEndsAndLeavesTheFile)
{
    for (const Named& file : slowFiles()) {
        SCOPED_TRACE(file.name);
        TempFolder folder;
        const QString path = folder.write(QString::fromLatin1(file.name), file.bytes);
        std::stop_source stop;
        std::future<FileOptimizeResult> running = std::async(
            std::launch::async, [&path, token = stop.get_token()] { return FileOptimizer::optimize(path, token); });
        std::this_thread::sleep_for(std::chrono::milliseconds(file.workingMs));
        stop.request_stop();
        EXPECT_EQ(running.get().Outcome, FileOptimizeOutcome::Stopped);
        EXPECT_EQ(fileBytes(path), file.bytes);
        EXPECT_FALSE(hasTemporaryFiles(folder.path()));
    }
}

// A stop that comes once the smaller copy is made, before it is written.
TEST(OptimizerBounds, AStopBeforeTheWriteLeavesTheFile)
{
    TempFolder folder;
    const QByteArray loose = loosePng(gradientImage(120, 90));
    const QString path = folder.write(QStringLiteral("loose.png"), loose);
    std::stop_source stop;
    FileOptimizer::setTestHook([&stop](const QString&) { stop.request_stop(); });
    const FileOptimizeResult result = FileOptimizer::optimize(path, stop.get_token());
    FileOptimizer::setTestHook({});
    EXPECT_EQ(result.Outcome, FileOptimizeOutcome::Stopped);
    EXPECT_EQ(fileBytes(path), loose);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST(OptimizerBounds, PictureDataBeyondTheMemoryBudgetIsRefusedAtOnce)
{
    const QByteArray png = plainPng(1000, 1000, 1);
    OptimizeControl control;
    control.memoryBudget = 4 << 20; // the rows alone take 4 MB
    EXPECT_EQ(PngRecompressor::optimize(png, control).verdict, OptimizedFile::Verdict::TooLarge);
    control.memoryBudget = 64 << 20;
    EXPECT_EQ(PngRecompressor::optimize(png, control).verdict, OptimizedFile::Verdict::Smaller);
}

// Rows of several bands (four megabytes each) in one stream, a frame's data in several chunks:
// the same pixels, a stream the strict read-back accepts.
TEST(OptimizerBounds, PictureDataOfManyBandsComesBackTheSame)
{
    // Two bands, two bands of 16-bit rows, and seven passes of one band each.
    const QImage picture = photoLikeImage(1100, 1000, false);
    const QImage grey = photoLikeImage(1500, 1500, true).convertToFormat(QImage::Format_Grayscale16);
    const Named cases[] = {
        { "rgba.png", loosePng(picture.convertToFormat(QImage::Format_ARGB32)) },
        { "grey16.png", loosePng(grey) },
        { "interlaced.png", interlacedPng(photoLikeImage(600, 400, false)) },
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.write(QString::fromLatin1(c.name), c.bytes);
        const QImage before(path);
        const FileOptimizeResult result = FileOptimizer::optimize(path);
        ASSERT_EQ(result.Outcome, FileOptimizeOutcome::Optimised);
        const QByteArray after = fileBytes(path);
        EXPECT_LT(after.size(), c.bytes.size());
        // (The read-back checks no interlaced file this way.)
        EXPECT_NE(PngReadBack::decodes(after), std::optional<bool>(false));
        EXPECT_TRUE(samePixels(QImage::fromData(after), before));
    }
}

} // namespace optimizerbounds
