#include "core/Saving/Png/PngSamplePacker.h"

#include <cstring>

namespace mervane::core {

void PngSamplePacker::pack(const std::uint8_t* values, std::size_t count, int depth, std::uint8_t* out)
{
    if (depth >= 8) {
        std::memmove(out, values, count);
        return;
    }
    const std::size_t perByte = std::size_t(8 / depth);
    const std::size_t whole = count / perByte;
    // Each byte is made of values at or after its own place, so packing in place reads every value
    // before it is overwritten.
    for (std::size_t i = 0; i < whole; ++i) {
        const std::uint8_t* group = values + i * perByte;
        unsigned byte = 0;
        for (std::size_t k = 0; k < perByte; ++k)
            byte = (byte << depth) | group[k];
        out[i] = std::uint8_t(byte);
    }
    const std::size_t rest = count - whole * perByte;
    if (rest == 0)
        return;
    unsigned byte = 0;
    for (std::size_t k = 0; k < rest; ++k)
        byte = (byte << depth) | values[whole * perByte + k];
    out[whole] = std::uint8_t(byte << (depth * int(perByte - rest)));
}

} // namespace mervane::core
