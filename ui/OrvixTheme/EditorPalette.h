// The colours the editors over the main view (the image stitcher) share: the veil that dims the view
// behind their card, the status line's error and other messages, and the frame of a colour swatch.
// The same in every theme variant. Merged by ThemeRoot after the main palette.
#pragma once

#include "ThemeDictionary.h"

namespace mervane::ui {

class EditorPalette
{
public:
    static ThemeDictionary colors();
};

} // namespace mervane::ui
