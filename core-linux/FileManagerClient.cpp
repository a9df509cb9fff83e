/*
 * Shows a file or its properties through the file manager's D-Bus service. Both public methods
 * check the path, try call, and fall back to openFolderOf, which hands the parent folder to the
 * opener. True therefore may mean only that the folder was opened.
 */
#include "core-linux/FileManagerClient.h"

#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

#include <utility>

// The category is defined in DesktopOpener.cpp outside any namespace, so this declaration must
// stay outside too.
Q_DECLARE_LOGGING_CATEGORY(lcOpener)

namespace mervane::platform {

// The opener is kept by reference and must outlive this object.
FileManagerClient::FileManagerClient(QDBusConnection bus, DesktopOpener& opener, int timeoutMs)
    : m_bus(std::move(bus))
    , m_opener(opener)
    , m_timeoutMs(timeoutMs)
{ }

bool FileManagerClient::LocateOnDisk(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return false;
    // A file that is gone still shows its folder.
    if (info.exists() && call("ShowItems", info.absoluteFilePath()))
        return true;
    return openFolderOf(path);
}

bool FileManagerClient::ShowFileProperties(const QString& path)
{
    if (path.trimmed().isEmpty() || !QFileInfo::exists(path))
        return false;
    if (call("ShowItemProperties", QFileInfo(path).absoluteFilePath()))
        return true;
    return openFolderOf(path);
}

bool FileManagerClient::call(const char* method, const QString& path)
{
    if (!m_bus.isConnected())
        return false;
    QDBusMessage message = QDBusMessage::createMethodCall(
        QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface), QLatin1String(method));
    message << QStringList { QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) } << QString();
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, m_timeoutMs);
    // An error or a time-out gives false, which sends the caller to its fallback.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCDebug(lcOpener) << "no file manager service:" << reply.errorMessage();
        return false;
    }
    return true;
}

bool FileManagerClient::openFolderOf(const QString& path)
{
    // absolutePath works on the text alone, so a deleted "/p/a.png" still gives "/p".
    return m_opener.OpenDefault(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace mervane::platform
