// Reads an image file, transforms it and writes the result by the safe overwrite protocol.
//
// The steps run in this order: read, quality, mirror, resize (aspect ratio kept), rotation, output
// format by extension, destination name, then the protocol (with the lossless optimiser when asked).
// Nothing here shows a message: the result says whether the image now lies at the destination.
#pragma once

#include "core/FileHandling/WriteFailure.h"

#include <QFileInfo>
#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace mervane::core {

struct SaveImageRequest
{
    QString SourcePath;
    // A picture already in memory (upright, without metadata) to save instead of the source file;
    // SourcePath is not read then, and the destination must be given.
    std::optional<QImage> SourcePicture;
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

// A save's outcome with the reason of a refusal made before anything was written.
struct SaveImageResult
{
    bool Saved = false;
    // Empty unless the save was refused; then what the user is told.
    QString Refusal;
    // Why the write failed, where the system told (a full disk).
    WriteProblem Problem = WriteProblem::None;

    // What the user is told of a failed save: the refusal, the write's reason, else fallback.
    QString failureMessage(const QString& fallback) const
    {
        return Refusal.isEmpty() ? WriteFailure::messageOr(Problem, fallback) : Refusal;
    }
};

class SaveImageFileHelper
{
public:
    static bool SaveImage(const SaveImageRequest& request);
    static QFuture<bool> SaveImageAsync(const SaveImageRequest& request);
    // Why the save cannot be made, told from the source's header before anything is read or written
    // (a picture too large for the format asked); empty when it can be tried.
    static QString refusalFor(const SaveImageRequest& request);
    // The refusal check, then the save.
    static SaveImageResult SaveImageChecked(const SaveImageRequest& request);
    static QFuture<SaveImageResult> SaveImageCheckedAsync(const SaveImageRequest& request);
    // Where the save writes: the destination (the source without one), its extension replaced by the
    // request's.
    static QString destinationFor(const SaveImageRequest& request);

    // False at once when the file does not exist; otherwise saves it in place at the given size.
    static bool ResizeImage(
        const QFileInfo& file, std::uint32_t width, std::uint32_t height, std::optional<std::uint32_t> quality);
    static QFuture<bool> ResizeImageAsync(
        const QFileInfo& file, std::uint32_t width, std::uint32_t height, std::optional<std::uint32_t> quality);

    // The size after the resize rule: both sides given and non-zero: the largest size that fits
    // (enlarging too); one side: that side, the other following the aspect ratio; else unchanged.
    static QSize targetSize(QSize source, std::optional<std::uint32_t> width, std::optional<std::uint32_t> height);

    // The destination path with its extension replaced by the lower-case form of extension; a path
    // whose extension already is that one in another letter case is kept as it is.
    static QString replaceExtension(const QString& path, const QString& extension);

    static std::uint32_t limitQuality(std::uint32_t quality);
};

} // namespace mervane::core
