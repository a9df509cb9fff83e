/*
 * Holds the tool windows' configuration records and forwards requests to open windows. The named
 * Show methods pass a fixed kind to showToolWindow, which asks the launcher to show it; without a
 * live launcher the request is dropped. New windows take another path, through the process
 * service.
 */
#include "ui/ViewModels/WindowViewModel.h"

#include "core/Infrastructure/Async.h"

#include <utility>

namespace mervane::ui {

WindowViewModel::WindowViewModel(QObject* parent)
    : QObject(parent)
{
    // The parameter a menu or button passes changes nothing.
    m_NewWindowCommand = new core::Command(
        QStringLiteral("NewWindow"), core::Command::sync([this](const QVariant&) { NewWindow(); }), this);
}

// Shares ownership: a record replaced here lives on while another holder still has it.
void WindowViewModel::setSettingsWindowConfig(std::shared_ptr<core::SettingsWindowConfig> config)
{
    m_settingsWindowConfig = std::move(config);
}

void WindowViewModel::setImageInfoWindowConfig(std::shared_ptr<core::ImageInfoWindowConfig> config)
{
    m_imageInfoWindowConfig = std::move(config);
}

void WindowViewModel::setKeybindingWindowConfig(std::shared_ptr<core::KeybindingWindowConfig> config)
{
    m_keybindingWindowConfig = std::move(config);
}

void WindowViewModel::setBatchResizeWindowConfig(std::shared_ptr<core::BatchResizeWindowConfig> config)
{
    m_batchResizeWindowConfig = std::move(config);
}

// Keeps the launcher twice: the interface pointer for calls, and a QPointer to the same object,
// which turns null when that object is destroyed. launcher() hands out the first only while the
// second is set, so a launcher that is not a QObject would count as absent.
void WindowViewModel::setLauncher(IToolWindowService* launcher)
{
    m_launcher = launcher;
    m_launcherObject = dynamic_cast<QObject*>(launcher);
}

bool WindowViewModel::hasToolWindow(const QString& kind) const
{
    const IToolWindowService* service = launcher();
    return service && service->hasKind(kind);
}

// A void method cannot await the task ShowWindow returns, so the task is handed to runContained.
void WindowViewModel::showToolWindow(const QString& kind)
{
    if (IToolWindowService* service = launcher())
        core::runContained(service->ShowWindow(kind), {}, QString());
}

void WindowViewModel::ShowConvertWindow()
{
    showToolWindow(QStringLiteral("Convert"));
}

void WindowViewModel::ShowSingleImageResizeWindow()
{
    showToolWindow(QStringLiteral("SingleImageResize"));
}

void WindowViewModel::ShowSettingsWindow()
{
    showToolWindow(QStringLiteral("Settings"));
}

void WindowViewModel::ShowImageInfoWindow()
{
    showToolWindow(QStringLiteral("ImageInfo"));
}

void WindowViewModel::ShowEffectsWindow()
{
    showToolWindow(QStringLiteral("Effects"));
}

void WindowViewModel::ShowBatchResizeWindow()
{
    showToolWindow(QStringLiteral("BatchResize"));
}

void WindowViewModel::ShowKeybindingsWindow()
{
    showToolWindow(QStringLiteral("Keybindings"));
}

void WindowViewModel::ShowAboutWindow()
{
    showToolWindow(QStringLiteral("About"));
}

void WindowViewModel::NewWindow()
{
    if (m_processService)
        m_processService->StartNewProcess();
}

} // namespace mervane::ui
