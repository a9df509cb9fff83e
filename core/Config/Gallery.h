// Settings section "Gallery": the bottom strip and the full gallery.
// A plain record; the members are the JSON keys, in the order the file writes them.
#pragma once

#include <QString>

#include <boost/describe/class.hpp>

namespace mervane::core {

struct Gallery
{
    bool IsBottomGalleryShown = false;
    bool ShowBottomGalleryInHiddenUI = false;
    double BottomGalleryItemSize = 37;
    double ExpandedGalleryItemSize = 23;
    QString FullGalleryStretchMode = QStringLiteral("Uniform");
    QString BottomGalleryStretchMode = QStringLiteral("Uniform");
};

BOOST_DESCRIBE_STRUCT(Gallery, (),
    (IsBottomGalleryShown, ShowBottomGalleryInHiddenUI, BottomGalleryItemSize, ExpandedGalleryItemSize,
        FullGalleryStretchMode, BottomGalleryStretchMode))

} // namespace mervane::core
