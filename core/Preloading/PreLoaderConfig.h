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

    // The most bytes of full-resolution pixels the preload cache keeps beside the display copies,
    // never more than a quarter of physical memory. Computed once.
    static qint64 FullResolutionBudget();
    // The cap of that budget on machines with plenty of memory: room for the full picture of a
    // phone-sized photo (12 megapixels, 48 MB) near the shown one, but not for a 24-megapixel camera's
    // (96 MB), which would double the cache for a zoom that decodes the picture in about 75 ms anyway.
    // The reduction gate lets full-size decodes in by the same figure.
    static constexpr qint64 FullResolutionBudgetCap = 64LL * 1024 * 1024;
};

} // namespace mervane::core
