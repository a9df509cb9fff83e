// The platform services of core, implemented for Linux desktops.
#pragma once

#include "core-linux/CollatorNameComparer.h"
#include "core-linux/DesktopOpener.h"
#include "core-linux/DesktopWallpaper.h"
#include "core-linux/FileManagerClient.h"
#include "core-linux/LinuxFileTimes.h"
#include "core-linux/LinuxFolderReader.h"
#include "core/Platform/IPlatformSpecificService.h"

#include <QDBusConnection>

#include <memory>
#include <mutex>
#include <optional>

namespace mervane::platform {

class ICommandRunner;
class ScreenSaverInhibitor;

class LinuxPlatformService : public core::IPlatformSpecificService
{
public:
    // The session bus (joined on first use), the real programs and the desktop named by
    // XDG_CURRENT_DESKTOP.
    LinuxPlatformService();
    // Tests: another bus, a recording runner and a chosen desktop.
    LinuxPlatformService(
        QDBusConnection bus, std::shared_ptr<ICommandRunner> runner, DesktopWallpaper::Desktop desktop);
    ~LinuxPlatformService() override;

    int CompareStrings(const QString& a, const QString& b) const override;
    std::vector<qsizetype> SortedNameOrder(const QList<QString>& names) const override;
    QList<QFileInfo> GetFiles(const QFileInfo& file, const core::FileListOptions& options) const override;
    // With 7-Zip when it is installed; false otherwise.
    QCoro::Task<bool> ExtractWithLocalSoftwareAsync(QString archivePath, QString destinationFolder) override;
    // Recycling goes to the freedesktop trash and fails where the file cannot land in a trash
    // folder (FreedesktopTrash); the file then stays.
    QCoro::Task<bool> DeleteFile(QString path, bool recycle) override;
    // Through the desktop portal's chooser, else the default program.
    bool OpenWith(const QString& path) override;
    // Through the org.freedesktop.FileManager1 service, else the folder in its default program.
    bool LocateOnDisk(const QString& path) override;
    bool ShowFileProperties(const QString& path) override;
    bool OpenLink(const QString& link) override;
    // Through the running desktop's own wallpaper setting.
    // On X11 the clipboard's text is read over a connection of its own on a worker
    // (X11ClipboardText); elsewhere Unavailable.
    QCoro::Task<core::ClipboardTextRead> ReadClipboardText(qint64 maxBytes) override;

    QCoro::Task<void> SetAsWallpaper(QString path, int style) override;
    bool SetAsLockScreen(const QString& path) override;
    // Through the desktop's screen-saver service on the session bus; nothing without one.
    void DisableScreensaver() override;
    void EnableScreensaver() override;

private:
    // The desktop's services, made on first use (from any thread): no bus is joined before then.
    struct Desktop
    {
        Desktop(QDBusConnection connection, ICommandRunner& runner);
        QDBusConnection bus;
        DesktopOpener opener;
        FileManagerClient fileManager;
    };
    Desktop& desktop();

    CollatorNameComparer m_names;
    LinuxFileTimes m_times;
    LinuxFolderReader m_folders;
    std::optional<QDBusConnection> m_busOverride;
    std::shared_ptr<ICommandRunner> m_runner;
    DesktopWallpaper::Desktop m_desktop;
    std::once_flag m_desktopMade;
    std::unique_ptr<Desktop> m_desktopServices;
    // Made on first use, on the GUI thread.
    std::unique_ptr<ScreenSaverInhibitor> m_screenSaver;
};

} // namespace mervane::platform
