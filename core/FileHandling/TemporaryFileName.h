// The name of the temporary file that a safe write puts beside its destination, and the removal
// of such files that an interrupted write left behind.
//
// The name is "." + the destination's name without its extension + ".mervane-" + 32 lower-case
// hexadecimal digits + the extension. When that would pass the longest file name that file
// systems store, the copied part of the destination's name is shortened (never the destination's
// own name): first the name without extension, then the extension.
#pragma once

#include <QString>

#include <chrono>

namespace mervane::core {

class TemporaryFileName
{
public:
    // A new temporary path in the folder of an absolute destination path.
    static QString pathFor(const QString& absoluteDestination);

    // True when fileName has exactly the form of a temporary name for destinationName.
    static bool isTemporaryOf(const QString& fileName, const QString& destinationName);

    // Deletes the regular files in the destination's folder whose names are temporary names for
    // it and that were last written at least minAge ago. Returns how many were deleted.
    static int removeStale(const QString& absoluteDestination, std::chrono::seconds minAge);

    // True when fileName has the form of a temporary name for any destination.
    static bool isTemporaryName(const QString& fileName);
    // Deletes the regular files directly in folder whose names have that form and that were last
    // written at least minAge ago (never a link, a folder or any other file). Returns how many.
    static int removeStaleInFolder(const QString& folder, std::chrono::seconds minAge);
};

} // namespace mervane::core
