/*
 * Runs the batch resize on pictures made in memory, then reads the written files back to check
 * their size, colours, metadata and quality. The helpers encode a source, add segments to it, run
 * the batch and measure how far two pictures differ; the tests write their sources below "in" in a
 * temporary folder and look at the outputs beside it. Random textures use fixed seeds, so a
 * failure can be repeated. JPEG loses detail, so colours read from its files are compared with a
 * tolerance, or by a signal-to-noise ratio in decibels. Pixels must be equal only where two
 * outputs should hold the same encoded picture.
 */
#include "core/Batch/BatchResizeEngine.h"
#include "core/Batch/BatchResizeRules.h"
#include "core/Imaging/ImageAnalyzer.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/LanczosResampler.h"
#include "core/Saving/Jpeg/JpegMetadataCopy.h"
#include "core/Saving/Jxl/JxlCodec.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

// The high default quality keeps the source close to the picture drawn, so that differences found
// later come mainly from the resize and the output's own encoding.
QByteArray jpegPathTestEncode(const QImage& image, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

// A JPEG with extra segments after its start: EXIF with the orientation tag, a colour profile (a real
// sRGB one, or `profile`), a comment.
QByteArray jpegPathTestWithMetadata(
    const QImage& image, int orientation, const QByteArray& profile = QColorSpace(QColorSpace::SRgb).iccProfile())
{
    // The value of the orientation is at byte 24: 6 bytes of "Exif" and zeros, 8 of TIFF header, 2
    // of entry count, then 8 into the entry, after tag, type and count. "II" makes all numbers
    // little-endian. The upright test changes that same byte, so the layout here and the index
    // there must stay in step.
    const char exif[] = { 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, // TIFF header, IFD at 8
        1, 0, // one entry
        0x12, 0x01, 3, 0, 1, 0, 0, 0, char(orientation), 0, 0, 0, // Orientation, SHORT, 1
        0, 0, 0, 0 };
    // The length is given because the text holds a zero byte, at which it would otherwise end: 11
    // letters, the zero, then chunk number 1 of 1 make 14. With a single chunk the whole profile
    // has to fit in one segment.
    const QByteArray icc = QByteArray("ICC_PROFILE\0\x01\x01", 14) + profile;
    const auto segment = [](char marker, const QByteArray& payload) {
        // A JPEG segment's length counts its own two bytes but not the marker, and is stored high
        // byte first. The comment "kept" has 4 bytes, so its length is 6, written as 00 06. Two
        // bytes hold at most 65535, which limits the payload to 65533.
        const int length = int(payload.size()) + 2;
        return QByteArray("\xFF", 1) + marker + char(length >> 8) + char(length & 0xFF) + payload;
    };
    QByteArray jpeg = jpegPathTestEncode(image);
    // The first two bytes are the start-of-image marker, which must stay in front. The new
    // segments go right after it, in the order EXIF, profile, comment, and the tests index the
    // segments they read back in that order.
    jpeg.insert(2,
        segment(char(0xE1), QByteArray(exif, sizeof exif)) + segment(char(0xE2), icc)
            + segment(char(0xFE), QByteArray("kept")));
    return jpeg;
}

// A fine wave plus noise, so that resampling errors show and the file doesn't compress to almost
// nothing. The seed is set anew on each call, so one size gives the same texture each time.
QImage jpegPathTestTexture(QSize size)
{
    QRandomGenerator random(11);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int wave = int(70.0 * std::sin(x * 0.8) * std::cos(y * 0.6));
            // The upper bound of `bounded` is excluded, so the noise runs from -40 to 40. The
            // clamp matters at the dark end: a base of 100 with a wave near -70 and noise of -40
            // falls below 0, and would spill into the neighbouring channel in qRgb.
            const auto channel = [&](int base) { return std::clamp(base + wave + random.bounded(-40, 41), 0, 255); };
            image.setPixel(x, y, qRgb(channel(120), channel(140), channel(100)));
        }
    }
    return image;
}

// Peak signal-to-noise ratio over the three colour channels; higher is closer, and alpha is
// ignored. The 40 dB asked for below allows a mean squared error of about 6.5, or some 2.5 levels
// for a typical channel value. `b` must be at least as large as `a`, so the callers check the
// sizes first.
double jpegPathTestPsnr(const QImage& a, const QImage& b)
{
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : { qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q) })
                squares += double(d) * d;
        }
    }
    const double mean = squares / (3.0 * a.width() * a.height());
    // Equal pictures have an error of 0, which can't be divided by; 99 stands for a perfect match
    // and passes every threshold used here.
    return mean == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mean);
}

// By default gives the pixels as they are stored, with the orientation tag ignored; `turned`
// applies the tag. A file that can't be read gives a null image, which the size checks of the
// callers then catch.
QImage jpegPathTestRead(const QString& path, bool turned = false)
{
    QImageReader reader(path);
    reader.setAutoTransform(turned);
    return reader.read();
}

// Changes the caller's options: the output folder is set in them. No callbacks are passed, so a
// test that needs the logged rows has to call the engine itself.
BatchResizeResult jpegPathTestRun(BatchResizeOptions& options, const QString& out)
{
    options.OutputFolder = out;
    return BatchResizeEngine::run(options, {}, {});
}

TEST(BatchJpegPathTest, JpegsAreSizedAndWrittenUprightWithTheirMetadata)
{
    TempFolder folder;
    // Stored 300x200 on its side (orientation 6): the picture shown is 200x300, its stored top-left
    // corner (white) at the top right.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y, qRgb(255, 255, 255));
    }
    const QString source = folder.write("in/turned.jpg", jpegPathTestWithMetadata(picture, 6));
    BatchResizeOptions options;
    options.Files = { source };
    options.IsWidthResizing = true;
    // The width is that of the picture as shown, 200x300, so the height becomes 300 * 150 / 200 =
    // 225. Taken from the stored 300x200 it would be 100.
    options.SingleWidthValue = 150;
    options.ThumbnailCount = 1;
    // The 20 percent is of the resized picture, not of the source: 150x225 gives 30x45, where
    // 200x300 would have given 40x60. The name is also the subfolder the thumbnail goes to.
    options.BatchThumbs[0] = { QStringLiteral("small"), 20.0, {}, {} };
    EXPECT_EQ(jpegPathTestRun(options, folder.filePath("out")).written, 1);

    const QList<JpegMetadataCopy::Segment> original = JpegMetadataCopy::read(source);
    // Exactly the three segments added above are reported. The indexes used below rest on this, so
    // the test stops here if the count differs.
    ASSERT_EQ(original.size(), 3);
    for (const auto& [name, size] :
        { std::pair { "out/turned.jpg", QSize(150, 225) }, std::pair { "out/small/turned.jpg", QSize(30, 45) } }) {
        const QString output = folder.filePath(QString::fromUtf8(name));
        EXPECT_EQ(QImageReader(output).format(), "jpeg") << name;
        const QImage stored = jpegPathTestRead(output);
        ASSERT_EQ(stored.size(), size) << name;
        const QColor centre = stored.pixelColor(size.width() / 2, size.height() / 2);
        EXPECT_NEAR(centre.red(), 200, 8) << name;
        EXPECT_NEAR(centre.green(), 40, 8) << name;
        // The white block is 40 of 200 pixels wide, so it covers about 30 pixels in the output and
        // 6 in the thumbnail. The point two pixels in from the right edge lies inside it in both.
        EXPECT_GT(qGray(stored.pixel(size.width() - 2, 1)), 200) << name;
        // Upright as stored: the orientation says so and turns nothing.
        EXPECT_EQ(jpegPathTestRead(output, true).size(), size) << name;
        const QList<JpegMetadataCopy::Segment> kept = JpegMetadataCopy::read(output);
        ASSERT_EQ(kept.size(), 3) << name;
        QByteArray uprightExif = original[0].Payload;
        // Byte 24 of the payload is the orientation's value: 6 for the "Exif" start, 8 for the
        // TIFF header, 2 for the entry count and 8 into the entry. It goes from 6 to 1 because the
        // pixels are now stored upright; left at 6, viewers would turn the picture a second time.
        uprightExif[6 + 8 + 2 + 8] = 1;
        EXPECT_EQ(kept[0].Payload, uprightExif) << name;
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(kept[i].Payload, original[i].Payload) << name << " segment " << i;
    }
}

TEST(BatchJpegPathTest, QualityAppliesAndOtherFormatsAreWrittenFromTheSamePixels)
{
    TempFolder folder;
    const QString source = folder.write("in/p.jpg", jpegPathTestEncode(jpegPathTestTexture(QSize(240, 160))));
    qint64 sizes[2] {};
    for (const int quality : { 30, 95 }) {
        BatchResizeOptions options;
        options.Files = { source };
        options.IsQualityEnabled = true;
        options.QualityValue = quality;
        const QString out = folder.filePath(QStringLiteral("q%1").arg(quality));
        EXPECT_EQ(jpegPathTestRun(options, out).written, 1);
        // The comparison serves as the index: quality 30 goes to 0 and 95 to 1.
        sizes[quality == 95] = QFileInfo(out + QStringLiteral("/p.jpg")).size();
    }
    // Asking for less than half the size, and not just for a smaller file, shows that the quality
    // really reached the encoder. The noise in the texture makes the gap wide.
    EXPECT_LT(sizes[0] * 2, sizes[1]);

    for (const auto& [target, name, format] : { std::tuple { ConversionTarget::Png, "p.png", "png" },
             std::tuple { ConversionTarget::Webp, "p.webp", "webp" } }) {
        BatchResizeOptions options;
        options.Files = { source };
        options.SelectedConversionTarget = int(target);
        options.IsPercentageResizing = true;
        options.PercentageValue = 50;
        EXPECT_EQ(jpegPathTestRun(options, folder.filePath("conv")).written, 1) << name;
        const QString output = folder.filePath(QStringLiteral("conv/") + QString::fromUtf8(name));
        EXPECT_EQ(QImageReader(output).format(), QByteArray(format)) << name;
        EXPECT_EQ(jpegPathTestRead(output).size(), QSize(120, 80)) << name;
    }
}

TEST(BatchJpegPathTest, ADamagedColourProfileIsLeftOutAndEveryFormatIsStillWritten)
{
    TempFolder folder;
    // An APP2 colour profile whose bytes are no profile at all: before, PNG and WebP outputs failed.
    const QString source = folder.write(
        "in/p.jpg", jpegPathTestWithMetadata(jpegPathTestTexture(QSize(240, 160)), 1, QByteArray(200, 'c')));
    for (const auto& [target, name] : { std::pair { ConversionTarget::Jpg, "p.jpg" },
             std::pair { ConversionTarget::Png, "p.png" }, std::pair { ConversionTarget::Webp, "p.webp" } }) {
        BatchResizeOptions options;
        options.Files = { source };
        options.SelectedConversionTarget = int(target);
        options.IsPercentageResizing = true;
        options.PercentageValue = 50;
        const QString out = folder.filePath(QStringLiteral("out%1").arg(int(target)));
        ASSERT_EQ(jpegPathTestRun(options, out).written, 1) << name;
        const QString output = out + u'/' + QString::fromUtf8(name);
        EXPECT_EQ(jpegPathTestRead(output).size(), QSize(120, 80)) << name;
        // The raw bytes are searched because a decoder might pass over a bad profile without a
        // word. Each format names its profile block differently: "ICC_PROFILE" in JPEG, "iCCP" in
        // PNG, "ICCP" in WebP. The EXIF block is found by its TIFF header, "II" and the number 42,
        // which is the character '*'.
        QFile written(output);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // No profile block of any of the three formats, and the EXIF block the source carried.
        for (const char* block : { "ICC_PROFILE", "iCCP", "ICCP" })
            EXPECT_FALSE(bytes.contains(block)) << name << ": " << block;
        EXPECT_TRUE(bytes.contains("II*")) << name << ": the EXIF block";
    }
}

TEST(BatchJpegPathTest, OptimisingWhenAskedMakesSmallerFilesOfTheSamePixels)
{
    TempFolder folder;
    const QString source = folder.write("in/p.jpg", jpegPathTestEncode(jpegPathTestTexture(QSize(300, 200))));
    // Both arrays are indexed by the number of the mode, so the three modes have to be 0, 1 and 2,
    // with None first as the one the others are measured against.
    QImage pixels[3];
    qint64 sizes[3] {};
    for (const CompressionMode mode : { CompressionMode::None, CompressionMode::Lossless, CompressionMode::Lossy }) {
        BatchResizeOptions options;
        options.Files = { source };
        options.SelectedCompressionMode = int(mode);
        options.IsWidthResizing = true;
        options.SingleWidthValue = 150;
        const QString out = folder.filePath(QStringLiteral("m%1").arg(int(mode)));
        ASSERT_EQ(jpegPathTestRun(options, out).written, 1) << int(mode);
        pixels[int(mode)] = jpegPathTestRead(out + QStringLiteral("/p.jpg"));
        sizes[int(mode)] = QFileInfo(out + QStringLiteral("/p.jpg")).size();
    }
    for (const int mode : { 1, 2 }) {
        EXPECT_LT(sizes[mode], sizes[0]) << mode;
        // Exact equality, for the lossy mode too: with the quality left alone, a compression mode
        // may change only how the JPEG is packed and never what it decodes to.
        EXPECT_EQ(pixels[mode], pixels[0]) << mode;
    }
}

TEST(BatchJpegPathTest, GreyAndCmykJpegsAreResizedWithTheirColours)
{
    TempFolder folder;
    QImage grey(100, 60, QImage::Format_Grayscale8);
    grey.fill(QColor(90, 90, 90));
    const QString greySource = folder.write("in/grey.jpg", jpegPathTestEncode(grey));

    Magick::Image cmyk(Magick::Geometry(100, 60), Magick::Color("rgb(0,128,255)"));
    // The conversion comes before the encoding, so that the JPEG is written with four channels and
    // the engine has to turn them back into RGB.
    cmyk.colorSpace(Magick::CMYKColorspace);
    cmyk.magick("JPEG");
    Magick::Blob blob;
    cmyk.write(&blob);
    const QString cmykSource
        = folder.write("in/cmyk.jpg", QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length())));

    BatchResizeOptions options;
    options.Files = { greySource, cmykSource };
    options.IsPercentageResizing = true;
    options.PercentageValue = 50;
    EXPECT_EQ(jpegPathTestRun(options, folder.filePath("out")).written, 2);
    const QImage greyOut = jpegPathTestRead(folder.filePath("out/grey.jpg"));
    ASSERT_EQ(greyOut.size(), QSize(50, 30));
    // Goes beyond the one pixel checked next: a slight tint anywhere in the picture would fail it.
    EXPECT_TRUE(greyOut.isGrayscale());
    EXPECT_NEAR(qGray(greyOut.pixel(25, 15)), 90, 3);
    const QImage cmykOut = jpegPathTestRead(folder.filePath("out/cmyk.jpg"));
    ASSERT_EQ(cmykOut.size(), QSize(50, 30));
    const QColor centre = cmykOut.pixelColor(25, 15);
    // The source colour is rgb(0,128,255). Red and blue sit at the ends of the range and can stray
    // only inwards, so each has one bound; the limits are wide because the colour goes to CMYK and
    // back and through JPEG.
    EXPECT_LT(centre.red(), 30);
    EXPECT_NEAR(centre.green(), 128, 20);
    EXPECT_GT(centre.blue(), 225);
}

TEST(BatchJpegPathTest, ADetailedJpegIsResampledProperly)
{
    // 1200 to 384 wide decodes the whole picture; 1200 to 240 first halves it in the DCT.
    TempFolder folder;
    const QString source = folder.write("in/detail.jpg", jpegPathTestEncode(jpegPathTestTexture(QSize(1200, 800)), 98));
    // The reference starts from Qt's decoding of the whole picture at full size, even for the
    // width at which the engine decodes a reduced one. The two ways must still agree to 40 dB.
    const QImage decoded = jpegPathTestRead(source).convertToFormat(QImage::Format_RGB32);
    for (const int width : { 384, 240 }) {
        BatchResizeOptions options;
        options.Files = { source };
        options.SelectedConversionTarget = int(ConversionTarget::Png);
        options.IsWidthResizing = true;
        options.SingleWidthValue = width;
        const QString out = folder.filePath(QStringLiteral("w%1").arg(width));
        ASSERT_EQ(jpegPathTestRun(options, out).written, 1);
        const QImage ours = jpegPathTestRead(out + QStringLiteral("/detail.png")).convertToFormat(QImage::Format_RGB32);
        // The source is 3:2, so 384 gives 256 rows and 240 gives 160, both without rounding.
        const QSize size(width, width * 2 / 3);
        ASSERT_EQ(ours.size(), size);

        // "BGRP" is how Format_RGB32 lies in memory on a little-endian machine: blue, green, red
        // and a padding byte. At four bytes a pixel the rows follow each other without gaps, so
        // the whole picture can be passed as one block.
        Magick::Image reference(std::size_t(decoded.width()), std::size_t(decoded.height()), "BGRP", Magick::CharPixel,
            decoded.constBits());
        // The filter has to be set before the resize, which would otherwise use one of
        // ImageMagick's own choosing.
        reference.filterType(Magick::LanczosFilter);
        Magick::Geometry geometry(std::size_t(size.width()), std::size_t(size.height()));
        // Despite its name, this tells ImageMagick to ignore the proportions and hit the size
        // exactly, so that both pictures have the same number of pixels.
        geometry.aspect(true);
        reference.resize(geometry);
        QImage expected(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            reference.write(0, y, std::size_t(size.width()), 1, "BGRP", Magick::CharPixel, expected.scanLine(y));
        EXPECT_GE(jpegPathTestPsnr(ours, expected), 40.0) << width;
    }
}

TEST(BatchJpegPathTest, EveryOrientationIsResampledWhileDecodedAndWrittenUpright)
{
    // Stored 90x60: a shading across, another down, and a white block at the stored top left, so
    // that a wrong turn or flip shows.
    QImage picture(90, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x)
            picture.setPixel(x, y, x < 20 && y < 15 ? qRgb(255, 255, 255) : qRgb(40 + x * 2, 30 + y * 3, 90));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        TempFolder folder;
        const QString source = folder.write("in/o.jpg", jpegPathTestWithMetadata(picture, orientation));
        BatchResizeOptions options;
        options.Files = { source };
        options.IsQualityEnabled = true; // as good as a JPEG gets: what differs is the resampling
        options.QualityValue = 100;
        options.IsWidthResizing = true;
        options.SingleWidthValue = 30;
        ASSERT_EQ(jpegPathTestRun(options, folder.filePath("out")).written, 1) << orientation;
        const QImage ours = jpegPathTestRead(folder.filePath("out/o.jpg")).convertToFormat(QImage::Format_RGB32);
        // Turned upright first, then resampled.
        const QImage upright = jpegPathTestRead(source, true).convertToFormat(QImage::Format_RGB32);
        // Orientations 1 to 4 keep the picture 90x60, which gives 30x20. 5 to 8 swap its sides to
        // 60x90, which gives 30x45.
        const QSize size(30, upright.height() * 30 / upright.width());
        ASSERT_EQ(ours.size(), size) << orientation;
        // The expected picture comes from the program's own resampler, so this checks the turning
        // and the resampling during decoding, not the filter itself; the Lanczos comparison with
        // ImageMagick covers that.
        EXPECT_GE(jpegPathTestPsnr(ours, LanczosResampler::resample(upright, size)), 40.0) << orientation;
    }
}

TEST(BatchJpegPathTest, APercentageIsOfTheWholePictureWhenTheDctReducesIt)
{
    TempFolder folder;
    const QString source = folder.write("in/p.jpg", jpegPathTestEncode(jpegPathTestTexture(QSize(400, 300))));
    // 20% decodes a half and 10% a quarter of the picture first.
    for (const auto& [percent, size] : { std::pair { 20.0, QSize(80, 60) }, std::pair { 10.0, QSize(40, 30) } }) {
        BatchResizeOptions options;
        options.Files = { source };
        options.IsPercentageResizing = true;
        options.PercentageValue = percent;
        const QString out = folder.filePath(QStringLiteral("p%1").arg(percent));
        ASSERT_EQ(jpegPathTestRun(options, out).written, 1) << percent;
        // Had the percentage been taken of the reduced picture, 20% of the half-size 200x150 would
        // give 40x30 in place of 80x60.
        EXPECT_EQ(jpegPathTestRead(out + QStringLiteral("/p.jpg")).size(), size) << percent;
    }
}

TEST(BatchJpegPathTest, AnEnlargementPastTheMemoryLimitFailsThatFileOnly)
{
    TempFolder folder;
    QImage small(20, 20, QImage::Format_RGB32);
    small.fill(Qt::gray);
    const QString source = folder.write("in/small.jpg", jpegPathTestEncode(small));
    BatchResizeOptions options;
    options.Files = { source };
    options.IsPercentageResizing = true;
    options.PercentageValue = 1000000; // 200000 x 200000 pixels
    QList<BatchLogEntry> rows;
    options.OutputFolder = folder.filePath("out");
    // The callbacks are given by position, with the row logger second and the others empty. The
    // rows need no lock here, as they are read only after the run has returned.
    const BatchResizeResult result
        = BatchResizeEngine::run(options, {}, { {}, [&rows](const BatchLogEntry& row) { rows.push_back(row); }, {} });
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(result.failed, 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].NewSize, QStringLiteral("--"));
    // Holds both when the output folder was made and left empty and when it was never made.
    EXPECT_TRUE(QDir(folder.filePath("out")).isEmpty());
}

TEST(BatchJpegPathTest, JpegXlSourcesAreResizedWithTheirTransparency)
{
    TempFolder folder;
    QImage picture(80, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            picture.setPixel(x, y, x < 40 ? qRgba(230, 20, 20, 255) : qRgba(0, 0, 0, 0));
    const std::optional<QByteArray> jxl = JxlCodec::encode(picture, 100);
    ASSERT_TRUE(jxl);
    const QString source = folder.write("in/clear.jxl", *jxl);

    for (const auto& [target, name] : { std::pair { ConversionTarget::NoConversion, "clear.jxl" },
             std::pair { ConversionTarget::Png, "clear.png" } }) {
        BatchResizeOptions options;
        options.Files = { source };
        options.SelectedConversionTarget = int(target);
        options.IsPercentageResizing = true;
        options.PercentageValue = 50;
        ASSERT_EQ(jpegPathTestRun(options, folder.filePath("out")).written, 1) << name;
        const QString output = folder.filePath(QStringLiteral("out/") + QString::fromUtf8(name));
        // The JPEG XL output goes through the program's own decoder and the PNG through Qt; the
        // same checks then apply to both.
        const QImage result = target == ConversionTarget::Png
            ? jpegPathTestRead(output)
            : JxlImageDecoder::decode(folder.read(QStringLiteral("out/") + QString::fromUtf8(name)));
        ASSERT_EQ(result.size(), QSize(40, 20)) << name;
        // In the output the edge between red and clear lies at x = 20. The points at 5 and 35 are
        // 15 pixels away from it, far enough that the resampling blends nothing across.
        const QColor opaque = result.pixelColor(5, 10);
        EXPECT_EQ(opaque.alpha(), 255) << name;
        EXPECT_GT(opaque.red(), 215) << name;
        EXPECT_EQ(result.pixelColor(35, 10).alpha(), 0) << name;
    }
}

} // namespace

TEST(BatchJpegPathTest, JpegsAreWrittenAtTheQualityTheWindowShows)
{
    // The window shows the encoder's default while its quality is off, and the chosen value
    // otherwise: the files are written at exactly that.
    TempFolder folder;
    QImage picture(160, 120, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 2 + int(random.bounded(40))) & 0xFF, (y * 2) & 0xFF, (x + y) & 0xFF));
    // The source is encoded at 60, which is neither the chosen 70 nor the default 92, so a quality
    // carried over from the source would be noticed.
    const QString jpeg = folder.write(QStringLiteral("in/a.jpg"), [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 60);
        return bytes;
    }());
    // A PNG has no JPEG quality to take over, so its output shows what the engine sets by itself.
    const QString png = folder.write(QStringLiteral("in/b.png"), [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }());
    for (const bool chosen : { false, true }) {
        BatchResizeOptions options;
        options.Files = { jpeg, png };
        options.OutputFolder = folder.filePath(chosen ? QStringLiteral("chosen") : QStringLiteral("default"));
        options.SelectedConversionTarget = int(ConversionTarget::Jpg);
        options.IsQualityEnabled = chosen;
        // Set in both rounds. In the first, with the quality switched off, 70 must have no effect
        // and the default is used.
        options.QualityValue = 70;
        ASSERT_EQ(BatchResizeEngine::run(options, {}, {}).written, 2);
        const quint32 expected
            = chosen ? 70 : quint32(BatchResizeRules::defaultQuality(QStringLiteral(".jpg")).value());
        // The quality is read back from the written files, so this checks what reached the encoder
        // and not only the options.
        for (const char* name : { "a.jpg", "b.jpg" })
            EXPECT_EQ(
                ImageAnalyzer::GetCompressionQuality(QDir(options.OutputFolder).filePath(QString::fromLatin1(name))),
                expected)
                << name << (chosen ? " chosen" : " by default");
    }
    // The default is pinned as a number here, since the loop above takes its expected value from
    // the same function and would follow any change to it. PNG has no default quality at all,
    // which is an empty value and not 0.
    EXPECT_EQ(BatchResizeRules::defaultQuality(QStringLiteral(".jpg")), std::optional<int>(92));
    EXPECT_EQ(BatchResizeRules::defaultQuality(QStringLiteral(".png")), std::nullopt);
}
