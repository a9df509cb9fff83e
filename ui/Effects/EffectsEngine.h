// The program's effect run for the preview: on the thread pool, the shown picture brought to the
// preview's size when it is larger, then the engine's steps (core::ImageEffectsHelper).
#pragma once

#include "ui/Effects/IEffectsEngine.h"

namespace mervane::ui {

class EffectsEngine : public IEffectsEngine
{
public:
    QFuture<EffectsRunResult> run(
        QImage shown, QSize baseSize, core::ImageEffectConfig config, double pixelScale, std::stop_token stop) override;

    // The same work, on the calling thread (benchmarks).
    static EffectsRunResult runNow(const QImage& shown, QSize baseSize, const core::ImageEffectConfig& config,
        double pixelScale, std::stop_token stop);
};

} // namespace mervane::ui
