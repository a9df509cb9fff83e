// HEIC, HEIF and AVIF pictures are decoded by libheif (the module the program also writes them with):
// upright, with their colour profile, EXIF and XMP, the file's own thumbnail where it is tall enough.
#include "ImageFixtures.h"

#include "core/Imaging/GetImage.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/HeifImageDecoder.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Saving/Heif/HeifCodec.h"
#include "tests/support/AddressSpaceLimit.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>

#include <libheif/heif.h>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

// The smallest EXIF block: a little-endian TIFF header and an empty directory.
const QByteArray heifTestExif("II*\0\x08\0\0\0\0\0\0\0\0\0", 14);
// An XMP packet with an empty RDF element. The round trip compares it byte for byte, so its
// content does not matter, only that it comes back unchanged.
const QByteArray heifTestXmp("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                             "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/></x:xmpmeta>");

// Writer callback for heif_context_write: it appends the bytes it is handed to the QByteArray
// passed as userdata. Returning heif_error_Ok tells libheif the write succeeded.
heif_error heifTestAppend(heif_context*, const void* data, size_t size, void* userdata)
{
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error { heif_error_Ok, heif_suberror_Unspecified, "" };
}

// A HEIC of the picture with a thumbnail of it that fits in `thumbnailSide`, written by libheif.
QByteArray heicWithThumbnail(const QImage& picture, int thumbnailSide)
{
    // Three bytes a pixel without alpha, to match the interleaved RGB plane made below and the
    // width * 3 bytes copied for a row.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_image* image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // The rows are copied one by one because the plane has its own stride, which may be larger
    // than width * 3, and QImage pads its lines to four bytes as well.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), std::size_t(rgb.width()) * 3);
    heif_image_handle* handle = nullptr;
    heif_context_encode_image(context, image, encoder, nullptr, &handle);
    heif_image_handle* thumbnail = nullptr;
    // The thumbnail is encoded from the same image and tied to the main picture through `handle`,
    // so the picture has to be encoded first.
    heif_context_encode_thumbnail(context, image, handle, encoder, nullptr, thumbnailSide, &thumbnail);
    QByteArray bytes;
    heif_writer writer {};
    writer.writer_api_version = 1;
    writer.write = heifTestAppend;
    heif_context_write(context, &writer, &bytes);
    // Everything made from the context is released before the context itself; `bytes` already
    // holds its own copy of the file.
    heif_image_handle_release(thumbnail);
    heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

// Gives the tests a temporary folder, and sets the ImageMagick limits once before the first of
// them runs.
class HeifDecodingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { configureImageMagickLimits(); }
    test::TempFolder folder;
};

// Encodes one picture as AVIF and as HEIC, then reads it back by each route: for saving, for
// display, as an image model, as a thumbnail and as raw bytes.
TEST_F(HeifDecodingTest, aWrittenPictureComesBackWithItsProfileAndMetadata)
{
    // Red fills the top left 48 × 32 pixels and blue the rest, so (4, 4) and (90, 60) lie well
    // inside their colours, away from the lossy edge between them.
    const QImage marked = ImageFixtures::markedImage(96, 64);
    PictureMetadata metadata;
    metadata.Exif = heifTestExif;
    metadata.Xmp = heifTestXmp;
    metadata.Icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    for (const bool av1 : { true, false }) {
        const std::optional<QByteArray> bytes = HeifCodec::encode(marked, av1, 90, metadata);
        ASSERT_TRUE(bytes) << av1;
        // The first 64 bytes are enough to tell the format, so no caller needs the whole file for
        // it.
        EXPECT_TRUE(HeifImageDecoder::isHeifSignature(bytes->left(64))) << av1;
        EXPECT_EQ(HeifImageDecoder::isAvifSignature(bytes->left(64)), av1);
        EXPECT_EQ(HeifImageDecoder::probeSize(*bytes), QSize(96, 64)) << av1;
        IHeifBackend::Metadata read;
        // The limit of 1 GiB is far above the 96 * 64 * 4 = 24576 bytes needed here, so it plays
        // no part in this test.
        const QImage pixels = HeifImageDecoder::decodeForSave(*bytes, 1 << 30, &read);
        ASSERT_EQ(pixels.size(), QSize(96, 64)) << av1;
        // The source has no alpha channel, so the pixels must come back fully opaque.
        EXPECT_EQ(qAlpha(pixels.pixel(90, 60)), 255) << av1;
        EXPECT_EQ(read.exif, heifTestExif) << av1;
        EXPECT_EQ(read.xmp, heifTestXmp) << av1;
        EXPECT_EQ(read.icc, metadata.Icc) << av1;
        // For display the Display P3 colours are shown in sRGB.
        const QImage shown = HeifImageDecoder::decodeForDisplay(*bytes);
        EXPECT_TRUE(test::isRed(shown.pixel(4, 4))) << av1;
        EXPECT_TRUE(test::isBlue(shown.pixel(90, 60))) << av1;

        // Through the decoder front and the thumbnails, named by its own content.
        const QString path = folder.write(av1 ? QStringLiteral("p.avif") : QStringLiteral("p.heic"), *bytes);
        const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path));
        EXPECT_EQ(model->Type, ImageType::Bitmap) << av1;
        EXPECT_EQ(model->Format, av1 ? QStringLiteral("AVIF") : QStringLiteral("HEIC"));
        EXPECT_EQ(model->Image.size(), QSize(96, 64)) << av1;
        // 96 × 64 brought to a height of 32 is halved on both sides, to 48 × 32.
        EXPECT_EQ(GetThumbnails::getThumb(QFileInfo(path), 32).size(), QSize(48, 32)) << av1;
        // A base64 text of it, as pasted.
        EXPECT_EQ(GetImage::decodeUntrustedBytes(*bytes).size(), QSize(96, 64)) << av1;
    }
}

TEST_F(HeifDecodingTest, theFilesOwnThumbnailServesWhenItIsTallEnough)
{
    // Fitting 400 × 300 into a side of 100 gives a thumbnail of about 100 × 75.
    const QByteArray bytes = heicWithThumbnail(ImageFixtures::markedImage(400, 300), 100);
    ASSERT_FALSE(bytes.isEmpty());
    // libheif keeps the thumbnail's sides even.
    const QImage small = HeifImageDecoder::decodeForDisplay(bytes, 60);
    // Asked for 60, the thumbnail of about 75 rows is tall enough and comes back at its own size,
    // not scaled down to 60.
    EXPECT_EQ(small.width(), 100);
    EXPECT_NEAR(small.height(), 75, 1);
    // 80 is more than the thumbnail's height, so the main picture is decoded, at its full size.
    // Without a height the thumbnail is not considered either.
    EXPECT_EQ(HeifImageDecoder::decodeForDisplay(bytes, 80).size(), QSize(400, 300));
    EXPECT_EQ(HeifImageDecoder::decodeForDisplay(bytes).size(), QSize(400, 300));
}

TEST_F(HeifDecodingTest, damagedOrOversizedDataIsRefused)
{
    const std::optional<QByteArray> bytes
        = HeifCodec::encode(ImageFixtures::markedImage(96, 64), true, 90, PictureMetadata {});
    ASSERT_TRUE(bytes);
    EXPECT_THROW(HeifImageDecoder::decodeForDisplay(bytes->left(bytes->size() / 2)), std::runtime_error);
    // The limit counts four bytes a pixel and is inclusive: 24575 bytes is one too few for 96 ×
    // 64, while exactly 24576 passes.
    EXPECT_THROW(HeifImageDecoder::decodeForSave(*bytes, 96 * 64 * 4 - 1, nullptr), std::runtime_error);
    EXPECT_EQ(HeifImageDecoder::decodeForSave(*bytes, 96 * 64 * 4, nullptr).size(), QSize(96, 64));
    // The box announces 0x18 = 24 bytes but only 12 follow. The literal is split because "\x18f"
    // would be read as one longer hex escape.
    EXPECT_THROW(HeifImageDecoder::probeSize(QByteArray("\0\0\0\x18"
                                                        "ftypheic",
                     12)),
        std::runtime_error);
}

TEST_F(HeifDecodingTest, aGridDescribingAHugePictureIsRefusedBeforeItIsAllocated)
{
    // 1.5 KB whose grid describes 65519 × 65523 pixels: libheif would allocate 4 GB for its luma alone.
    QFile crafted(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../fuzz/corpus/heif/grid-describing-65519x65523.heic"));
    ASSERT_TRUE(crafted.open(QIODevice::ReadOnly));
    const QByteArray bytes = crafted.readAll();
    // Checked in the parent, so that a module that cannot be had fails here with a clear message
    // and not as an odd exit code of the child.
    ASSERT_TRUE(HeifImageDecoder::module().object);
    // Runs in a child process, since the address space limit would otherwise stay in force for the
    // tests that follow. Exit code 0 means refused for its size, 2 another runtime_error, 1 that
    // the decoder returned normally.
    EXPECT_EXIT(
        {
            test::limitAddressSpaceGrowth(rlim_t(1) << 30);
            try {
                // With only 1 GiB of growth allowed, a 4 GB allocation cannot succeed. A
                // std::bad_alloc is no runtime_error, so it would pass the handler and fail the
                // test too.
                HeifImageDecoder::decodeForDisplay(bytes);
            } catch (const std::runtime_error& error) {
                // Refused for its size, not failed for want of memory.
                std::_Exit(std::string(error.what()).find("too large") != std::string::npos ? 0 : 2);
            }
            std::_Exit(1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
