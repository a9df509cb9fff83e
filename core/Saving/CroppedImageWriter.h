// Writes a region of an image to a file by the safe overwrite protocol: the region is cut from the
// upright pixels of the source file (or from a picture already in memory), clamped to the picture,
// and the result must have the region's size before it may replace or become the target. A picture
// too large for the imaging library's memory is decoded, cut and written by the program's own
// decoders and encoders (LargePictureSave), never through a pixel cache in the temporary folder.
// The cut keeps the source's metadata, upright at its own size; a TIFF cut into a TIFF is written as
// its first page was, with its tags and its other pages (TiffPictureWriter).
#pragma once

#include "core/Saving/FileSnapshot.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <stop_token>

namespace mervane::core {

class CroppedImageWriter
{
public:
    // The region inside a picture of the given size; empty when nothing of it lies inside.
    static QRect clampRegion(QRect region, QSize picture);

    // Cuts region from the source file turned upright (or from picture when given; the source path
    // is then not read) and writes it to target in the format of the target's extension. False,
    // with the target as it was, when the target has no extension or folder, is a link, changed
    // meanwhile, when the region is empty inside the picture, or when anything fails. With
    // `seenSource` (the source as it was when the user's picture of it was read), also when the
    // source read is no longer that file: the cut is of the picture the user sees, or nothing.
    static bool write(const QString& target, const QString& sourcePath, const std::optional<QImage>& picture,
        QRect region, std::stop_token token = {}, const std::optional<FileSnapshot>& seenSource = std::nullopt);

    // Why such a crop cannot be written, told before anything is (a picture too large for the
    // imaging library cut into a format the program does not write itself, or too large for the
    // memory); empty when it can be tried.
    static QString refusalFor(
        const QString& target, const QString& sourcePath, const std::optional<QImage>& picture, QRect region);
};

} // namespace mervane::core
