// Reads an image file, transforms it and writes the result by the safe overwrite protocol.
//
// The steps run in this order: read, quality, mirror, resize (aspect ratio kept), rotation, output
// format by extension, destination name, then the protocol (with the lossless optimiser when asked).
// Nothing here shows a message: the result says whether the image now lies at the destination.
#pragma once

#include <QFileInfo>
#include <QFuture>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace mervane::core {

struct SaveImageRequest
{
    QString SourcePath;
    // None: the source path (saving in place).
    std::optional<QString> DestinationPath;
    std::optional<std::uint32_t> Width;
    std::optional<std::uint32_t> Height;
    // Limited to 1..100 (0 counts as 1, more than 100 as 100).
    std::optional<std::uint32_t> Quality;
    // With its dot (".png"); decides the output format and replaces the destination's extension.
    std::optional<QString> Extension;
    // Clockwise, in degrees.
    std::optional<double> RotationAngle;
    bool Optimize = false;
    bool Mirror = false;
};

class SaveImageFileHelper
{
public:
    static bool SaveImage(const SaveImageRequest& request);
    static QFuture<bool> SaveImageAsync(const SaveImageRequest& request);

    // False at once when the file does not exist; otherwise saves it in place at the given size.
    static bool ResizeImage(
        const QFileInfo& file, std::uint32_t width, std::uint32_t height, std::optional<std::uint32_t> quality);
    static QFuture<bool> ResizeImageAsync(
        const QFileInfo& file, std::uint32_t width, std::uint32_t height, std::optional<std::uint32_t> quality);

    // The size after the resize rule: both sides given and non-zero: the largest size that fits
    // (enlarging too); one side: that side, the other following the aspect ratio; else unchanged.
    static QSize targetSize(QSize source, std::optional<std::uint32_t> width, std::optional<std::uint32_t> height);

    // The destination path with its extension replaced by the lower-case form of extension.
    static QString replaceExtension(const QString& path, const QString& extension);

    static std::uint32_t limitQuality(std::uint32_t quality);
};

} // namespace mervane::core
