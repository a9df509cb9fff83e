// The program's version text: the version it was built with, up to its first "+" (the build's
// extra part, such as a commit, is dropped); a version without "+" gives its four-part number.
#pragma once

#include <QString>

namespace mervane::core {

class VersionHelper
{
public:
    // The version of this program (the application's version).
    static QString GetCurrentVersion();
    // From a recorded version: the part before its first "+" ("" when it starts with "+"); without
    // "+", or when nothing was recorded, the version as major.minor.build.revision.
    static QString GetCurrentVersion(const QString& recordedVersion);
};

} // namespace mervane::core
