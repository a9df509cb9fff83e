// Shows a file in the desktop's file manager, selected in its folder, and the file manager's
// properties of a file, through the org.freedesktop.FileManager1 service. Without that service the
// folder opens in its default program instead. Synchronous: call it off the GUI thread.
#pragma once

#include "core-linux/DesktopOpener.h"

#include <QDBusConnection>
#include <QString>

namespace mervane::platform {

class FileManagerClient
{
public:
    static constexpr const char* Service = "org.freedesktop.FileManager1";
    static constexpr const char* Path = "/org/freedesktop/FileManager1";
    static constexpr const char* Interface = "org.freedesktop.FileManager1";

    FileManagerClient(QDBusConnection bus, DesktopOpener& opener, int timeoutMs = 25000);

    // A blank path does nothing; a path whose folder does not exist does nothing (false).
    bool LocateOnDisk(const QString& path);
    // False for a missing file.
    bool ShowFileProperties(const QString& path);

private:
    bool call(const char* method, const QString& path);
    bool openFolderOf(const QString& path);

    QDBusConnection m_bus;
    DesktopOpener& m_opener;
    int m_timeoutMs;
};

} // namespace mervane::platform
