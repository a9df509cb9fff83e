#include "core/FileSearch/FileSearcher.h"

#include <algorithm>

namespace mervane::core {

QList<FileSearchResult> FileSearcher::GetFileSearchResults(
    const QList<QFileInfo>& files, const QString& query, std::stop_token stop)
{
    if (query.trimmed().isEmpty())
        return {};
    struct Scored
    {
        int score;
        qsizetype position;
        int index;
    };
    std::vector<Scored> scored;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if ((i & 0x3FF) == 0 && stop.stop_requested())
            return {};
        const QString name = files.at(i).fileName();
        const qsizetype at = name.indexOf(query, 0, Qt::CaseInsensitive);
        // Qt folds case one code unit against one, so "ß" never matches "SS".
        if (at < 0)
            continue;
        const int score = name.size() == query.size() ? 100 : at == 0 ? 50 : 25;
        scored.push_back({ score, i, int(at) });
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    QList<FileSearchResult> results;
    results.reserve(qsizetype(scored.size()));
    for (const Scored& s : scored)
        results.append({ files.at(s.position), s.index, s.index + int(query.size()) });
    return results;
}

} // namespace mervane::core
