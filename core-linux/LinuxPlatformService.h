// The platform services of core, implemented for Linux desktops.
#pragma once

#include "core/Platform/IPlatformSpecificService.h"

namespace mervane::platform {

class LinuxPlatformService : public core::IPlatformSpecificService
{
public:
    LinuxPlatformService();
    ~LinuxPlatformService() override;
};

} // namespace mervane::platform
