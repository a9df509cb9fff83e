// Hands image files to ImageMagick as bytes, with the coder that the probe chose.
//
// ImageMagick never sees a path: it would read "photo.png[0]" as the first page of "photo.png"
// and take other parts of a name for options. Files are read (or, from StreamThreshold on,
// mapped) by ImageFileBytes and decoded from memory without a further copy.
#pragma once

#include "core/Imaging/ImageTrust.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <vector>

namespace Magick {
class Image;
}

namespace mervane::core {

class MagickPerformanceReader
{
public:
    // Files this large or larger are mapped instead of read into memory.
    static constexpr qint64 StreamThreshold = qint64(1) << 31;

    // Reads the file whole and decodes its first frame into image with the coder named by format
    // (the probe's). Throws "Image file is empty." for an empty file, and std::runtime_error /
    // Magick::Exception for unreadable, special or refused input.
    static void ReadMagickImageWithSpan(
        const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust);

    // The same for files of StreamThreshold bytes or more: the file is mapped, not copied.
    static void ReadMagickWithFileStream(
        const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust);

    // Pings (header only) the file with the named coder.
    static void pingFile(const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust);

    // Every frame of the file (pinged only, or decoded), with the named coder.
    static std::vector<Magick::Image> readFrames(
        const QFileInfo& file, const QString& format, ImageTrust trust, bool pingOnly);

    // Decodes the first frame of bytes held in memory with the named coder.
    static void readFromBytes(const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust);

    // Pings (header only) bytes held in memory with the named coder.
    static void pingFromBytes(const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust);
};

} // namespace mervane::core
