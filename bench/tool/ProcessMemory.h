// The resident memory of this process as the kernel tells it, for the commands that report a peak.
#pragma once

#include <QtGlobal>

namespace mervane::bench {

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
qint64 statusKilobytes(const char* field);
// Starts the peak of resident memory (VmHWM) again from what is resident now.
void resetPeakMemory();

} // namespace mervane::bench
