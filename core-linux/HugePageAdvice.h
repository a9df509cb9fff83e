// Asks Linux to back the decoders' large pixel buffers with transparent huge pages, so that writing
// a freshly decoded picture costs one page fault per 2 MiB instead of one per 4 KiB.
#pragma once

namespace mervane::platform {

class HugePageAdvice
{
public:
    // Installs the advice for the process (once, at start-up).
    static void install();
};

} // namespace mervane::platform
