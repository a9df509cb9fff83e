// How the tiles' pictures fill their boxes, per gallery kind: the stored text of the open kind's
// setting (Gallery.FullGalleryStretchMode while the full gallery is open, BottomGalleryStretchMode
// otherwise) applied to the gallery view models, newly chosen modes stored (in memory; the settings
// file is written by whoever saves next), and the ticks of the stretch entries set from the stored
// mode. GUI thread.
#pragma once

#include "ui/ViewModels/GalleryViewModel.h"

namespace mervane::ui {

class MainViewModel;

class GalleryStretchMode
{
public:
    using Stretch = GalleryViewModel::TileStretch;

    // Automatic tile width and the given stretch.
    static void SetGalleryStretch(MainViewModel* vm, Stretch stretch);
    // Square tiles (the width copied from the height as it is now) with Uniform or Fill.
    static void SetSquareStretch(MainViewModel* vm);
    static void SetSquareFillStretch(MainViewModel* vm);

    static void ChangeBottomGalleryItemStretch(MainViewModel* vm, Stretch stretch);
    static void ChangeFullGalleryItemStretch(MainViewModel* vm, Stretch stretch);
    static void ChangeBottomGalleryStretchSquare(MainViewModel* vm);
    static void ChangeBottomGalleryStretchSquareFill(MainViewModel* vm);
    static void ChangeFullGalleryStretchSquare(MainViewModel* vm);
    static void ChangeFullGalleryStretchSquareFill(MainViewModel* vm);

    // Applies the stored mode of the open gallery kind and ticks its entry (only that one).
    static void DetermineStretchMode(MainViewModel* vm);

    static QString stretchName(Stretch stretch);
};

} // namespace mervane::ui
