// Lossless ICO optimisation: each picture of the icon stored as PNG is recompressed (PngRecompressor),
// the others stay as they are; the icon is kept only when it became smaller.
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class IcoOptimizer
{
public:
    // The smaller icon, or none when nothing became smaller or the data is no icon.
    static std::optional<QByteArray> optimize(const QByteArray& ico);
};

} // namespace mervane::core
