// Processes and users on Linux: /proc for the running instances, SO_PEERCRED for socket peers.
#pragma once

#include "core/Platform/IInstanceService.h"

#include <QString>

namespace mervane::platform {

class LinuxInstanceService : public core::IInstanceService
{
public:
    bool CheckIfAnotherInstanceIsRunning() const override;
    quint32 CurrentUserId() const override;
    std::optional<quint32> PeerUserId(qintptr socketDescriptor) const override;

    // The processes of the current user whose executable has the given file name, this one excluded.
    static int countOtherProcessesNamed(const QString& executableName);
};

} // namespace mervane::platform
