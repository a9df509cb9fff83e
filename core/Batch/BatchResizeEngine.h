// The batch: every listed file decoded, converted, resized, written into the output folder,
// optimised and thumbnailed, on a bounded set of worker threads, with one log row per written file
// or failure.
//
// Files that lie in the output folder (and could be replaced) are first copied into a time-stamped
// backup folder inside it; when such a copy fails nothing is written. Every output goes through the
// safe writer, so a failed or cancelled file leaves no partial file behind. Cancellation is seen
// between the steps of each file: no new file starts and the files under way stop at their next step.
#pragma once

#include "core/Batch/BatchLogEntry.h"
#include "core/Batch/BatchResizeOptions.h"

#include <functional>
#include <stop_token>

namespace mervane::core {

struct BatchResizeCallbacks
{
    // Processing begins (after the backup): the number of files.
    std::function<void(int total)> started;
    // A row for the log; called under the log lock, so rows arrive one at a time.
    std::function<void(const BatchLogEntry& row)> logged;
    // Files handled so far (written or failed); under the log lock.
    std::function<void(int done)> progressed;
};

struct BatchResizeResult
{
    enum class Outcome {
        Finished, // every file was handled (written or logged as failed)
        Cancelled, // stopped by the token before every file was handled
        Stopped, // the output or backup folder failed; nothing was written
    };
    Outcome outcome = Outcome::Finished;
    int written = 0;
    int failed = 0;
};

class BatchResizeEngine
{
public:
    // Runs the whole batch on the calling thread and its workers; returns when every worker ended.
    static BatchResizeResult run(
        const BatchResizeOptions& options, std::stop_token token, const BatchResizeCallbacks& callbacks);
};

} // namespace mervane::core
