// Makes the file-type groups of core known to QML (the file-associations page reads their names,
// rows and check states).
#pragma once

#include "core/FileAssociations/FileTypeGroup.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct FileTypeGroupForeign
{
    Q_GADGET
    QML_FOREIGN(mervane::core::FileTypeGroup)
    QML_NAMED_ELEMENT(FileTypeGroup)
    QML_UNCREATABLE("The file-associations view model owns the groups.")
};

} // namespace mervane::ui
