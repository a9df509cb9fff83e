// Which ImageMagick coders may see a file, and the library's resource limits.
//
// Coders that run scripts, fetch URLs or hand input to interpreters (MVG, MSL, TEXT, URL,
// PostScript, PDF, XPS, ImageMagick's own SVG …) are never used. Untrusted input reaches only
// the raster coders of an allow-list. Every read names its coder explicitly, so the library
// never picks another one from the content.
#pragma once

#include "core/Imaging/ImageTrust.h"
#include "core/Infrastructure/InputLimits.h"

#include <QString>

#include <cstdint>

namespace mervane::core {

struct MagickLimits
{
    std::uint64_t memoryBytes = 0;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t areaPixels = 0;
};

class MagickSafety
{
public:
    // Largest side and area that ImageMagick may decode.
    static constexpr std::uint64_t MaxSide = 65535;
    static constexpr std::uint64_t MaxAreaPixels = std::uint64_t(InputLimits::ImageMaxAreaPixels);

    // True for coders that are never used, whatever the input.
    static bool isRefused(const QString& format);
    // True for the raster coders that untrusted input may reach.
    static bool isAllowedUntrusted(const QString& format);
    // Whether ImageMagick may read a file of this format from a source of this trust.
    static bool mayRead(const QString& format, ImageTrust trust);
    // Throws std::runtime_error when mayRead is false.
    static void requireReadable(const QString& format, ImageTrust trust);

    // The limits now in force (the system policy file may hold lower ones).
    static MagickLimits currentLimits();
};

// Sets ImageMagick's memory limit to 80 percent of physical memory and its width, height and
// area limits (MaxSide, MaxAreaPixels); the system policy keeps lower ones. What does not fit the
// memory limit goes to the program's own temporary folder (MagickTemporaryFolder). Call once at
// start-up; later calls do the same again.
void configureImageMagickLimits();

// Physical memory in bytes as the system reports it; 4 GiB when it cannot be read.
std::uint64_t physicalMemoryBytes();

} // namespace mervane::core
