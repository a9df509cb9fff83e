// Classifies a free text (argument, picked path, pasted or dropped text, recent entry) as something
// the viewer can load, which picks the loading route.
#pragma once

#include "core/FileHandling/LoadableTextResult.h"

#include <QString>

#include <optional>

namespace mervane::core {

class FileTypeResolver
{
public:
    // In order: one pair of surrounding double quotes is removed; a file URI names its local path
    // and nothing else: an existing file or folder, or nothing (never a link or base64 text, whatever
    // its path holds); an existing file (Archive when its extension is an archive one, else File);
    // an existing folder; a text holding a web link (Value = the link alone, not the whole text); a
    // base64 image text (Value = the data without prefix). Anything else is not loadable.
    static LoadableTextResult CheckIfLoadableString(const QString& text);

    // A local path, as the copied or dropped files give it: an existing file or folder, or nothing.
    static LoadableTextResult CheckIfLoadablePath(const QString& path);

    // The local path a text names as a file URI ("file:" in any letter case, quotes stripped as
    // above); an empty path for a file URI that names no local file; none for any other text.
    static std::optional<QString> fileUriPath(const QString& text);
};

} // namespace mervane::core
