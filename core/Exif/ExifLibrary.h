// One-time Exiv2 start-up: XMP parser initialisation (needed before threads use Exiv2) and
// silencing of its warnings on standard error.
#pragma once

namespace mervane::core {

class ExifLibrary
{
public:
    // Safe from any thread, any number of times.
    static void ensureInitialized();
};

} // namespace mervane::core
