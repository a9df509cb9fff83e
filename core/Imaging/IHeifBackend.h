// The libheif part of AVIF and HEIC encoding, built into the module "mervane-heif". HeifCodec keeps
// the program's rules around it.
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace mervane::core {

class IHeifBackend
{
public:
    virtual ~IHeifBackend() = default;

    // Encodes 8-bit pixels (Format_RGB888, Format_RGB32, or Format_RGBA8888 or Format_ARGB32 with
    // alpha) as AVIF (av1 true) or HEIC at the quality (1..100; none: the encoder's default), with
    // the colour profile and the EXIF (a TIFF structure) and XMP items when given; none on failure.
    // The rows are converted one at a time, and pixels handed over are let go of once the encoder
    // holds its own copy.
    virtual std::optional<QByteArray> encode(QImage pixels, bool av1, std::optional<int> quality, const QByteArray& icc,
        const QByteArray& exif, const QByteArray& xmp)
        = 0;

    // Whether the file's primary picture decodes whole (in its own colour planes, not converted) to
    // at least one pixel.
    virtual bool decodes(const QByteArray& bytes) = 0;
};

} // namespace mervane::core
