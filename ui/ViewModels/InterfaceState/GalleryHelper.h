// The gallery menus' stretch entries: a chosen name goes to the open gallery kind (the full gallery's
// setting while it is open, the bottom gallery's otherwise), is applied to the tiles and ticked.
#pragma once

#include <QString>

namespace mervane::ui {

class MainViewModel;

class GalleryHelper
{
public:
    // "Square" and "FillSquare" in any letter case, or a stretch name ("None", "Fill", "Uniform",
    // "UniformToFill", letter case significant) or its number 0 to 3; anything else does nothing.
    static void SetGalleryItemStretch(const QString& text, MainViewModel* vm);
};

} // namespace mervane::ui
