#include "core/Preloading/PreLoaderConfig.h"

#include <QThread>

#include <algorithm>

namespace mervane::core {

int PreLoaderConfig::PreLoadParallelism()
{
    static const int parallelism = std::max(QThread::idealThreadCount() - 3, 1);
    return parallelism;
}

} // namespace mervane::core
