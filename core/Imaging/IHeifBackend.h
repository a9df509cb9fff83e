// The libheif part of AVIF and HEIC decoding and encoding, built into the module "mervane-heif".
// HeifImageDecoder and HeifCodec keep the program's rules around it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace mervane::core {

class IHeifBackend
{
public:
    virtual ~IHeifBackend() = default;

    // The primary picture's metadata, as decode hands it out.
    struct Metadata
    {
        QByteArray icc; // an ICC colour profile; empty when the file has none (or only a coded one)
        QByteArray exif; // the TIFF structure of the EXIF block, without any marker before it
        QByteArray xmp;
    };

    // The largest side read and written.
    static constexpr int MaxSide = 16384;

    // The primary picture's size once the file's turns and mirrors are applied; throws
    // std::runtime_error on damaged data.
    virtual QSize probeSize(const QByteArray& bytes) = 0;

    // The primary picture with the file's turns and mirrors applied (so it is upright; its EXIF
    // orientation is no further instruction), 8 bits a sample: Format_RGBA8888 with alpha, else
    // Format_RGBX8888. With thumbnailHeight > 0, the file's own thumbnail of it instead when that is at
    // least so tall. Throws std::runtime_error on damaged or truncated data and when the pixels would
    // take more than maxBytes. Fills metadata when given.
    virtual QImage decode(const QByteArray& bytes, quint64 maxBytes, int thumbnailHeight, Metadata* metadata) = 0;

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
