// A grey picture converted or resized to PNG stays a grey PNG (8-bit, one channel); a colour picture
// keeps its colours and a picture with transparency keeps its alpha.
#include "SavingFixtures.h"

#include "core/Batch/BatchResizeEngine.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

// PNG colour types of the image header.
enum PngColourType { PngGrey = 0, PngRgb = 2, PngGreyAlpha = 4, PngRgba = 6 };

// Both fields start at -1, a value no PNG header gives, so bytes without a readable header fail
// the comparisons. Zero would not do as a default, since it is the colour type of a grey PNG.
struct PngKind
{
    int bitDepth = -1;
    int colourType = -1;
};

PngKind pngKindOf(const QByteArray& png)
{
    // The signature takes 8 bytes, the header chunk's length and type 4 each, width and height 4
    // each. That puts the bit depth at byte 24 and the colour type at byte 25, so 26 bytes are the
    // least that can be read.
    if (png.size() < 26 || !png.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    return { static_cast<unsigned char>(png.at(24)), static_cast<unsigned char>(png.at(25)) };
}

PngKind pngKindOfFile(const QString& path)
{
    QFile file(path);
    // The first 64 bytes cover the 26 that are needed. A file that cannot be opened gives the same
    // -1 values as one that is no PNG.
    return file.open(QIODevice::ReadOnly) ? pngKindOf(file.read(64)) : PngKind {};
}

QImage greyGradient(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        // The sum passes 255 in the lower right and the mask wraps it: in a 48 × 32 picture the
        // last pixel is 249 + 93 = 342, stored as 86.
        for (int x = 0; x < width; ++x)
            line[x] = static_cast<uchar>((x * 255 / width + y * 3) & 0xff);
    }
    return image;
}

QImage translucent(int width, int height)
{
    // ARGB32 holds four bytes a pixel with colours not multiplied by alpha, so the loop can read a
    // row as QRgb and change the alpha alone.
    QImage image = test::gradientImage(width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Alpha rises from 0 at the left edge to 249 at the right of a 48-pixel row. It never
        // reaches 255, so no pixel is opaque and the alpha channel cannot be dropped without loss.
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), x * 255 / width);
    }
    return image;
}

// One source picture, the file name and format it is stored under, and the colour type its PNG
// must have. The name's ending and the format have to agree.
struct SourceCase
{
    const char* name;
    QImage picture;
    const char* format;
    int colourType;
};

std::vector<SourceCase> greySavingCases()
{
    return {
        { "grey.jpg", greyGradient(48, 32), "JPEG", PngGrey },
        { "colour.jpg", test::gradientImage(48, 32), "JPEG", PngRgb },
        { "alpha.png", translucent(48, 32), "PNG", PngRgba },
    };
}

TEST(GreyPictureSaving, ConvertingAndResizingToPngKeepsTheKindOfPicture)
{
    for (const SourceCase& c : greySavingCases()) {
        TempFolder folder;
        const QString source = folder.write(QString::fromLatin1(c.name), test::encoded(c.picture, c.format, 95));
        for (const bool resize : { false, true }) {
            for (const bool optimize : { false, true }) {
                SaveImageRequest request;
                request.SourcePath = source;
                // The four saves of a source share this path, so each one after the first meets
                // the file of the one before.
                request.DestinationPath = folder.filePath(QStringLiteral("out.png"));
                request.Extension = QStringLiteral(".png");
                request.Optimize = optimize;
                // Only the width is set, to half of the 48 pixels. Without it the save is a plain
                // conversion.
                if (resize)
                    request.Width = 24;
                ASSERT_TRUE(SaveImageFileHelper::SaveImage(request)) << c.name;
                const PngKind kind = pngKindOfFile(folder.filePath(QStringLiteral("out.png")));
                EXPECT_EQ(kind.colourType, c.colourType)
                    << c.name << " resized " << resize << " optimised " << optimize;
                EXPECT_EQ(kind.bitDepth, 8) << c.name;
            }
        }
    }
}

TEST(GreyPictureSaving, APictureInMemoryEncodedAsPngKeepsItsKind)
{
    // A failed encoding becomes an empty array, whose colour type reads as -1 and so differs from
    // grey.
    EXPECT_EQ(pngKindOf(ImageFileEncoder::encode(greyGradient(40, 30), QStringLiteral(".png")).value_or(QByteArray()))
                  .colourType,
        PngGrey);
    // Here the pictures go to the encoder straight from memory, without a source file, so the
    // format of each case plays no part.
    for (const SourceCase& c : greySavingCases()) {
        const std::optional<QByteArray> png = ImageFileEncoder::encode(c.picture, QStringLiteral(".png"));
        ASSERT_TRUE(png) << c.name;
        EXPECT_EQ(pngKindOf(*png).colourType, c.colourType) << c.name;
        EXPECT_EQ(pngKindOf(*png).bitDepth, 8) << c.name;
    }
}

TEST(GreyPictureSaving, ABatchToPngKeepsTheKindOfPicture)
{
    for (const SourceCase& c : greySavingCases()) {
        for (const bool resize : { false, true }) {
            // Each run gets its own folder, so a PNG left by the run without resizing cannot be
            // taken for the output of the next.
            TempFolder folder;
            const QString source = folder.write(
                QStringLiteral("in/") + QString::fromLatin1(c.name), test::encoded(c.picture, c.format, 95));
            BatchResizeOptions options;
            options.OutputFolder = folder.filePath(QStringLiteral("out"));
            options.Files = { source };
            options.SelectedConversionTarget = static_cast<int>(ConversionTarget::Png);
            if (resize) {
                // Half of 48 × 32 is 24 × 16, the same width the single-file test asks for.
                options.IsPercentageResizing = true;
                options.PercentageValue = 50;
            }
            BatchResizeCallbacks quiet;
            quiet.started = [](int) {};
            quiet.logged = [](const BatchLogEntry&) {};
            quiet.progressed = [](int) {};
            const BatchResizeResult result = BatchResizeEngine::run(options, {}, quiet);
            ASSERT_EQ(result.written, 1) << c.name;
            // The output keeps the source's base name and takes the new ending: in/grey.jpg
            // becomes out/grey.png. The alpha case is a PNG already, and the separate folder keeps
            // its output off the source.
            const QString output = folder.filePath(QStringLiteral("out/")
                + QFileInfo(QString::fromLatin1(c.name)).completeBaseName() + QStringLiteral(".png"));
            const PngKind kind = pngKindOfFile(output);
            EXPECT_EQ(kind.colourType, c.colourType) << c.name << " resized " << resize;
            EXPECT_EQ(kind.bitDepth, 8) << c.name;
        }
    }
}

} // namespace
