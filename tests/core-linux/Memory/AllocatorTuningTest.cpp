#include "core-linux/AllocatorTuning.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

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

// The address sanitizer brings an allocator of its own, which takes no such setting.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool theCLibraryAllocates = false;
#else
constexpr bool theCLibraryAllocates = true;
#endif

class AllocatorTuning : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!theCLibraryAllocates)
            GTEST_SKIP() << "the address sanitizer's allocator serves every block";
        ASSERT_TRUE(mervane::platform::AllocatorTuning::install());
    }
};

} // namespace

// Without the tuning, freeing a mapped 8 MiB block raises the threshold past 4 MiB, and the next
// 4 MiB block would stay in the arena after it is freed.
TEST_F(AllocatorTuning, BlocksOfPictureSizeKeepTheirOwnMappingsAfterLargerOnesWereFreed)
{
    EXPECT_TRUE(servedByItsOwnMapping(std::size_t(8) << 20));
    EXPECT_TRUE(servedByItsOwnMapping(std::size_t(4) << 20));
    EXPECT_TRUE(servedByItsOwnMapping(mervane::platform::AllocatorTuning::MappingThresholdBytes + 4096));
}

TEST_F(AllocatorTuning, SmallBlocksStayInTheArena)
{
    EXPECT_FALSE(servedByItsOwnMapping(64 * 1024));
}
