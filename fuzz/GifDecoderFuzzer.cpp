// libFuzzer target for GifDecoder: parses the input and renders its frames in order, then a
// jump backward and a jump forward, so parsing, LZW, disposal and catch-up all see the data.
#include "core/Animation/GifDecoder.h"
#include "core/Animation/GifExceptions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using mervane::core::GifDecoder;
using mervane::core::InvalidGifStreamException;
using mervane::core::LzwDecompressionException;

namespace {

void renderQuietly(GifDecoder& decoder, int index, QImage& target, bool forceClear = false)
{
    try {
        decoder.RenderFrame(index, target, forceClear);
    } catch (const InvalidGifStreamException&) {
    } catch (const LzwDecompressionException&) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Huge logical screens only spend time in allocating and clearing the canvas; the size limit
    // itself is covered by the unit tests.
    if (size >= 10 && std::size_t(data[6] | data[7] << 8) * std::size_t(data[8] | data[9] << 8) > 1024 * 1024)
        return 0;
    try {
        GifDecoder decoder(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        const int frames = std::min<int>(static_cast<int>(decoder.Frames().size()), 32);
        QImage target;
        for (int i = 0; i < frames; ++i)
            renderQuietly(decoder, i, target);
        if (frames > 2) {
            renderQuietly(decoder, 1, target);
            renderQuietly(decoder, frames - 1, target);
            renderQuietly(decoder, frames / 2, target, true);
        }
        decoder.ClearImage();
        decoder.Dispose();
        renderQuietly(decoder, 0, target);
    } catch (const InvalidGifStreamException&) {
    } catch (const LzwDecompressionException&) { }
    return 0;
}
