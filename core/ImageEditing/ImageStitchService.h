// Joins two or more image files into one new picture: left to right or top to bottom, centred
// across the joining direction on the background colour, with a gap between neighbours. The source
// files are only read.
//
// In order: at least two paths; every path (made absolute) names an existing file; the background
// colour is read; every file's header is read and the joined size is checked against the output
// limits, so that an oversized result is refused before any picture is decoded; then the pictures
// are decoded upright on worker threads, all at once up to the number of processors, and copied
// into one buffer. The size is checked once more against the decoded sizes before the buffer is
// made. Every failure throws ImageStitchError with a fixed English message. Plain and synchronous:
// run it on a worker; several may run at once.
#pragma once

#include "core/ImageEditing/ImageStitchOptions.h"
#include "core/ImageEditing/StitchSource.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <stop_token>

namespace mervane::core {

class ImageStitchService
{
public:
    static inline const QString TooFewImagesMessage = QStringLiteral("At least two images are required.");
    static inline const QString MissingImageMessage = QStringLiteral("One or more source images do not exist.");
    static inline const QString TooLargeMessage
        = QStringLiteral("The stitched image would exceed the safe output size.");
    static inline const QString CancelledMessage = QStringLiteral("The stitch was cancelled.");

    // The joined picture: Format_RGB32 on an opaque background, else Format_ARGB32_Premultiplied.
    // The same path may appear more than once and is then placed once for each entry. `stop` is
    // tested before each file is read.
    static QImage create(const QStringList& sourcePaths, const ImageStitchOptions& options, std::stop_token stop = {});

    // "The background color "text" is not a color."
    static QString colorMessage(const QString& text);
};

} // namespace mervane::core
