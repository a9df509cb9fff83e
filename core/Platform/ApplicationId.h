// The program's one reverse-DNS application id: the name of its desktop entry, its AppStream
// metainfo file and its icons, and the identity the desktop knows its windows by.
#pragma once

#include <QString>

namespace mervane::core {

inline constexpr const char* ApplicationId = "org.mervane.Mervane";

// The desktop entry's file name, "<id>.desktop".
inline QString desktopFileName()
{
    return QString::fromLatin1(ApplicationId) + QStringLiteral(".desktop");
}

} // namespace mervane::core
