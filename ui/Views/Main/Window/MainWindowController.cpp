#include "ui/Views/Main/Window/MainWindowController.h"

#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/ProgramClosing.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/AnnotationEditorViewModel.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/HoverbarViewModel.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/Views/Main/MainWindowRules.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcMainWindow, "mervane.window", QtWarningMsg)

namespace mervane::ui {

namespace {

core::WindowProperties& windowSettings()
{
    auto& settings = core::SettingsManager::Settings();
    if (!settings.WindowProperties)
        settings.WindowProperties.emplace();
    return *settings.WindowProperties;
}

core::UIProperties& uiSettings()
{
    auto& settings = core::SettingsManager::Settings();
    if (!settings.UIProperties)
        settings.UIProperties.emplace();
    return *settings.UIProperties;
}

// A whole pixel from a stored value: truncated; not-a-number gives 0, out of range the nearest end.
int wholePixels(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double top = std::numeric_limits<int>::max();
    constexpr double bottom = std::numeric_limits<int>::min();
    return static_cast<int>(std::clamp(std::trunc(value), bottom, top));
}

QCoro::Task<void> saveIf(bool save)
{
    if (save) {
        // Tasks are named variables: GCC 12 destroys temporaries of a co_await expression twice.
        QCoro::Task<bool> saving = core::SettingsManager::SaveSettingsAsync();
        co_await std::move(saving);
    }
}

} // namespace

MainWindowController::MainWindowController(MainViewModel* vm, QObject* parent)
    : QObject(parent)
    , m_vm(vm)
    , m_geometry(vm)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &MainWindowController::onTransitionSettled);
    m_confirmState.setSingleShot(true);
    m_confirmState.setInterval(800);
    connect(&m_confirmState, &QTimer::timeout, this, &MainWindowController::adoptWindowState);
    connect(&m_geometry, &MainWindowGeometry::answered, this, &MainWindowController::onGeometryAnswered);
    watchContentSize();
}

MainWindowController::~MainWindowController()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void MainWindowController::attach(QQuickWindow* window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    m_geometry.attach(window);
    connect(window, &QWindow::windowStateChanged, this, &MainWindowController::onWindowStateChanged);
    m_lastSize = window->size();
    connect(window, &QWindow::widthChanged, this, &MainWindowController::scheduleSizeChange);
    connect(window, &QWindow::heightChanged, this, &MainWindowController::scheduleSizeChange);
    connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
        watchScreen(screen);
        onScreenChanged();
    });
    watchScreen(window->screen());
    ScreenHelper::UpdateScreenSize(window);
}

void MainWindowController::watchScreen(QScreen* screen)
{
    disconnect(m_screenGeometry);
    disconnect(m_screenScaling);
    if (!screen)
        return;
    m_screenGeometry
        = connect(screen, &QScreen::availableGeometryChanged, this, &MainWindowController::onScreenChanged);
    m_screenScaling
        = connect(screen, &QScreen::physicalDotsPerInchChanged, this, &MainWindowController::onScreenChanged);
}

void MainWindowController::onScreenChanged()
{
    if (!m_window || !m_window->screen())
        return;
    // Only a real change of working area or scaling refreshes the cache and the window's limits.
    const ScreenSize cached = ScreenHelper::screenSize();
    const ScreenSize now = ScreenHelper::screenSizeFrom(ScreenHelper::factsOf(*m_window->screen()));
    if (now.WorkingAreaWidth == cached.WorkingAreaWidth && now.WorkingAreaHeight == cached.WorkingAreaHeight
        && now.Scaling == cached.Scaling)
        return;
    ScreenHelper::UpdateScreenSize(m_window);
    ScreenHelper::ApplyCurrentScreenConstraints(m_window);
    // The layout follows the new screen, and the window its new working area.
    WindowResizing::SetSize(m_vm);
    m_geometry.requestFit();
}

void MainWindowController::setClosingSteps(ClosingSequence::Steps steps)
{
    m_closingSteps = std::move(steps);
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // Every close request (the title bar's button, the close command, the window manager) is
    // answered by the closing sequence, which ends the process itself.
    // The event's kind first: a window also sends events while it is being destroyed, when it is no
    // longer a QQuickWindow, and comparing it with the guarded pointer would cast it to one.
    if (event->type() == QEvent::Expose && watched == m_window && m_window->isExposed())
        m_onScreen = true;
    if (event->type() == QEvent::Close && watched == m_window) {
        event->ignore();
        // Marks in the annotation editor that were not saved are never thrown away unasked: the
        // editor asks, and its Discard closes the window again.
        AnnotationEditorViewModel* editor = m_vm && !m_closing ? m_vm->AnnotationEditor() : nullptr;
        if (editor && editor->askBeforeWindowCloses())
            return true;
        startClosing();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowController::startClosing()
{
    if (m_closing)
        return;
    ClosingSequence::Steps steps = m_closingSteps;
    if (!steps.hideWindow)
        steps.hideWindow = [this] {
            if (m_window)
                m_window->hide();
        };
    m_closing = std::make_unique<ClosingSequence>(std::move(steps));
    // The work that ends with the window stops now; the saves the user started go on.
    core::ProgramClosing::begin();
    Q_EMIT closingStarted();
    core::runContained(m_closing->run(), {}, QString());
}

void MainWindowController::CloseMainWindow()
{
    if (m_window)
        m_window->close();
}

void MainWindowController::closeWithoutQuestions()
{
    startClosing();
}

void MainWindowController::onWindowStateChanged(Qt::WindowState state)
{
    qCDebug(lcMainWindow) << "window state" << state << "changing" << m_changingState << "closing" << isClosing();
    if (isChangingWindowState()) {
        if (m_settle.isActive())
            m_settle.start();
        return;
    }
    if (isClosing())
        return;
    // A busy window manager can report a state the window had before the last change after that
    // change has settled; a state that differs from the settings is taken only once it has lasted.
    const auto& wp = windowSettings();
    if (MainWindowRules::reactionTo(state, wp.Maximized, wp.Fullscreen) != WindowStateAction::None)
        m_confirmState.start();
}

void MainWindowController::adoptWindowState()
{
    if (!m_window || isChangingWindowState() || isClosing())
        return;
    const auto& wp = windowSettings();
    switch (MainWindowRules::reactionTo(m_window->windowState(), wp.Maximized, wp.Fullscreen)) {
    case WindowStateAction::Restore:
        core::runContained(Restore(true), {}, QString());
        break;
    case WindowStateAction::Maximize:
        core::runContained(Maximize(true), {}, QString());
        break;
    case WindowStateAction::Fullscreen:
        core::runContained(Fullscreen(true), {}, QString());
        break;
    case WindowStateAction::None:
        break;
    }
}

void MainWindowController::beginTransition()
{
    m_changingState = true;
    m_geometry.setHeld(true);
    m_settle.stop();
    m_confirmState.stop();
}

void MainWindowController::endTransitionLater()
{
    // The window system answers a state change with a few configure events, late on a busy server;
    // the flag stays up until they have stopped coming for a while.
    m_settle.start();
}

void MainWindowController::onTransitionSettled()
{
    m_changingState = false;
    if (!m_window || isClosing())
        return;
    m_lastSize = m_window->size();
    // The window system may have refused or undone the change (a window manager without full
    // screen): the settings and the view models follow the state the window is really in.
    onWindowStateChanged(m_window->windowState());
    if (m_changingState)
        return;
    // The image is laid out for the size the window settled at, and a normal window takes the
    // geometry asked for meanwhile.
    WindowResizing::SetSize(m_vm);
    m_geometry.setHeld(false);
}

void MainWindowController::scheduleSizeChange()
{
    if (m_sizeChangePending)
        return;
    m_sizeChangePending = true;
    QTimer::singleShot(0, this, &MainWindowController::onSizeChanged);
}

void MainWindowController::onSizeChanged()
{
    m_sizeChangePending = false;
    if (!m_window || isClosing())
        return;
    const QSize before = m_lastSize;
    const QSize now = m_window->size();
    if (before == now)
        return;
    m_lastSize = now;
    qCDebug(lcMainWindow) << "window size" << before << "to" << now << "changing" << m_changingState;
    if (isChangingWindowState() && m_settle.isActive())
        m_settle.start();
    // A size set by hand re-lays the image out for the new window (the auto-fitted window follows
    // the image instead, unless the window manager gave it a size of its own).
    const bool followsContent = windowSettings().AutoFit && !WindowResizing::keepsWindowSize(m_vm);
    if (MainWindowRules::passSizeChange(before.width() != now.width(), before.height() != now.height(), followsContent))
        WindowResizing::SetSize(m_vm);
    else if (followsContent && !isChangingWindowState() && m_geometry.isSettled() && !m_geometry.hasFittedSize())
        keepWindowManagerSize();
}

void MainWindowController::keepWindowManagerSize()
{
    qCDebug(lcMainWindow) << "the window manager sized the auto-fitted window" << m_window->size();
    m_vm->MainWindow()->setSizeToContent(MainWindowViewModel::SizeToContentMode::Manual);
    WindowResizing::SetSize(m_vm);
}

void MainWindowController::followContentAgain()
{
    if (!WindowResizing::keepsWindowSize(m_vm) || isChangingWindowState() || isClosing())
        return;
    m_vm->MainWindow()->setSizeToContent(MainWindowViewModel::SizeToContentMode::WidthAndHeight);
    WindowResizing::SetSize(m_vm);
}

void MainWindowController::onGeometryAnswered(bool changed)
{
    // The pointer goes back onto the button whose click changed an auto-fitted window, once the
    // window system has put the window where it now is; the sizes of a state transition, and those
    // of a maximised or full-screen window, return no pointer.
    qCDebug(lcMainWindow) << "geometry answered, changed" << changed;
    // A window manager that keeps the window at another size than asked (a tiling one) has the
    // last word: the picture is laid out for the window it gave.
    if (m_window && windowSettings().AutoFit && !isClosing() && !isChangingWindowState()
        && !WindowResizing::keepsWindowSize(m_vm) && m_geometry.isSettled() && !m_geometry.hasFittedSize())
        keepWindowManagerSize();
    if (!changed || !m_window || !windowSettings().AutoFit || isClosing()
        || !MainWindowRules::isUserResize(isChangingWindowState(), m_window->windowStates()))
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_window && !m_geometry.isAwaitingAnswer())
            WindowResizing::ReturnPointer(m_vm);
    });
}

void MainWindowController::watchContentSize()
{
    if (!m_vm)
        return;
    MainWindowViewModel* mw = m_vm->MainWindow();
    OrvixerModel* orvixer = m_vm->Orvixer();
    MainWindowGeometry* geometry = &m_geometry;
    const auto fit = [geometry] { geometry->requestFit(); };
    connect(mw, &MainWindowViewModel::SizeToContentChanged, this, fit);
    connect(mw, &MainWindowViewModel::CurrentViewChanged, this, fit);
    connect(mw, &MainWindowViewModel::TitlebarHeightChanged, this, fit);
    connect(mw, &MainWindowViewModel::IsTopToolbarShownChanged, this, fit);
    connect(mw, &MainWindowViewModel::BottombarHeightChanged, this, fit);
    connect(mw, &MainWindowViewModel::IsBottomToolbarShownChanged, this, fit);
    connect(mw, &MainWindowViewModel::WindowMinWidthChanged, this, fit);
    connect(mw, &MainWindowViewModel::WindowMinHeightChanged, this, fit);
    connect(mw, &MainWindowViewModel::EditorViewMinSizeChanged, this, fit);
    connect(orvixer, &OrvixerModel::ImageWidthChanged, this, fit);
    connect(orvixer, &OrvixerModel::ImageHeightChanged, this, fit);
    connect(orvixer, &OrvixerModel::ScrollViewerWidthChanged, this, fit);
    connect(orvixer, &OrvixerModel::ScrollViewerHeightChanged, this, fit);
    connect(orvixer, &OrvixerModel::RotationAngleChanged, this, fit);
    connect(m_vm->Gallery(), &GalleryViewModel::GalleryMarginChanged, this, fit);
    // The next picture is fitted again, whatever size the window manager gave the window.
    connect(orvixer, &OrvixerModel::FileInfoChanged, this, &MainWindowController::followContentAgain);
}

void MainWindowController::hideInterface()
{
    auto* mw = m_vm->MainWindow();
    mw->setIsTopToolbarShown(false);
    mw->setIsBottomToolbarShown(false);
    mw->setIsUIShown(false);
}

void MainWindowController::restoreInterface()
{
    auto* mw = m_vm->MainWindow();
    const auto& ui = uiSettings();
    mw->setIsUIShown(ui.ShowInterface);
    if (!ui.ShowInterface)
        return;
    mw->setIsTopToolbarShown(true);
    mw->setTitlebarHeight(32);
    if (ui.ShowBottomNavBar) {
        mw->setIsBottomToolbarShown(true);
        mw->setBottombarHeight(26);
    }
}

void MainWindowController::SaveSize()
{
    // A window not yet on screen has not been placed: the settings keep the place and size they hold.
    if (!m_window || !m_onScreen)
        return;
    auto& wp = windowSettings();
    if (wp.Maximized || wp.Fullscreen || (m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // Not the room an editor open over the main view took: the size the window goes back to.
    const QRect g = m_geometry.ownGeometry();
    wp.Left = g.x();
    wp.Top = g.y();
    wp.Width = g.width();
    wp.Height = g.height();
}

void MainWindowController::InitializeWindowSizeAndPosition()
{
    const auto& wp = windowSettings();
    m_geometry.requestRectangle(
        QRect(wholePixels(wp.Left), wholePixels(wp.Top), wholePixels(wp.Width), wholePixels(wp.Height)));
}

void MainWindowController::CenterWindowOnScreen()
{
    // Maximised and full-screen windows are left where they are; the geometry owner knows.
    m_geometry.requestCentre();
}

QCoro::Task<void> MainWindowController::Fullscreen(bool saveSettings)
{
    qCDebug(lcMainWindow) << "full screen" << saveSettings;
    beginTransition();
    SaveSize();
    m_vm->MainWindow()->CloseMenus();
    windowSettings().Fullscreen = true;
    auto* mw = m_vm->MainWindow();
    mw->setSizeToContent(MainWindowViewModel::SizeToContentMode::Manual);
    mw->setIsFullscreen(true);
    mw->setIsMaximized(false);
    mw->setCanResize(false);
    hideInterface();
    m_geometry.releaseSizeCap();
    if (m_window)
        m_window->showFullScreen();
    endTransitionLater();
    QCoro::Task<void> saving = saveIf(saveSettings);
    co_await std::move(saving);
}

QCoro::Task<void> MainWindowController::Maximize(bool saveSettings)
{
    qCDebug(lcMainWindow) << "maximise" << saveSettings;
    beginTransition();
    auto& wp = windowSettings();
    if (wp.AutoFit)
        m_vm->MainWindow()->setSizeToContent(MainWindowViewModel::SizeToContentMode::Manual);
    SaveSize();
    m_geometry.releaseSizeCap();
    if (m_window)
        m_window->showMaximized();
    wp.Maximized = true;
    auto* mw = m_vm->MainWindow();
    mw->setIsMaximized(true);
    mw->setIsFullscreen(false);
    mw->setCanResize(false);
    endTransitionLater();
    QCoro::Task<void> saving = saveIf(saveSettings);
    co_await std::move(saving);
}

QCoro::Task<void> MainWindowController::Restore(bool saveSettings)
{
    qCDebug(lcMainWindow) << "restore" << saveSettings;
    beginTransition();
    auto& wp = windowSettings();
    wp.Maximized = false;
    wp.Fullscreen = false;
    auto* mw = m_vm->MainWindow();
    mw->setIsMaximized(false);
    mw->setIsFullscreen(false);
    restoreInterface();
    if (m_window)
        m_window->showNormal();
    if (wp.AutoFit) {
        mw->setSizeToContent(MainWindowViewModel::SizeToContentMode::WidthAndHeight);
        mw->setCanResize(false);
        if (wp.KeepCentered)
            CenterWindowOnScreen();
        else
            InitializeWindowSizeAndPosition();
    } else {
        mw->setSizeToContent(MainWindowViewModel::SizeToContentMode::Manual);
        mw->setCanResize(true);
        InitializeWindowSizeAndPosition();
    }
    const auto& ui = uiSettings();
    m_vm->HoverbarViewModel()->setIsHoverbarVisible(
        !ui.ShowInterface && ui.ShowHoverNavigationBar ? ui.ShowAltInterfaceButtons : false);
    endTransitionLater();
    QCoro::Task<void> saving = saveIf(saveSettings);
    co_await std::move(saving);
}

QCoro::Task<void> MainWindowController::ToggleFullscreen(bool saveSettings)
{
    QCoro::Task<void> transition = windowSettings().Fullscreen ? Restore(saveSettings) : Fullscreen(saveSettings);
    co_await std::move(transition);
    QCoro::Task<void> saving = saveIf(saveSettings);
    co_await std::move(saving);
}

QCoro::Task<void> MainWindowController::ToggleMaximize(bool saveSettings)
{
    QCoro::Task<void> transition = windowSettings().Maximized ? Restore(saveSettings) : Maximize(saveSettings);
    co_await std::move(transition);
    QCoro::Task<void> saving = saveIf(saveSettings);
    co_await std::move(saving);
}

void MainWindowController::toggleFullscreen()
{
    core::runContained(ToggleFullscreen(true), {}, QString());
}

void MainWindowController::maximizeRestore()
{
    core::runContained(ToggleMaximize(true), {}, QString());
}

void MainWindowController::restore()
{
    core::runContained(Restore(true), {}, QString());
}

void MainWindowController::minimize()
{
    core::runContained(Minimize(), {}, QString());
}

void MainWindowController::imageAreaDoubleClicked()
{
    if (uiSettings().DoubleClickBehavior == 2)
        toggleFullscreen();
}

void MainWindowController::startMove()
{
    if (m_window && !(m_window->windowStates() & Qt::WindowFullScreen))
        m_window->startSystemMove();
}

void MainWindowController::startResize(int edges)
{
    if (m_window && !(m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_window->startSystemResize(Qt::Edges(edges));
}

QCoro::Task<void> MainWindowController::ToggleTopMost()
{
    const bool topMost = !settings::live().TopMost();
    settings::live().setTopMost(topMost);
    if (m_window)
        m_window->setFlag(Qt::WindowStaysOnTopHint, topMost);
    QCoro::Task<void> saving = saveIf(true);
    co_await std::move(saving);
}

QCoro::Task<void> MainWindowController::ToggleAutoFit()
{
    auto* mw = m_vm->MainWindow();
    const bool autoFit = !settings::live().AutoFit();
    settings::live().setAutoFit(autoFit);
    mw->setSizeToContent(autoFit ? MainWindowViewModel::SizeToContentMode::WidthAndHeight
                                 : MainWindowViewModel::SizeToContentMode::Manual);
    mw->setCanResize(!autoFit);
    // The image is laid out for the new mode; an auto-fitted window then takes its size and is centred.
    WindowResizing::SetSize(m_vm);
    m_geometry.requestFit();
    if (autoFit)
        m_geometry.requestCentre();
    QCoro::Task<void> saving = saveIf(true);
    co_await std::move(saving);
}

QCoro::Task<void> MainWindowController::NormalWindow()
{
    auto* mw = m_vm->MainWindow();
    mw->setSizeToContent(MainWindowViewModel::SizeToContentMode::Manual);
    mw->setCanResize(true);
    settings::live().setAutoFit(false);
    WindowResizing::SetSize(m_vm);
    QCoro::Task<void> saving = saveIf(true);
    co_await std::move(saving);
}

QCoro::Task<void> MainWindowController::Minimize()
{
    if (m_window)
        m_window->showMinimized();
    co_return;
}

} // namespace mervane::ui
