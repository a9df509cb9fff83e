/*
 * Compares the two paths purely as text, so neither the folder nor the file has to exist.
 */
#include "core/Config/StartUpDirectoryRule.h"

#include <QDir>

namespace mervane::core {

bool isInsideStartUpDirectory(const QString& path, const QString& startUpDir)
{
    if (startUpDir.trimmed().isEmpty() || path.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(startUpDir);
    const QString file = QDir::cleanPath(path);
    if (file == folder)
        return true;
    // A root such as "/" keeps its slash in cleanPath; a second one would match no file.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return file.startsWith(prefix);
}

} // namespace mervane::core
