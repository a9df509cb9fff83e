#include "core-linux/LinuxPlatformService.h"

namespace mervane::platform {

LinuxPlatformService::LinuxPlatformService() = default;
LinuxPlatformService::~LinuxPlatformService() = default;

} // namespace mervane::platform
