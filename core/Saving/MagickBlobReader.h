// Reads an image from bytes with the imaging library: with the coder that the leading bytes show
// first, then with the one the file extension names (for formats without a signature). The coder
// is always named, and coders that run scripts or read other files are never used. Never by file
// name, so that no part of a path is read as a format prefix or a frame selection.
#pragma once

#include <QByteArray>
#include <QString>

namespace Magick {
class Image;
}

namespace mervane::core {

class MagickBlobReader
{
public:
    enum class Strictness {
        Lenient, // warnings are ignored (files made by other programs)
        Strict, // a corrupt-image warning (a truncated stream, say) fails the read
    };

    // Reads into image (its settings apply). False when neither way decodes the data to a picture
    // of at least one pixel.
    static bool read(Magick::Image& image, const QByteArray& data, const QString& extension,
        Strictness strictness = Strictness::Lenient);
};

} // namespace mervane::core
