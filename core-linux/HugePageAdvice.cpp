#include "core-linux/HugePageAdvice.h"

#include "core/Imaging/JpegDecoderBuffers.h"

#include <sys/mman.h>

namespace mervane::platform {

namespace {

void adviseHugePages(void* address, std::size_t bytes)
{
    // Only advice: where huge pages are off, the buffer simply keeps ordinary pages.
    ::madvise(address, bytes, MADV_HUGEPAGE);
}

} // namespace

void HugePageAdvice::install()
{
    core::JpegDecoderBuffers::setLargeBufferAdvice(&adviseHugePages);
}

} // namespace mervane::platform
