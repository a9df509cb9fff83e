// File times as Linux keeps them, to the nanosecond (statx), for the sort orders.
#pragma once

#include "core/FileHandling/IFileTimes.h"

namespace mervane::platform {

class LinuxFileTimes : public core::IFileTimes
{
public:
    qint64 timeOf(const QString& path, core::FileTimeKind kind) const override;
};

} // namespace mervane::platform
