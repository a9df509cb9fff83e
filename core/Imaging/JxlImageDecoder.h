// Decodes JPEG XL files with libjxl (Debian's ImageMagick has no JPEG XL coder), which lives in the
// module "mervane-jxl" opened by the first JPEG XL picture.
#pragma once

#include "core/Infrastructure/LibraryModule.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace mervane::core {

class IJxlBackend;

class JxlImageDecoder
{
public:
    // The upright picture size from the header; throws std::runtime_error on damaged data.
    static QSize probeSize(const QByteArray& bytes);

    // The first frame, turned upright, as 8-bit RGBA at 96 DPI. Throws std::runtime_error on
    // damaged or truncated data and when the picture is larger than the allocation limit.
    static QImage decode(const QByteArray& bytes);
    // The same for a save, which may hold a larger picture than one shown: up to maxBytes.
    static QImage decodeForSave(const QByteArray& bytes, quint64 maxBytes);

    // The same for display: in sRGB, converted by the picture's colour profile (DisplayColours).
    static QImage decodeForDisplay(const QByteArray& bytes);

    // The process's one JPEG XL module object, made by the first decode or save; null with the
    // reason when the module cannot be opened (LibraryModule logs it once).
    static LibraryModule::Instance<IJxlBackend> module();
};

} // namespace mervane::core
