#include "core-linux/AllocatorTuning.h"

#include <malloc.h>

namespace mervane::platform {

bool AllocatorTuning::install()
{
    // Setting the threshold also ends its growth (and that of the trim threshold that follows it).
    return ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(MappingThresholdBytes)) == 1;
}

} // namespace mervane::platform
