// The optimise command: the current file saved onto itself through the lossless optimiser, then
// shown again from disk. GUI thread.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class ImageOptimizer
{
public:
    // Nothing without a list. A failed save says so and leaves the file as it was.
    static QCoro::Task<void> OptimizeImageAsync(MainViewModel* vm);
};

} // namespace mervane::ui
