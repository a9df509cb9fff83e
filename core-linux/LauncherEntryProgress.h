// Shows progress on the program's launcher entry (dock or task-bar button) through the
// com.canonical.Unity.LauncherEntry signal, which docks and task managers of several Linux desktops
// follow. A desktop that does not listen simply shows nothing. GUI thread.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

namespace mervane::platform {

class LauncherEntryProgress
{
public:
    static constexpr const char* Interface = "com.canonical.Unity.LauncherEntry";
    static constexpr const char* Path = "/org/mervane/Mervane/LauncherEntry";

    // desktopFileName: the desktop entry that stands for the program ("org.mervane.Mervane.desktop").
    LauncherEntryProgress(QDBusConnection bus, QString desktopFileName);

    // Shows completed of total (a fraction from 0 to 1).
    void SetProgress(quint64 completed, quint64 total);
    // Hides the bar.
    void StopProgress();

    // The application URI the signal names ("application://<desktop file>").
    QString appUri() const { return QStringLiteral("application://") + m_desktopFileName; }

private:
    void send(const QVariantMap& properties);

    QDBusConnection m_bus;
    QString m_desktopFileName;
};

} // namespace mervane::platform
