// The configuration records of the tool windows, kept once a window has been opened: the window
// initialiser creates a record, loads it from its file on the first opening and reuses it afterwards.
// It also hands the views the tool-window launcher: a view opens a tool window by its kind's name,
// and shows the control for it only when the program has that kind. The views' window commands are
// methods here (ShowSettingsWindow...): each opens its window, or brings it back, and takes no
// parameter; NewWindow starts another process of the program (NewWindowCommand for the menus).
#pragma once

#include "core/Config/BatchResizeWindowConfig.h"
#include "core/Config/ImageInfoWindowConfig.h"
#include "core/Config/KeybindingWindowConfig.h"
#include "core/Config/SettingsWindowConfig.h"
#include "ui/ViewModels/CommandProperty.h"
#include "ui/ViewModels/Services/IProcessService.h"
#include "ui/ViewModels/Services/IToolWindowService.h"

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

    MERVANE_COMMAND(NewWindowCommand)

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

    // The launcher (not owned; a QObject, forgotten when it is destroyed); null until the application
    // has made it.
    IToolWindowService* launcher() const { return m_launcherObject ? m_launcher : nullptr; }
    void setLauncher(IToolWindowService* launcher);
    // What starts another process of the program (not owned); without one NewWindow does nothing.
    void setProcessService(IProcessService* service) { m_processService = service; }
    // Whether the program has the tool window `kind` ("Settings", "Keybindings"...).
    Q_INVOKABLE bool hasToolWindow(const QString& kind) const;
    // Opens the tool window `kind`, or brings it back when it is open.
    Q_INVOKABLE void showToolWindow(const QString& kind);

    Q_INVOKABLE void ShowConvertWindow();
    Q_INVOKABLE void ShowSingleImageResizeWindow();
    Q_INVOKABLE void ShowSettingsWindow();
    Q_INVOKABLE void ShowImageInfoWindow();
    Q_INVOKABLE void ShowEffectsWindow();
    Q_INVOKABLE void ShowBatchResizeWindow();
    Q_INVOKABLE void ShowKeybindingsWindow();
    Q_INVOKABLE void ShowAboutWindow();
    Q_INVOKABLE void NewWindow();

Q_SIGNALS:
    void CommandsChanged();

private:
    std::shared_ptr<core::SettingsWindowConfig> m_settingsWindowConfig;
    std::shared_ptr<core::ImageInfoWindowConfig> m_imageInfoWindowConfig;
    std::shared_ptr<core::KeybindingWindowConfig> m_keybindingWindowConfig;
    std::shared_ptr<core::BatchResizeWindowConfig> m_batchResizeWindowConfig;
    IToolWindowService* m_launcher = nullptr;
    QPointer<QObject> m_launcherObject;
    IProcessService* m_processService = nullptr;
};

} // namespace mervane::ui
