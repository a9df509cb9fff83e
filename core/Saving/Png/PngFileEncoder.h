// The PNG file of a picture, encoded by the program's own parallel encoder (the imaging library's
// writer would keep the picture in its pixel cache, which spills to the disk or fails for large
// pictures): the pixels, and the picture's EXIF, XMP, colour profile, resolution and texts in the
// chunks readers look for.
#pragma once

#include "core/Saving/PictureMetadata.h"
#include "core/Saving/Png/PngMetadata.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace Magick {
class Image;
}

namespace mervane::core {

struct PngEncodeSettings
{
    // Threads of the encoder; 0 for one per processor.
    int threads = 0;
    // The highest compression (the lossless optimisation of a PNG output).
    bool optimise = false;
};

class PngFileEncoder
{
public:
    // Nothing when the picture is null or memory runs out.
    static std::optional<QByteArray> encode(const QImage& image, const PictureMetadata& metadata,
        const PngMetadata::Extras& extras = {}, const PngEncodeSettings& settings = {});
    // An imaging-library picture: its pixels (16 bits a sample when they need more than 8), its
    // resolution and its own texts, with the metadata given.
    static std::optional<QByteArray> encode(
        const Magick::Image& image, const PictureMetadata& metadata, const PngEncodeSettings& settings = {});

    // The bytes a picture of this size needs while it is encoded, beyond the picture itself: the
    // compressed file (at most about the raw pixels) held twice while it is put together.
    static qint64 workingBytes(qint64 pixels, int bytesPerPixel);
};

} // namespace mervane::core
