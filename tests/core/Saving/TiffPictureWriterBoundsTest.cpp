// The TIFF writer of edited pictures and of the imaging library's TIFF files given hostile sources:
// a page whose values lie round the 64-bit range is refused, strips and EXIF directories pointed at
// many times are written once, and what is written reads back as the source held it.
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/Tiff/TiffPageEncoder.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Saving/Tiff/TiffStructure.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/core/Saving/CraftedTiff.h"

#include <gtest/gtest.h>

#include <set>

namespace mervane::core {
namespace tiffpicturebounds {

using test::CraftedTiff;

// A TIFF of two grey pages: the first plain, the second `second`'s entries.
QByteArray twoPages(CraftedTiff& tiff, const std::vector<CraftedTiff::Entry>& second)
{
    const std::uint64_t secondAt = tiff.directory(second);
    const std::uint64_t strip = tiff.block(CraftedTiff::pattern(24 * 16));
    return tiff.bytes(tiff.directory(tiff.greyPage(24, 16, 16, { strip }, { 24 * 16 }), secondAt));
}

// The second page's NewSubfileType: 64 LONG8 values at 2^64 - 496, whose end wraps round to byte 16.
TEST(TiffPictureWriterBounds, APageWhoseValuesWrapRoundIsRefused)
{
    for (const bool little : { true, false }) {
        SCOPED_TRACE(little);
        CraftedTiff tiff(little, true);
        tiff.block(QByteArray(1024, '\0'));
        const std::uint64_t strip = tiff.block(CraftedTiff::pattern(16));
        std::vector<CraftedTiff::Entry> second = tiff.greyPage(4, 4, 4, { strip }, { 16 });
        second.push_back(CraftedTiff::pointing(254, CraftedTiff::Long8, 64, std::uint64_t(0) - (8 * 64 - 16)));
        const QByteArray source = twoPages(tiff, second);

        const QImage picture = test::ImageFixtures::markedImage(24, 16);
        EXPECT_FALSE(TiffPictureWriter::encode(picture, {}, {}, source));
        TiffPageLayout layout;
        layout.littleEndian = little;
        layout.bigTiff = true;
        const std::optional<QByteArray> written = TiffPageEncoder::encode(picture, layout);
        ASSERT_TRUE(written);
        EXPECT_FALSE(TiffPictureWriter::withSourceMetadata(*written, {}, source));
    }
}

// An edited first page over a source whose second page has 2,000 strips in one block of 1 KB: the
// written file holds the block once, and its second page's strips read as the source's.
TEST(TiffPictureWriterBounds, StripsOfAFurtherPageInOneBlockAreWrittenOnce)
{
    for (const bool little : { true, false }) {
        SCOPED_TRACE(little);
        constexpr int Strips = 2000;
        CraftedTiff tiff(little, false);
        const std::uint64_t shared = tiff.block(CraftedTiff::pattern(1024));
        const QByteArray source = twoPages(tiff,
            tiff.greyPage(
                16, Strips, 1, std::vector<std::uint64_t>(Strips, shared), std::vector<std::uint64_t>(Strips, 1024)));

        const std::optional<QByteArray> written
            = TiffPictureWriter::encode(test::ImageFixtures::markedImage(24, 16), {}, {}, source);
        ASSERT_TRUE(written);
        EXPECT_LT(written->size(), 2 * source.size());
        const std::optional<TiffStructure> output = TiffStructure::parse(*written);
        const std::optional<std::vector<TiffStructure::Directory>> pages = output->chain();
        ASSERT_TRUE(pages);
        ASSERT_EQ(pages->size(), 2u);
        const std::optional<TiffStructure> input = TiffStructure::parse(source);
        const std::optional<std::vector<TiffStructure::Directory>> sourcePages = input->chain();
        EXPECT_EQ(CraftedTiff::stripsOf(*output, (*pages)[1]), CraftedTiff::stripsOf(*input, (*sourcePages)[1]));
    }
}

// A picture whose EXIF block points thirty times at one directory, three levels deep, written as
// TIFF: each directory once, every pointer at its one copy.
TEST(TiffPictureWriterBounds, ExifDirectoriesPointedAtManyTimesAreWrittenOnce)
{
    constexpr int Pointers = 30;
    CraftedTiff exif(true, false);
    std::uint64_t below = exif.directory({ { 36867, CraftedTiff::Ascii, 20, QByteArray("2021:06:07 08:09:10", 20) } });
    for (int level = 0; level < 3; ++level)
        below = exif.directory({ exif.numbers(0xA500, CraftedTiff::Ifd, std::vector<std::uint64_t>(Pointers, below)) });
    PictureMetadata metadata;
    metadata.Exif = exif.bytes(exif.directory({ { 271, CraftedTiff::Ascii, 8, QByteArray("Crafted", 8) },
        exif.numbers(34665, CraftedTiff::Ifd, std::vector<std::uint64_t>(Pointers, below)) }));

    const std::optional<QByteArray> page = TiffPageEncoder::encode(test::ImageFixtures::markedImage(24, 16), {});
    ASSERT_TRUE(page);
    const std::optional<QByteArray> written = TiffPictureWriter::withSourceMetadata(*page, metadata, {});
    ASSERT_TRUE(written);
    EXPECT_LT(written->size(), 2 * (page->size() + metadata.Exif.size()));
    const std::optional<TiffStructure> output = TiffStructure::parse(*written);
    const std::optional<TiffStructure::Directory> first = output->directory(output->firstDirectory());
    ASSERT_TRUE(first);
    ASSERT_NE(first->find(271), nullptr);
    const TiffStructure::Entry* pointers = first->find(34665);
    ASSERT_NE(pointers, nullptr);
    const std::vector<quint64> offsets = output->numbers(*pointers);
    ASSERT_EQ(offsets.size(), std::size_t(Pointers));
    EXPECT_EQ(std::set<quint64>(offsets.begin(), offsets.end()).size(), 1u);
    EXPECT_TRUE(output->directory(offsets.front()));
}

} // namespace tiffpicturebounds
} // namespace mervane::core
