// The TIFF copier given structures that point at one block or directory many times, loop, or reach
// outside their bytes: each block and directory is copied once and pointed at again, a loop is left
// out, and the copies stay within a few times their sources' size whatever the source repeats.
#include "core/Saving/Tiff/TiffFileBuilder.h"
#include "tests/core/Saving/CraftedTiff.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace mervane::core {
namespace tiffcopy {

using test::CraftedTiff;
using Flavour = CraftedTiff::Flavour;
using Kind = TiffFileBuilder::Kind;

constexpr quint16 TagArtist = 315;
constexpr quint16 TagSubDirectories = 330;
constexpr quint16 TagExif = 34665;
constexpr quint16 TagDateTimeOriginal = 36867;

CraftedTiff::Entry artist(const char* name)
{
    return { TagArtist, CraftedTiff::Ascii, std::uint64_t(qstrlen(name) + 1), QByteArray(name, qstrlen(name) + 1) };
}

// The first directory of `bytes` copied alone into a file of its own: the file, or none.
std::optional<QByteArray> copied(const QByteArray& bytes, const TiffFileBuilder::Edit& edit = {})
{
    const std::optional<TiffStructure> source = TiffStructure::parse(bytes);
    const std::optional<TiffStructure::Directory> first
        = source ? source->directory(source->firstDirectory()) : std::nullopt;
    if (!first)
        return std::nullopt;
    TiffFileBuilder builder(source->littleEndian(), source->bigTiff());
    std::optional<std::vector<TiffStructure::Entry>> entries = builder.copy(*source, *first, Kind::Picture, edit);
    if (!entries)
        return std::nullopt;
    builder.link(-1, builder.write(std::move(*entries)));
    return builder.finish();
}

// 2,000 strips that all point at one block of 1 KB: the copy holds the block once, every strip
// pointing at it, and reads as the source does.
TEST(TiffFileBuilder, ABlockManyStripsPointAtIsCopiedOnce)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        constexpr int Strips = 2000;
        CraftedTiff tiff(flavour);
        const std::uint64_t shared = tiff.block(CraftedTiff::pattern(1024));
        const QByteArray bytes = tiff.bytes(tiff.directory(tiff.greyPage(
            16, Strips, 1, std::vector<std::uint64_t>(Strips, shared), std::vector<std::uint64_t>(Strips, 1024))));

        const std::optional<QByteArray> copy = copied(bytes);
        ASSERT_TRUE(copy);
        EXPECT_LT(copy->size(), bytes.size() + 1024);
        const std::optional<TiffStructure> written = TiffStructure::parse(*copy);
        ASSERT_TRUE(written);
        const std::optional<TiffStructure::Directory> page = written->directory(written->firstDirectory());
        ASSERT_TRUE(page);
        const std::vector<quint64> offsets = written->numbers(*page->find(273));
        ASSERT_EQ(offsets.size(), std::size_t(Strips));
        EXPECT_EQ(std::set<quint64>(offsets.begin(), offsets.end()).size(), 1u);
        const std::optional<TiffStructure> source = TiffStructure::parse(bytes);
        EXPECT_EQ(CraftedTiff::stripsOf(*written, *page),
            CraftedTiff::stripsOf(*source, *source->directory(source->firstDirectory())));
    }
}

// Fifty pages copied one by one, their strips all in one block of 64 KB: the block is written once.
TEST(TiffFileBuilder, ABlockSeveralPagesShareIsCopiedOnce)
{
    CraftedTiff tiff(true, false);
    const std::uint64_t shared = tiff.block(CraftedTiff::pattern(64 * 1024));
    std::uint64_t next = 0;
    for (int i = 0; i < 50; ++i)
        next = tiff.directory(tiff.greyPage(256, 256, 256, { shared }, { 64 * 1024 }), next);
    const QByteArray bytes = tiff.bytes(next);
    const std::optional<TiffStructure> source = TiffStructure::parse(bytes);
    ASSERT_TRUE(source);
    TiffFileBuilder builder(true, false);
    qsizetype link = -1;
    for (quint64 at = source->firstDirectory(); at != 0;) {
        const std::optional<TiffStructure::Directory> page = source->directory(at);
        ASSERT_TRUE(page);
        std::optional<std::vector<TiffStructure::Entry>> entries = builder.copy(*source, *page, Kind::Picture, {});
        ASSERT_TRUE(entries);
        qsizetype nextLink = 0;
        builder.link(link, builder.write(std::move(*entries), &nextLink));
        link = nextLink;
        at = page->next;
    }
    const std::optional<QByteArray> copy = builder.finish();
    ASSERT_TRUE(copy);
    EXPECT_LT(copy->size(), 2 * 64 * 1024);
    const std::optional<std::vector<TiffStructure::Directory>> pages = TiffStructure::parse(*copy)->chain();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->size(), 50u);
}

// An EXIF directory that points thirty times at one directory, which does the same, three levels
// down: each is copied once, and every pointer points at its one copy.
TEST(TiffFileBuilder, ADirectoryManyEntriesPointAtIsCopiedOnce)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        constexpr int Pointers = 30;
        CraftedTiff tiff(flavour);
        const CraftedTiff::Type pointer = flavour.bigTiff ? CraftedTiff::Ifd8 : CraftedTiff::Ifd;
        std::uint64_t below = tiff.directory(
            { { TagDateTimeOriginal, CraftedTiff::Ascii, 20, QByteArray("2021:06:07 08:09:10", 20) } });
        for (int level = 0; level < 3; ++level)
            below = tiff.directory({ tiff.numbers(0xA500, pointer, std::vector<std::uint64_t>(Pointers, below)) });
        const QByteArray bytes = tiff.bytes(tiff.directory(
            { artist("Ada"), tiff.numbers(TagExif, pointer, std::vector<std::uint64_t>(Pointers, below)) }));

        const std::optional<QByteArray> copy = copied(bytes);
        ASSERT_TRUE(copy);
        EXPECT_LT(copy->size(), 2 * bytes.size());
        const std::optional<TiffStructure> written = TiffStructure::parse(*copy);
        ASSERT_TRUE(written);
        std::optional<TiffStructure::Directory> directory = written->directory(written->firstDirectory());
        ASSERT_TRUE(directory);
        ASSERT_NE(directory->find(TagArtist), nullptr);
        quint16 tag = TagExif;
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(level);
            const TiffStructure::Entry* entry = directory->find(tag);
            ASSERT_NE(entry, nullptr);
            const std::vector<quint64> offsets = written->numbers(*entry);
            ASSERT_EQ(offsets.size(), std::size_t(Pointers));
            EXPECT_EQ(std::set<quint64>(offsets.begin(), offsets.end()).size(), 1u);
            directory = written->directory(offsets.front());
            ASSERT_TRUE(directory);
            tag = 0xA500;
        }
        const TiffStructure::Entry* date = directory->find(TagDateTimeOriginal);
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->value, QByteArray("2021:06:07 08:09:10", 20));
    }
}

// A page whose sub-pictures include itself, and an EXIF directory that points at itself: the
// pointers back are left out, everything else is copied.
TEST(TiffFileBuilder, ALoopOfDirectoriesIsLeftOutAndTheRestKept)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        CraftedTiff tiff(flavour);
        const CraftedTiff::Type pointer = flavour.bigTiff ? CraftedTiff::Ifd8 : CraftedTiff::Ifd;
        const std::uint64_t exif
            = tiff.directory({ { TagDateTimeOriginal, CraftedTiff::Ascii, 20, QByteArray("2021:06:07 08:09:10", 20) },
                CraftedTiff::pointing(0xA500, pointer, 1, 0) });
        tiff.patch(exif, 0xA500, exif);
        const std::uint64_t strip = tiff.block(CraftedTiff::pattern(16));
        std::vector<CraftedTiff::Entry> entries = tiff.greyPage(4, 4, 4, { strip }, { 16 });
        entries.push_back(artist("Ada"));
        entries.push_back(tiff.numbers(TagExif, pointer, { exif }));
        entries.push_back(CraftedTiff::pointing(TagSubDirectories, pointer, 1, 0));
        const std::uint64_t page = tiff.directory(entries);
        tiff.patch(page, TagSubDirectories, page);

        const std::optional<QByteArray> copy = copied(tiff.bytes(page));
        ASSERT_TRUE(copy);
        const std::optional<TiffStructure> written = TiffStructure::parse(*copy);
        const std::optional<TiffStructure::Directory> first = written->directory(written->firstDirectory());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->find(TagSubDirectories), nullptr);
        ASSERT_NE(first->find(TagArtist), nullptr);
        EXPECT_EQ(CraftedTiff::stripsOf(*written, *first), CraftedTiff::pattern(16));
        const std::optional<quint64> exifAt = written->number(*first, TagExif);
        ASSERT_TRUE(exifAt);
        const std::optional<TiffStructure::Directory> exifCopy = written->directory(*exifAt);
        ASSERT_TRUE(exifCopy);
        EXPECT_NE(exifCopy->find(TagDateTimeOriginal), nullptr);
        EXPECT_EQ(exifCopy->find(0xA500), nullptr);
    }
}

// Sources that repeat what they hold without pointing at the same place twice: 300 sub-pictures,
// each of its own, that all hold one value of 16 KB, and 1,500 strips that overlap one another. Past
// the copies' bound the sub-pictures are left out and the rest of the page kept; picture data past
// it is not copied at all.
TEST(TiffFileBuilder, CopiesStopAtTheirBound)
{
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        SCOPED_TRACE(flavour.name);
        const CraftedTiff::Type pointer = flavour.bigTiff ? CraftedTiff::Ifd8 : CraftedTiff::Ifd;
        CraftedTiff tiff(flavour);
        const std::uint64_t shared = tiff.block(CraftedTiff::pattern(16 * 1024));
        std::vector<std::uint64_t> subPictures;
        for (int i = 0; i < 300; ++i)
            subPictures.push_back(
                tiff.directory({ CraftedTiff::pointing(40000, CraftedTiff::Undefined, 16 * 1024, shared) }));
        const std::uint64_t strip = tiff.block(CraftedTiff::pattern(16));
        std::vector<CraftedTiff::Entry> entries = tiff.greyPage(4, 4, 4, { strip }, { 16 });
        entries.push_back(artist("Ada"));
        entries.push_back(tiff.numbers(TagSubDirectories, pointer, subPictures));
        const QByteArray bytes = tiff.bytes(tiff.directory(entries));

        const std::optional<QByteArray> copy = copied(bytes);
        ASSERT_TRUE(copy);
        EXPECT_LT(copy->size(), 4 * bytes.size() + 1024 * 1024);
        const std::optional<TiffStructure> written = TiffStructure::parse(*copy);
        const std::optional<TiffStructure::Directory> first = written->directory(written->firstDirectory());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->find(TagSubDirectories), nullptr);
        EXPECT_NE(first->find(TagArtist), nullptr);
        EXPECT_EQ(CraftedTiff::stripsOf(*written, *first), CraftedTiff::pattern(16));

        CraftedTiff overlapping(flavour);
        const std::uint64_t start = overlapping.block(CraftedTiff::pattern(48 * 1024));
        std::vector<std::uint64_t> offsets;
        for (int i = 0; i < 1500; ++i)
            offsets.push_back(start + std::uint64_t(i));
        EXPECT_FALSE(copied(overlapping.bytes(overlapping.directory(
            overlapping.greyPage(32 * 1024, 1500, 1, offsets, std::vector<std::uint64_t>(1500, 32 * 1024))))));
    }
}

// Strips that lie outside the source, however their offset and length add up.
TEST(TiffFileBuilder, StripsOutsideTheSourceAreRefused)
{
    constexpr std::uint64_t Last = std::numeric_limits<std::uint64_t>::max();
    for (const Flavour& flavour : CraftedTiff::flavours()) {
        for (const auto& [offset, length] : { std::pair<std::uint64_t, std::uint64_t> { Last - 7, 16 }, { Last, 1 },
                 { 0xFFFFFFF0, 0x20 }, { 8, Last - 2 }, { 1ull << 40, 1 } }) {
            if (!flavour.bigTiff && (offset > 0xFFFFFFFF || length > 0xFFFFFFFF))
                continue;
            SCOPED_TRACE(std::string(flavour.name) + " " + std::to_string(offset) + "+" + std::to_string(length));
            CraftedTiff tiff(flavour);
            tiff.block(CraftedTiff::pattern(64));
            const QByteArray bytes = tiff.bytes(tiff.directory(tiff.greyPage(4, 4, 4, { offset }, { length })));
            EXPECT_FALSE(copied(bytes));
        }
    }
}

// A classic directory holds at most 65,535 entries: a file whose directory has more is not made.
TEST(TiffFileBuilder, AClassicDirectoryPastItsCountIsNotMade)
{
    for (const bool big : { false, true }) {
        SCOPED_TRACE(big);
        TiffFileBuilder builder(true, big);
        std::vector<TiffStructure::Entry> entries;
        for (int tag = 0; tag <= 0xFFFF; ++tag)
            entries.push_back(builder.numbers(quint16(tag), 3, { 1 }));
        builder.link(-1, builder.write(entries));
        EXPECT_EQ(builder.finish().has_value(), big);
    }
}

} // namespace tiffcopy
} // namespace mervane::core
