/*
 * Decides whether a hover button shows through checks in a fixed order, where the first that
 * applies gives the answer.
 */
#include "ui/ViewModels/InterfaceState/HoverFadeRules.h"

namespace mervane::ui {

bool HoverFadeRules::ShouldShowButton(
    const HoverButtonInputs& in, bool showInPreviewMode, bool needsNavigation, bool hasSecondControl)
{
    if (!in.ShowAltInterfaceButtons && !(showInPreviewMode && in.PreviewMode))
        return false;
    if (in.IsFullGalleryOpen)
        return false;
    // With CanNavigate true, Count 2 gives true and Count 1 false.
    if (needsNavigation && hasSecondControl)
        return in.CanNavigate && in.Count > 1;
    return true;
}

} // namespace mervane::ui
