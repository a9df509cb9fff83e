// Deflate coding of a stretch of bytes as zlib's run-length strategy codes it: every byte a literal,
// but where a byte repeats the one before it three times or more, a match of that length at distance
// one; each block of up to 64 KiB of input with its own Huffman codes. About three times as fast as
// zlib doing the same, since it looks for nothing else; for photographs it compresses as well as
// zlib's default search (which finds next to nothing there).
#pragma once

#include <cstddef>
#include <cstdint>

namespace mervane::core {

class RunLengthDeflater
{
public:
    // Writes the raw deflate blocks of `data` to `out`, which holds `capacity` bytes, and gives
    // their length; 0 when they do not fit (never with bound(size) bytes), with nothing written
    // beyond the capacity. The last block is final when `last`; otherwise an empty stored block
    // follows it and the bytes end on a block and byte boundary, as after zlib's sync flush, so that
    // another part can follow.
    static std::size_t compress(
        const std::uint8_t* data, std::size_t size, bool last, std::uint8_t* out, std::size_t capacity);

    // The most bytes compress() writes for `size` bytes of input.
    static std::size_t bound(std::size_t size);
};

} // namespace mervane::core
