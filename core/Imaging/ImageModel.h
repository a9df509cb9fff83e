// One decoded picture with its file, pixel size, kind, resolution, orientation and source format.
//
// Holders share it (std::shared_ptr<ImageModel>); the pixels are a QImage, itself implicitly
// shared, so a cache that drops a model never frees pixels that a view still shows.
#pragma once

#include "core/Exif/ExifOrientation.h"
#include "core/Imaging/ImageType.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace mervane::core {

struct ImageModel
{
    // Bitmap, AnimatedGif (first frame) and AnimatedWebp (first frame): the decoded picture.
    QImage Image;
    // Svg: the prepared document text for the SVG renderer.
    QString SvgDocument;
    // The file the model belongs to; absent only in an error model made without a file.
    std::optional<QFileInfo> FileInfo;
    std::int32_t PixelWidth = 0;
    std::int32_t PixelHeight = 0;
    ImageType Type = ImageType::Invalid;
    std::uint16_t DpiX = 0;
    std::uint16_t DpiY = 0;
    std::optional<core::ExifOrientation> ExifOrientation;
    // The source format as the imaging library names it, upper case ("PNG", "JPEG", "DATA", "UNKNOWN").
    std::optional<QString> Format;

    // True when the model holds a picture (bitmap or SVG text).
    bool hasImage() const { return !Image.isNull() || !SvgDocument.isEmpty(); }

    // The clockwise turn in degrees that the EXIF orientation calls for (before any mirror).
    int Rotation() const;
};

using ImageModelPtr = std::shared_ptr<ImageModel>;

// The clockwise turn for an orientation code: 0, 90, 180 or 270.
int rotationForOrientation(std::optional<ExifOrientation> orientation);

} // namespace mervane::core
