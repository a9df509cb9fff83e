// The system's calls that give a file a name that must still be free, never replacing what is there:
// a hard link, and a rename that refuses an existing name. The platform layer installs its calls
// once at start-up; until then (tools, tests) the link is the standard library's and the refusing
// rename is not to be had.
//
// A file system may have neither: FAT and exFAT have no hard links, and exFAT through FUSE no
// refusing rename either. ReplaceFile tells these apart by the errors.
#pragma once

#include <QString>

#include <system_error>

namespace mervane::core {

class NewNameOperations
{
public:
    struct Operations
    {
        // Gives source the second name destination; file_exists when that is taken.
        std::error_code (*link)(const QString& source, const QString& destination) = nullptr;
        // Renames source to destination unless a file or link has that name (file_exists then).
        std::error_code (*renameNoReplace)(const QString& source, const QString& destination) = nullptr;
    };

    static void install(Operations operations);

    static std::error_code link(const QString& source, const QString& destination);
    static std::error_code renameNoReplace(const QString& source, const QString& destination);

    // Whether an error of either call says that the file system has no such call, not that this call
    // failed: another way may still work.
    static bool isUnsupported(const std::error_code& error);
};

} // namespace mervane::core
