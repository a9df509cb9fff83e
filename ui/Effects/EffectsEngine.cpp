/*
 * Runs one effect pass for the preview: scales the shown picture to the base size if needed, then
 * applies the adjustments. run() does this on the thread pool, runNow() on the caller's thread.
 */
#include "ui/Effects/EffectsEngine.h"

#include "core/Effects/ImageEffectsHelper.h"
#include "core/Imaging/DisplayCopy.h"
#include "core/Infrastructure/Async.h"

#include <QtConcurrent/QtConcurrentRun>

namespace mervane::ui {

EffectsRunResult EffectsEngine::runNow(
    const QImage& shown, QSize baseSize, const core::ImageEffectConfig& config, double pixelScale, std::stop_token stop)
{
    core::throwIfStopRequested(stop);
    EffectsRunResult result;
    // An empty baseSize means no scaling; the shown picture is then the base.
    result.Base = !baseSize.isEmpty() && shown.size() != baseSize ? core::DisplayCopy::make(shown, baseSize) : shown;
    if (result.Base.isNull())
        throw std::bad_alloc();
    core::EffectRunOptions options;
    options.PixelScale = pixelScale;
    // A neutral record leaves the picture as it is: no run.
    result.Adjusted
        = config.isNeutral() ? result.Base : core::ImageEffectsHelper::ApplyEffects(result.Base, config, stop, options);
    return result;
}

QFuture<EffectsRunResult> EffectsEngine::run(
    QImage shown, QSize baseSize, core::ImageEffectConfig config, double pixelScale, std::stop_token stop)
{
    // The captures are copies, so the worker depends on nothing of the caller's. An exception is
    // kept in the future and thrown again by result().
    return QtConcurrent::run([shown = std::move(shown), baseSize, config, pixelScale, stop] {
        return runNow(shown, baseSize, config, pixelScale, stop);
    });
}

} // namespace mervane::ui
