#include "core/SingleInstance/PipeProtocol.h"

#include <QStandardPaths>

namespace mervane::core {

QString PipeProtocol::serverPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return folder + u'/' + QLatin1String(PipeName);
}

QByteArray PipeProtocol::encode(const QString& argument)
{
    return argument.toUtf8() + "\r\n";
}

bool PipeProtocol::isRefusedArgument(const QString& line)
{
    return line.trimmed().startsWith(QLatin1String("associate:"), Qt::CaseInsensitive);
}

} // namespace mervane::core
