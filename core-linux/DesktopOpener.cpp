#include "core-linux/DesktopOpener.h"

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcOpener, "mervane.desktop", QtCriticalMsg)

namespace mervane::platform {

DesktopOpener::DesktopOpener(QDBusConnection bus, ICommandRunner& runner, int timeoutMs)
    : m_runner(runner)
    , m_bus(std::move(bus))
    , m_timeoutMs(timeoutMs)
{ }

bool DesktopOpener::isWebLink(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool DesktopOpener::OpenWith(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (m_bus.isConnected()) {
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) {
            QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(PortalService), QLatin1String(PortalPath),
                QLatin1String(PortalInterface), QStringLiteral("OpenFile"));
            call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(file.handle()))
                 << QVariantMap { { QStringLiteral("ask"), true } };
            const QDBusMessage reply = m_bus.call(call, QDBus::Block, m_timeoutMs);
            if (reply.type() == QDBusMessage::ReplyMessage)
                return true;
            qCDebug(lcOpener) << "no portal chooser:" << reply.errorMessage();
        }
    }
    return OpenDefault(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool DesktopOpener::OpenLink(const QString& link)
{
    if (!isWebLink(link))
        return false;
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (m_bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(PortalService), QLatin1String(PortalPath),
            QLatin1String(PortalInterface), QStringLiteral("OpenURI"));
        call << QString() << url.toString(QUrl::FullyEncoded) << QVariantMap();
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, m_timeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        qCDebug(lcOpener) << "no portal for links:" << reply.errorMessage();
    }
    return OpenDefault(url);
}

bool DesktopOpener::OpenDefault(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    // A URL never begins with "-", so no opener can take it for an option.
    const QString text = url.toString(QUrl::FullyEncoded);
    if (!m_runner.find(QStringLiteral("gio")).isEmpty()) {
        // gio ends once the program has started, with an error when none is registered for the file:
        // its answer is awaited. One still busy after the wait is taken as under way.
        const CommandResult result = m_runner.run(QStringLiteral("gio"), { QStringLiteral("open"), text }, GioWaitMs);
        if (!result.succeeded() && !result.timedOut)
            qCDebug(lcOpener) << "gio could not open" << text << result.exitCode << result.output;
        return result.succeeded() || result.timedOut;
    }
    // xdg-open may wait for the program it starts to end: only its start is known.
    return m_runner.startDetached(QStringLiteral("xdg-open"), { text });
}

} // namespace mervane::platform
