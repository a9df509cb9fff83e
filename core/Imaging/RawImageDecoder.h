// Decodes camera raw files (ARW, CR2, DNG, NEF, RW2) with LibRaw, which lives in the module
// "mervane-raw" opened by the first raw file.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace mervane::core {

class RawImageDecoder
{
public:
    // The upright output size of a full decode; throws std::runtime_error when LibRaw cannot
    // open the file.
    static QSize probeSize(const QString& path);

    // The full picture, developed with the camera's white balance into sRGB (LibRaw's output colour
    // space, so it needs no conversion for display), turned upright, 8-bit RGBA at 96 DPI. halfSize
    // develops at half resolution (for thumbnails). Throws on failure.
    static QImage decode(const QString& path, bool halfSize = false);

    // The camera's embedded preview (usually a JPEG), in sRGB for display, turned upright by the raw
    // file's orientation and scaled to height when it is taller; a null image when there is none.
    static QImage embeddedPreview(const QString& path, int height);
};

} // namespace mervane::core
