// Rows of samples narrower than a byte, as PNG stores them: 8, 4 or 2 samples of 1, 2 or 4 bits to a
// byte, the leftmost in the highest bits, and the bits after a row's last sample zero.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mervane::core {

class PngSamplePacker
{
public:
    // The fewest bits (1, 2, 4 or 8) that name each of `entries` palette entries.
    static int depthForEntries(int entries) { return entries <= 2 ? 1 : entries <= 4 ? 2 : entries <= 16 ? 4 : 8; }

    // Packs `count` values of at most `depth` bits each (one a byte) into (count * depth + 7) / 8
    // bytes of `out`, which may be `values` itself; a depth of 8 copies them.
    static void pack(const std::uint8_t* values, std::size_t count, int depth, std::uint8_t* out);
};

} // namespace mervane::core
