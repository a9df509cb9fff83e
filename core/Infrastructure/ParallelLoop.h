// Runs the items of a loop on several threads at once, for work that a caller waits for as a whole
// (a picture's bands, tiles or segments): each thread takes the next item not yet taken.
#pragma once

#include <cstddef>
#include <functional>

namespace mervane::core {

class ParallelLoop
{
public:
    // The threads a loop of `count` items runs on when `threads` are asked for (0: one for each
    // processor this process may run on); at least one, never more than the items.
    static std::size_t workersFor(std::size_t count, int threads = 0);

    // Calls body(item, worker) once for every item below `count`, on workersFor(count, threads)
    // threads, the calling one among them; `worker` is below that number and names the thread, so
    // that it can keep buffers from item to item. The first exception leaves the items not yet
    // started undone and is thrown again here, after every thread has stopped. When no thread can
    // be started, the calling thread does the items alone.
    static void run(
        std::size_t count, int threads, const std::function<void(std::size_t item, std::size_t worker)>& body);
};

} // namespace mervane::core
