/*
 * Starts the imaging library under a once flag; concurrent callers wait until the first has
 * finished every step.
 */
#include "core/Imaging/MagickSetup.h"

#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Imaging/TiffErrorRouting.h"

#include <Magick++.h>

#include <mutex>

namespace mervane::core {

void ensureMagickInitialized()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MagickTemporaryFolder::prepareEnvironment();
        Magick::InitializeMagick(nullptr);
        TiffErrorRouting::install();
        // Comes after InitializeMagick because it writes to the library's registry.
        MagickTemporaryFolder::install();
    });
}

} // namespace mervane::core
