// The effects layer's side of IAdjustedPictureService: the adjustments on show, rendered by
// EffectsRendering.
#pragma once

#include "ui/ViewModels/Services/IAdjustedPictureService.h"

namespace mervane::ui {

class AdjustedPictureService : public IAdjustedPictureService
{
public:
    bool IsAdjusted(MainViewModel* vm) const override;
    QCoro::Task<QImage> FullAdjustedPictureAsync(MainViewModel* vm) override;
};

} // namespace mervane::ui
