/*
 * Shares out item numbers through one atomic counter, which the calling thread and its helpers
 * advance until it reaches the count. A failing item pushes the counter to the end, and its
 * exception is kept until the helpers have joined.
 */
#include "core/Infrastructure/ParallelLoop.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace mervane::core {

std::size_t ParallelLoop::workersFor(std::size_t count, int threads)
{
    const int asked = threads > 0 ? threads : QThread::idealThreadCount();
    // 3 items on 8 threads give 3 workers; 0 items still give 1.
    return std::max<std::size_t>(1, std::min(count, std::size_t(std::max(1, asked))));
}

void ParallelLoop::run(
    std::size_t count, int threads, const std::function<void(std::size_t item, std::size_t worker)>& body)
{
    if (count == 0)
        return;
    const std::size_t workers = workersFor(count, threads);
    if (workers == 1) {
        for (std::size_t item = 0; item < count; ++item)
            body(item, 0);
        return;
    }
    std::atomic<std::size_t> next { 0 };
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto work = [&](std::size_t worker) {
        for (std::size_t item = next.fetch_add(1); item < count; item = next.fetch_add(1)) {
            // An exception that left a helper thread's function would end the program, so it is
            // caught here.
            try {
                body(item, worker);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next.store(count);
            }
        }
    };
    {
        // Declared in an inner scope: the jthread destructors join here, so `failure` can be read
        // below without its mutex.
        std::vector<std::jthread> helpers;
        try {
            helpers.reserve(workers - 1);
            for (std::size_t worker = 1; worker < workers; ++worker)
                helpers.emplace_back(work, worker);
        } catch (const std::system_error&) {
            // Fewer threads than asked for: the ones started and this one share the items.
        }
        work(0);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace mervane::core
