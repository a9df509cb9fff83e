// Ranks files by how well their names match a typed query: 100 for the whole name, 50 for a name
// that starts with it, 25 for one that contains it later; no match drops the file. Case is ignored
// one code unit against one (no culture rules: "STRASSE" does not match "straße"). Equal scores keep
// the list's order. Reads only the names given; any thread. Searching one list for key after key,
// keep a FileSearchIndex of it instead: it folds the names once.
#pragma once

#include "core/FileSearch/FileSearchResult.h"

#include <QList>
#include <QString>

#include <stop_token>

namespace mervane::core {

class FileSearcher
{
public:
    // Empty for a blank query (the list is not read). Stops early, with what it has, when asked.
    static QList<FileSearchResult> GetFileSearchResults(
        const QList<QFileInfo>& files, const QString& query, std::stop_token stop = {});
};

} // namespace mervane::core
