// Encodes 8-bit pictures as lossy WebP with libwebp, as the imaging library's coder does (quality 75
// unless one is given, the encoder's default method), without holding the picture in the imaging
// library's pixel cache. Metadata goes in afterwards (WebpMetadata).
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace mervane::core {

class WebpEncoder
{
public:
    // WebP's largest side.
    static constexpr int MaxSide = 16383;
    static constexpr int DefaultQuality = 75;

    // Alpha is kept when a pixel is not opaque. Nothing for a null picture, a side above MaxSide or a
    // failure of the encoder (memory included). Pixels handed over (moved in) are let go of once the
    // encoder has its own copy of them.
    static std::optional<QByteArray> encode(QImage image, std::optional<int> quality);
};

} // namespace mervane::core
