#include "core/Infrastructure/ProgramClosing.h"

#include <mutex>

namespace mervane::core {
namespace {

std::mutex closingMutex;

std::stop_source& closingSource()
{
    static std::stop_source source;
    return source;
}

} // namespace

std::stop_token ProgramClosing::token()
{
    const std::lock_guard lock(closingMutex);
    return closingSource().get_token();
}

void ProgramClosing::begin()
{
    std::stop_source source;
    {
        const std::lock_guard lock(closingMutex);
        source = closingSource();
    }
    // The callbacks of the token's holders run here, outside the lock: they may take a token too.
    source.request_stop();
}

bool ProgramClosing::begun()
{
    const std::lock_guard lock(closingMutex);
    return closingSource().stop_requested();
}

void ProgramClosing::resetForTests()
{
    const std::lock_guard lock(closingMutex);
    closingSource() = std::stop_source();
}

} // namespace mervane::core
