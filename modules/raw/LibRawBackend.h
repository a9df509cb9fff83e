// Camera raw files (ARW, CR2, DNG, NEF, RW2) opened and developed by LibRaw.
#pragma once

#include "core/Imaging/IRawBackend.h"

namespace mervane::modules {

class LibRawBackend final : public core::IRawBackend
{
public:
    QSize probeSize(const QByteArray& fileName, int memoryLimitMegabytes) override;
    QImage develop(const QByteArray& fileName, int memoryLimitMegabytes, bool halfSize) override;
    Preview embeddedPreview(const QByteArray& fileName, int memoryLimitMegabytes) override;
};

} // namespace mervane::modules
