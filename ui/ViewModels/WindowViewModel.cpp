#include "ui/ViewModels/WindowViewModel.h"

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

} // namespace mervane::ui
