/*
 * Answers a non-blank query through an index built for that call alone, so each such call folds
 * the names again.
 */
#include "core/FileSearch/FileSearcher.h"

#include "core/FileSearch/FileSearchIndex.h"

namespace mervane::core {

QList<FileSearchResult> FileSearcher::GetFileSearchResults(
    const QList<QFileInfo>& files, const QString& query, std::stop_token stop)
{
    if (query.trimmed().isEmpty())
        return {};
    return FileSearchIndex(files, stop).search(query, stop);
}

} // namespace mervane::core
