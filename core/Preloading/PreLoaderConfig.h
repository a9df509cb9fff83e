// How many images the preloader decodes at once.
#pragma once

namespace mervane::core {

class PreLoaderConfig
{
public:
    // The processor count minus 3, at least 1: leaves room for the interface, the display and the
    // decode of the image being shown. Computed once.
    static int PreLoadParallelism();
};

} // namespace mervane::core
