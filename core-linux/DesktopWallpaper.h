// Sets the desktop wallpaper through the running desktop's own setting: GNOME, Cinnamon and MATE
// through gsettings, Xfce through xfconf-query (every monitor and workspace), KDE Plasma through its
// shell's D-Bus scripting. The program style (0 tile, 1 centre, 2 stretch, 3 fit, 4 fill; any other
// number fills) maps to each desktop's own placement. Synchronous: call it off the GUI thread.
#pragma once

#include "core-linux/ICommandRunner.h"

#include <QDBusConnection>
#include <QString>

namespace mervane::platform {

class DesktopWallpaper
{
public:
    enum class Desktop { Gnome, Cinnamon, Mate, Kde, Xfce, None };

    // The desktop named by an XDG_CURRENT_DESKTOP value (a colon-separated list, first known wins).
    static Desktop detect(const QString& currentDesktop);

    DesktopWallpaper(ICommandRunner& runner, QDBusConnection bus, Desktop desktop);

    // Makes the image the wallpaper of every screen. Throws std::runtime_error with a message for the
    // user when the file is missing, the desktop has no setting the program knows, or the desktop
    // refused the change.
    void SetDesktopWallpaper(const QString& path, int style);

    // The placements of each desktop for a program style.
    static QString gnomePictureOption(int style);
    static int xfceImageStyle(int style);
    static int plasmaFillMode(int style);
    // The Plasma shell script that sets the image (a file URL) with a fill mode on every desktop. The
    // URL enters the script as a JSON string literal, so no file name can change what it does.
    static QString plasmaScript(const QString& imageUrl, int fillMode);

    static constexpr int TimeoutMs = 15000;

private:
    void setWithGsettings(const QString& schema, const QString& key, const QString& value, int style);
    void setOnXfce(const QString& path, int style);
    void setOnPlasma(const QString& url, int style);
    void gsettings(const QStringList& arguments, bool required);

    ICommandRunner& m_runner;
    QDBusConnection m_bus;
    Desktop m_desktop;
};

} // namespace mervane::platform
