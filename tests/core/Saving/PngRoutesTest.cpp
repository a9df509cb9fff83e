// Every route that writes PNG through the program's own encoder gives a picture of few colours the
// same small file: save as (also from a JPEG XL source, which the program decodes itself), convert
// and crop (a picture in memory), the batch (its imaging-library and direct paths, and the whole
// batch), the annotation save, the stitcher and the effects save all write 8 bits a sample, a
// palette, its transparency and the picture's exact pixels; a picture of four colours in 4 bits, one
// of black and white in 1.
#include "core/Annotation/AnnotatedImageWriter.h"
#include "core/Batch/BatchResizeEngine.h"
#include "core/Effects/EffectedImageWriter.h"
#include "core/ImageEditing/StitchedImageWriter.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/DirectImageEncoder.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/Jxl/JxlCodec.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/Png/PngReadBack.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Batch/BatchTestFiles.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

// The picture every route writes, and the same as a PNG file that libpng wrote (RGBA: a source
// that is no palette file itself).
struct RouteSource
{
    QImage picture;
    QString path;
};

using Route = std::optional<QByteArray> (*)(const RouteSource& source, const TempFolder& folder);

std::optional<QByteArray> fileOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QByteArray> savedAs(const RouteSource& source, const TempFolder& folder)
{
    core::SaveImageRequest request;
    request.SourcePath = source.path;
    request.DestinationPath = folder.filePath(QStringLiteral("saved.png"));
    request.Extension = QStringLiteral(".png");
    if (!core::SaveImageFileHelper::SaveImage(request))
        return std::nullopt;
    return fileOf(*request.DestinationPath);
}

// A source the imaging library cannot read, decoded by the program and handed to the library.
std::optional<QByteArray> savedAsFromJpegXl(const RouteSource& source, const TempFolder& folder)
{
    const std::optional<QByteArray> jxl = core::JxlCodec::encode(source.picture, 100);
    if (!jxl)
        return std::nullopt;
    core::SaveImageRequest request;
    request.SourcePath = folder.write(QStringLiteral("source.jxl"), *jxl);
    request.DestinationPath = folder.filePath(QStringLiteral("from-jxl.png"));
    request.Extension = QStringLiteral(".png");
    if (!core::SaveImageFileHelper::SaveImage(request))
        return std::nullopt;
    return fileOf(*request.DestinationPath);
}

std::optional<QByteArray> inMemory(const RouteSource& source, const TempFolder&)
{
    return core::ImageFileEncoder::encode(source.picture, QStringLiteral(".png"));
}

std::optional<QByteArray> throughTheImagingLibrary(const RouteSource& source, const TempFolder&)
{
    core::ensureMagickInitialized();
    Magick::Image image;
    const std::optional<QByteArray> bytes = fileOf(source.path);
    if (!bytes || !core::MagickBlobReader::read(image, *bytes, QStringLiteral(".png")))
        return std::nullopt;
    return core::ImageFileEncoder::encode(image, QStringLiteral(".png"));
}

std::optional<QByteArray> direct(const RouteSource& source, const TempFolder&)
{
    return core::DirectImageEncoder::encode(source.picture, QStringLiteral(".png"), {}, std::nullopt);
}

std::optional<QByteArray> batch(const RouteSource& source, const TempFolder& folder)
{
    core::BatchResizeOptions options;
    options.Files.push_back(source.path);
    options.OutputFolder = folder.filePath(QStringLiteral("batch"));
    options.SelectedConversionTarget = int(core::ConversionTarget::Png);
    options.SelectedCompressionMode = int(core::CompressionMode::None);
    options.MaxWorkers = 2;
    const core::BatchResizeResult result = core::BatchResizeEngine::run(options, {}, {});
    const QStringList written = batchFilesBelow(options.OutputFolder);
    if (result.written != 1 || written.size() != 1)
        return std::nullopt;
    return fileOf(QDir(options.OutputFolder).filePath(written.first()));
}

std::optional<QByteArray> annotated(const RouteSource& source, const TempFolder&)
{
    core::AnnotatedPicture picture;
    picture.Pixels = source.picture;
    return core::AnnotatedImageWriter::encode(picture, QStringLiteral(".png"));
}

std::optional<QByteArray> stitched(const RouteSource& source, const TempFolder& folder)
{
    const QString path = folder.filePath(QStringLiteral("stitched.png"));
    if (!core::StitchedImageWriter::write(source.picture, path))
        return std::nullopt;
    return fileOf(path);
}

std::optional<QByteArray> withEffects(const RouteSource& source, const TempFolder& folder)
{
    const QString path = folder.filePath(QStringLiteral("effects.png"));
    if (!core::EffectedImageWriter::write(source.picture, source.path, path))
        return std::nullopt;
    return fileOf(path);
}

struct RouteCase
{
    const char* name;
    Route route;
};

class PngRoute : public ::testing::TestWithParam<RouteCase>
{ };

TEST_P(PngRoute, WritesAPaletteAndTheExactPixels)
{
    TempFolder folder;
    RouteSource source;
    source.picture = fewColoursImage(600, 450, 60, true);
    source.path = folder.write(QStringLiteral("source.png"), encoded(source.picture, "png"));
    ASSERT_EQ(int(fileOf(source.path)->at(25)), 6);

    const std::optional<QByteArray> png = GetParam().route(source, folder);
    ASSERT_TRUE(png);
    EXPECT_EQ(int(png->at(24)), 8);
    EXPECT_EQ(int(png->at(25)), 3);
    EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));
    EXPECT_EQ(pngChunks(*png, "tRNS").size(), 1);
    EXPECT_TRUE(samePixels(decodedPng(*png), source.picture));
}

// Four colours with transparency, and black and white: a palette of 4 bits with its transparency,
// grey of 1 bit.
TEST_P(PngRoute, WritesFewColoursAndBlackAndWhiteInFewBits)
{
    QImage blackAndWhite(301, 200, QImage::Format_RGB32);
    for (int y = 0; y < blackAndWhite.height(); ++y)
        for (int x = 0; x < blackAndWhite.width(); ++x)
            blackAndWhite.setPixel(x, y, (x / 7 + y / 5) % 3 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const struct
    {
        QImage picture;
        int colourType;
        int bitDepth;
    } pictures[] = { { fewColoursImage(601, 450, 4, true), 3, 4 }, { blackAndWhite, 0, 1 } };
    for (const auto& [picture, colourType, bitDepth] : pictures) {
        SCOPED_TRACE(colourType == 3 ? "four colours" : "black and white");
        TempFolder folder;
        RouteSource source;
        source.picture = picture;
        source.path = folder.write(QStringLiteral("source.png"), encoded(source.picture, "png"));
        const std::optional<QByteArray> png = GetParam().route(source, folder);
        ASSERT_TRUE(png);
        EXPECT_EQ(int(png->at(24)), bitDepth);
        EXPECT_EQ(int(png->at(25)), colourType);
        EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));
        EXPECT_EQ(pngChunks(*png, "tRNS").size(), colourType == 3 ? 1 : 0);
        EXPECT_TRUE(samePixels(decodedPng(*png), source.picture));
    }
}

const RouteCase routeCases[] = {
    { "SaveAs", savedAs },
    { "SaveAsFromJpegXl", savedAsFromJpegXl },
    { "ConvertOrCropInMemory", inMemory },
    { "BatchThroughTheImagingLibrary", throughTheImagingLibrary },
    { "BatchDirect", direct },
    { "Batch", batch },
    { "Annotation", annotated },
    { "Stitch", stitched },
    { "Effects", withEffects },
};

INSTANTIATE_TEST_SUITE_P(PngRoutes, PngRoute, ::testing::ValuesIn(routeCases),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace mervane::test
