// The LibRaw part of camera raw decoding, built into the module "mervane-raw". RawImageDecoder
// checks the file and finishes the pictures (resolution, scaling) around it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace mervane::core {

class IRawBackend
{
public:
    struct Preview
    {
        // The embedded preview as stored: JPEG bytes, or else a bitmap (8-bit RGBA).
        QByteArray jpeg;
        QImage bitmap;
        // Clockwise degrees that turn the preview upright (0, 90, 180, 270).
        int rotation = 0;
    };

    virtual ~IRawBackend() = default;

    // Each call opens the file by its encoded name, with LibRaw's memory limit in megabytes, and
    // throws std::runtime_error when LibRaw cannot open it.

    // The upright output size of a full decode.
    virtual QSize probeSize(const QByteArray& fileName, int memoryLimitMegabytes) = 0;

    // The picture developed with the camera's white balance, upright, 8-bit RGBA; halfSize develops
    // at half resolution. Throws when it cannot be developed.
    virtual QImage develop(const QByteArray& fileName, int memoryLimitMegabytes, bool halfSize) = 0;

    // The camera's embedded preview; both fields empty when there is none.
    virtual Preview embeddedPreview(const QByteArray& fileName, int memoryLimitMegabytes) = 0;
};

} // namespace mervane::core
