// The batch reads every file the viewer shows, through the viewer's decoders: SVG drawings, pictures
// taller than the imaging library's system policy allows, HEIC and AVIF, camera raw and base64 texts.
#include "core/Batch/BatchResizeEngine.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/MagickSafety.h"
#include "tests/core/Batch/BatchTestFiles.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/support/TestFolders.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

using namespace mervane::core;
using mervane::test::ImageFixtures;
using mervane::test::TempFolder;

namespace {

// Collects what a batch logs. Rows may arrive from worker threads, so both the callback and text()
// take the lock before touching them.
struct ViewerFormatsLog
{
    std::mutex lock;
    QList<BatchLogEntry> rows;

    BatchResizeCallbacks callbacks()
    {
        BatchResizeCallbacks callbacks;
        // The callback keeps a pointer to this object, so the log has to outlive the batch that
        // uses it.
        callbacks.logged = [this](const BatchLogEntry& row) {
            std::lock_guard guard(lock);
            rows.push_back(row);
        };
        return callbacks;
    }
    // Joins the rows into one text, for failure messages and for searching: the reason a file was
    // refused can be found in it.
    QString text()
    {
        std::lock_guard guard(lock);
        QString all;
        for (const BatchLogEntry& row : rows)
            all += row.FileName + u' ' + row.NewSize + u'\n';
        return all;
    }
};

class BatchViewerFormatsTest : public testing::Test
{
protected:
    // Runs once before the first test of the suite, so the ImageMagick limits are in place before
    // a fixture or a batch uses the library.
    static void SetUpTestSuite() { configureImageMagickLimits(); }

    // One file through the batch, converted to PNG (and resized to `width` when given).
    BatchResizeResult convert(const QString& source, ViewerFormatsLog& log, std::optional<double> width = {})
    {
        BatchResizeOptions options;
        options.Files = { source };
        options.OutputFolder = folder.filePath(QStringLiteral("out"));
        options.SelectedConversionTarget = int(ConversionTarget::Png);
        // Without a width no resize mode is on, so the picture keeps its own size and only the
        // format changes.
        if (width) {
            options.IsWidthResizing = true;
            options.SingleWidthValue = *width;
        }
        return BatchResizeEngine::run(options, {}, log.callbacks());
    }

    // Declared before fixtures, which is built from it.
    TempFolder folder;
    ImageFixtures fixtures { folder };
};

TEST_F(BatchViewerFormatsTest, whatTheViewerShowsTheBatchWrites)
{
    const QImage marked = ImageFixtures::markedImage(120, 80);
    struct Row
    {
        const char* name;
        // A function rather than a path, so each source is written only when the loop reaches its
        // row.
        std::function<QString()> make;
        QSize written;
        // The stored top-left block is red in the output's top-left corner.
        bool marked;
    };
    // Rows with false are checked for size alone, as those drawings and raw files do not carry the
    // marked corners.
    const Row rows[] = {
        { "svg", [&] { return fixtures.svgFile(QStringLiteral("drawing.svg"), 120, 80, false); }, { 120, 80 }, false },
        { "svgz", [&] { return fixtures.svgFile(QStringLiteral("drawing.svgz"), 120, 80, true); }, { 120, 80 }, false },
        { "png taller than the policy allows",
            [&] { return fixtures.qtFile(QStringLiteral("tall.png"), ImageFixtures::markedImage(12, 16400), "png"); },
            { 12, 16400 }, true },
        { "heic", [&] { return fixtures.magickFile(QStringLiteral("photo.heic"), marked, "HEIC"); }, { 120, 80 },
            true },
        { "avif", [&] { return fixtures.magickFile(QStringLiteral("photo.avif"), marked, "AVIF"); }, { 120, 80 },
            true },
        { "dng", [&] { return fixtures.dngFile(QStringLiteral("raw.dng"), 120, 80, 1); }, { 120, 80 }, false },
        { "b64", [&] { return fixtures.base64File(QStringLiteral("text.b64"), marked, false); }, { 120, 80 }, true },
    };
    for (const Row& row : rows) {
        const QString source = row.make();
        // The viewer shows it ...
        const ImageModelPtr shown = GetImageModel::getImageModel(QFileInfo(source));
        // A source the viewer cannot show would make the batch's result meaningless, so the test
        // stops here instead of going on.
        ASSERT_NE(shown->Type, ImageType::Invalid) << row.name;
        // ... and the batch writes it.
        ViewerFormatsLog log;
        const BatchResizeResult result = convert(source, log);
        EXPECT_EQ(result.written, 1) << row.name << "\n" << log.text().toStdString();
        EXPECT_EQ(result.failed, 0) << row.name;
        const QString output
            = folder.filePath(QStringLiteral("out/") + QFileInfo(source).completeBaseName() + QStringLiteral(".png"));
        const QImage written(output);
        ASSERT_EQ(written.size(), row.written) << row.name;
        if (row.marked) {
            EXPECT_TRUE(mervane::test::isRed(written.pixel(2, 2))) << row.name;
            // Both ends of the diagonal are checked, so a flipped or turned picture fails. In a
            // 120 x 80 picture these are pixels (2, 2) and (117, 77).
            EXPECT_TRUE(mervane::test::isBlue(written.pixel(written.width() - 3, written.height() - 3))) << row.name;
        }
        // Several rows share an output name: drawing.svg and drawing.svgz both become drawing.png.
        // Removing it keeps a later row from passing on an earlier row's file.
        QFile::remove(output);
    }
}

TEST_F(BatchViewerFormatsTest, aDrawingIsDrawnAtTheSizeAskedFor)
{
    ViewerFormatsLog log;
    // The drawing is 30 x 20, so a width of 600 is a scale of 20 and the height becomes 400.
    const BatchResizeResult result = convert(fixtures.svgFile(QStringLiteral("small.svg"), 30, 20, false), log, 600);
    ASSERT_EQ(result.written, 1) << log.text().toStdString();
    EXPECT_EQ(QImageReader(folder.filePath(QStringLiteral("out/small.png"))).size(), QSize(600, 400));
}

TEST_F(BatchViewerFormatsTest, aFormatThatIsNeverWrittenAsksForAConversion)
{
    for (const QString& source : { fixtures.svgFile(QStringLiteral("keep.svg"), 40, 30, false),
             fixtures.dngFile(QStringLiteral("keep.dng"), 40, 30, 1) }) {
        // The conversion target stays at its default, which asks for the source's own format, and
        // neither SVG nor DNG can be written.
        BatchResizeOptions options;
        options.Files = { source };
        options.OutputFolder = folder.filePath(QStringLiteral("same"));
        ViewerFormatsLog log;
        const BatchResizeResult result = BatchResizeEngine::run(options, {}, log.callbacks());
        EXPECT_EQ(result.failed, 1) << source.toStdString();
        EXPECT_TRUE(log.text().contains(QStringLiteral("are read, never written: choose a format to convert it to.")))
            << log.text().toStdString();
        // The refusal must leave nothing behind, not even a hidden temporary. A folder that was
        // never created lists as empty too.
        EXPECT_TRUE(mervane::test::batchFilesBelow(options.OutputFolder).isEmpty());
    }
}

} // namespace
