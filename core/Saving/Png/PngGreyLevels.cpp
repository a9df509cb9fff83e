/*
 * Chooses the cheapest storage for a set of grey levels by working out the depth needed as grey
 * samples and as a palette, then fills one table of codes that serves either.
 */
#include "core/Saving/Png/PngGreyLevels.h"

#include "core/Saving/Png/PngSamplePacker.h"

#include <algorithm>
#include <vector>

namespace mervane::core {

PngGreyLevels::PngGreyLevels(const Histogram& pixels)
{
    std::vector<int> present;
    for (int level = 0; level < 256; ++level) {
        if (pixels[std::size_t(level)] > 0)
            present.push_back(level);
    }
    int greyDepth = 8;
    for (const int depth : { 1, 2, 4 }) {
        // The steps are 255, 85 and 17, tried from the fewest bits up, so the first that fits is
        // the smallest.
        const int step = 255 / ((1 << depth) - 1);
        if (std::all_of(present.begin(), present.end(), [step](int level) { return level % step == 0; })) {
            greyDepth = depth;
            break;
        }
    }
    const int paletteDepth = PngSamplePacker::depthForEntries(int(present.size()));
    // On a tie grey samples win, as they need no palette. Levels 0 and 85 take 2 bits as grey but
    // 1 as a palette.
    if (paletteDepth < greyDepth) {
        m_palette = true;
        m_bitDepth = paletteDepth;
        // Stable, so levels with equal counts stay in ascending order.
        std::stable_sort(present.begin(), present.end(),
            [&pixels](int a, int b) { return pixels[std::size_t(a)] > pixels[std::size_t(b)]; });
        for (std::size_t entry = 0; entry < present.size(); ++entry) {
            m_codes[std::size_t(present[entry])] = std::uint8_t(entry);
            m_paletteData.append(3, char(present[entry]));
        }
        return;
    }
    m_bitDepth = greyDepth;
    const int step = 255 / ((1 << greyDepth) - 1);
    for (int level = 0; level < 256; ++level)
        m_codes[std::size_t(level)] = std::uint8_t(level / step);
}

QByteArray PngGreyLevels::paletteData() const
{
    return m_paletteData;
}

} // namespace mervane::core
