// Makes core's picture kinds known to QML as "ImageKind" (ImageKind.Bitmap and the rest), so the
// kind passes from the view model to the image item as a typed value.
#pragma once

#include "core/Imaging/ImageType.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui::ImageKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(mervane::core::ImageKind)
QML_NAMED_ELEMENT(ImageKind)
} // namespace mervane::ui::ImageKindForeign
