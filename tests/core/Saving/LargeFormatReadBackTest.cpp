// A large JPEG XL picture is coded in bands that the decoder puts together into the one picture, so
// that the encoder holds one band at a time; the check of a written JPEG XL, WebP, AVIF or HEIC file
// reads it whole with the format's own library (layer by layer for JPEG XL) and fails a damaged one.
#include "core/Imaging/IJxlBackend.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Saving/DirectImageEncoder.h"
#include "core/Saving/ImageReadBack.h"
#include "core/Saving/Jxl/JxlCodec.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/FrameDifference.h"

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::gradientImage;

namespace {

TEST(LargeFormatReadBackTest, AJpegXlPictureInBandsDecodesAsTheOnePicture)
{
    const auto& module = JxlImageDecoder::module();
    ASSERT_TRUE(module.object) << module.error.toStdString();
    const QImage picture = gradientImage(300, 200);
    for (const float distance : { 1.0f, 0.0f }) {
        // Bands of 64 rows: the last one shorter.
        const std::optional<QByteArray> banded = module.object->encode(picture, distance, {}, {}, {}, 64);
        const std::optional<QByteArray> whole = module.object->encode(picture, distance, {}, {}, {}, 0);
        ASSERT_TRUE(banded && whole) << distance;
        const QImage decoded = JxlImageDecoder::decode(*banded);
        ASSERT_EQ(decoded.size(), picture.size()) << distance;
        if (distance == 0.0f) {
            EXPECT_TRUE(mervane::test::samePixels(decoded, picture));
        } else {
            // As close to the picture as the whole frame is, at the seams of the bands too.
            const QImage reference = JxlImageDecoder::decode(*whole);
            for (const int seam : { 64, 128, 192 })
                EXPECT_LE(mervane::test::largestChannelDifference(decoded, picture, seam - 2, seam + 2),
                    mervane::test::largestChannelDifference(reference, picture, 0, picture.height()) + 8)
                    << "at row " << seam;
        }
        EXPECT_TRUE(ImageReadBack::decodesToNonEmptyImage(*banded, QStringLiteral(".jxl")));
        EXPECT_FALSE(
            ImageReadBack::decodesToNonEmptyImage(banded->left(banded->size() * 2 / 3), QStringLiteral(".jxl")))
            << "a file cut short";
    }
}

TEST(LargeFormatReadBackTest, ThePictureIsCodedInBandsOnlyWhenOneFrameWouldTakeTooMuchMemory)
{
    EXPECT_EQ(JxlCodec::bandRowsFor(QSize(4000, 2500), false), 0);
    // A 120-megapixel photo: whole groups of 256 rows within the budget.
    const int rows = JxlCodec::bandRowsFor(QSize(12000, 10000), false);
    EXPECT_GT(rows, 0);
    EXPECT_EQ(rows % 256, 0);
    EXPECT_LE(JxlCodec::wholeFrameBytes(QSize(12000, rows), false), JxlCodec::WorkingBudget);
    EXPECT_LT(JxlCodec::bandRowsFor(QSize(12000, 10000), true), rows) << "lossless coding takes more a pixel";
    EXPECT_EQ(DirectImageEncoder::workingBytes(QSize(12000, 10000), QStringLiteral(".jxl")), JxlCodec::WorkingBudget);
}

TEST(LargeFormatReadBackTest, WrittenFilesAreReadBackWholeByTheirOwnLibraries)
{
    const QImage picture = gradientImage(240, 160);
    for (const char* extension : { ".webp", ".avif", ".heic", ".jxl" }) {
        const QString format = QString::fromLatin1(extension);
        const std::optional<QByteArray> file = DirectImageEncoder::encode(picture, format, {}, 80);
        ASSERT_TRUE(file && !file->isEmpty()) << extension;
        EXPECT_TRUE(ImageReadBack::decodesToNonEmptyImage(*file, format)) << extension;
        // Cut short, or with its coded data damaged in the middle.
        EXPECT_FALSE(ImageReadBack::decodesToNonEmptyImage(file->left(file->size() / 2), format)) << extension;
        QByteArray damaged = *file;
        for (qsizetype i = damaged.size() / 2; i < damaged.size() / 2 + 64 && i < damaged.size(); ++i)
            damaged[i] = char(0xff);
        damaged.truncate(damaged.size() - 16);
        EXPECT_FALSE(ImageReadBack::decodesToNonEmptyImage(damaged, format)) << extension;
    }
}

} // namespace
