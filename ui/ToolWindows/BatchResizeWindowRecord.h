// The batch window's record (BatchResizeWindow.json): its placement and the last choices of format,
// compression, quality switch, resize mode and thumbnail count. The choices are handed to the batch
// window's view model when the window opens and follow every change the user makes, so that the
// record written when the window closes (and again when the program closes) holds the latest ones.
#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

namespace mervane::core {
struct IWindowProperties;
class BatchResizeViewModel;
class BatchResizeWindowConfig;
} // namespace mervane::core

namespace mervane::ui {

class MainViewModel;

class BatchResizeWindowRecord
{
public:
    // Reads the file the first time in a run; later openings reuse the record in memory.
    static QCoro::Task<core::IWindowProperties*> load(MainViewModel* vm);

    // The record's choices into the view model, then the view model's changes into the record.
    static void attach(const std::shared_ptr<core::BatchResizeWindowConfig>& config, core::BatchResizeViewModel& batch);

    // Writes the file.
    static QCoro::Task<void> save(MainViewModel* vm);
};

} // namespace mervane::ui
