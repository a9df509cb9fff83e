#include "core-linux/AllocatorTuning.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using mervane::platform::AllocatorTuning;

// Bytes the C library holds in mappings of their own.
std::size_t mappedBytes()
{
    return mallinfo2().hblkhd;
}

// Allocates, touches and frees a block of `bytes`; true when it had a mapping of its own, given back
// when it was freed.
bool servedByItsOwnMapping(std::size_t bytes)
{
    const std::size_t before = mappedBytes();
    void* block = std::malloc(bytes);
    if (!block)
        return false;
    std::memset(block, 1, bytes);
    const bool mapped = mappedBytes() >= before + bytes;
    std::free(block);
    return mapped && mappedBytes() == before;
}

// Tunes the allocator, then frees an 8 MiB, a 4 MiB and a block just over the threshold; false
// (naming the block) when one of them stayed in the arena.
bool pictureSizedBlocksAreMappedOnceTuned()
{
    if (!AllocatorTuning::install())
        return false;
    for (const std::size_t bytes :
        { std::size_t(8) << 20, std::size_t(4) << 20, AllocatorTuning::MappingThresholdBytes + 4096 }) {
        if (!servedByItsOwnMapping(bytes)) {
            std::fprintf(stderr, "a block of %zu bytes stayed in the arena\n", bytes);
            return false;
        }
    }
    return true;
}

// The address sanitizer brings an allocator of its own, which takes no such setting.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool theCLibraryAllocates = false;
#else
constexpr bool theCLibraryAllocates = true;
#endif

} // namespace

// Without the tuning, freeing a mapped 8 MiB block raises the threshold past 4 MiB, and the next
// 4 MiB block would stay in the arena after it is freed. The program tunes the allocator before it
// allocates anything large; the check runs in a process of its own, where no block freed by an
// earlier test waits in the arena to serve the next large request.
TEST(AllocatorTuning, BlocksOfPictureSizeKeepTheirOwnMappingsAfterLargerOnesWereFreed)
{
    if (!theCLibraryAllocates)
        GTEST_SKIP() << "the address sanitizer's allocator serves every block";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(pictureSizedBlocksAreMappedOnceTuned() ? 0 : 1), testing::ExitedWithCode(0), "");
}

// In a process of its own too: the tuning stays for the rest of the process it is installed in.
TEST(AllocatorTuning, SmallBlocksStayInTheArena)
{
    if (!theCLibraryAllocates)
        GTEST_SKIP() << "the address sanitizer's allocator serves every block";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(AllocatorTuning::install() && !servedByItsOwnMapping(64 * 1024) ? 0 : 1),
        testing::ExitedWithCode(0), "");
}
