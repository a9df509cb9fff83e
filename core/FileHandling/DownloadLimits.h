// Bounds of one download, so that a hostile or broken server cannot fill memory and disk or hold a
// transfer open without end. The defaults are the values named in InputLimits; tests set smaller
// ones (a short stall window, say).
#pragma once

#include "core/Infrastructure/InputLimits.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <optional>

namespace mervane::core {

struct DownloadLimits
{
    // The largest body: a larger announced length is refused before reading, and a body without
    // an announced length is stopped when it passes this.
    qint64 maxBytes = InputLimits::DownloadMaxBytes;
    // Body bytes the network layer may hold before the download writes them.
    qint64 readBufferBytes = InputLimits::DownloadReadBufferBytes;
    // A transfer that receives fewer body bytes than stallMinBytes within any stallWindow (from the
    // request on, so headers that never end count as no progress) ends with an error.
    qint64 stallMinBytes = InputLimits::DownloadStallMinBytes;
    std::chrono::milliseconds stallWindow = InputLimits::DownloadStallWindow;
    // After averageRateGrace from the request on, the body must have arrived at minAverageBytesPerSecond
    // or more on average.
    qint64 minAverageBytesPerSecond = InputLimits::DownloadMinAverageBytesPerSecond;
    std::chrono::milliseconds averageRateGrace = InputLimits::DownloadAverageRateGrace;
    // The whole download ends within deadlineBase plus the body's length at deadlineBytesPerSecond.
    std::chrono::milliseconds deadlineBase = InputLimits::DownloadDeadlineBase;
    qint64 deadlineBytesPerSecond = InputLimits::DownloadDeadlineBytesPerSecond;
    // How often the average rate and the deadline are checked.
    std::chrono::milliseconds paceCheckInterval = std::chrono::seconds(1);

    // The deadline of a body of the announced length (maxBytes when none is announced).
    std::chrono::milliseconds deadlineFor(std::optional<qint64> announcedBytes) const
    {
        const qint64 bytes = std::clamp<qint64>(announcedBytes.value_or(maxBytes), 0, maxBytes);
        return deadlineBase + std::chrono::milliseconds(bytes * 1000 / std::max<qint64>(deadlineBytesPerSecond, 1));
    }
};

} // namespace mervane::core
