// File and system operations that differ between operating systems. The application object
// implements it (through the platform layer of each system); view models hold it. Nothing in
// core or ui calls an operating-system API directly.
#pragma once

namespace mervane::core {

class IPlatformSpecificService
{
public:
    virtual ~IPlatformSpecificService() = default;
};

} // namespace mervane::core
