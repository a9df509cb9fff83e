// The configuration records of the tool windows, kept once a window has been opened: the window
// initialiser creates a record, loads it from its file on the first opening and reuses it afterwards.
// It also hands the views the tool-window launcher: a view opens a tool window by its kind's name,
// and shows the control for it only when the program has that kind.
#pragma once

#include "core/Config/BatchResizeWindowConfig.h"
#include "core/Config/ImageInfoWindowConfig.h"
#include "core/Config/KeybindingWindowConfig.h"
#include "core/Config/SettingsWindowConfig.h"
#include "ui/ToolWindows/WindowInitializer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mervane::ui {

class WindowViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the window view model.")

public:
    explicit WindowViewModel(QObject* parent = nullptr);

    const std::shared_ptr<core::SettingsWindowConfig>& SettingsWindowConfig() const { return m_settingsWindowConfig; }
    void setSettingsWindowConfig(std::shared_ptr<core::SettingsWindowConfig> config);
    const std::shared_ptr<core::ImageInfoWindowConfig>& ImageInfoWindowConfig() const
    {
        return m_imageInfoWindowConfig;
    }
    void setImageInfoWindowConfig(std::shared_ptr<core::ImageInfoWindowConfig> config);
    const std::shared_ptr<core::KeybindingWindowConfig>& KeybindingWindowConfig() const
    {
        return m_keybindingWindowConfig;
    }
    void setKeybindingWindowConfig(std::shared_ptr<core::KeybindingWindowConfig> config);
    const std::shared_ptr<core::BatchResizeWindowConfig>& BatchResizeWindowConfig() const
    {
        return m_batchResizeWindowConfig;
    }
    void setBatchResizeWindowConfig(std::shared_ptr<core::BatchResizeWindowConfig> config);

    // The launcher (not owned); null until the application has made it.
    WindowInitializer* launcher() const { return m_launcher.data(); }
    void setLauncher(WindowInitializer* launcher);
    // Whether the program has the tool window `kind` ("Settings", "Keybindings"...).
    Q_INVOKABLE bool hasToolWindow(const QString& kind) const;
    // Opens the tool window `kind`, or brings it back when it is open.
    Q_INVOKABLE void showToolWindow(const QString& kind);

private:
    std::shared_ptr<core::SettingsWindowConfig> m_settingsWindowConfig;
    std::shared_ptr<core::ImageInfoWindowConfig> m_imageInfoWindowConfig;
    std::shared_ptr<core::KeybindingWindowConfig> m_keybindingWindowConfig;
    std::shared_ptr<core::BatchResizeWindowConfig> m_batchResizeWindowConfig;
    QPointer<WindowInitializer> m_launcher;
};

} // namespace mervane::ui
