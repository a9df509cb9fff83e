// The application object: owns the platform services and the composition root, loads the
// settings, starts the QML engine and shows the main window.
#pragma once

#include "core/Platform/IPlatformWindowService.h"
#include "core/SingleInstance/StartArgument.h"

#include <QApplication>
#include <QFuture>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>
#include <optional>

namespace mervane::platform {
class LauncherEntryProgress;
class LinuxPlatformService;
class TerminationSignals;
} // namespace mervane::platform

namespace mervane::ui {
class MainWindowController;
class QtTranslations;
class ViewFilePreload;
class WindowInitializer;
} // namespace mervane::ui

namespace mervane::app {

class CompositionRoot;

// Also the window service of the view models: it forwards each operation to the main window's
// controller.
class MervaneApplication : public QApplication, public core::IPlatformWindowService
{
    Q_OBJECT
public:
    // path: the argument when it names an existing file or folder, taken before Qt read its
    // options; otherwise the argument is what remains after them.
    MervaneApplication(int& argc, char** argv, const std::optional<core::StartArgument>& path = std::nullopt);
    ~MervaneApplication() override;

    // Loads the settings, shows the main window and runs the event loop; returns the exit code.
    int run();

    // True when UserSettings.json was read at start-up (false: missing or unreadable, defaults used).
    bool settingsFileRead() const { return m_settingsFileRead; }

    // IPlatformWindowService
    int CombinedTitleButtonsWidth() const override;
    QCoro::Task<void> Maximize(bool saveSettings) override;
    QCoro::Task<void> Fullscreen(bool saveSettings) override;
    QCoro::Task<void> Restore() override;
    QCoro::Task<void> ToggleTopMost() override;
    QCoro::Task<void> ToggleAutoFit() override;
    QCoro::Task<void> NormalWindow() override;
    QCoro::Task<void> Minimize() override;
    void CenterWindowOnScreen() override;
    void CloseMainWindow() override;
    void MovePointerTo(QPoint globalPosition) override;
    void SetTaskbarProgress(int index, int count) override;
    void StopTaskbarProgress() override;

private:
    // The program's icon, in the sizes installed for the desktop.
    static QIcon programIcon();
    // The software scene graph on a display that emulates OpenGL on the processor.
    static void chooseSceneGraph();
    // With start-up tracing on: marks the first frames of the main window.
    void traceFirstFrames(QQuickWindow* window);
    // Makes the engine and starts reading the main window's files on its loader thread.
    void startEngine();
    // Shows the main window in the state it starts in.
    void showMainWindow(QQuickWindow* window);
    // Loads the interface language (the stored one, or the system's when no settings file was read).
    void startLanguage();
    // SIGTERM, SIGHUP or SIGINT: the program closes as on the window manager's close request.
    void closeOnSignal();

    // The argument as the command line gave it, and the arguments as text (element 0 the
    // executable, element 1 the argument when it is text).
    core::StartArgument m_argument;
    QStringList m_arguments;
    bool m_settingsFileRead = false;
    QFuture<void> m_imagingLimits;
    QFuture<void> m_staleFolders;
    std::unique_ptr<platform::LinuxPlatformService> m_platform;
    // The termination signals, as close requests from the start of run().
    std::unique_ptr<platform::TerminationSignals> m_signals;
    // The launcher entry's progress bar; made on the first report.
    std::unique_ptr<platform::LauncherEntryProgress> m_progress;
    std::unique_ptr<CompositionRoot> m_root;
    std::unique_ptr<ui::MainWindowController> m_window;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // The main window's files read ahead; dropped once the window is built.
    std::unique_ptr<ui::ViewFilePreload> m_preload;
    // The tool-window launcher; its windows are built by the engine.
    std::unique_ptr<ui::WindowInitializer> m_launcher;
    // Qt's own texts (the file dialog's, the standard buttons') in the interface language.
    std::unique_ptr<ui::QtTranslations> m_qtTranslations;
};

} // namespace mervane::app
