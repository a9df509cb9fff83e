// Configuration of the image-information window: its placement, kept between runs.
#pragma once

#include "core/Config/ImageInfoWindowProperties.h"
#include "core/Config/WindowConfigFile.h"

namespace mervane::core {

class ImageInfoWindowConfig : public WindowConfigFile<ImageInfoWindowProperties>
{
public:
    static constexpr const char* DefaultFileName = "ImageInfoWindow.json";

    ImageInfoWindowConfig();

    // Writes the current record; ResolvedPath becomes the path written (absent on failure).
    QCoro::Task<void> SaveAsync() { return saveRecordAsync(); }
};

} // namespace mervane::core
