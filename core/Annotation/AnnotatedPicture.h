// The picture the annotation editor burns its marks into, read afresh from the file: its first frame
// at full size, turned upright by the orientation the editor shows it with (the same probe and the
// same rule as the display copy, for every format), in the file's own colours, 8 bits a channel
// (Format_RGB32, or Format_ARGB32 when it has transparency); a picture of deeper samples also as 16
// bits a channel, which keep their values wherever no mark touches them. With it goes what the written file
// keeps of the source: its EXIF (orientation 1, the upright size, no thumbnail of the unmarked
// picture), XMP and colour profile, its resolution, and a JPEG's quality; and a TIFF file itself,
// whose other tags and pages a TIFF written from it keeps.
//
// Plain and synchronous, for a worker. Every failure throws std::runtime_error with a message for
// the user.
#pragma once

#include "core/Annotation/ImageAnnotation.h"
#include "core/Saving/PictureMetadata.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <stop_token>
#include <vector>

namespace mervane::core {

struct AnnotatedPicture
{
    // What the marks are burnt into.
    QImage Pixels;
    // The source's samples of more than 8 bits (RGBX64, or RGBA64 with transparency), upright; null
    // for an 8-bit source. Pixels is made of them.
    QImage Deep;
    // Every mark is black or white (TIFF's bilevel pages keep their kind; see inBlackAndWhite).
    bool BlackAndWhiteMarks = false;
    PictureMetadata Metadata;
    // The source's resolution in dots per metre; empty when it gives none.
    QSize DotsPerMetre;
    // The imaging library's estimate of a JPEG source's quality; 0 when unknown.
    int Quality = 0;
    // The source file's bytes when it is a TIFF file; empty otherwise.
    QByteArray SourceTiff;

    static AnnotatedPicture read(const QString& sourcePath, std::stop_token token = {});

    // Once the marks are burnt into Pixels: Deep takes the marked pixels from it (their 8 bits
    // widened) and keeps its own samples wherever Pixels still holds what they gave.
    void keepUntouchedSamples();
    // Whether every mark draws in opaque black or white only (a text's box may be transparent, a
    // mosaic only a full solid cover): on a page of black and white the marks' soft edges may then
    // go to the nearer of the two.
    static bool inBlackAndWhite(const std::vector<ImageAnnotation>& annotations);
};

} // namespace mervane::core
