// Hands files and links to the desktop: open-with through the desktop portal's chooser
// (org.freedesktop.portal.OpenURI, OpenFile with "ask"), web links through the portal's OpenURI, and,
// where no portal answers, the desktop's default opener (gio open, else xdg-open) with the file's URL
// as one argument. Only http and https links are opened; nothing goes through a shell and no program
// is taken from the working directory. Synchronous (the D-Bus calls wait for their answer): call it
// off the GUI thread.
#pragma once

#include "core-linux/ICommandRunner.h"

#include <QDBusConnection>
#include <QString>
#include <QUrl>

namespace mervane::platform {

class DesktopOpener
{
public:
    static constexpr const char* PortalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* PortalInterface = "org.freedesktop.portal.OpenURI";
    // How long gio's answer is awaited (it ends once the program has started).
    static constexpr int GioWaitMs = 15000;

    DesktopOpener(QDBusConnection bus, ICommandRunner& runner, int timeoutMs = 25000);

    // Offers the user the desktop's choice of programs for the file. A blank path or a missing file
    // does nothing (false). Without a portal the file opens in its default program.
    bool OpenWith(const QString& path);
    // Opens an http or https link in the user's browser; any other text does nothing (false).
    bool OpenLink(const QString& link);
    // Opens a file or folder URL with the desktop's default program (gio open, else xdg-open). False
    // when neither is installed, or gio found no program for it.
    bool OpenDefault(const QUrl& url);

    // Whether a text is a link OpenLink opens: an absolute http or https URL with a host.
    static bool isWebLink(const QString& link);

private:
    ICommandRunner& m_runner;
    QDBusConnection m_bus;
    int m_timeoutMs;
};

} // namespace mervane::platform
