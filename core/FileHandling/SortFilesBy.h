// What the images of a folder are ordered by (the sort preference setting).
#pragma once

#include <cstdint>

namespace mervane::core {

enum class SortFilesBy : std::int32_t {
    Name = 0,
    FileSize = 1,
    CreationTime = 2,
    Extension = 3,
    LastAccessTime = 4,
    LastWriteTime = 5,
    Random = 6,
};

} // namespace mervane::core
