// An EXIF profile for display, built from the named values the imaging library reports for a file
// without EXIF data (its attributes, then its artifacts): dates, camera, exposure, lens, GPS,
// authorship and rating values found by the words in their names. It only feeds the
// image-information view; nothing writes it into a file.
#pragma once

#include "core/Exif/ExifProfile.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Magick {
class Image;
}

namespace mervane::core {

class ExifAttributeProfile
{
public:
    using NamedValue = std::pair<QString, QString>;

    // The profile for these values in this order (a repeated name counts once, its first value);
    // nothing when there are no names at all. Blank values are skipped.
    static std::optional<ExifProfile> build(const QList<NamedValue>& values);

    // The attributes of a pinged image, then its artifacts, each name once; a name's value is its
    // attribute, else its artifact. The library's stamps of the file's times (date:create,
    // date:modify, date:timestamp) are left out: they are no dates of the picture.
    static QList<NamedValue> namedValuesOf(const Magick::Image& image);
};

} // namespace mervane::core
