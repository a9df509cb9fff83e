// The fixed table of file types that the file-associations page starts from and resets to: five
// groups (normal, graphics, camera raw, other formats, archives), 56 rows.
#pragma once

#include "core/FileAssociations/FileTypeGroup.h"

#include <QList>

namespace mervane::core {

class FileTypeGroupHelper
{
public:
    // A new table on every call (the caller owns the groups, made children of parent). Group names are
    // read now from the loaded translation; a key without a text (or no translation) leaves the name
    // unset (null).
    static QList<FileTypeGroup*> GetFileTypes(QObject* parent = nullptr);
};

} // namespace mervane::core
