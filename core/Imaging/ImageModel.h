// One decoded picture with its file, pixel size, kind, resolution, orientation and source format.
//
// Holders share it (std::shared_ptr<ImageModel>); the pixels are a QImage, itself implicitly
// shared, so a cache that drops a model never frees pixels that a view still shows.
//
// A picture larger than the screen it is shown on also carries a display copy: the picture scaled
// down to about the screen's size, which the view draws it from until it is zoomed past it. Such a
// model may hold its display copy alone (Image null, PixelWidth and PixelHeight still the full
// picture's): work that needs every pixel (zooming in, editing, saving, printing) decodes the file
// again.
#pragma once

#include "core/Exif/ExifOrientation.h"
#include "core/Imaging/ImageType.h"
#include "core/Saving/FileSnapshot.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace mervane::core {

struct ImageModel
{
    // Bitmap, AnimatedGif (first frame) and AnimatedWebp (first frame): the decoded picture at full
    // resolution; null in a model that holds only its display copy.
    QImage Image;
    // A bitmap larger than the screen: the smaller copy the view draws; null otherwise.
    QImage DisplayCopy;
    // Svg: the prepared document text for the SVG renderer.
    QString SvgDocument;
    // Svg: the colour that stands for currentColor in SvgDocument (the theme's text colour when it was
    // prepared); absent when the document has no currentColor.
    std::optional<QColor> SvgTextColor;
    // The file the model belongs to; absent only in an error model made without a file.
    std::optional<QFileInfo> FileInfo;
    // That file as it was when the picture was read from it: the commands that replace the file on
    // show refuse one that no longer matches (another program wrote it since). Absent when unknown.
    std::optional<FileSnapshot> ReadSnapshot;
    std::int32_t PixelWidth = 0;
    std::int32_t PixelHeight = 0;
    ImageType Type = ImageType::Invalid;
    std::uint16_t DpiX = 0;
    std::uint16_t DpiY = 0;
    std::optional<core::ExifOrientation> ExifOrientation;
    // The source format as the imaging library names it, upper case ("PNG", "JPEG", "DATA", "UNKNOWN").
    std::optional<QString> Format;
    // An error model: why the file could not be decoded when the user can do something about it (the
    // temporary folder is full), in the interface's language; empty otherwise.
    QString FailureReason;

    // True when the model holds a picture (bitmap, display copy or SVG text).
    bool hasImage() const { return !Image.isNull() || !DisplayCopy.isNull() || !SvgDocument.isEmpty(); }
    // What the view draws at the size that fits the screen: the display copy, else the picture.
    const QImage& shownImage() const { return DisplayCopy.isNull() ? Image : DisplayCopy; }
    // True when the full-resolution picture is missing: only its display copy was kept.
    bool holdsDisplayCopyOnly() const { return Image.isNull() && !DisplayCopy.isNull(); }
    // The bytes of full-resolution pixels held beyond what the view draws: the picture's own bytes
    // when it also has a display copy, else 0 (a picture no larger than the screen is its own copy).
    qint64 fullResolutionBytes() const { return DisplayCopy.isNull() ? 0 : Image.sizeInBytes(); }

    // The clockwise turn in degrees that the EXIF orientation calls for (before any mirror).
    int Rotation() const;
};

using ImageModelPtr = std::shared_ptr<ImageModel>;

// Asked with the bytes of a picture's full-resolution pixels: whether they may be kept beside its
// display copy.
using FullResolutionAllowance = std::function<bool(qint64 bytes)>;

// The same model without its full-resolution picture (a new record: holders of the model keep
// theirs); the model itself when it holds no full picture beyond its display copy.
ImageModelPtr withoutFullResolution(const ImageModelPtr& model);

// The clockwise turn for an orientation code: 0, 90, 180 or 270.
int rotationForOrientation(std::optional<ExifOrientation> orientation);

} // namespace mervane::core
