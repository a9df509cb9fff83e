// Bounds of one download, so that a hostile or broken server cannot fill memory and disk or hold a
// transfer open without end. The defaults are the values named in InputLimits; tests set smaller
// ones (a short stall window, say).
#pragma once

#include "core/Infrastructure/InputLimits.h"

#include <QtGlobal>

#include <chrono>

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
};

} // namespace mervane::core
