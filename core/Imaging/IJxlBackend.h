// The libjxl part of JPEG XL decoding and encoding, built into the module "mervane-jxl".
// JxlImageDecoder and JxlCodec keep the program's rules (limits, quality, resolution) around it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace mervane::core {

class IJxlBackend
{
public:
    virtual ~IJxlBackend() = default;

    // The upright picture size from the header; throws std::runtime_error on damaged data.
    virtual QSize probeSize(const QByteArray& bytes) = 0;

    // The first frame, upright, 8-bit RGBA. Throws std::runtime_error on damaged or truncated data
    // and when the pixels would take more than maxBytes. With pixelProfile (for display), a picture
    // coded in the format's own colour space is given in sRGB, and *pixelProfile receives the colour
    // profile of the pixels returned; without it the pixels are as the file describes them.
    virtual QImage decode(const QByteArray& bytes, quint64 maxBytes, QByteArray* pixelProfile) = 0;

    // Encodes 8-bit pixels (Format_RGB888, Format_RGB32, or Format_RGBA8888 or Format_ARGB32 with
    // alpha) at the visual distance (0 is mathematically lossless); none on failure. The pixels are
    // sRGB, or in the colour space of `icc` when it is given and the encoder takes it. `exif` (a TIFF
    // structure) and `xmp` go into the file's "Exif" and "xml " boxes when given. With bandRows > 0
    // the picture is coded as bands of that many rows, each a layer of the one picture that the
    // decoder puts together: the encoder holds one band at a time (a whole picture costs it about
    // 50 bytes a pixel, 80 lossless).
    virtual std::optional<QByteArray> encode(const QImage& pixels, float distance, const QByteArray& icc,
        const QByteArray& exif, const QByteArray& xmp, int bandRows)
        = 0;

    // Whether the file decodes whole, every layer of it, to a picture of at least one pixel; the
    // layers are decoded one at a time and their pixels not kept.
    virtual bool decodes(const QByteArray& bytes) = 0;
};

} // namespace mervane::core
