// One hit of the file-name search: the file entry and the matched part of its name (UTF-16 code
// units, end exclusive).
#pragma once

#include <QFileInfo>

namespace mervane::core {

struct FileSearchResult
{
    QFileInfo File;
    int MatchStartIndex = 0;
    int MatchEndIndex = 0;

    bool operator==(const FileSearchResult& other) const
    {
        return File == other.File && MatchStartIndex == other.MatchStartIndex && MatchEndIndex == other.MatchEndIndex;
    }
};

} // namespace mervane::core
