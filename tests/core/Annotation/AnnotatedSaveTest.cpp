// The annotation editor's save from file to file: a picture stored sideways with orientation 6, in
// every format the editor opens, is burnt in as the editor shows it (the marks where they were drawn
// on the upright picture) and written upright with orientation 1; the metadata goes along without the
// EXIF thumbnail; refused or failing targets keep what they held.
#include "core/Annotation/AnnotatedImageWriter.h"
#include "core/Annotation/AnnotationSource.h"
#include "core/Annotation/ImageAnnotationRenderer.h"
#include "core/Exif/ExifOrientationHelper.h"
#include "core/Saving/Jpeg/JpegMetadataCopy.h"
#include "core/Saving/Png/PngMetadata.h"
#include "core/Saving/Webp/WebpMetadata.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

#include <cstring>

#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <memory>

namespace mervane::core {
namespace {

using test::ImageFixtures;

// Stored 80 × 40 with the red block in its top-left quarter; orientation 6 shows it 40 × 80 with the
// block in the top-right quarter.
constexpr int StoredWidth = 80;
constexpr int StoredHeight = 40;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// An EXIF block that says orientation 6, taken from a JPEG written for it.
PictureMetadata orientationSix(const ImageFixtures& fixtures)
{
    const QString jpeg = fixtures.jpegWithExif(QStringLiteral("exif-source.jpg"), ImageFixtures::markedImage(8, 8), 6);
    return PictureMetadata::fromJpegSegments(JpegMetadataCopy::read(jpeg));
}

// A HEIF picture (AVIF or HEIC) stored as given and turned a quarter clockwise by the container's own
// rotation, which is where HEIF keeps its orientation; empty when libheif has no encoder for it.
QString rotatedHeif(const QString& path, const QImage& stored, bool av1)
{
    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(), heif_context_free);
    heif_encoder* encoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), av1 ? heif_compression_AV1 : heif_compression_HEVC, &encoder)
            .code
        != heif_error_Ok)
        return {};
    std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)> encoderOwner(encoder, heif_encoder_release);
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_image* image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    std::unique_ptr<heif_image, decltype(&heif_image_release)> imageOwner(image, heif_image_release);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), std::size_t(rgb.width()) * 3);
    std::unique_ptr<heif_encoding_options, decltype(&heif_encoding_options_free)> options(
        heif_encoding_options_alloc(), heif_encoding_options_free);
    options->image_orientation = heif_orientation_rotate_90_cw;
    if (heif_context_encode_image(context.get(), image, encoder, options.get(), nullptr).code != heif_error_Ok
        || heif_context_write_to_file(context.get(), path.toUtf8().constData()).code != heif_error_Ok)
        return {};
    return path;
}

// The stored picture with orientation 6, in a format; empty when this machine cannot write it.
QString sidewaysFile(const ImageFixtures& fixtures, const QString& kind)
{
    const QImage stored = ImageFixtures::markedImage(StoredWidth, StoredHeight);
    const QString& folder = fixtures.folder().path();
    if (kind == u"jpeg")
        return fixtures.jpegWithExif(QStringLiteral("sideways.jpg"), stored, 6);
    if (kind == u"png eXIf") {
        const QString path = QDir(folder).filePath(QStringLiteral("sideways.png"));
        const std::optional<QByteArray> png
            = PngMetadata::attach(ImageFixtures::encode(stored, "png"), orientationSix(fixtures));
        writeBytes(path, png.value_or(QByteArray()));
        return path;
    }
    if (kind == u"png raw profile") {
        // Exiv2 writes a PNG's EXIF as a raw profile in a text chunk.
        const QString path = fixtures.qtFile(QStringLiteral("sideways-text.png"), stored, "png");
        ImageFixtures::setOrientation(path, 6);
        return path;
    }
    if (kind == u"webp") {
        const QString path = QDir(folder).filePath(QStringLiteral("sideways.webp"));
        const std::optional<QByteArray> webp
            = WebpMetadata::attach(ImageFixtures::encode(stored, "webp"), orientationSix(fixtures));
        writeBytes(path, webp.value_or(QByteArray()));
        return path;
    }
    if (kind == u"tiff") {
        const QString path = fixtures.qtFile(QStringLiteral("sideways.tif"), stored, "tiff");
        ImageFixtures::setOrientation(path, 6);
        return path;
    }
    if (kind == u"heic" || kind == u"avif")
        return rotatedHeif(QDir(folder).filePath(QStringLiteral("sideways.") + kind), stored, kind == u"avif");
    if (kind == u"jxl")
        return fixtures.jxlFile(QStringLiteral("sideways.jxl"), stored, 6);
    return {};
}

// One channel clearly leads the other two. The lossy formats shift colours: an AVIF written on a busy
// machine was read back with the blue inside the mark at (18, 13, 140).
bool leads(int channel, int other, int third)
{
    return channel > 120 && channel > 2 * other && channel > 2 * third;
}
bool isRedish(QRgb p)
{
    return leads(qRed(p), qGreen(p), qBlue(p));
}
bool isBlueish(QRgb p)
{
    return leads(qBlue(p), qRed(p), qGreen(p));
}
bool isGreenish(QRgb p)
{
    return leads(qGreen(p), qRed(p), qBlue(p));
}

ImageAnnotation greenRectangle()
{
    ImageAnnotation a;
    a.Id = QUuid::createUuid();
    a.Tool = AnnotationTool::Rectangle;
    // Upright coordinates, in the lower half (blue there, whichever way the picture turned).
    a.X1 = 6;
    a.Y1 = 46;
    a.X2 = 34;
    a.Y2 = 74;
    a.StrokeColor = QStringLiteral("#FF00FF00");
    a.StrokeWidth = 4;
    return a;
}

// The picture as the editor shows it and as its burn-in: upright 40 × 80, the red block top right,
// the green outline on the upright coordinates, blue inside it and around it.
void expectUprightWithTheMark(const QImage& picture, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(picture.size(), QSize(StoredHeight, StoredWidth));
    EXPECT_TRUE(isRedish(picture.pixel(30, 10))) << std::hex << picture.pixel(30, 10);
    EXPECT_TRUE(isBlueish(picture.pixel(10, 10))) << std::hex << picture.pixel(10, 10);
    EXPECT_TRUE(isGreenish(picture.pixel(6, 60))) << std::hex << picture.pixel(6, 60); // left edge
    EXPECT_TRUE(isGreenish(picture.pixel(20, 74))) << std::hex << picture.pixel(20, 74); // bottom edge
    EXPECT_TRUE(isBlueish(picture.pixel(20, 60))) << std::hex << picture.pixel(20, 60); // inside
    EXPECT_TRUE(isBlueish(picture.pixel(20, 40))) << std::hex << picture.pixel(20, 40); // above it
    EXPECT_TRUE(isBlueish(picture.pixel(38, 60))) << std::hex << picture.pixel(38, 60); // right of it
}

class AnnotatedSaveOrientation : public testing::TestWithParam<const char*>
{ };

TEST_P(AnnotatedSaveOrientation, MarksLandWhereDrawnAndTheFileIsWrittenUpright)
{
    test::TempFolder folder;
    const ImageFixtures fixtures(folder);
    const QString kind = QString::fromLatin1(GetParam());
    const QString source = sidewaysFile(fixtures, kind);
    if (source.isEmpty())
        GTEST_SKIP() << "this machine cannot write " << GetParam();

    // The editor shows it upright.
    const AnnotationSource shown = AnnotationSource::load(source, QSize(400, 400), QStringLiteral("%1 %2"));
    ASSERT_EQ(shown.UprightSize, QSize(StoredHeight, StoredWidth));
    EXPECT_TRUE(isRedish(shown.DisplayCopy.pixel(shown.DisplayCopy.width() * 3 / 4, shown.DisplayCopy.height() / 8)));

    const AnnotatedPicture burnt = ImageAnnotationRenderer::Render(source, { greenRectangle() });
    expectUprightWithTheMark(burnt.Pixels, "burnt in");
    ASSERT_EQ(burnt.Metadata.orientation().value_or(1), 1);

    // Written over a copy of itself (its own format) and as PNG: upright pixels, orientation 1, so
    // that a fresh read shows them as they are.
    const QString suffix = QFileInfo(source).suffix();
    const QString own = folder.filePath(QStringLiteral("own.") + suffix);
    ASSERT_TRUE(QFile::copy(source, own));
    for (const QString& target : { own, folder.filePath(QStringLiteral("saved.png")) }) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(AnnotatedImageWriter::write(burnt, target));
        const ExifOrientation written = ExifOrientationHelper::GetImageOrientation(target);
        EXPECT_TRUE(written == ExifOrientation::Undefined || written == ExifOrientation::Horizontal) << int(written);
        expectUprightWithTheMark(AnnotatedPicture::read(target).Pixels, "read again");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, AnnotatedSaveOrientation,
    testing::Values("jpeg", "png eXIf", "png raw profile", "webp", "tiff", "heic", "avif", "jxl"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The EXIF block, the XMP packet and the colour profile go with the picture, marked upright at its
// size; the EXIF thumbnail (the unmarked picture) does not, nor does a JPEG lose its quality.
TEST(AnnotatedSave, TheMetadataGoesAlongUprightWithoutTheThumbnail)
{
    test::TempFolder folder;
    const ImageFixtures fixtures(folder);
    const QString source = fixtures.jpegWithExif(QStringLiteral("camera.jpg"),
        ImageFixtures::markedImage(StoredWidth, StoredHeight), 6, ImageFixtures::markedImage(16, 8));
    ASSERT_TRUE(PictureMetadata::fromJpegSegments(JpegMetadataCopy::read(source)).Exif.size() > 0);
    const AnnotatedPicture burnt = ImageAnnotationRenderer::Render(source, { greenRectangle() });
    for (const QString& name : { QStringLiteral("out.jpg"), QStringLiteral("out.png"), QStringLiteral("out.webp") }) {
        SCOPED_TRACE(name.toStdString());
        const QString target = folder.filePath(name);
        ASSERT_TRUE(AnnotatedImageWriter::write(burnt, target));
        const QByteArray bytes = fileBytes(target);
        PictureMetadata written;
        if (name.endsWith(u".jpg"))
            written = PictureMetadata::fromJpegSegments(JpegMetadataCopy::read(target));
        else if (name.endsWith(u".png"))
            written = PngMetadata::read(bytes);
        else
            written = WebpMetadata::read(bytes);
        ASSERT_FALSE(written.Exif.isEmpty());
        EXPECT_EQ(written.orientation(), std::optional<int>(1));
        // The thumbnail's JPEG stream (its start-of-image marker inside the EXIF block) is gone.
        EXPECT_FALSE(written.Exif.contains(QByteArray("\xFF\xD8\xFF", 3)));
        expectUprightWithTheMark(AnnotatedPicture::read(target).Pixels, "read again");
    }
}

// A target that is refused or cannot be written keeps what it held, and nothing is left beside it.
TEST(AnnotatedSave, RefusedAndFailingTargetsKeepTheirContent)
{
    test::TempFolder folder;
    const ImageFixtures fixtures(folder);
    const QString source = fixtures.jpegWithExif(QStringLiteral("photo.jpg"), ImageFixtures::markedImage(80, 40), 6);
    const AnnotatedPicture burnt = ImageAnnotationRenderer::Render(source, { greenRectangle() });

    const QString locked = folder.filePath(QStringLiteral("locked.png"));
    writeBytes(locked, "kept");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    EXPECT_FALSE(AnnotatedImageWriter::write(burnt, locked));
    EXPECT_EQ(fileBytes(locked), QByteArray("kept"));
    EXPECT_FALSE(AnnotatedImageWriter::write(burnt, folder.filePath(QStringLiteral("gone/out.png"))));
    EXPECT_FALSE(AnnotatedImageWriter::write(burnt, folder.filePath(QStringLiteral("out.unknownformat"))));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("locked.png"), QStringLiteral("photo.jpg") }));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(AnnotatedSave, AFullDiskFailsAndLeavesTheOriginal)
{
    test::TempFolder folder;
    const QString small = folder.makeDir(QStringLiteral("small"));
    const test::SmallFileSystem full(small, QStringLiteral("64k"));
    if (!full.mounted())
        GTEST_SKIP() << "no small file system could be mounted (that needs root)";
    // Noise does not compress: a PNG of about 190 KB, three times what the file system holds.
    QImage noise(256, 192, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    const QString original = small + QStringLiteral("/photo.png");
    writeBytes(original, ImageFixtures::encode(ImageFixtures::markedImage(8, 8), "png"));
    const QByteArray before = fileBytes(original);
    AnnotatedPicture picture;
    picture.Pixels = noise;
    EXPECT_FALSE(AnnotatedImageWriter::write(picture, original));
    EXPECT_EQ(fileBytes(original), before);
    EXPECT_EQ(QDir(small).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("photo.png") });
}

// An AVIF wider than the imaging library's system policy lets it read (16000 a side on Debian), as
// the program writes and shows: the editor's burn-in reads it as the viewer does, upright.
TEST(AnnotatedSave, AnAvifPastTheImagingLibrarysSidesIsReadAsTheViewerReadsIt)
{
    test::TempFolder folder;
    QImage stored(16008, 16, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    QPainter(&stored).fillRect(QRect(0, 0, 4002, 16), Qt::red);
    const QString path = rotatedHeif(folder.filePath(QStringLiteral("wide.avif")), stored, true);
    if (path.isEmpty())
        GTEST_SKIP() << "this machine cannot write AVIF";
    const AnnotatedPicture picture = AnnotatedPicture::read(path);
    ASSERT_EQ(picture.Pixels.size(), QSize(16, 16008));
    // Turned a quarter clockwise: the red first quarter is now at the top.
    EXPECT_TRUE(isRedish(picture.Pixels.pixel(8, 100))) << std::hex << picture.Pixels.pixel(8, 100);
    EXPECT_TRUE(isBlueish(picture.Pixels.pixel(8, 15900))) << std::hex << picture.Pixels.pixel(8, 15900);
}

} // namespace
} // namespace mervane::core
