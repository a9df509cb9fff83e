// Lossless GIF optimisation: the frames are written again, as they are and with the parts each frame
// shares with the one before made transparent, and a candidate is kept only when it is smaller and
// every frame it shows (drawn over the ones before, with its delay) is the same as before.
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class GifOptimizer
{
public:
    // The smaller GIF, or none when no candidate is smaller, the data is no GIF, or its frames drawn
    // whole would not fit the imaging library's memory.
    static std::optional<QByteArray> optimize(const QByteArray& gif);
};

} // namespace mervane::core
