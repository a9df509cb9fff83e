// How the grey levels of an opaque grey picture are stored in the fewest bits: as grey samples of
// 1, 2 or 4 bits where every level present lies on their steps (0 and 255; multiples of 85; of 17),
// otherwise as a palette of 1, 2 or 4 bits where there are at most 16 levels (and fewer bits than
// grey samples would take; the levels of more pixels first, so that the commonest is entry 0),
// otherwise as 8-bit grey samples, which are kept as they are.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace mervane::core {

class PngGreyLevels
{
public:
    // How many pixels have each of the 256 levels.
    using Histogram = std::array<std::uint64_t, 256>;

    explicit PngGreyLevels(const Histogram& pixels);

    // 1, 2, 4 or 8.
    int bitDepth() const { return m_bitDepth; }
    bool isPalette() const { return m_palette; }
    // The levels are written as the picture holds them.
    bool keepsSamples() const { return m_bitDepth == 8; }
    // The PLTE chunk's data for a palette.
    QByteArray paletteData() const;
    // A level's grey sample or palette entry.
    std::uint8_t codeOf(std::uint8_t level) const { return m_codes[level]; }

private:
    std::array<std::uint8_t, 256> m_codes {};
    QByteArray m_paletteData;
    int m_bitDepth = 8;
    bool m_palette = false;
};

} // namespace mervane::core
