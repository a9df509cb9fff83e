// What the annotation editor reads of the file it edits, once, on a worker: the picture's upright
// size (the space of every annotation coordinate), a display-size copy for the canvas (the full
// picture is read again only for the burn-in), the file's snapshot (a save refuses a file changed
// since), and whether it holds several frames or pages (an overwrite keeps only the first frame of
// an animation; a TIFF keeps its other pages as they are).
#pragma once

#include "core/Saving/FileSnapshot.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace mervane::core {

struct AnnotationSource
{
    QString Path;
    QSize UprightSize;
    QImage DisplayCopy;
    std::optional<FileSnapshot> Snapshot;
    int FrameCount = 1;
    // Its other pages stay when it is overwritten (a TIFF named as one).
    bool OverwriteKeepsPages = false;

    // Reads the file; the copy fits inside `displayLimit` (device pixels) and is never larger than
    // the picture. Throws std::runtime_error with a message for the user: the file cannot be read,
    // is no picture, or is larger than the editor takes (tooLargeText with %1 and %2 for the size).
    static AnnotationSource load(const QString& path, QSize displayLimit, const QString& tooLargeText);

    // The largest picture area the editor opens: the burn-in holds the whole picture at 16 bits per
    // channel, several copies of it while it draws.
    static constexpr qint64 MaxAreaPixels = 200LL * 1000 * 1000;
};

} // namespace mervane::core
