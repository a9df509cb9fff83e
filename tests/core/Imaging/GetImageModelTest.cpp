// The decoder front: one row per route and format, decoded from fixtures made here.
#include "ImageFixtures.h"

#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/MagickSafety.h"

#include <QFile>
#include <QFileInfo>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <functional>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

// One row of the route table: how to make a file, and what the model decoded from it must report.
// make runs inside the test, in that test's own folder, and may throw when this system cannot
// write the format.
struct RouteCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    std::function<QString(const ImageFixtures&)> make;
    ImageType type;
    // The format found from the content, not from the file's extension: a PNG named .jpg still
    // expects "PNG".
    const char* format;
    // The size after turning: a picture stored as 40x60 with orientation 6 is expected as 60x40.
    int width;
    int height;
    // The decoded picture shows the red marker at its top-left corner (it is upright).
    bool checkMarker = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

// Wider than high on purpose of the checks: a quarter turn left out shows as 40x60. The table's
// lambdas read it only when a test runs, after all static objects of this file are built.
const QImage marked = ImageFixtures::markedImage(60, 40);

// GoogleTest builds a new object for each row, so every row writes into a folder of its own and
// file names cannot clash between rows.
class RouteTest : public ::testing::TestWithParam<RouteCase>
{
protected:
    // Runs once before the first row, so the limits are in place for all decoding and fixture
    // writing here.
    static void SetUpTestSuite() { configureImageMagickLimits(); }
    // Must stay declared before fixtures, which is constructed from it.
    test::TempFolder folder;
    ImageFixtures fixtures { folder };
};

// Makes the row's file, decodes it through the public entry point and compares the model. The SVG
// rows leave early since they carry a document and no pixels; the others go on to the bitmap
// checks.
TEST_P(RouteTest, decodesByTheRouteOfItsFormat)
{
    const RouteCase& c = GetParam();
    QString path;
    // Writers such as HEIC, AVIF or JXL depend on how the libraries were built. A fixture that
    // cannot be made skips its row; an exception from the decoding below is outside this block and
    // fails it.
    try {
        path = c.make(fixtures);
    } catch (const std::exception& error) {
        GTEST_SKIP() << "cannot make the fixture here: " << error.what();
    }
    const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Type, c.type);
    // An assertion, not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(model->Format.has_value());
    EXPECT_EQ(*model->Format, QLatin1String(c.format));
    EXPECT_EQ(model->PixelWidth, c.width);
    EXPECT_EQ(model->PixelHeight, c.height);
    ASSERT_TRUE(model->FileInfo.has_value());
    EXPECT_EQ(model->FileInfo->absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    // Every route turns pixels upright, so no orientation is left for the display.
    EXPECT_FALSE(model->ExifOrientation.has_value());
    EXPECT_EQ(model->Rotation(), 0);
    if (c.type == ImageType::Svg) {
        EXPECT_TRUE(model->Image.isNull());
        // The document is held as plain text, so this also proves that an SVGZ file was unpacked.
        EXPECT_TRUE(model->SvgDocument.contains(QLatin1String("<svg")));
        return;
    }
    ASSERT_FALSE(model->Image.isNull());
    EXPECT_EQ(model->Image.size(), QSize(c.width, c.height));
    // The 16-bit PNG would have 64 bits per pixel if it were passed on unchanged.
    EXPECT_LE(model->Image.depth(), 32) << "bitmaps are 8 bits per channel";
    EXPECT_EQ(model->DpiX, 96);
    EXPECT_EQ(model->DpiY, 96);
    if (c.checkMarker) {
        // Read slightly inside the corners, at (2, 2) and (57, 37) for 60x40. Together the two
        // colours tell an upright picture from one that is turned by 180 degrees.
        EXPECT_TRUE(test::isRed(model->Image.pixel(2, 2))) << std::hex << model->Image.pixel(2, 2);
        EXPECT_TRUE(test::isBlue(model->Image.pixel(model->Image.width() - 3, model->Image.height() - 3)));
    }
}

// Writes the shared marked picture with ImageMagick in the given coder. With more than one frame
// the file is an animation or has several pages.
QString magick(const ImageFixtures& f, const char* name, const char* coder, int frames = 1, bool cmyk = false)
{
    return f.magickFile(QString::fromLatin1(name), marked, coder, frames, cmyk);
}

// The picture stored turned, so that orientation `o` shows it as `marked`.
QImage storedFor(int orientation)
{
    // The inverse of the turn a viewer applies. Orientation 6 is shown by 90 degrees clockwise, so
    // the picture is stored turned by 270: the red corner moves to the bottom left, the size
    // becomes 40x60, and the viewer's turn brings both back.
    QTransform turn;
    switch (orientation) {
    case 6:
        turn.rotate(270);
        break;
    case 8:
        turn.rotate(90);
        break;
    case 3:
        turn.rotate(180);
        break;
    // Other values return the picture as it is. The mirrored orientations 2, 4, 5 and 7 are not
    // handled here, so rows can use only 1, 3, 6 and 8.
    default:
        break;
    }
    return marked.transformed(turn);
}

// To add a route, add a row: the list is handed to GoogleTest as a whole below. Rows with
// checkMarker left out, such as the 16-bit PNG, the DNG and the SVGs, are compared by size and
// format only.
const RouteCase routeCases[] = {
    { "png", [](const ImageFixtures& f) { return f.qtFile("a.png", marked, "png"); }, ImageType::Bitmap, "PNG", 60, 40,
        true },
    { "png_named_jpg", [](const ImageFixtures& f) { return f.qtFile("png-named.jpg", marked, "png"); },
        ImageType::Bitmap, "PNG", 60, 40, true },
    { "jpeg", [](const ImageFixtures& f) { return f.qtFile("a.jpg", marked, "jpeg"); }, ImageType::Bitmap, "JPEG", 60,
        40, true },
    { "jpeg_orientation_6", [](const ImageFixtures& f) { return f.jpegWithExif("orientation-6.jpg", storedFor(6), 6); },
        ImageType::Bitmap, "JPEG", 60, 40, true },
    { "jpeg_orientation_8", [](const ImageFixtures& f) { return f.jpegWithExif("orientation-8.jpg", storedFor(8), 8); },
        ImageType::Bitmap, "JPEG", 60, 40, true },
    { "jpeg_orientation_3", [](const ImageFixtures& f) { return f.jpegWithExif("orientation-3.jpg", storedFor(3), 3); },
        ImageType::Bitmap, "JPEG", 60, 40, true },
    { "jpeg_orientation_1", [](const ImageFixtures& f) { return f.jpegWithExif("orientation-1.jpg", marked, 1); },
        ImageType::Bitmap, "JPEG", 60, 40, true },
    { "png_orientation_6",
        [](const ImageFixtures& f) {
            // The file is written first and the tag set in it afterwards, so the stored pixels
            // stay turned and only the metadata says how to show them.
            const QString path = f.qtFile("orientation-6.png", storedFor(6), "png");
            ImageFixtures::setOrientation(path, 6);
            return path;
        },
        ImageType::Bitmap, "PNG", 60, 40, true },
    { "webp_orientation_6",
        [](const ImageFixtures& f) {
            const QString path = f.qtFile("orientation-6.webp", storedFor(6), "webp");
            ImageFixtures::setOrientation(path, 6);
            return path;
        },
        ImageType::Bitmap, "WEBP", 60, 40, true },
    { "jpeg_progressive", [](const ImageFixtures& f) { return f.qtFile("progressive.jpg", marked, "jpeg", true); },
        ImageType::Bitmap, "JPEG", 60, 40, true },
    { "jpeg_cmyk", [](const ImageFixtures& f) { return magick(f, "cmyk.jpg", "JPEG", 1, true); }, ImageType::Bitmap,
        "JPEG", 60, 40, true },
    { "png_16bit", [](const ImageFixtures& f) { return f.png16File("deep.png", 30, 20); }, ImageType::Bitmap, "PNG", 30,
        20 },
    { "gif_one_frame", [](const ImageFixtures& f) { return magick(f, "still.gif", "GIF"); }, ImageType::Bitmap, "GIF",
        60, 40, true },
    { "gif_three_frames", [](const ImageFixtures& f) { return magick(f, "anim.gif", "GIF", 3); },
        ImageType::AnimatedGif, "GIF", 60, 40, true },
    { "webp_still", [](const ImageFixtures& f) { return f.qtFile("still.webp", marked, "webp"); }, ImageType::Bitmap,
        "WEBP", 60, 40, true },
    { "webp_animated", [](const ImageFixtures& f) { return magick(f, "anim.webp", "WEBP", 3); },
        ImageType::AnimatedWebp, "WEBP", 60, 40, true },
    { "tiff", [](const ImageFixtures& f) { return f.qtFile("a.tif", marked, "tiff"); }, ImageType::Bitmap, "TIFF", 60,
        40, true },
    { "tiff_pages_orientation_6",
        [](const ImageFixtures& f) {
            // Three pages, the later ones in other colours: the first page is shown, turned.
            const QString path = f.magickFile(QStringLiteral("pages-orientation-6.tif"), storedFor(6), "TIFF", 3);
            // Applied to the finished file of three pages. Showing a later page would fail on the
            // marker's colours, and ignoring the tag would fail on the size.
            ImageFixtures::setOrientation(path, 6);
            return path;
        },
        ImageType::Bitmap, "TIFF", 60, 40, true },
    { "bmp", [](const ImageFixtures& f) { return f.qtFile("a.bmp", marked, "bmp"); }, ImageType::Bitmap, "BMP", 60, 40,
        true },
    { "psd", [](const ImageFixtures& f) { return magick(f, "a.psd", "PSD"); }, ImageType::Bitmap, "PSD", 60, 40, true },
    { "psd_orientation_6",
        [](const ImageFixtures& f) {
            const QString path = f.magickFile(QStringLiteral("orientation-6.psd"), storedFor(6), "PSD");
            ImageFixtures::setOrientation(path, 6);
            return path;
        },
        ImageType::Bitmap, "PSD", 60, 40, true },
    { "tga", [](const ImageFixtures& f) { return magick(f, "a.tga", "TGA"); }, ImageType::Bitmap, "TGA", 60, 40, true },
    { "heic", [](const ImageFixtures& f) { return magick(f, "a.heic", "HEIC"); }, ImageType::Bitmap, "HEIC", 60, 40,
        true },
    // Told from HEIC by its brand, as libheif decodes both.
    { "avif", [](const ImageFixtures& f) { return magick(f, "a.avif", "AVIF"); }, ImageType::Bitmap, "AVIF", 60, 40,
        true },
    { "jxl", [](const ImageFixtures& f) { return f.jxlFile("a.jxl", marked); }, ImageType::Bitmap, "JXL", 60, 40,
        true },
    { "jxl_orientation_6",
        [](const ImageFixtures& f) { return f.jxlFile(QStringLiteral("orientation-6.jxl"), storedFor(6), 6); },
        ImageType::Bitmap, "JXL", 60, 40, true },
    { "dng_orientation_6", [](const ImageFixtures& f) { return f.dngFile("orientation-6.dng", 40, 60, 6); },
        ImageType::Bitmap, "DNG", 60, 40 },
    { "svg", [](const ImageFixtures& f) { return f.svgFile("a.svg", 120, 80, false); }, ImageType::Svg, "SVG", 120,
        80 },
    { "svgz", [](const ImageFixtures& f) { return f.svgFile("a.svgz", 120, 80, true); }, ImageType::Svg, "SVGZ", 120,
        80 },
    { "base64", [](const ImageFixtures& f) { return f.base64File("a.b64", marked, false); }, ImageType::Bitmap, "DATA",
        60, 40, true },
    { "base64_upper_case_extension", [](const ImageFixtures& f) { return f.base64File("upper.B64", marked, false); },
        ImageType::Bitmap, "DATA", 60, 40, true },
    { "base64_jpeg_orientation_6",
        [](const ImageFixtures& f) {
            // The whole JPEG with its EXIF block is encoded, so the orientation has to be found in
            // the decoded bytes and not in the text file itself.
            QFile jpeg(f.jpegWithExif("b64-source.jpg", storedFor(6), 6));
            // The exception ends up in the catch of the test body and skips the row.
            if (!jpeg.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the JPEG");
            return f.folder().write(QStringLiteral("turned.b64"), jpeg.readAll().toBase64());
        },
        ImageType::Bitmap, "DATA", 60, 40, true },
    { "base64_png_orientation_6",
        [](const ImageFixtures& f) {
            const QString png = f.qtFile(QStringLiteral("b64-source.png"), storedFor(6), "png");
            ImageFixtures::setOrientation(png, 6);
            QFile source(png);
            if (!source.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the PNG");
            return f.folder().write(QStringLiteral("turned-png.b64"), source.readAll().toBase64());
        },
        ImageType::Bitmap, "DATA", 60, 40, true },
    { "base64_webp_orientation_6",
        [](const ImageFixtures& f) {
            // The path here leads to a WebP file. As with the PNG above, its tag is set on disk
            // before the bytes are encoded.
            const QString png = f.qtFile(QStringLiteral("b64-source.webp"), storedFor(6), "webp");
            ImageFixtures::setOrientation(png, 6);
            QFile source(png);
            if (!source.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the WebP");
            return f.folder().write(QStringLiteral("turned-webp.b64"), source.readAll().toBase64());
        },
        ImageType::Bitmap, "DATA", 60, 40, true },
    { "base64_data_uri", [](const ImageFixtures& f) { return f.base64File("uri.b64", marked, true); },
        ImageType::Bitmap, "DATA", 60, 40, true },
};

// The last argument names each test after its row; by default GoogleTest would use the index,
// which shifts when rows are inserted.
INSTANTIATE_TEST_SUITE_P(
    Formats, RouteTest, ::testing::ValuesIn(routeCases), [](const auto& info) { return std::string(info.param.name); });

// An error model holds an orientation, Undefined, where a decoded one leaves the optional empty;
// callers cannot take a set value as a sign of success.
TEST(GetImageModelTest, noFileGivesAnErrorModelWithoutFile)
{
    const ImageModelPtr model = GetImageModel::getImageModel(std::nullopt);
    EXPECT_EQ(model->Type, ImageType::Invalid);
    EXPECT_FALSE(model->FileInfo.has_value());
    ASSERT_TRUE(model->ExifOrientation.has_value());
    EXPECT_EQ(*model->ExifOrientation, ExifOrientation::Undefined);
    EXPECT_FALSE(model->Format.has_value());
    EXPECT_TRUE(model->Image.isNull());
}

// The model still names the file that failed, so the caller can tell which one it was. Nothing is
// thrown for a missing file.
TEST(GetImageModelTest, missingFileGivesAnErrorModelForThatFile)
{
    test::TempFolder folder;
    const QFileInfo file(folder.filePath("missing.png"));
    const ImageModelPtr model = GetImageModel::getImageModel(file);
    EXPECT_EQ(model->Type, ImageType::Invalid);
    ASSERT_TRUE(model->FileInfo.has_value());
    EXPECT_EQ(model->FileInfo->absoluteFilePath(), file.absoluteFilePath());
    EXPECT_EQ(model->PixelWidth, 0);
    EXPECT_EQ(model->DpiX, 0);
    EXPECT_FALSE(model->Format.has_value());
}

TEST(GetImageModelTest, aRouteThatYieldsNoPictureKeepsTheFormatItFound)
{
    // An SVG document that is read but gives no size to show it at (percentages, no viewBox).
    test::TempFolder folder;
    // Three ways to have no usable size: percentages with nothing to relate them to, no size at
    // all inside a gzip file, and a width of 40000 that is refused although it is given in pixels.
    for (const auto& [name, bytes] :
        { std::pair { "relative.svg",
              QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%">)"
                         R"(<rect width="5" height="5"/></svg>)") },
            std::pair { "relative.svgz",
                ImageFixtures::gzip(R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)") },
            std::pair { "too-wide.svg",
                QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40000" height="10"/>)") } }) {
        const QString path = folder.write(QLatin1String(name), bytes);
        const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path));
        EXPECT_EQ(model->Type, ImageType::Invalid) << name;
        EXPECT_FALSE(model->hasImage()) << name;
        EXPECT_EQ(model->PixelWidth, 0) << name;
        EXPECT_EQ(model->DpiX, 0) << name;
        ASSERT_TRUE(model->FileInfo.has_value()) << name;
        // Only "relative.svgz" ends in z and expects SVGZ; the other two expect SVG.
        EXPECT_EQ(model->Format.value_or(QString()),
            QString::fromLatin1(name).endsWith(QLatin1String("z")) ? QLatin1String("SVGZ") : QLatin1String("SVG"))
            << name;
    }
}

TEST(GetImageModelTest, asyncFormRunsOnThePoolAndGivesTheSameModel)
{
    test::TempFolder folder;
    ImageFixtures fixtures(folder);
    const QString path = fixtures.qtFile("a.png", marked, "png");
    // waitFor blocks the test while running an event loop, which lets the coroutine resume when
    // its work is done.
    const ImageModelPtr model = QCoro::waitFor(GetImageModel::GetImageModelAsync(QFileInfo(path)));
    EXPECT_EQ(model->Type, ImageType::Bitmap);
    EXPECT_EQ(model->Image.size(), QSize(60, 40));
}

// The caller has already pinged the file and hands its image in. The decode must not alter it:
// afterwards the probe still reports the 60 columns it was given with.
TEST(GetImageModelTest, callersProbeIsUsedAndLeftUnchanged)
{
    test::TempFolder folder;
    ImageFixtures fixtures(folder);
    const QString path = magick(fixtures, "probe.psd", "PSD");
    Magick::Image probe;
    probe.ping(path.toStdString());
    const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path), probe);
    EXPECT_EQ(model->Type, ImageType::Bitmap);
    EXPECT_EQ(model->Format.value_or(QString()), QLatin1String("PSD"));
    EXPECT_EQ(probe.columns(), 60u);
}

TEST(GetImageModelTest, callersProbeOfATurnedPictureGivesItUpright)
{
    test::TempFolder folder;
    ImageFixtures fixtures(folder);
    // The probe sees the stored size of 40x60, while the model must come out as 60x40 with red at
    // the top left. A probe from the caller therefore does not bypass the turning.
    const QString path = fixtures.magickFile(QStringLiteral("turned.psd"), storedFor(6), "PSD");
    ImageFixtures::setOrientation(path, 6);
    Magick::Image probe;
    probe.ping(path.toStdString());
    const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path), probe);
    EXPECT_EQ(model->Image.size(), QSize(60, 40));
    EXPECT_TRUE(test::isRed(model->Image.pixel(2, 2)));
}

// The same MIFF file is decoded three ways: as Trusted it gives a bitmap, as Untrusted it is
// Invalid, and wrapped in base64 it is Invalid even though the call leaves the trust at its
// default.
TEST(GetImageModelTest, untrustedInputReachesOnlyAllowListedCoders)
{
    test::TempFolder folder;
    ImageFixtures fixtures(folder);
    // MIFF is ImageMagick's own format: read for the user's files, not for downloads.
    const QString miff = magick(fixtures, "a.miff", "MIFF");
    EXPECT_EQ(
        GetImageModel::getImageModel(QFileInfo(miff), std::nullopt, ImageTrust::Trusted)->Type, ImageType::Bitmap);
    EXPECT_EQ(
        GetImageModel::getImageModel(QFileInfo(miff), std::nullopt, ImageTrust::Untrusted)->Type, ImageType::Invalid);
    // A base64 text is untrusted wherever it lies.
    QFile miffFile(miff);
    ASSERT_TRUE(miffFile.open(QIODevice::ReadOnly));
    const QString miffText = folder.write(QStringLiteral("miff.b64"), miffFile.readAll().toBase64());
    EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(miffText))->Type, ImageType::Invalid);
    // The counterpart: a PSD is allowed for untrusted input, so the refusals above concern the
    // format and not everything ImageMagick reads.
    const QString psd = magick(fixtures, "a.psd", "PSD");
    EXPECT_EQ(
        GetImageModel::getImageModel(QFileInfo(psd), std::nullopt, ImageTrust::Untrusted)->Type, ImageType::Bitmap);
}

TEST(SetBitmapPropertiesTest, nullBitmapMakesTheModelInvalidAndKeepsItsFormat)
{
    ImageModel model;
    // Filled beforehand to show what is overwritten: the size is reset to 0 and the type becomes
    // Invalid, but "PNG" survives and the "JPEG" passed in is ignored.
    model.Format = QStringLiteral("PNG");
    model.PixelWidth = 5;
    GetImageModel::SetBitmapProperties(QImage(), model, QStringLiteral("JPEG"), ImageType::Bitmap);
    EXPECT_EQ(model.Type, ImageType::Invalid);
    EXPECT_EQ(model.PixelWidth, 0);
    EXPECT_EQ(model.DpiY, 0);
    EXPECT_EQ(model.Format.value_or(QString()), QLatin1String("PNG"));
}

TEST(SetBitmapPropertiesTest, bitmapFillsSizeTypeResolutionAndFormat)
{
    ImageModel model;
    QImage bitmap(7, 3, QImage::Format_RGBA8888);
    // Dots per metre times 0.0254 gives DPI. The fraction is cut, not rounded, so 299.99 is stored
    // as 299.
    bitmap.setDotsPerMeterX(3780); // 96.01 DPI
    bitmap.setDotsPerMeterY(11811); // 299.99 DPI
    GetImageModel::SetBitmapProperties(bitmap, model, QStringLiteral("GIF"), ImageType::AnimatedGif);
    EXPECT_EQ(model.PixelWidth, 7);
    EXPECT_EQ(model.PixelHeight, 3);
    EXPECT_EQ(model.Type, ImageType::AnimatedGif);
    EXPECT_EQ(model.DpiX, 96);
    EXPECT_EQ(model.DpiY, 299);
    EXPECT_EQ(model.Format.value_or(QString()), QLatin1String("GIF"));
}

TEST(SetBitmapPropertiesTest, resolutionIsTruncatedSaturatedAndCutToSixteenBits)
{
    struct Row
    {
        double dpi;
        std::uint16_t stored;
    };
    // The value is cut to a whole number, limited to the range of a 32-bit integer, and then only
    // its low 16 bits are kept. 65608 is 0x10048 and leaves 0x48 = 72; 3e9 is limited to
    // 0x7FFFFFFF and leaves 0xFFFF; -1.5 becomes -1, whose low bits are also 0xFFFF. NaN gives 0.
    const Row rows[] = { { 96.99, 96 }, { 0.5, 0 }, { std::nan(""), 0 }, { 65536.0 + 72, 72 }, { 3e9, 0xFFFF },
        { -1.5, 0xFFFF }, { 2147483647.0, 0xFFFF } };
    for (const Row& row : rows)
        EXPECT_EQ(GetImageModel::toStoredDpi(row.dpi), row.stored) << row.dpi;
}

} // namespace
