#include "ui/ViewModels/WindowViewModel.h"

#include "core/Infrastructure/Async.h"

#include <utility>

namespace mervane::ui {

WindowViewModel::WindowViewModel(QObject* parent)
    : QObject(parent)
{ }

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

void WindowViewModel::setLauncher(WindowInitializer* launcher)
{
    m_launcher = launcher;
}

bool WindowViewModel::hasToolWindow(const QString& kind) const
{
    return m_launcher && m_launcher->hasKind(kind);
}

void WindowViewModel::showToolWindow(const QString& kind)
{
    if (m_launcher)
        core::runContained(m_launcher->ShowWindow(kind), {}, QString());
}

} // namespace mervane::ui
