#include "app/MervaneApplication.h"

#include "app/ApplicationFonts.h"
#include "app/ClosingSteps.h"
#include "app/CompositionRoot.h"

#include "core-linux/AllocatorTuning.h"
#include "core-linux/DisplayRendering.h"
#include "core-linux/HugePageAdvice.h"
#include "core-linux/LauncherEntryProgress.h"
#include "core-linux/LinuxFileStatus.h"
#include "core-linux/LinuxFileSync.h"
#include "core-linux/LinuxInstanceService.h"
#include "core-linux/LinuxNewNameOperations.h"
#include "core-linux/LinuxPlatformService.h"
#include "core-linux/LinuxUnnamedFiles.h"
#include "core-linux/TerminationSignals.h"
#include "core-linux/XdgFileAssociationService.h"
#include "core/Batch/BatchTemporaries.h"
#include "core/Config/SettingsManager.h"
#include "core/FileAssociations/FileAssociationManager.h"
#include "core/FileHandling/StagedFileRecords.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/StartUpTrace.h"
#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Localization/LanguageUpdater.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "core/Platform/ApplicationId.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/Input/MainWindowInput.h"
#include "ui/Localization/QtTranslations.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/InstanceHandOff.h"
#include "ui/OrvixTheme/ControlStyle.h"
#include "ui/StartUp/StartUpHelper.h"
#include "ui/StartUp/ViewFilePreload.h"
#include "ui/ToolWindows/QuickToolWindow.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"

#include <QCursor>
#include <QDBusConnection>
#include <QFileInfo>
#include <QIcon>
#include <QThread>

#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

namespace mervane::app {

MervaneApplication::MervaneApplication(int& argc, char** argv, const std::optional<core::StartArgument>& path)
    : QApplication(argc, argv)
    , m_argument(path ? *path : core::StartArgument::remaining(argc, argv))
    , m_platform(std::make_unique<platform::LinuxPlatformService>())
{
    m_arguments = QStringList { applicationFilePath() };
    if (const std::optional<QString> text = m_argument.text(); text && !text->isEmpty())
        m_arguments.append(*text);
    setApplicationName(QStringLiteral("Mervane"));
    setOrganizationName(QStringLiteral("Mervane"));
    setApplicationVersion(QStringLiteral(MERVANE_VERSION));
    // The desktop matches the windows to the installed desktop entry by this name.
    setDesktopFileName(QString::fromLatin1(core::ApplicationId));
    // Every window, and the task switcher, shows the program's own icon (compiled in: it is there
    // before any installation and whatever the icon theme).
    setWindowIcon(programIcon());
    // Decoded pictures are written into huge pages where the system offers them, and picture-sized
    // blocks go back to the system when they are freed.
    platform::HugePageAdvice::install();
    platform::AllocatorTuning::install();
    // Replaced photos and settings reach the disk before they take the old file's place.
    platform::LinuxFileSync::install();
    // Saves write their files without a name until they are whole.
    platform::LinuxUnnamedFiles::install();
    // A save to a new name never replaces a file, on file systems without hard links too.
    platform::LinuxNewNameOperations::install();
    // A file is still the one that was read only while its device, inode and change time are too.
    platform::LinuxFileStatus::install();
    chooseSceneGraph();
    core::StartUpTrace::mark("application");
}

QIcon MervaneApplication::programIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(core::ApplicationId)),
            QSize(size, size));
    return icon;
}

void MervaneApplication::chooseSceneGraph()
{
    // A choice made in the environment stands.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || platform::DisplayRendering::hasGpuRendering())
        return;
    // OpenGL emulated on the processor starts slowly and uploads every picture: the software
    // renderer draws the same scene from memory. It draws on the GUI thread: its threaded loop
    // was seen to leave an auto-fitted window drawn at its first size only (the rest blank) after
    // the window grew to its picture, and drawing a prepared copy takes a few milliseconds.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
}

MervaneApplication::~MervaneApplication()
{
    m_imagingLimits.waitForFinished();
    m_staleFolders.waitForFinished();
    // The engine and its windows go before the view models and services they bind to; the tool
    // windows before the engine that built them.
    m_launcher.reset();
    m_qtTranslations.reset();
    m_preload.reset();
    m_engine.reset();
    m_window.reset();
    m_root.reset();
}

int MervaneApplication::run()
{
    // A desktop's logout, a terminal's end or Ctrl+C closes as the close button does; one that comes
    // during start-up waits until the event loop runs, with the main window built.
    m_signals = std::make_unique<platform::TerminationSignals>();
    connect(m_signals.get(), &platform::TerminationSignals::closeRequested, this, &MervaneApplication::closeOnSignal);
    // Settings come first: everything after reads them.
    m_settingsFileRead = core::SettingsManager::LoadSettings();
    core::StartUpTrace::mark("settingsRead");
    // The control style comes before any QML file is read; the engine's loader thread then reads
    // the main window's files while the view models are built here.
    ui::ControlStyle::select();
    startEngine();
    core::StartUpTrace::mark("engineStarted");
    // File associations go to the user's XDG files.
    core::FileAssociationManager::Initialize(std::make_shared<platform::XdgFileAssociationService>(
        platform::XdgFileAssociationService::fromEnvironment(), applicationFilePath(), core::desktopFileName()));

    // An empty language record lets every view bind before a language file is read.
    core::TranslationManager::InstallEmptyTranslation();
    core::TranslationManager::ExpectLanguage();
    core::LanguageSettingsBridge::connectToSettings();
    // Qt's own texts follow the interface language: the stored one now, the system's or a switched one
    // when it is set.
    m_qtTranslations = std::make_unique<ui::QtTranslations>(m_engine.get());
    m_qtTranslations->followSettings();
    // The view-model tree, with this object as its window service.
    m_root = std::make_unique<CompositionRoot>(m_platform.get(), this);
    m_root->mainViewModel()->setCommandTable(&ui::FunctionsMapper::instance());
    m_window = std::make_unique<ui::MainWindowController>(m_root->mainViewModel());
    m_window->setClosingSteps(ClosingSteps::forMainWindow(m_root->mainViewModel(), m_window.get()));
    // The look before any window exists: the theme variant and the program's control style.
    m_root->chooseTheme(m_settingsFileRead);
    core::StartUpTrace::mark("viewModelsBuilt");
    // The argument goes to a running instance before anything is built here; otherwise the image it
    // names is decoded while the window is built.
    if (!ui::StartUpHelper::HandOffArguments(m_root->mainViewModel(), m_settingsFileRead, m_argument))
        ui::StartUpHelper::PrefetchFirstImage(m_arguments);
    // The program's fonts, before any window is built and once the first picture is being decoded,
    // which they would hold up.
    ApplicationFonts::install();
    core::StartUpTrace::mark("fontsInstalled");
    // The imaging library reads its configuration and takes its limits on a worker meanwhile; the
    // first images it may decode are the trusted ones named here.
    m_imagingLimits = QtConcurrent::run(&core::configureImageMagickLimits);
    // Download and extraction folders that killed or interrupted runs left behind go, off the GUI thread.
    m_staleFolders = QtConcurrent::run([user = platform::LinuxInstanceService().CurrentUserId()] {
        core::TemporaryFolders::removeStale(user);
        // And the safe writer's temporaries that killed batches left in their output folders, and
        // those killed saves left in the folders they wrote to.
        core::BatchTemporaries::removeLeftoversOfEndedBatches();
        core::StagedFileRecords::removeLeftoversOfEndedRuns();
    });

    core::StartUpTrace::mark("decodeAsked");
    QObject::connect(
        m_engine.get(), &QQmlApplicationEngine::objectCreationFailed, this, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    m_engine->setInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(m_root->mainViewModel()) },
        { QStringLiteral("shell"), QVariant::fromValue(m_window.get()) } });
    // The one image viewer; the main view hosts it.
    ui::ImageViewer::create(*m_engine, m_root->mainViewModel());
    core::StartUpTrace::mark("engineReady");
    m_engine->load(ui::ViewFilePreload::mainWindowFile());
    m_preload.reset();
    core::StartUpTrace::mark("windowBuilt");
    QQuickWindow* mainWindow = m_engine->rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    if (mainWindow) {
        m_window->attach(mainWindow);
        traceFirstFrames(mainWindow);
    }
    m_root->initializeAfterMainWindow(m_settingsFileRead, m_arguments, mainWindow, m_window.get());
    // A name that is no text cannot be opened: said instead of opening another file or none.
    if (!m_argument.isEmpty() && !m_argument.text())
        ui::ErrorHandling::ShowMessage(m_root->mainViewModel(), ui::InstanceHandOff::unreadableNameMessage());
    // Keys, wheel and side buttons of the main window; the key bindings load in the background.
    if (mainWindow) {
        ui::MainWindowInput::attach(mainWindow, m_root->mainViewModel());
        showMainWindow(mainWindow);
        core::StartUpTrace::mark("windowShown");
    }

    // The tool windows can be opened from now on.
    m_launcher = std::make_unique<ui::WindowInitializer>(m_root->mainViewModel(),
        ui::QuickToolWindow::factory(*m_engine, [this] { return static_cast<QWindow*>(m_window->window()); }));
    ui::ToolWindowKinds::registerAll(*m_launcher);
    m_root->mainViewModel()->Window()->setLauncher(m_launcher.get());

    // After the window: the interface language in the background.
    startLanguage();
    return exec();
}

void MervaneApplication::startEngine()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Qt 6.4 does not yet look for modules under the resource prefix its modules are built with.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_preload = std::make_unique<ui::ViewFilePreload>(*m_engine, ui::ViewFilePreload::mainWindowFiles());
}

void MervaneApplication::traceFirstFrames(QQuickWindow* window)
{
    if (!core::StartUpTrace::enabled())
        return;
    // The first frame, and the first frame drawn once the picture is on show, which ends the trace.
    QObject::connect(window, &QQuickWindow::frameSwapped, this, [] {
        if (!core::StartUpTrace::has("firstFrame"))
            core::StartUpTrace::mark("firstFrame");
        if (core::StartUpTrace::has("pictureOnShow"))
            core::StartUpTrace::finish("pictureFrame");
    });
}

void MervaneApplication::showMainWindow(QQuickWindow* window)
{
    // The window appears in the state it starts in, without a windowed frame first: full screen
    // when the settings say so, or in preview mode with an image to show.
    const core::WindowProperties& properties = *core::SettingsManager::Settings().WindowProperties;
    const bool previewWithImage = core::SettingsManager::Settings().UIProperties->PreviewMode && m_arguments.size() > 1
        && QFileInfo(m_arguments.at(1)).isFile();
    if (properties.Fullscreen || previewWithImage)
        core::runContained(m_window->Fullscreen(false), {}, QString());
    else if (properties.Maximized)
        core::runContained(m_window->Maximize(false), {}, QString());
    else
        window->show();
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

void MervaneApplication::closeOnSignal()
{
    // The closing sequence saves the settings, removes the temporary folders and ends the process.
    // Nothing is asked: at a logout nobody answers, and the desktop's next signal kills the program
    // with its folders left behind. Marks an editor has not saved go, as its Discard drops them.
    if (m_window && m_window->window() && m_window->window()->handle()) {
        m_window->closeWithoutQuestions();
        return;
    }
    // No main window on screen: nothing of this run to save, but its temporary folders still go.
    core::TemporaryFolders::removeAllHeld();
    exit(0);
}

int MervaneApplication::CombinedTitleButtonsWidth() const
{
    // The window system keeps no part of a maximised frameless window off screen here.
    return 185;
}

QCoro::Task<void> MervaneApplication::Maximize(bool saveSettings)
{
    return m_window->Maximize(saveSettings);
}

QCoro::Task<void> MervaneApplication::Fullscreen(bool saveSettings)
{
    return m_window->Fullscreen(saveSettings);
}

QCoro::Task<void> MervaneApplication::ToggleTopMost()
{
    return m_window->ToggleTopMost();
}

QCoro::Task<void> MervaneApplication::ToggleAutoFit()
{
    return m_window->ToggleAutoFit();
}

QCoro::Task<void> MervaneApplication::NormalWindow()
{
    return m_window->NormalWindow();
}

QCoro::Task<void> MervaneApplication::Restore()
{
    return m_window->Restore(true);
}

QCoro::Task<void> MervaneApplication::Minimize()
{
    return m_window->Minimize();
}

void MervaneApplication::CenterWindowOnScreen()
{
    m_window->CenterWindowOnScreen();
}

void MervaneApplication::CloseMainWindow()
{
    m_window->CloseMainWindow();
}

void MervaneApplication::MovePointerTo(QPoint globalPosition)
{
    // Only X11 lets a program place the pointer; elsewhere (Wayland) it stays where the user left it.
    if (platformName() == QLatin1String("xcb"))
        QCursor::setPos(globalPosition);
}

void MervaneApplication::SetTaskbarProgress(int index, int count)
{
    // Reports may come from workers: the bar belongs to the GUI thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, index, count] { SetTaskbarProgress(index, count); });
        return;
    }
    if (!m_progress)
        m_progress
            = std::make_unique<platform::LauncherEntryProgress>(QDBusConnection::sessionBus(), core::desktopFileName());
    m_progress->SetProgress(static_cast<quint64>(qMax(0, index)), static_cast<quint64>(qMax(0, count)));
}

void MervaneApplication::StopTaskbarProgress()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { StopTaskbarProgress(); });
        return;
    }
    // Without an earlier report there is no bar to clear.
    if (const std::unique_ptr<platform::LauncherEntryProgress> progress = std::move(m_progress))
        progress->StopProgress();
}

} // namespace mervane::app
