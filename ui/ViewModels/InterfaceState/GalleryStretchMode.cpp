/*
 * A mode is two values on the gallery view models, a tile width and a stretch. The Set methods
 * write both, so no mode inherits the width of the one before. The Change methods do that and then
 * store the mode's name for one gallery kind, without checking that this kind is open.
 * DetermineStretchMode goes the other way, from the stored name to the ticks and the same Set
 * methods, and stores nothing.
 */
#include "ui/ViewModels/InterfaceState/GalleryStretchMode.h"

#include "core/Config/Rules/StretchModeResolver.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

#include <limits>

namespace mervane::ui {
namespace {

// NaN compares unequal even to itself, so a test for this width needs an isnan check, not ==.
constexpr double kAutomaticWidth = std::numeric_limits<double>::quiet_NaN();

void setSquare(MainViewModel* vm, GalleryStretchMode::Stretch stretch)
{
    GalleryItemViewModel* item = vm->Gallery()->GalleryItem();
    // A single copy, not a binding: at height 120 the width becomes 120, and it stays 120 if the
    // height later drops to 80, until a square mode is applied again.
    item->setItemWidth(item->ItemHeight());
    vm->Gallery()->setGalleryStretch(stretch);
}

} // namespace

QString GalleryStretchMode::stretchName(Stretch stretch)
{
    return core::StretchModeResolver::stretchName(static_cast<core::ThumbnailStretch>(stretch));
}

void GalleryStretchMode::SetGalleryStretch(MainViewModel* vm, Stretch stretch)
{
    if (!vm)
        return;
    vm->Gallery()->GalleryItem()->setItemWidth(kAutomaticWidth);
    vm->Gallery()->setGalleryStretch(stretch);
}

void GalleryStretchMode::SetSquareStretch(MainViewModel* vm)
{
    if (vm)
        setSquare(vm, Stretch::Uniform);
}

void GalleryStretchMode::SetSquareFillStretch(MainViewModel* vm)
{
    if (vm)
        setSquare(vm, Stretch::Fill);
}

void GalleryStretchMode::ChangeBottomGalleryItemStretch(MainViewModel* vm, Stretch stretch)
{
    SetGalleryStretch(vm, stretch);
    settings::live().setBottomGalleryStretchMode(stretchName(stretch));
}

void GalleryStretchMode::ChangeFullGalleryItemStretch(MainViewModel* vm, Stretch stretch)
{
    SetGalleryStretch(vm, stretch);
    settings::live().setFullGalleryStretchMode(stretchName(stretch));
}

void GalleryStretchMode::ChangeBottomGalleryStretchSquare(MainViewModel* vm)
{
    SetSquareStretch(vm);
    // The literal is needed because stretchName(Uniform) would lose the square tiles when the text
    // is resolved again.
    settings::live().setBottomGalleryStretchMode(QStringLiteral("Square"));
}

void GalleryStretchMode::ChangeBottomGalleryStretchSquareFill(MainViewModel* vm)
{
    SetSquareFillStretch(vm);
    settings::live().setBottomGalleryStretchMode(QStringLiteral("FillSquare"));
}

void GalleryStretchMode::ChangeFullGalleryStretchSquare(MainViewModel* vm)
{
    SetSquareStretch(vm);
    settings::live().setFullGalleryStretchMode(QStringLiteral("Square"));
}

void GalleryStretchMode::ChangeFullGalleryStretchSquareFill(MainViewModel* vm)
{
    SetSquareFillStretch(vm);
    settings::live().setFullGalleryStretchMode(QStringLiteral("FillSquare"));
}

void GalleryStretchMode::DetermineStretchMode(MainViewModel* vm)
{
    if (!vm)
        return;
    GalleryViewModel* gallery = vm->Gallery();
    // The ticks are six separate flags, so all are cleared before one is set.
    gallery->setIsUniformMenuChecked(false);
    gallery->setIsUniformToFillMenuChecked(false);
    gallery->setIsFillMenuChecked(false);
    gallery->setIsNoneMenuChecked(false);
    gallery->setIsSquareMenuChecked(false);
    gallery->setIsFillSquareMenuChecked(false);

    const core::Gallery& stored = settings::gallery();
    const QString text = gallery->IsFullGalleryOpen() ? stored.FullGalleryStretchMode : stored.BottomGalleryStretchMode;
    // Recognised is not tested here; for unknown text the resolver's returned values decide the
    // mode.
    const core::ResolvedStretchMode mode = core::StretchModeResolver::resolve(text);
    const auto stretch = static_cast<Stretch>(mode.Stretch);
    if (mode.SquareTiles) {
        if (stretch == Stretch::Fill) {
            gallery->setIsFillSquareMenuChecked(true);
            SetSquareFillStretch(vm);
        } else {
            gallery->setIsSquareMenuChecked(true);
            SetSquareStretch(vm);
        }
        // Going on to SetGalleryStretch below would put the automatic width back over the square
        // one.
        return;
    }
    switch (stretch) {
    case Stretch::UniformToFill:
        gallery->setIsUniformToFillMenuChecked(true);
        break;
    case Stretch::Fill:
        gallery->setIsFillMenuChecked(true);
        break;
    case Stretch::None:
        gallery->setIsNoneMenuChecked(true);
        break;
    case Stretch::Uniform:
        gallery->setIsUniformMenuChecked(true);
        break;
    }
    SetGalleryStretch(vm, stretch);
}

} // namespace mervane::ui
