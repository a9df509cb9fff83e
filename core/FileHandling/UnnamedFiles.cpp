/*
 * Forwards three file operations to functions installed at run time, held in atomics so that
 * installing and calling may happen on different threads. Without an installed function, or with a
 * negative descriptor, the caller gets -1, false or an empty string.
 */
#include "core/FileHandling/UnnamedFiles.h"

#include <atomic>

namespace mervane::core {

namespace {

std::atomic<int (*)(const QString&)> openOperation { nullptr };
std::atomic<bool (*)(int, const QString&)> linkOperation { nullptr };
std::atomic<QString (*)(int)> pathOperation { nullptr };

} // namespace

void UnnamedFiles::install(Operations operations)
{
    openOperation = operations.open;
    linkOperation = operations.link;
    pathOperation = operations.path;
}

int UnnamedFiles::open(const QString& folder)
{
    // Loaded once, so the null test and the call use the same pointer.
    const auto call = openOperation.load();
    return call ? call(folder) : -1;
}

bool UnnamedFiles::link(int descriptor, const QString& path)
{
    const auto call = linkOperation.load();
    return descriptor >= 0 && call && call(descriptor, path);
}

} // namespace mervane::core

namespace mervane::core {

QString UnnamedFiles::path(int descriptor)
{
    const auto call = pathOperation.load();
    return descriptor >= 0 && call ? call(descriptor) : QString();
}

} // namespace mervane::core
