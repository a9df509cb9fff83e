// Reads a whole image file into an ImageMagick image with the coder that the probe chose.
#pragma once

#include "core/Imaging/ImageTrust.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace Magick {
class Image;
}

namespace mervane::core {

class MagickPerformanceReader
{
public:
    // Files this large or larger are read by ImageMagick from the file instead of a buffer.
    static constexpr qint64 StreamThreshold = qint64(1) << 31;

    // Reads the file whole into memory and decodes it into image with the coder named by
    // format (the probe's). Throws "Image file is empty." for an empty file, and
    // std::runtime_error / Magick::Exception for unreadable or refused input.
    static void ReadMagickImageWithSpan(
        const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust);

    // Lets ImageMagick read the file itself (for files of StreamThreshold bytes or more).
    static void ReadMagickWithFileStream(
        const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust);

    // Decodes bytes held in memory with the named coder.
    static void readFromBytes(const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust);

    // Pings (header only) bytes held in memory with the named coder.
    static void pingFromBytes(const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust);
};

} // namespace mervane::core
