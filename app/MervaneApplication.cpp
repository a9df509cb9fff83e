#include "app/MervaneApplication.h"

#include "app/CompositionRoot.h"

#include "core-linux/HugePageAdvice.h"
#include "core-linux/LinuxPlatformService.h"
#include "core/Config/SettingsManager.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Localization/LanguageUpdater.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "ui/ViewModels/MainViewModel.h"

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
    // Decoded pictures are written into huge pages where the system offers them.
    platform::HugePageAdvice::install();
}

MervaneApplication::~MervaneApplication()
{
    // The engine and its windows go before the view models and services they bind to.
    m_engine.reset();
    m_root.reset();
}

int MervaneApplication::run()
{
    // Settings come first: everything after reads them.
    m_settingsFileRead = core::SettingsManager::LoadSettings();

    // An empty language record lets every view bind before a language file is read.
    core::TranslationManager::InstallEmptyTranslation();
    core::LanguageSettingsBridge::connectToSettings();
    // The view-model tree; the application's window service comes with the application shell.
    m_root = std::make_unique<CompositionRoot>(m_platform.get(), nullptr);

    m_engine = std::make_unique<QQmlApplicationEngine>();
    QObject::connect(
        m_engine.get(), &QQmlApplicationEngine::objectCreationFailed, this, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    m_engine->setInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(m_root->mainViewModel()) } });
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Mervane/App/Views/MainWindow.qml")));
    m_root->initializeAfterMainWindow(m_settingsFileRead);

    // After the window: the imaging library's limits, then the interface language in the background.
    core::configureImageMagickLimits();
    startLanguage();
    return exec();
}

void MervaneApplication::startLanguage()
{
    auto stateValues = [] {
        // No image is shown yet, so it is not mirrored.
        return core::LanguageSettingsBridge::stateValuesFrom(core::SettingsManager::Settings(), 1);
    };
    core::runContained(core::LanguageUpdater::UpdateLanguageAsync(
                           m_root->mainViewModel()->Translation(), stateValues, m_settingsFileRead),
        {}, QString());
}

} // namespace mervane::app
