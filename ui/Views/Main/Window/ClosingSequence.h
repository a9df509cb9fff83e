// The one orderly way the main instance ends: hide the window, write everything that persists
// between runs, remove the run's temporary data, then end the process.
//
// Every route ends here: the title bar's close button, the close command and the window manager's
// close request. The steps run strictly in order, each awaited. A step that fails (a save that
// reports failure, or one that throws) does not stop the others, and it does not keep the process
// alive: the sequence finishes, says why the close was incomplete, and still ends the process.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace mervane::ui {

class ClosingSequence
{
public:
    // The steps; an absent one (its subsystem is not part of this program) is skipped.
    struct Steps
    {
        std::function<void()> saveWindowGeometry;
        std::function<void()> hideWindow;
        // Chooses the last file and stores it in the settings (not written yet).
        std::function<void()> storeLastFile;
        // False: the settings file could not be written.
        std::function<QCoro::Task<bool>()> saveSettings;
        std::function<QCoro::Task<void>()> saveKeyBindings;
        std::function<void()> deleteTempFiles;
        std::function<QCoro::Task<void>()> saveHistory;
        std::function<void()> cleanupArchive;
        // False: a tool window's configuration could not be written.
        std::function<QCoro::Task<bool>()> saveToolWindowConfigs;
        // Shown before the process ends when a step failed; the texts of the failures, one per line.
        std::function<void(const QString& failures)> reportFailure;
        // Ends the process: 0 after a complete close, 1 when a step failed.
        std::function<void(int exitCode)> exit;
    };

    explicit ClosingSequence(Steps steps);

    // Runs the sequence once; a close request while it runs is ignored (the first one finishes).
    QCoro::Task<void> run();
    bool isRunning() const { return m_running; }

private:
    Steps m_steps;
    bool m_running = false;
};

} // namespace mervane::ui
