#include "core/SingleInstance/PipeProtocol.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>

namespace mervane::core {

namespace {

// A display name as a folder name: letters, digits, ".", "-" and "_" stay, anything else is "_".
QString folderNameOf(const QByteArray& display)
{
    QString name = QStringLiteral("display-");
    for (const char c : display) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == '_';
        name.append(plain ? QLatin1Char(c) : QLatin1Char('_'));
    }
    return name;
}

} // namespace

QString PipeProtocol::serverPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return folder + u'/' + QLatin1String(PipeName);
    const QString session = folder + u'/' + folderNameOf(display);
    // The runtime folder is the user's alone; the session's folder inside it is as well.
    QDir().mkpath(session);
    QFile::setPermissions(session, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return session + u'/' + QLatin1String(PipeName);
}

QByteArray PipeProtocol::encode(const QByteArray& argument)
{
    QByteArray frame(4, '\0');
    qToBigEndian(quint32(argument.size()), frame.data());
    return frame + argument;
}

bool PipeProtocol::isRefusedArgument(const QByteArray& argument)
{
    return argument.trimmed().toLower().startsWith("associate:");
}

} // namespace mervane::core
