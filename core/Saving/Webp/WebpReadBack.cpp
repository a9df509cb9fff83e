/*
 * Reads the stream's features first, to sort out animations and unusable sizes, then decodes it
 * into a small RGBA buffer that is thrown away.
 */
#include "core/Saving/Webp/WebpReadBack.h"

#include <webp/decode.h>

#include <algorithm>

namespace mervane::core {

std::optional<bool> WebpReadBack::decodes(const QByteArray& data)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    const auto size = static_cast<size_t>(data.size());
    if (WebPGetFeatures(bytes, size, &config.input) != VP8_STATUS_OK)
        return false;
    if (config.input.has_animation)
        return std::nullopt;
    if (config.input.width <= 0 || config.input.height <= 0)
        return false;
    config.options.use_scaling = 1;
    // Rounds up: a side of 9 gives 2, and a side of 1 still gives 1.
    config.options.scaled_width = std::max(1, (config.input.width + 7) / 8);
    config.options.scaled_height = std::max(1, (config.input.height + 7) / 8);
    config.output.colorspace = MODE_RGBA;
    const bool whole
        = WebPDecode(bytes, size, &config) == VP8_STATUS_OK && config.output.width > 0 && config.output.height > 0;
    // Releases the pixels libwebp allocated; only the verdict is kept.
    WebPFreeDecBuffer(&config.output);
    return whole;
}

} // namespace mervane::core
