// The read-back check of a written WebP still picture: libwebp decodes the whole stream (every
// macroblock of a lossy picture, every pixel of a lossless one) and any error fails the check. Only
// the output is reduced (to an eighth a side), so the check holds a fraction of the picture in
// memory instead of the imaging library's pixel cache, which spills into the temporary folder.
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class WebpReadBack
{
public:
    // True for a WebP still picture that decodes whole to at least one pixel, false for one that
    // does not; none for an animation (its frames are checked by the imaging library).
    static std::optional<bool> decodes(const QByteArray& data);
};

} // namespace mervane::core
