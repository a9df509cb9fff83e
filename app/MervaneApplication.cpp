#include "app/MervaneApplication.h"

#include "core-linux/LinuxPlatformService.h"
#include "core/Config/SettingsManager.h"

#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

namespace mervane::app {

MervaneApplication::MervaneApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_platform(std::make_unique<platform::LinuxPlatformService>())
{
    setApplicationName(QStringLiteral("Mervane"));
    setOrganizationName(QStringLiteral("Mervane"));
    setApplicationVersion(QStringLiteral(MERVANE_VERSION));
}

MervaneApplication::~MervaneApplication()
{
    // The engine and its windows go before the services they bind to.
    m_engine.reset();
}

int MervaneApplication::run()
{
    // Settings come first: everything after reads them.
    m_settingsFileRead = core::SettingsManager::LoadSettings();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    QObject::connect(m_engine.get(), &QQmlApplicationEngine::objectCreationFailed, this,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Mervane/App/Views/MainWindow.qml")));
    return exec();
}

} // namespace mervane::app
