// The check of a written image file: a fresh, complete decode must give a picture wider and taller
// than 0 pixels. JPEG streams are decoded whole by libjpeg-turbo with only the inverse DCT reduced,
// and any warning fails them; PNG files are checked chunk by chunk and their image data inflated
// whole (PngReadBack); every other format is read strictly by the imaging library.
#pragma once

#include <QByteArray>
#include <QString>

namespace mervane::core {

class ImageReadBack
{
public:
    static bool decodesToNonEmptyImage(const QString& path);
    // The bytes of a written file whose name has the extension (with its dot) of its format.
    static bool decodesToNonEmptyImage(const QByteArray& data, const QString& extension);
};

} // namespace mervane::core
