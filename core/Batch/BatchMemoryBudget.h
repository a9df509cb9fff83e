// What the files of a batch may hold at once: memory of the program's own (decoded pixels, resampled
// rows, encoders and the files they make) and the imaging library's pixel caches, which share the
// library's memory and disk limits (the system policy keeps them small: 256 MiB and 1 GiB on
// Debian). Beyond the memory limit a cache goes to a file in the temporary folder; beyond the disk
// limit it cannot be had, and the library aborts the program in some of the places that need one.
//
// A file takes its share of both before it is decoded and gives it back when it is done; it waits
// while the others hold too much. A file larger than a whole budget runs alone.
#pragma once

#include "core/Batch/BatchResizeOptions.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

namespace mervane::core {

struct BatchCost
{
    std::uint64_t memory = 0;
    std::uint64_t magick = 0;
};

class BatchMemoryBudget
{
public:
    // The program's share: half of the machine's memory; the library's: its memory and disk limits.
    BatchMemoryBudget();
    BatchMemoryBudget(std::uint64_t memory, std::uint64_t magick);

    // The most one file holds at once while it is decoded, resized and its main output encoded (its
    // thumbnails are smaller and come after): the source's pixels as its reader keeps them, the
    // resized picture, and what the output's encoder holds beside it.
    static BatchCost costOf(const QString& path, const BatchResizeOptions& options);

    // False when the batch was cancelled while waiting.
    bool acquire(BatchCost cost, const std::stop_token& token);
    void release(BatchCost cost);

    BatchCost capacity() const { return m_capacity; }

private:
    BatchCost limited(BatchCost cost) const;

    BatchCost m_capacity;
    BatchCost m_used;
    std::mutex m_mutex;
    std::condition_variable_any m_free;
};

} // namespace mervane::core
