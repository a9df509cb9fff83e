// Reads the values of the image-information view for one decoded image: the file's EXIF profile
// (or, without one, a profile built from the imaging library's attributes of the file), its
// resolution, print sizes, aspect ratio, bit depth, GPS position and rating.
//
// Synchronous; runs on a worker. Reads only the file's header and metadata, never its pixels.
#pragma once

#include "core/Exif/ExifProfile.h"
#include "core/Exif/ExifValues.h"
#include "core/Imaging/ImageModel.h"

#include <optional>

namespace mervane::core {

class ExifValuesReader
{
public:
    // Nothing when the model has no file or the file no longer exists.
    static std::optional<ExifValues> read(const ImageModel& model);

    // The values for a model and a profile already read; depth is the imaging library's bits per
    // channel (0 when unknown).
    static ExifValues fromProfile(const ImageModel& model, const ExifProfile* profile, int depth);
};

} // namespace mervane::core
