// Makes the rows of the file-type groups known to QML.
#pragma once

#include "core/FileAssociations/FileTypeItem.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct FileTypeItemForeign
{
    Q_GADGET
    QML_FOREIGN(mervane::core::FileTypeItem)
    QML_NAMED_ELEMENT(FileTypeItem)
    QML_UNCREATABLE("The file-type groups own their rows.")
};

} // namespace mervane::ui
