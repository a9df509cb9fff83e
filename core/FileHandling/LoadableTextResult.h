// What a free text handed to the viewer can be loaded as.
#pragma once

#include <QString>

#include <cstdint>

namespace mervane::core {

enum class LoadableTextKind : std::int32_t {
    File = 0,
    Directory = 1,
    Url = 2,
    Base64 = 3,
    Archive = 4,
};

struct LoadableTextResult
{
    bool IsLoadable = false;
    // What to load: a path, a link, or base64 data without its data-URI prefix.
    QString Value;
    LoadableTextKind Kind = LoadableTextKind::File;

    friend bool operator==(const LoadableTextResult&, const LoadableTextResult&) = default;
};

} // namespace mervane::core
