// Classifies a free text (argument, picked path, pasted or dropped text, recent entry) as something
// the viewer can load, which picks the loading route.
#pragma once

#include "core/FileHandling/LoadableTextResult.h"

#include <QString>

namespace mervane::core {

class FileTypeResolver
{
public:
    // In order: one pair of surrounding double quotes is removed; a file URI becomes its local path;
    // an existing file (Archive when its extension is an archive one, else File); an existing folder;
    // a text holding a web link (Value = the link alone, not the whole text); a base64 image text
    // (Value = the data without prefix). Anything else is not loadable.
    static LoadableTextResult CheckIfLoadableString(const QString& text);
};

} // namespace mervane::core
