/*
 * Picks the locale for dates and numbers, with a mutex guarding the interface language that
 * setInterfaceLanguage writes and locale reads.
 */
#include "core/Localization/RegionalFormat.h"

#include <QMutex>
#include <QMutexLocker>

namespace mervane::core {

namespace {

QMutex g_mutex;
QString g_interfaceLanguage;

} // namespace

void RegionalFormat::setInterfaceLanguage(const QString& code)
{
    const QMutexLocker lock(&g_mutex);
    g_interfaceLanguage = code;
}

QLocale RegionalFormat::locale()
{
    QString language;
    {
        const QMutexLocker lock(&g_mutex);
        language = g_interfaceLanguage;
    }
    return localeFor(QLocale::system(), language);
}

QLocale RegionalFormat::localeFor(const QLocale& system, const QString& interfaceLanguage)
{
    if (system.language() != QLocale::C || interfaceLanguage.isEmpty())
        return system;
    // QLocale turns a code it does not know into the C locale, in which case the system's locale
    // is kept.
    const QLocale chosen(interfaceLanguage);
    return chosen.language() == QLocale::C ? system : chosen;
}

} // namespace mervane::core
