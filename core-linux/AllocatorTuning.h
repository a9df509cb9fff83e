// Makes the C library hand large blocks back to the system when they are freed.
//
// glibc serves a block of at least its mapping threshold with a mapping of its own, released on free;
// smaller ones come from per-thread arenas, which keep freed memory for reuse. By default the threshold
// grows to the largest such block freed so far (up to 32 MiB): once one picture buffer has gone, every
// later buffer up to its size lands in the arena of the worker that made it and stays there when freed,
// a few megabytes per decoding thread (measured: the full gallery of 24-megapixel photos held 35 MB
// more). A fixed threshold keeps picture-sized blocks (display copies, thumbnails decoded reduced,
// file reads) on their own mappings; the small allocations of the interface are not affected.
#pragma once

#include <cstddef>

namespace mervane::platform {

class AllocatorTuning
{
public:
    // Blocks at least this large get mappings of their own, whatever was freed before.
    static constexpr std::size_t MappingThresholdBytes = std::size_t(1) << 20;

    // Sets the threshold for the process (once, at start-up). False when the library refused it.
    static bool install();
};

} // namespace mervane::platform
