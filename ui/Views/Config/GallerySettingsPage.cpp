/*
 * Translates between the stored stretch texts and the positions of a six-entry list, and passes
 * slider sizes to the gallery. Reading goes through stretchIndexFor() for both galleries; a choice
 * goes through applyGalleryPageStretch(), which is given the operations of the gallery concerned.
 * The size methods store the height first, and touch the visible tiles and the window only if that
 * gallery is the one on the screen. Without a view model, choices and slider moves do nothing.
 */
#include "ui/Views/Config/GallerySettingsPage.h"

#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/GalleryItemViewModel.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/InterfaceState/GalleryStretchMode.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

namespace {

using Stretch = GalleryStretchMode::Stretch;

// The list's first four entries and the stretch each stands for.
constexpr Stretch kGalleryPageStretches[] = { Stretch::Uniform, Stretch::UniformToFill, Stretch::Fill, Stretch::None };

// Searches the list's order for a numeric stretch value, because the list is not sorted by value;
// -1 means no entry has it.
int galleryPageIndexOfStretch(int stretchValue)
{
    for (int i = 0; i < 4; ++i)
        if (static_cast<int>(kGalleryPageStretches[i]) == stretchValue)
            return i;
    return -1;
}

// Applies the list entry `index` for one gallery kind through that kind's operations.
template <typename Plain, typename Square, typename FillSquare>
void applyGalleryPageStretch(MainViewModel* vm, int index, Plain plain, Square square, FillSquare fillSquare)
{
    // The callers have already limited the index to 0 to 5. A negative one would read before the
    // array, and anything above 4 is taken as the filled square.
    if (index < 4)
        plain(vm, kGalleryPageStretches[index]);
    else if (index == 4)
        square(vm);
    else
        fillSquare(vm);
}

} // namespace

int GallerySettingsPage::stretchIndexFor(const QString& stored, int current)
{
    if (stored.compare(QLatin1String("Square"), Qt::CaseInsensitive) == 0)
        return 4;
    if (stored.compare(QLatin1String("FillSquare"), Qt::CaseInsensitive) == 0)
        return 5;
    // A name's position here is used as its numeric Stretch value, so this array has to keep the
    // order of the enum's values, not that of the list: "Fill" is at position 1, and the entry
    // returned is the one whose stretch has the value 1.
    static const char* const names[] = { "None", "Fill", "Uniform", "UniformToFill" };
    for (int value = 0; value < 4; ++value)
        if (stored == QLatin1String(names[value]))
            return galleryPageIndexOfStretch(value);
    bool isNumber = false;
    // Numbers may have blanks around them, so " 2 " counts as 2, while the names above are
    // compared untrimmed. A number outside 0 to 3, such as 4, falls through to the caller's
    // default and does not select Square.
    const int number = stored.trimmed().toInt(&isNumber);
    if (isNumber && number >= 0 && number < 4)
        return galleryPageIndexOfStretch(number);
    return current;
}

GallerySettingsPage::GallerySettingsPage(QObject* parent)
    : SettingsPage(parent)
{
    follow(this, &GallerySettingsPage::fullStretchIndexChanged, &core::UserSettings::FullGalleryStretchModeChanged);
    follow(this, &GallerySettingsPage::bottomStretchIndexChanged, &core::UserSettings::BottomGalleryStretchModeChanged);
}

int GallerySettingsPage::fullStretchIndex() const
{
    return stretchIndexFor(settings::live().FullGalleryStretchMode(), -1);
}

int GallerySettingsPage::bottomStretchIndex() const
{
    return stretchIndexFor(settings::live().BottomGalleryStretchMode(), -1);
}

void GallerySettingsPage::chooseFullStretch(int index)
{
    MainViewModel* root = vm();
    // If the stored text names no stretch, the current index is -1, so every valid entry differs
    // from it and can be chosen.
    if (!root || index < 0 || index > 5 || index == fullStretchIndex())
        return;
    applyGalleryPageStretch(root, index, &GalleryStretchMode::ChangeFullGalleryItemStretch,
        &GalleryStretchMode::ChangeFullGalleryStretchSquare, &GalleryStretchMode::ChangeFullGalleryStretchSquareFill);
}

void GallerySettingsPage::chooseBottomStretch(int index)
{
    MainViewModel* root = vm();
    if (!root || index < 0 || index > 5 || index == bottomStretchIndex())
        return;
    applyGalleryPageStretch(root, index, &GalleryStretchMode::ChangeBottomGalleryItemStretch,
        &GalleryStretchMode::ChangeBottomGalleryStretchSquare,
        &GalleryStretchMode::ChangeBottomGalleryStretchSquareFill);
}

void GallerySettingsPage::expandedSizeMoved(double size)
{
    MainViewModel* root = vm();
    if (!root)
        return;
    GalleryViewModel* gallery = root->Gallery();
    gallery->GalleryItem()->setExpandedGalleryItemHeight(size);
    // The window is fitted last, once the new tile height is in place.
    if (gallery->IsFullGalleryOpen()) {
        gallery->GalleryItem()->setItemHeight(size);
        WindowResizing::SetSize(root);
    }
}

void GallerySettingsPage::bottomSizeMoved(double size)
{
    MainViewModel* root = vm();
    if (!root)
        return;
    GalleryViewModel* gallery = root->Gallery();
    gallery->GalleryItem()->setBottomGalleryItemHeight(size);
    // While the full gallery is open the tiles on the screen have its height, so the bottom size
    // is only stored; the same goes for a bottom gallery that is switched off.
    if (settings::gallery().IsBottomGalleryShown && !gallery->IsFullGalleryOpen()) {
        gallery->GalleryItem()->setItemHeight(size);
        WindowResizing::SetSize(root);
    }
}

} // namespace mervane::ui
