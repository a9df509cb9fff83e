/*
 * Forwards both calls to EffectsRendering and keeps no state; a picture counts as adjusted when
 * adjustmentsOf returns a value.
 */
#include "ui/Effects/AdjustedPictureService.h"

#include "ui/Effects/EffectsRendering.h"

namespace mervane::ui {

bool AdjustedPictureService::IsAdjusted(MainViewModel* vm) const
{
    return EffectsRendering::adjustmentsOf(vm).has_value();
}

QCoro::Task<QImage> AdjustedPictureService::FullAdjustedPictureAsync(MainViewModel* vm)
{
    return EffectsRendering::FullPictureAsync(vm);
}

} // namespace mervane::ui
