// libFuzzer target for what the GIF and icon optimisers read of a file themselves: the GIF's blocks
// up to its trailer, and the icon's directory with the PNG pictures it points at (recompressed
// within a small memory budget). The input is read as both.
#include "core/Saving/Optimizers/GifBlocks.h"
#include "core/Saving/Optimizers/IcoOptimizer.h"

#include <cstddef>
#include <cstdint>

using mervane::core::GifBlocks;
using mervane::core::IcoOptimizer;
using mervane::core::OptimizeControl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    GifBlocks::holdsFramesOnly(bytes);
    OptimizeControl control;
    control.memoryBudget = 16 << 20;
    IcoOptimizer::optimize(bytes, control);
    return 0;
}
