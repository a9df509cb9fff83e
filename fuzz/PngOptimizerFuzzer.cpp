// libFuzzer target for the PNG optimiser: the chunk walk (with the frames of an animation), the
// picture data's inflation, unfiltering and recompression in bands, within a small memory budget.
#include "core/Saving/Optimizers/PngRecompressor.h"

#include <cstddef>
#include <cstdint>

using mervane::core::OptimizeControl;
using mervane::core::PngRecompressor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OptimizeControl control;
    // Rows of a few megabytes at most: larger pictures only spend time in compressing; the budget
    // itself is covered by the unit tests.
    control.memoryBudget = 16 << 20;
    PngRecompressor::optimize(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), control);
    return 0;
}
