/*
 * Routes a chosen stretch name to one of six Change methods of GalleryStretchMode, picked by the
 * open gallery kind and by what the resolver makes of the text. That method applies and stores the
 * mode, and the ticks are then derived from the stored text.
 */
#include "ui/ViewModels/InterfaceState/GalleryHelper.h"

#include "core/Config/Rules/StretchModeResolver.h"
#include "ui/ViewModels/InterfaceState/GalleryStretchMode.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

void GalleryHelper::SetGalleryItemStretch(const QString& text, MainViewModel* vm)
{
    if (!vm)
        return;
    const core::ResolvedStretchMode mode = core::StretchModeResolver::resolve(text);
    // Unknown text leaves before anything is changed or stored.
    if (!mode.Recognised)
        return;
    const bool full = vm->Gallery()->IsFullGalleryOpen();
    // The cast relies on both stretch types using the same numbers.
    const auto stretch = static_cast<GalleryStretchMode::Stretch>(mode.Stretch);
    if (mode.SquareTiles && stretch == GalleryStretchMode::Stretch::Fill) {
        full ? GalleryStretchMode::ChangeFullGalleryStretchSquareFill(vm)
             : GalleryStretchMode::ChangeBottomGalleryStretchSquareFill(vm);
    } else if (mode.SquareTiles) {
        full ? GalleryStretchMode::ChangeFullGalleryStretchSquare(vm)
             : GalleryStretchMode::ChangeBottomGalleryStretchSquare(vm);
    } else {
        full ? GalleryStretchMode::ChangeFullGalleryItemStretch(vm, stretch)
             : GalleryStretchMode::ChangeBottomGalleryItemStretch(vm, stretch);
    }
    // The ticks follow the choice at once, not only when a menu next opens.
    GalleryStretchMode::DetermineStretchMode(vm);
}

} // namespace mervane::ui
