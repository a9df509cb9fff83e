// The end of a whole raw deflate stream, found by reading its blocks: the bit where its last block
// begins and the bit after that block's end. A library that compresses a buffer at once (libdeflate)
// closes what it writes with a final block; with the end known, the stream becomes a part that
// another part can follow, as if it had ended with zlib's sync flush. So each band of a PNG's image
// data can be compressed on its own thread and the bands joined into one stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace mervane::core {

class DeflateStreamEnd
{
public:
    struct Bits
    {
        std::uint64_t lastBlock = 0;
        std::uint64_t end = 0;
    };

    // Nothing when the bytes are not exactly one whole stream: a damaged block, no final block, or
    // bytes left after the one that holds the stream's last bit.
    static std::optional<Bits> find(const std::uint8_t* data, std::size_t size);

    // The most bytes reopen() adds.
    static constexpr std::size_t ReopenedExtraBytes = 5;

    // Turns the whole stream in data[0, size) into a part: its last block no longer final, then an
    // empty stored block that ends it on a byte boundary. Gives the part's length (at most size + 5)
    // or 0, with the bytes unchanged, when they are no whole stream or `capacity` bytes are too few.
    static std::size_t reopen(std::uint8_t* data, std::size_t size, std::size_t capacity);
};

} // namespace mervane::core
