// Lossless PNG optimisation: the image is re-encoded at the highest zlib level with several row
// filters, and a candidate is kept only when its pixels are identical and the file is smaller.
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class PngRecompressor
{
public:
    // The smaller PNG, or none when no candidate is smaller (or the data is not a PNG).
    static std::optional<QByteArray> optimize(const QByteArray& png);
};

} // namespace mervane::core
