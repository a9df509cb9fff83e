#include "core/Config/UserSettings.h"

#include "core/Config/SettingsManager.h"

#include <QCoreApplication>

namespace mervane::core {
namespace {

bool g_made = false;

} // namespace

UserSettings::UserSettings()
    : m_announced(record())
{
    // Its signals belong to the GUI thread, whichever thread asked first.
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
    g_made = true;
}

UserSettings& UserSettings::instance()
{
    static UserSettings settings;
    return settings;
}

void UserSettings::announceChanges()
{
    if (g_made)
        instance().announce();
}

AppSettings& UserSettings::record()
{
    return SettingsManager::EnsureSettings(SettingsManager::Settings());
}

void UserSettings::announce()
{
    SettingsManager::EnsureSettings(m_announced);
    const AppSettings& now = record();
    // Each changed value is taken before its signal: a receiver that reads the others sees them as
    // they are, a receiver that writes one is announced by its setter.
#define MERVANE_ANNOUNCE_(Type, Section, Key)                                                                          \
    if (!(m_announced.Section->Key == now.Section->Key)) {                                                             \
        m_announced.Section->Key = now.Section->Key;                                                                   \
        Q_EMIT Key##Changed();                                                                                         \
    }
    MERVANE_USER_SETTINGS(MERVANE_ANNOUNCE_)
#undef MERVANE_ANNOUNCE_
}

} // namespace mervane::core
