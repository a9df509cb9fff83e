// Writes a stitched picture by the safe overwrite protocol (temporary file beside the target, read
// back, moved into place only while the target is as it was). The target's extension names the
// format; JPEG is encoded with libjpeg-turbo at the imaging library's default quality, every other
// format as the safe writer encodes it.
#pragma once

#include <QImage>
#include <QString>

#include <stop_token>

namespace mervane::core {

class StitchedImageWriter
{
public:
    // The quality of JPEG targets, the imaging library's default.
    static constexpr int JpegQuality = 92;

    // True when the picture now lies at the path.
    static bool write(const QImage& picture, const QString& path, std::stop_token stop = {});
};

} // namespace mervane::core
