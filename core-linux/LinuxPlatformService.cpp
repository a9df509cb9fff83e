/*
 * Puts the Linux helper classes behind one service object, each method handing its work to one of
 * them. Extraction, deletion, clipboard reading and wallpaper setting run on a pool thread and are
 * awaited; the other calls run on the caller's thread. What needs the session bus goes through
 * desktop(), which builds the bus helpers on the first such call.
 */
#include "core-linux/LinuxPlatformService.h"

#include "core-linux/ExternalArchiver.h"
#include "core-linux/FreedesktopTrash.h"
#include "core-linux/ProcessCommandRunner.h"
#include "core-linux/ScreenSaverInhibitor.h"
#include "core-linux/X11ClipboardText.h"

#include "core/FileHandling/FileListRetriever.h"
#include "core/Infrastructure/Async.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace mervane::platform {

// The order of the members in the struct matters: opener is built from bus, and fileManager from
// both.
LinuxPlatformService::Desktop::Desktop(QDBusConnection connection, ICommandRunner& runner)
    : bus(std::move(connection))
    , opener(bus, runner)
    , fileManager(bus, opener)
{ }

LinuxPlatformService::LinuxPlatformService()
    : m_runner(std::make_shared<ProcessCommandRunner>())
    , m_desktop(DesktopWallpaper::detect(qEnvironmentVariable("XDG_CURRENT_DESKTOP")))
{ }

LinuxPlatformService::LinuxPlatformService(
    QDBusConnection bus, std::shared_ptr<ICommandRunner> runner, DesktopWallpaper::Desktop desktop)
    : m_busOverride(std::move(bus))
    , m_runner(std::move(runner))
    , m_desktop(desktop)
{ }

LinuxPlatformService::Desktop& LinuxPlatformService::desktop()
{
    // Threads that arrive together wait here for one construction and then share its result.
    // Desktop gets the runner by reference; m_runner is declared before m_desktopServices and so
    // is destroyed after it.
    std::call_once(m_desktopMade, [this] {
        m_desktopServices
            = std::make_unique<Desktop>(m_busOverride ? *m_busOverride : QDBusConnection::sessionBus(), *m_runner);
    });
    return *m_desktopServices;
}

// Defined here because the header only forward-declares ScreenSaverInhibitor, and unique_ptr needs
// the complete type to delete it.
LinuxPlatformService::~LinuxPlatformService() = default;

int LinuxPlatformService::CompareStrings(const QString& a, const QString& b) const
{
    return m_names.compare(a, b);
}

std::vector<qsizetype> LinuxPlatformService::SortedNameOrder(const QList<QString>& names) const
{
    return m_names.ascendingOrder(names);
}

QList<QFileInfo> LinuxPlatformService::GetFiles(const QFileInfo& file, const core::FileListOptions& options) const
{
    return core::FileListRetriever::RetrieveFiles(file, options, m_names, m_times, m_folders);
}

QCoro::Task<bool> LinuxPlatformService::ExtractWithLocalSoftwareAsync(QString archivePath, QString destinationFolder)
{
    // The lambda holds its own share of the runner and copies of the paths, so the work on the
    // pool does not reach into this object.
    auto extracting = core::runOnPool({}, [runner = m_runner, archivePath, destinationFolder] {
        return ExternalArchiver(*runner).Extract(archivePath, destinationFolder);
    });
    co_return co_await std::move(extracting);
}

QCoro::Task<bool> LinuxPlatformService::DeleteFile(QString path, bool recycle)
{
    auto deleteTask = core::runOnPool({}, [path, recycle] {
        const QFileInfo file(path);
        // exists() follows links, so a dangling link looks missing; isSymLink() keeps it
        // deletable. A path with nothing there counts as deleted.
        if (!file.exists() && !file.isSymLink())
            return true;
        if (recycle)
            return FreedesktopTrash::moveToTrash(path);
        // A removal that fails because the file vanished in the meantime still gives true.
        return QFile::remove(path) || !QFileInfo::exists(path);
    });
    co_return co_await std::move(deleteTask);
}

bool LinuxPlatformService::OpenWith(const QString& path)
{
    return desktop().opener.OpenWith(path);
}

bool LinuxPlatformService::LocateOnDisk(const QString& path)
{
    return desktop().fileManager.LocateOnDisk(path);
}

bool LinuxPlatformService::ShowFileProperties(const QString& path)
{
    return desktop().fileManager.ShowFileProperties(path);
}

bool LinuxPlatformService::OpenLink(const QString& link)
{
    return desktop().opener.OpenLink(link);
}

QCoro::Task<core::ClipboardTextRead> LinuxPlatformService::ReadClipboardText(qint64 maxBytes)
{
    // "xcb" is Qt's X11 platform plugin. Under another one, such as "wayland", the default result
    // is returned even when DISPLAY is set.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        co_return core::ClipboardTextRead {};
    // DISPLAY is read while the lambda is made, before the work goes to the pool.
    auto reading = core::runOnPool(
        {}, [display = qgetenv("DISPLAY"), maxBytes] { return X11ClipboardText::read(display, maxBytes); });
    co_return co_await std::move(reading);
}

QCoro::Task<void> LinuxPlatformService::SetAsWallpaper(QString path, int style)
{
    // desktop() is called in the capture, so the bus is joined before the pool takes over; the
    // copied QDBusConnection refers to the same connection.
    auto setting = core::runOnPool({}, [bus = desktop().bus, runner = m_runner, desktop = m_desktop, path, style] {
        DesktopWallpaper(*runner, bus, desktop).SetDesktopWallpaper(path, style);
    });
    co_await std::move(setting);
}

bool LinuxPlatformService::SetAsLockScreen(const QString&)
{
    return false;
}

void LinuxPlatformService::DisableScreensaver()
{
    if (!m_screenSaver)
        m_screenSaver = std::make_unique<ScreenSaverInhibitor>(desktop().bus);
    m_screenSaver->inhibit(QStringLiteral("A slideshow is running"));
}

void LinuxPlatformService::EnableScreensaver()
{
    // Without an earlier DisableScreensaver there is nothing to release, and no bus is joined for
    // it.
    if (m_screenSaver)
        m_screenSaver->release();
}

} // namespace mervane::platform
