// The check of a written image file: a fresh, complete decode must give a picture wider and taller
// than 0 pixels.
#pragma once

#include <QString>

namespace mervane::core {

class ImageReadBack
{
public:
    static bool decodesToNonEmptyImage(const QString& path);
};

} // namespace mervane::core
