// Reads the values of the image-information view for one decoded image: the file's EXIF profile
// (or, without one, a profile built from the imaging library's attributes of the file), its
// resolution, print sizes, aspect ratio, bit depth, GPS position and rating.
//
// Synchronous; runs on a worker. Reads only the file's header and metadata, never its pixels.
#pragma once

#include "core/Exif/ExifOrientation.h"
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

    // What the imaging library's look at the file found: the density the file records, in dots per
    // inch (0 when it records none with a unit: a JFIF or PNG density of unit 0 is an aspect ratio),
    // and the orientation it records.
    struct FileLook
    {
        double DpiX = 0;
        double DpiY = 0;
        ExifOrientation Orientation = ExifOrientation::Undefined;
    };

    // The values for a model and a profile already read; depth is the imaging library's bits per
    // channel (0 when unknown). The resolution is the profile's with its unit (inches, also when the
    // unit is not given; centimetres converted; none without a unit), else the file's own density
    // (`look`), else, when the file could not be looked at, the model's. Without a density the
    // resolution and the print sizes are empty; the megapixels show all the same. The orientation is
    // the model's, else the profile's, else the look's.
    static ExifValues fromProfile(
        const ImageModel& model, const ExifProfile* profile, int depth, const std::optional<FileLook>& look = {});
};

} // namespace mervane::core
