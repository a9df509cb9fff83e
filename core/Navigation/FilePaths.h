// Path texts of listed files, computed from the stored path alone. Copies of one QFileInfo share
// lazily filled caches, so code that may run beside a worker holding a copy reads only filePath().
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace mervane::core {

// The clean absolute path of the file (no file-system access).
inline QString fullPathOf(const QFileInfo& file)
{
    const QString path = file.filePath();
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
}

// The folder part of a clean absolute path ("/" for a file at the root).
inline QString folderOf(const QString& fullPath)
{
    const qsizetype slash = fullPath.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : fullPath.left(slash);
}

// A QFileInfo that shares nothing with any other copy, for handing to another thread.
inline QFileInfo privateCopy(const QFileInfo& file)
{
    return QFileInfo(fullPathOf(file));
}

} // namespace mervane::core
