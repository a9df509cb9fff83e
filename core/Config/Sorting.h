// Settings section "Sorting": the order of file lists and whether subfolders belong to them.
// A plain record; the members are the JSON keys, in the order the file writes them.
#pragma once

#include <boost/describe/class.hpp>

namespace mervane::core {

struct Sorting
{
    bool Name = true;
    bool Size = false;
    bool CreationTime = false;
    bool LastAccessTime = false;
    bool LastWriteTime = false;
    bool Random = false;
    bool Ascending = true;
    int SortPreference = 0;
    bool IncludeSubDirectories = false;
};

BOOST_DESCRIBE_STRUCT(Sorting, (),
    (Name, Size, CreationTime, LastAccessTime, LastWriteTime, Random, Ascending, SortPreference, IncludeSubDirectories))

} // namespace mervane::core
