// How many images the preloader decodes at once, and how much full-resolution picture it keeps.
#pragma once

#include <QtGlobal>

namespace mervane::core {

class PreLoaderConfig
{
public:
    // The processor count minus 3, at least 1: leaves room for the interface, the display and the
    // decode of the image being shown. Computed once.
    static int PreLoadParallelism();

    // The most bytes of full-resolution pixels the preload cache keeps beside the display copies:
    // enough for the shown picture and its nearest neighbours at the sizes cameras take, never more
    // than a quarter of physical memory. Computed once.
    static qint64 FullResolutionBudget();
    // The cap of that budget on machines with plenty of memory.
    static constexpr qint64 FullResolutionBudgetCap = 128LL * 1024 * 1024;
};

} // namespace mervane::core
