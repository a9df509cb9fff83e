// The library side of ExifProfile, for the EXIF reader and writer only (it includes Exiv2).
#pragma once

#include "core/Exif/ExifProfile.h"

#include <exiv2/exiv2.hpp>

namespace mervane::core {

struct ExifProfile::Native
{
    Exiv2::ExifData Data;
    Exiv2::ByteOrder Order = Exiv2::littleEndian;
};

} // namespace mervane::core
