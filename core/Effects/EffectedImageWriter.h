// The adjusted picture of a file at full resolution, for the work that needs every pixel (save,
// copy, wallpaper): the file decoded upright (EXIF orientation applied) at its full size, then the
// effect run. The preview never comes here: it adjusts the display copy.
//
// Writing goes through the safe writer: the picture in the format of the target's extension, with
// the source's metadata where the format carries it (EXIF with orientation 1 and the written size,
// XMP, colour profile). Plain and synchronous: call it on a worker.
#pragma once

#include "core/Effects/ImageEffectConfig.h"

#include <QImage>
#include <QString>

#include <stop_token>

namespace mervane::core {

class EffectedImageWriter
{
public:
    // The adjusted full picture; null when the file cannot be read as a picture (missing, broken,
    // beyond the decoders' limits). Throws OperationCanceled when the token stops it, std::bad_alloc
    // when the memory for the run cannot be had.
    static QImage render(const QString& sourcePath, const ImageEffectConfig& config, std::stop_token token = {});

    // Whether the file's samples have more than 8 bits, which the effects (8 bits a channel) do not
    // keep; false when it cannot be told.
    static bool losesPrecision(const QString& sourcePath);

    // `adjusted` (upright) turned clockwise by `rotation` degrees (a multiple of 90; the view's turn)
    // and mirrored when asked, written to target. True when the target now holds it; any failure
    // leaves the target as it was.
    static bool write(const QImage& adjusted, const QString& sourcePath, const QString& target, int rotation = 0,
        bool mirror = false, std::stop_token token = {});
};

} // namespace mervane::core
