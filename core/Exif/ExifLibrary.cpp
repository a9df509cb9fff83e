/*
 * The first caller runs the Exiv2 set-up through a once flag, and concurrent callers wait until it
 * has finished.
 */
#include "core/Exif/ExifLibrary.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace mervane::core {

void ExifLibrary::ensureInitialized()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::XmpParser::initialize();
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

} // namespace mervane::core
