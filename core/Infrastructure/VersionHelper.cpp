/*
 * Cuts the recorded version at its first "+", or else rebuilds it from its numeric segments.
 */
#include "core/Infrastructure/VersionHelper.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVersionNumber>

namespace mervane::core {

QString VersionHelper::GetCurrentVersion()
{
    return GetCurrentVersion(QCoreApplication::applicationVersion());
}

QString VersionHelper::GetCurrentVersion(const QString& recordedVersion)
{
    const qsizetype plus = recordedVersion.indexOf(QLatin1Char('+'));
    if (plus >= 0)
        return recordedVersion.left(plus);
    QList<int> parts = QVersionNumber::fromString(recordedVersion).segments();
    while (parts.size() < 4)
        parts.append(0);
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts.append(QString::number(parts.at(i)));
    return texts.join(QLatin1Char('.'));
}

} // namespace mervane::core
