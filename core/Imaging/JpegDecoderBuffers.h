// Pixel buffers for decoded JPEG pictures.
//
// Writing a fresh 100 MB picture touches tens of thousands of new memory pages, and each first touch
// costs a page fault: about a third of a full decode, more in virtual machines. So large buffers are
// aligned to 2 MiB and offered to the system for huge pages (one fault per 2 MiB) through advice that
// the platform layer installs, and the large buffer released last is kept a few seconds for the next
// picture of about its size (browsing a folder decodes one picture as another leaves the cache),
// unless it is larger than a display copy's needs (KeptBufferMaxBytes).
// Small buffers are ordinary QImage allocations.
#pragma once

#include <QImage>

#include <cstddef>

namespace mervane::core {

class JpegDecoderBuffers
{
public:
    using Advice = void (*)(void* address, std::size_t bytes);

    // Buffers at least this large are aligned, advised and kept for reuse.
    static constexpr std::size_t LargeBufferBytes = std::size_t(8) << 20;
    static constexpr std::size_t Alignment = std::size_t(2) << 20;
    // Buffers larger than this are freed when their picture goes, never kept.
    static constexpr std::size_t KeptBufferMaxBytes = std::size_t(32) << 20;

    // An image of the size and format (Format_RGB32 or Format_Grayscale8) whose pixels live in a buffer
    // from here; the buffer comes back when the last copy of the image is gone. Null when the memory
    // cannot be had. The pixels are not cleared.
    static QImage allocate(int width, int height, QImage::Format format);

    // Called for every new large buffer (the Linux layer asks for huge pages). Null: no advice.
    static void setLargeBufferAdvice(Advice advice);

    // Drops the kept buffers (tests, memory pressure).
    static void releaseKeptBuffers();
    static std::size_t keptBufferCount();
};

} // namespace mervane::core
