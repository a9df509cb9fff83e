// What the single-instance hand-off needs to know about processes and users. The platform layer
// implements it.
#pragma once

#include <QtGlobal>

#include <optional>

namespace mervane::core {

class IInstanceService
{
public:
    virtual ~IInstanceService() = default;

    // True when another process of this program's executable runs for the same user.
    virtual bool CheckIfAnotherInstanceIsRunning() const = 0;

    // The user this process runs as.
    virtual quint32 CurrentUserId() const = 0;

    // The user of the process at the other end of a connected local socket; none when it cannot be told.
    virtual std::optional<quint32> PeerUserId(qintptr socketDescriptor) const = 0;
};

} // namespace mervane::core
