/*
 * Sizes the preloader to the machine: each figure is computed at its first call and kept.
 */
#include "core/Preloading/PreLoaderConfig.h"

#include "core/Imaging/MagickSafety.h"

#include <QThread>

#include <algorithm>

namespace mervane::core {

int PreLoaderConfig::PreLoadParallelism()
{
    // 8 threads give 5, 2 give 1.
    static const int parallelism = std::max(QThread::idealThreadCount() - 3, 1);
    return parallelism;
}

qint64 PreLoaderConfig::FullResolutionBudget()
{
    static const qint64 budget = std::min<qint64>(FullResolutionBudgetCap, qint64(physicalMemoryBytes() / 4));
    return budget;
}

} // namespace mervane::core
