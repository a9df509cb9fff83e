// The first look at an image file: its format, size and EXIF orientation, without decoding pixels.
//
// The format comes from the file's leading bytes (ImageMagick's magic table and the signatures of
// JPEG XL, SVG and HEIF); only when they show nothing does the extension name it. Formats that Qt,
// libjxl, LibRaw, libheif or librsvg read are not handed to ImageMagick at all; the rest are pinged by
// ImageMagick with the coder named explicitly, after the safety check. The orientation is
// ImageMagick's where it reports one, else the EXIF tag as Exiv2 reads it.
#pragma once

#include "core/Exif/ExifOrientation.h"
#include "core/Imaging/ImageTrust.h"

#include <QFileInfo>
#include <QSize>
#include <QString>

#include <Magick++.h>

#include <optional>

namespace mervane::core {

struct ImageProbe
{
    // The library's format identifier (MagickFormats), never empty.
    QString Format;
    // The stored size where known (zero when the route learns it later).
    QSize Size;
    double DpiX = 0;
    double DpiY = 0;
    ExifOrientation Orientation = ExifOrientation::Undefined;
    // The ImageMagick ping, for formats that ImageMagick decodes.
    std::optional<Magick::Image> Magick;

    bool isUpright() const
    {
        return Orientation == ExifOrientation::Undefined || Orientation == ExifOrientation::Horizontal;
    }

    // Probes a file. Throws when the file cannot be read, its format is unknown or refused for
    // this trust, or ImageMagick's ping fails.
    static ImageProbe probeFile(const QFileInfo& file, ImageTrust trust);

    // A probe made from an ImageMagick ping that a caller already holds.
    static ImageProbe fromMagick(const Magick::Image& image);

    // The file's format as the probe would name it, without pinging (empty file: Unknown).
    static QString detectFormat(const QFileInfo& file, ImageTrust trust);
};

} // namespace mervane::core
