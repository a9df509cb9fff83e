/*
 * Asks the screen-saver service over D-Bus for an inhibition and keeps the cookie needed to end
 * it. m_wanted is what the caller asked for last, m_waiting says that an Inhibit call is
 * unanswered, and m_cookie is what the service granted. As the answer comes later, the reply
 * handler looks at m_wanted again to decide whether to keep the cookie or hand it back.
 */
#include "core-linux/ScreenSaverInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcScreenSaver, "mervane.screensaver", QtCriticalMsg)

namespace mervane::platform {

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{ }

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    release();
}

void ScreenSaverInhibitor::inhibit(const QString& reason)
{
    if (m_wanted)
        return;
    // Set before the checks below: inhibit, release and inhibit again during one open request send
    // a single call, and its cookie is kept.
    m_wanted = true;
    // Still waiting for the answer to an earlier request: that inhibition is kept.
    if (m_cookie || m_waiting || !m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface), QStringLiteral("Inhibit"));
    call << QStringLiteral("Mervane") << reason;
    m_waiting = true;
    // The watcher is a child of this object, which is also the connection's context, so the
    // handler cannot run after destruction.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        m_waiting = false;
        const QDBusPendingReply<quint32> reply = *finished;
        if (reply.isError()) {
            qCDebug(lcScreenSaver) << "no inhibition:" << reply.error().message();
        } else if (m_wanted) {
            m_cookie = reply.value();
        } else {
            uninhibit(reply.value()); // released while the request was on its way
        }
        Q_EMIT answered();
    });
}

void ScreenSaverInhibitor::release()
{
    m_wanted = false;
    // The cookie is taken out as it is used, so a second release, such as the destructor's, sends
    // nothing.
    if (const std::optional<quint32> cookie = std::exchange(m_cookie, std::nullopt))
        uninhibit(*cookie);
}

void ScreenSaverInhibitor::uninhibit(quint32 cookie)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface), QStringLiteral("UnInhibit"));
    call << cookie;
    m_bus.asyncCall(call);
}

} // namespace mervane::platform
