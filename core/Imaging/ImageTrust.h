// Where an image comes from, which decides how much of ImageMagick may look at it.
#pragma once

namespace mervane::core {

enum class ImageTrust {
    // A file that the user opened from their own folders.
    Trusted,
    // Downloads, archive contents, clipboard, drops and base64 texts: ImageMagick reads only
    // the raster formats of an allow-list.
    Untrusted,
};

} // namespace mervane::core
