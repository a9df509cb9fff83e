// The one byte-count formatter of the program.
#pragma once

#include <QString>

#include <cstdint>

namespace mervane::core {

class FileExtensions
{
public:
    // A short size text in steps of 1024 with up to two truncated decimals and the default locale's
    // decimal separator: 0 B, 1023 B, 1 KB, 1.5 KB, 1023.99 KB, 117.73 MB … up to EB.
    static QString GetReadableFileSize(std::int64_t bytes);

private:
    static QString FormatBytes(std::int64_t bytes);
    static QString FormatWithSuffix(std::int64_t bytes, int magnitude);
};

} // namespace mervane::core
