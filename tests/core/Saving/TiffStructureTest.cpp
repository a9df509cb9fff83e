// The TIFF reader given hostile bytes: offsets and lengths that pass the end of the file or wrap
// round the 64-bit range, counts whose values the bytes cannot hold, values and directories pointed
// at many times, and loops, in both byte orders, classic and BigTIFF.
#include "core/Saving/Tiff/TiffStructure.h"
#include "tests/core/Saving/CraftedTiff.h"

#include <gtest/gtest.h>

#include <limits>

namespace mervane::core {
namespace tiffstructure {

using test::CraftedTiff;
using Flavour = CraftedTiff::Flavour;

constexpr std::uint64_t Wrap = std::numeric_limits<std::uint64_t>::max();

// A file of one page in one strip, its directory at `pageAt`.
QByteArray onePage(const Flavour& flavour, std::uint64_t& pageAt)
{
    CraftedTiff tiff(flavour);
    const std::uint64_t strip = tiff.block(CraftedTiff::pattern(16));
    pageAt = tiff.directory(tiff.greyPage(4, 4, 4, { strip }, { 16 }));
    return tiff.bytes(pageAt);
}

// A file whose first page reads well and whose second page holds `entry`.
QByteArray withSecondPage(const Flavour& flavour, const CraftedTiff::Entry& entry, int padding = 0)
{
    CraftedTiff tiff(flavour);
    tiff.block(QByteArray(padding, '\0'));
    const std::uint64_t strip = tiff.block(CraftedTiff::pattern(16));
    std::vector<CraftedTiff::Entry> second = tiff.greyPage(4, 4, 4, { strip }, { 16 });
    second.push_back(entry);
    const std::uint64_t secondAt = tiff.directory(second);
    return tiff.bytes(tiff.directory(tiff.greyPage(4, 4, 4, { strip }, { 16 }), secondAt));
}

TEST(TiffStructure, AWellFormedFileReadsInEveryFlavour)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        CraftedTiff tiff(flavour);
        const std::uint64_t strip = tiff.block(CraftedTiff::pattern(30));
        const std::uint64_t second = tiff.directory(tiff.greyPage(6, 5, 5, { strip }, { 30 }));
        const QByteArray bytes = tiff.bytes(tiff.directory(tiff.greyPage(6, 5, 5, { strip }, { 30 }), second));

        const std::optional<TiffStructure> structure = TiffStructure::parse(bytes);
        ASSERT_TRUE(structure);
        EXPECT_EQ(structure->littleEndian(), flavour.littleEndian);
        EXPECT_EQ(structure->bigTiff(), flavour.bigTiff);
        const std::optional<std::vector<TiffStructure::Directory>> pages = structure->chain();
        ASSERT_TRUE(pages);
        ASSERT_EQ(pages->size(), 2u);
        for (const TiffStructure::Directory& page : *pages) {
            EXPECT_EQ(structure->number(page, 256), 6u);
            EXPECT_EQ(structure->number(page, 273), strip);
            const TiffStructure::Entry* offsets = page.find(273);
            ASSERT_NE(offsets, nullptr);
            EXPECT_EQ(structure->numbers(*offsets), std::vector<quint64> { strip });
        }
    }
}

// Each entry gives a value that lies, whole or in part, outside the bytes: the directory is refused,
// never read with the part that happens to be inside.
TEST(TiffStructure, AValuePastTheEndIsRefusedWhereverItsOffsetPoints)
{
    struct Case
    {
        const char* name;
        std::uint16_t type;
        std::uint64_t count;
        // The value's offset from the count of values of 8 bytes (0 for the file's end).
        std::uint64_t (*offset)(std::uint64_t count, std::uint64_t fileSize);
    };
    const Case cases[] = {
        // The end of the values wraps round to byte 16.
        { "wrapping round to the start", CraftedTiff::Long8, 64,
            [](std::uint64_t n, std::uint64_t) { return 0 - (8 * n - 16); } },
        { "at the last offset of all", CraftedTiff::Long8, 2, [](std::uint64_t, std::uint64_t) { return Wrap; } },
        { "past the end", CraftedTiff::Long8, 4, [](std::uint64_t, std::uint64_t size) { return size + 8; } },
        { "running over the end", CraftedTiff::Long8, 4, [](std::uint64_t, std::uint64_t size) { return size - 16; } },
        { "of SHORTs wrapping round", CraftedTiff::Short, 100,
            [](std::uint64_t n, std::uint64_t) { return 0 - (2 * n - 4); } },
    };
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(flavour.name) + ", " + c.name);
            // The file's size, then the file with the offset that size gives.
            const std::uint64_t size
                = std::uint64_t(withSecondPage(flavour, CraftedTiff::pointing(254, c.type, c.count, 0), 1024).size());
            std::uint64_t offset = c.offset(c.count, size);
            if (!flavour.bigTiff)
                offset &= 0xFFFFFFFF;
            const QByteArray bytes = withSecondPage(flavour, CraftedTiff::pointing(254, c.type, c.count, offset), 1024);
            const std::optional<TiffStructure> structure = TiffStructure::parse(bytes);
            ASSERT_TRUE(structure);
            const std::optional<TiffStructure::Directory> first = structure->directory(structure->firstDirectory());
            ASSERT_TRUE(first);
            EXPECT_FALSE(structure->directory(first->next));
            EXPECT_FALSE(structure->chain());
        }
    }
}

// Offsets of directories (the header's, a link, a sub-directory's pointer) anywhere in the 64-bit
// range.
TEST(TiffStructure, ADirectoryOutsideTheBytesIsRefused)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        std::uint64_t page = 0;
        const QByteArray bytes = onePage(flavour, page);
        const std::optional<TiffStructure> structure = TiffStructure::parse(bytes);
        ASSERT_TRUE(structure);
        const std::uint64_t size = std::uint64_t(bytes.size());
        for (const std::uint64_t offset :
            { Wrap, Wrap - 1, Wrap - 7, size, size - 1, std::uint64_t(0), std::uint64_t(4) }) {
            SCOPED_TRACE(offset);
            EXPECT_FALSE(structure->directory(offset));
        }
    }
}

// More entries than the bytes after the count can hold, and a count of values whose bytes pass what
// any file holds.
TEST(TiffStructure, CountsTheBytesCannotHoldAreRefused)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        std::uint64_t page = 0;
        QByteArray bytes = onePage(flavour, page);
        // The directory's count of entries, one past what the bytes hold.
        const int countWidth = flavour.bigTiff ? 8 : 2;
        const std::uint64_t entries = (std::uint64_t(bytes.size()) - page) / (flavour.bigTiff ? 20 : 12) + 1;
        for (int i = 0; i < countWidth; ++i)
            bytes[qsizetype(page) + i] = char(entries >> (flavour.littleEndian ? 8 * i : 8 * (countWidth - 1 - i)));
        EXPECT_FALSE(TiffStructure::parse(bytes)->directory(page));

        const std::vector<std::uint64_t> counts = flavour.bigTiff
            ? std::vector<std::uint64_t> { Wrap, Wrap / 8 + 1, std::uint64_t(1) << 61 }
            : std::vector<std::uint64_t> { 0xFFFFFFFF, 0x20000001 };
        for (const std::uint64_t count : counts) {
            SCOPED_TRACE(count);
            const QByteArray huge = withSecondPage(flavour, CraftedTiff::pointing(254, CraftedTiff::Long8, count, 16));
            const std::optional<TiffStructure> structure = TiffStructure::parse(huge);
            ASSERT_TRUE(structure);
            EXPECT_FALSE(structure->chain());
        }
    }
}

// An entry made by hand whose bytes hold fewer values than its count gives no values, not bytes
// read past its own.
TEST(TiffStructure, AnEntryShorterThanItsCountGivesNoNumbers)
{
    const std::optional<TiffStructure> structure = TiffStructure::parse(QByteArray("II*\0\0\0\0\0", 8));
    ASSERT_TRUE(structure);
    const TiffStructure::Entry shortOne { 273, 16, 1000, QByteArray(16, '\1') };
    EXPECT_TRUE(structure->numbers(shortOne).empty());
    const TiffStructure::Entry whole { 273, 3, 2, QByteArray("\1\0\2\0", 4) };
    EXPECT_EQ(structure->numbers(whole), (std::vector<quint64> { 1, 2 }));
}

// Thousands of entries that all point at one value: reading them would copy the value thousands of
// times; the directory is refused instead. One value shared by a few entries is read.
TEST(TiffStructure, ValuesSharedPastTheFilesSizeAreRefused)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        for (const int entries : { 3, 3000 }) {
            SCOPED_TRACE(entries);
            CraftedTiff tiff(flavour);
            const std::uint64_t shared = tiff.block(CraftedTiff::pattern(4096));
            std::vector<CraftedTiff::Entry> page;
            for (int i = 0; i < entries; ++i)
                page.push_back(CraftedTiff::pointing(std::uint16_t(40000 + i), CraftedTiff::Undefined, 4096, shared));
            const QByteArray bytes = tiff.bytes(tiff.directory(page));
            const std::optional<TiffStructure> structure = TiffStructure::parse(bytes);
            ASSERT_TRUE(structure);
            const std::optional<TiffStructure::Directory> directory = structure->directory(structure->firstDirectory());
            EXPECT_EQ(directory.has_value(), entries == 3);
        }
    }
}

// A chain of pages that links back, and one of many pages that all point at one large value.
TEST(TiffStructure, AChainEndsAtALoopAndItsValuesAreBounded)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        CraftedTiff tiff(flavour);
        const std::uint64_t strip = tiff.block(CraftedTiff::pattern(16));
        const std::uint64_t third = tiff.directory(tiff.greyPage(4, 4, 4, { strip }, { 16 }));
        const std::uint64_t second = tiff.directory(tiff.greyPage(4, 4, 4, { strip }, { 16 }), third);
        const std::uint64_t first = tiff.directory(tiff.greyPage(4, 4, 4, { strip }, { 16 }), second);
        tiff.patch(third, 0, first);
        const std::optional<TiffStructure> looping = TiffStructure::parse(tiff.bytes(first));
        ASSERT_TRUE(looping);
        const std::optional<std::vector<TiffStructure::Directory>> pages = looping->chain();
        ASSERT_TRUE(pages);
        ASSERT_EQ(pages->size(), 3u);
        EXPECT_EQ((*pages)[2].offset, third);

        CraftedTiff many(flavour);
        const std::uint64_t shared = many.block(CraftedTiff::pattern(32 * 1024));
        std::uint64_t next = 0;
        for (int i = 0; i < 100; ++i)
            next = many.directory({ CraftedTiff::pointing(40000, CraftedTiff::Undefined, 32 * 1024, shared) }, next);
        const std::optional<TiffStructure> sharing = TiffStructure::parse(many.bytes(next));
        ASSERT_TRUE(sharing);
        EXPECT_TRUE(sharing->directory(next));
        EXPECT_FALSE(sharing->chain());
    }
}

// Headers too short for what they say they are.
TEST(TiffStructure, ShortHeadersAreNoTiff)
{
    for (const QByteArray& bytes : { QByteArray("II*\0", 4), QByteArray("MM\0+\0\x08\0\0", 8),
             QByteArray("II+\0\x08\0\0\0\0\0", 10), QByteArray("XX*\0\0\0\0\0", 8) }) {
        EXPECT_FALSE(TiffStructure::parse(bytes));
    }
}

} // namespace tiffstructure
} // namespace mervane::core
