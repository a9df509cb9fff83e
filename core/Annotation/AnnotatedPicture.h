// The picture the annotation editor burns its marks into, read afresh from the file: its first frame
// at full size, turned upright by the orientation the editor shows it with (the same probe and the
// same rule as the display copy, for every format), in the file's own colours, 8 bits a channel
// (Format_RGB32, or Format_ARGB32 when it has transparency). With it goes what the written file
// keeps of the source: its EXIF (orientation 1, the upright size, no thumbnail of the unmarked
// picture), XMP and colour profile, its resolution, and a JPEG's quality; and a TIFF file itself,
// whose other tags and pages a TIFF written from it keeps.
//
// Plain and synchronous, for a worker. Every failure throws std::runtime_error with a message for
// the user.
#pragma once

#include "core/Saving/PictureMetadata.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <stop_token>

namespace mervane::core {

struct AnnotatedPicture
{
    QImage Pixels;
    PictureMetadata Metadata;
    // The source's resolution in dots per metre; empty when it gives none.
    QSize DotsPerMetre;
    // The imaging library's estimate of a JPEG source's quality; 0 when unknown.
    int Quality = 0;
    // The source file's bytes when it is a TIFF file; empty otherwise.
    QByteArray SourceTiff;

    static AnnotatedPicture read(const QString& sourcePath, std::stop_token token = {});
};

} // namespace mervane::core
