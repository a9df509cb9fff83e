// The frames of an animation (GIF, WebP) or the pages of a TIFF file that a save must keep, and the
// formats that can hold several.
#pragma once

#include <QByteArray>
#include <QString>

namespace mervane::core {

class SourceFrames
{
public:
    enum class Kind { Still, Animation, Pages };

    // What the leading bytes show: a GIF or WebP may animate, a TIFF may hold pages.
    static Kind kindOf(const QByteArray& leadingBytes);
    // The frames or pages of a file; 1 for a still picture, another format, or a file that cannot
    // be read.
    static int count(const QString& path);
    // The file holds several frames or pages.
    static bool isMultiFrame(const QString& path) { return count(path) > 1; }
    // Whether its several images are pages (TIFF) rather than frames.
    static bool isPaged(const QString& path);
    // A format (by extension, with its dot) that the writer fills with several frames or pages.
    static bool canHoldFrames(const QString& extension);
};

} // namespace mervane::core
