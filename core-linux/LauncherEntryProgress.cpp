/*
 * Turns a completed/total pair into a property map and broadcasts it as a D-Bus signal. Nothing is
 * remembered between calls, so each signal carries both the fraction and the visibility.
 */
#include "core-linux/LauncherEntryProgress.h"

#include <QDBusMessage>

#include <algorithm>
#include <utility>

namespace mervane::platform {

LauncherEntryProgress::LauncherEntryProgress(QDBusConnection bus, QString desktopFileName)
    : m_bus(std::move(bus))
    , m_desktopFileName(std::move(desktopFileName))
{ }

void LauncherEntryProgress::SetProgress(quint64 completed, quint64 total)
{
    // A total of zero gives 0.0 instead of dividing by zero, and completed beyond total is capped:
    // 3 of 4 gives 0.75, 5 of 4 gives 1.0.
    const double fraction
        = total == 0 ? 0.0 : std::clamp(static_cast<double>(completed) / static_cast<double>(total), 0.0, 1.0);
    send({ { QStringLiteral("progress"), fraction }, { QStringLiteral("progress-visible"), true } });
}

void LauncherEntryProgress::StopProgress()
{
    send({ { QStringLiteral("progress"), 0.0 }, { QStringLiteral("progress-visible"), false } });
}

void LauncherEntryProgress::send(const QVariantMap& properties)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage signal
        = QDBusMessage::createSignal(QLatin1String(Path), QLatin1String(Interface), QStringLiteral("Update"));
    signal << appUri() << properties;
    m_bus.send(signal);
}

} // namespace mervane::platform
