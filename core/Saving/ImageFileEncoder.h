// Encodes an image into the bytes of the file format that a file extension names.
//
// PNG goes through the program's own parallel encoder, JPEG XL through libjxl, AVIF and HEIC through
// libheif; every other format through the imaging library. An extension that names no writable
// format gives the image's own format (imaging-library images) or nothing. A TIFF is given the
// metadata TIFF carries (TiffPictureWriter::withSourceMetadata): the tags of the image's EXIF block,
// or of the source TIFF's pages when one is given, with its XMP and colour profile.
#pragma once

#include "core/Saving/Png/PngFileEncoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace Magick {
class Image;
}

namespace mervane::core {

// Only the PNG encoder takes settings of its own: its threads, and the highest compression for an
// optimised output.
using ImageEncodeSettings = PngEncodeSettings;

class ImageFileEncoder
{
public:
    // The imaging library's format name for an extension with its dot (".jpg" -> "JPEG"), when it
    // can write that format. JPEG XL is not among them.
    static std::optional<std::string> magickFormatForExtension(const QString& extension);
    static bool isJpegXlExtension(const QString& extension);

    // Encodes with the image's quality setting (0 = the encoder's default). `sourceTiff`: the bytes of
    // the TIFF file the image was read from, whose tags a TIFF written of it takes.
    static std::optional<QByteArray> encode(const Magick::Image& image, const QString& extension,
        const ImageEncodeSettings& settings = {}, const QByteArray& sourceTiff = {});
    static std::optional<QByteArray> encode(
        const QImage& image, const QString& extension, const ImageEncodeSettings& settings = {});
    // True for the formats whose optimisation the encoder does itself (ImageEncodeSettings::optimise), so that
    // no optimiser need follow it.
    static bool optimisesItself(const QString& extension);
    // Several frames or pages in one file (GIF, WebP, TIFF), in the format the extension names; the
    // metadata is the first frame's.
    static std::optional<QByteArray> encodeFrames(
        std::vector<Magick::Image> frames, const QString& extension, const QByteArray& sourceTiff = {});
};

} // namespace mervane::core
