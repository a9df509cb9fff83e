// The optimise command: the current file made smaller through the lossless optimiser and shown again
// from disk; a file that does not get smaller is left alone. The message says which. GUI thread.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class ImageOptimizer
{
public:
    // Nothing without a list. Every outcome is said; only a smaller file is written.
    static QCoro::Task<void> OptimizeImageAsync(MainViewModel* vm);
};

} // namespace mervane::ui
