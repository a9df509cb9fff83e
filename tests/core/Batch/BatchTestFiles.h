// The files a batch left in a folder, for the batch tests.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace mervane::test {

// Every file below the folder, hidden ones included, relative to it and sorted.
inline QStringList batchFilesBelow(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

} // namespace mervane::test
