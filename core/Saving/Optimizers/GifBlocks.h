// The blocks of a GIF file walked from its header to its trailer, each length checked against the
// bytes that are left: whether the file holds frames only (with their controls and the repeat count
// of an animation), which is all the GIF optimiser writes again.
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class GifBlocks
{
public:
    // Whether the file holds frames only, up to its end and no further: false for a comment, plain
    // text, application data other than the repeat count (XMP, a colour profile) or bytes after the
    // trailer; none when its blocks do not lead to a trailer (no readable GIF).
    static std::optional<bool> holdsFramesOnly(const QByteArray& gif);
};

} // namespace mervane::core
