/*
 * Turns an EXIF orientation into degrees and makes lighter copies of a model.
 */
#include "core/Imaging/ImageModel.h"

namespace mervane::core {

int rotationForOrientation(std::optional<core::ExifOrientation> orientation)
{
    if (!orientation)
        return 0;
    switch (*orientation) {
    case ExifOrientation::Rotate180:
    case ExifOrientation::MirrorVertical:
        return 180;
    // With the turn taken before the mirror, its direction flips: mirror then 270 equals 90 then
    // mirror.
    case ExifOrientation::MirrorHorizontalRotate270Cw:
    case ExifOrientation::Rotate90Cw:
        return 90;
    case ExifOrientation::MirrorHorizontalRotate90Cw:
    case ExifOrientation::Rotated270Cw:
        return 270;
    default:
        return 0;
    }
}

ImageModelPtr withoutFullResolution(const ImageModelPtr& model)
{
    if (!model || model->fullResolutionBytes() == 0)
        return model;
    // Copies the record only: QImage shares its pixels, so clearing Image here leaves the
    // original's intact.
    auto reduced = std::make_shared<ImageModel>(*model);
    reduced->Image = QImage();
    return reduced;
}

int ImageModel::Rotation() const
{
    return rotationForOrientation(ExifOrientation);
}

} // namespace mervane::core
