#include "core-linux/AllocatorTuning.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

using mervane::platform::AllocatorTuning;

namespace {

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

} // namespace

// Without the tuning, freeing a mapped 8 MiB block raises the threshold past 4 MiB, and the next
// 4 MiB block would stay in the arena after it is freed.
TEST(AllocatorTuning, BlocksOfPictureSizeKeepTheirOwnMappingsAfterLargerOnesWereFreed)
{
    ASSERT_TRUE(AllocatorTuning::install());
    EXPECT_TRUE(servedByItsOwnMapping(std::size_t(8) << 20));
    EXPECT_TRUE(servedByItsOwnMapping(std::size_t(4) << 20));
    EXPECT_TRUE(servedByItsOwnMapping(AllocatorTuning::MappingThresholdBytes + 4096));
}

TEST(AllocatorTuning, SmallBlocksStayInTheArena)
{
    ASSERT_TRUE(AllocatorTuning::install());
    EXPECT_FALSE(servedByItsOwnMapping(64 * 1024));
}
