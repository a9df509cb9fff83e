// The effect run as the preview pipeline starts it: on a worker, the picture on show brought to the
// preview's size (the display copy of a picture larger than the screen) and then adjusted. The
// program's engine is EffectsEngine; tests put one of their own in its place.
#pragma once

#include "core/Effects/ImageEffectConfig.h"

#include <QFuture>
#include <QImage>
#include <QSize>

#include <stop_token>

namespace mervane::ui {

struct EffectsRunResult
{
    // The picture the run adjusted: the shown picture, or its copy at the preview's size.
    QImage Base;
    QImage Adjusted;
};

class IEffectsEngine
{
public:
    virtual ~IEffectsEngine() = default;

    // `shown` brought to `baseSize` (when it is larger) and adjusted with `config`, whose values are
    // the run's own. pixelScale is the base's scale against the full picture. The future holds the
    // run's failure as its exception; a stopped token ends it with OperationCanceled.
    virtual QFuture<EffectsRunResult> run(
        QImage shown, QSize baseSize, core::ImageEffectConfig config, double pixelScale, std::stop_token stop)
        = 0;
};

} // namespace mervane::ui
