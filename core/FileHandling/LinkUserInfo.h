// The user-information part of a web link ("alice:s3cret@" in http://alice:s3cret@host/x.png) is a
// secret: it is never shown (title, messages), stored (history, settings) or logged.
#pragma once

#include <QString>

namespace mervane::core {

class LinkUserInfo
{
public:
    // The link without its user information; any other text comes back unchanged.
    static QString removed(const QString& link);
};

} // namespace mervane::core
