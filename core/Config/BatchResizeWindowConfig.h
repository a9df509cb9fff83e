// Configuration of the batch-resize window: placement and last option choices, kept between runs.
#pragma once

#include "core/Config/BatchResizeWindowProperties.h"
#include "core/Config/WindowConfigFile.h"

namespace mervane::core {

class BatchResizeWindowConfig : public WindowConfigFile<BatchResizeWindowProperties>
{
public:
    static constexpr const char* DefaultFileName = "BatchResizeWindow.json";

    BatchResizeWindowConfig();

    // Writes the current record; ResolvedPath becomes the path written (absent on failure).
    QCoro::Task<void> SaveAsync() { return saveRecordAsync(); }
};

} // namespace mervane::core
