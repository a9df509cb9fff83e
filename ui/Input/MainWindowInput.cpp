/*
 * Answers the questions of the keyboard dispatch and the mouse rules by asking the view model, its
 * services and the pop-up and dialog registries afresh at each call, so no copy of their state can
 * go stale. Requests to act go back to the same places, and commands run by name through
 * FunctionsMapper. The view model is held by a guarded pointer, so once it is gone the queries
 * that need it answer false and the actions that need it do nothing. Coroutines that no caller
 * awaits are started with runInputTask.
 */
#include "ui/Input/MainWindowInput.h"

#include "core/Infrastructure/DialogState.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "ui/CustomControls/AnimatedPopUpBase.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/Input/InputTasks.h"
#include "ui/Input/MainWindowInputFilter.h"
#include "ui/Input/MouseShortcuts.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ICropService.h"
#include "ui/ViewModels/Services/INavigationService.h"

#include <QGuiApplication>

#include <stop_token>

namespace mervane::ui {

namespace {

// Told once when keybindings.json could not be used.
const char* unusableFileMessage = "keybindings.json could not be read: the default key bindings are used. "
                                  "The file was kept as keybindings.json.bak.";

// Takes the guarded pointer by value: the coroutine's own copy turns null if the view model is
// destroyed while the file is being loaded, and the check after the wait then skips the message.
QCoro::Task<void> loadKeybindingsAndTell(QPointer<MainViewModel> vm)
{
    QCoro::Task<core::KeybindingsLoadOutcome> loading = core::KeybindingManager::LoadKeybindings();
    const core::KeybindingsLoadOutcome outcome = co_await std::move(loading);
    if (outcome == core::KeybindingsLoadOutcome::DefaultsForUnusableFile && vm)
        TooltipHelper::ShowTooltipMessage(vm, QString::fromUtf8(unusableFileMessage), true, 4000);
}

// Hidden windows and helper types such as Qt::Popup, Qt::ToolTip and Qt::SplashScreen do not
// count, so closeNewestWindow() cannot pick a tooltip in place of a real window.
bool countsAsOpenWindow(const QWindow* window)
{
    if (!window->isVisible())
        return false;
    const Qt::WindowType type = window->type();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

} // namespace

MainWindowInput* MainWindowInput::attach(QQuickWindow* window, MainViewModel* vm)
{
    auto* input = new MainWindowInput(window, vm);
    MainWindowInputFilter::install(window);
    core::MainKeyboardShortcuts::setHost(input);
    MouseShortcuts::setHost(input);
    // The constructor's connection reports only later changes; this call picks up an image view
    // that already exists.
    input->registerImageView();
    input->loadKeybindings();
    return input;
}

MainWindowInput::MainWindowInput(QQuickWindow* window, MainViewModel* vm)
    : QObject(window)
    , m_window(window)
    , m_vm(vm)
{
    if (vm)
        connect(vm, &MainViewModel::ImageViewerChanged, this, &MainWindowInput::registerImageView);
}

// Without an image view the previous registration stays as it is; the next ImageViewerChanged
// tries again.
void MainWindowInput::registerImageView()
{
    ImageViewer* viewer = ImageViewer::of(m_vm);
    if (!viewer)
        return;
    m_viewer = viewer;
    m_scrollViewer.setViewer(viewer->imageScrollViewer());
    // The same viewer can be registered more than once; the unique connection keeps
    // refreshScrollViewer() from running several times for one change.
    connect(viewer, &ImageViewer::partsChanged, this, &MainWindowInput::refreshScrollViewer, Qt::UniqueConnection);
    // The zoom handler is stored in the static state of MouseShortcuts and can outlive the viewer,
    // so it holds a guarded pointer and does nothing once the viewer is gone.
    const QPointer<ImageViewer> target(viewer);
    const WheelZoomHandler zoom = [target](const WheelEventInfo& event) {
        if (target && target->zoomPanControl()) {
            ZoomPanControl* zoomPan = target->zoomPanControl();
            zoomPan->ZoomWithPointerWheelCore(event.verticalDelta > 0, zoomPan->mapFromScene(event.scenePosition));
        }
    };
    // One handler serves both directions because it reads the sign itself: a delta of 120 passes
    // true, -120 passes false. The rules keep the adapter's address, so a new scroll viewer only
    // needs setViewer(), not another registration.
    MouseShortcuts::InitializeMouseInputHelper(viewer, &m_scrollViewer, zoom, zoom);
}

void MainWindowInput::refreshScrollViewer()
{
    if (m_viewer)
        m_scrollViewer.setViewer(m_viewer->imageScrollViewer());
}

MainWindowInput::~MainWindowInput()
{
    // Withdraws only its own registration; clearing without the check would cut off another host
    // set since.
    if (core::MainKeyboardShortcuts::host() == this)
        core::MainKeyboardShortcuts::setHost(nullptr);
    if (MouseShortcuts::host() == this)
        MouseShortcuts::setHost(nullptr);
}

void MainWindowInput::loadKeybindings()
{
    runInputTask(loadKeybindingsAndTell(m_vm));
}

bool MainWindowInput::isCropMode() const
{
    return m_vm && m_vm->cropService() && m_vm->cropService()->IsCropping();
}

QCoro::Task<void> MainWindowInput::cropKeyDown(core::Key key)
{
    if (!m_vm || !m_vm->cropService())
        co_return;
    QCoro::Task<void> handling = m_vm->cropService()->KeyDownHandler(key);
    co_await std::move(handling);
}

bool MainWindowInput::isModalOpen() const
{
    return core::DialogState::instance().IsDialogOpen();
}

bool MainWindowInput::hasOpenPopUp() const
{
    return !AnimatedPopUpBase::openPopUps().isEmpty();
}

void MainWindowInput::closeOpenPopUp()
{
    AnimatedPopUpBase::closeFirstOpen();
}

void MainWindowInput::sendKeyToOpenPopUp(core::Key)
{
    // The pop-up gets the key as Qt reported it.
    const MainWindowInputFilter::KeyPress press = MainWindowInputFilter::lastKeyPress();
    // The filter stores the press just before it starts the dispatch. A dispatch that has been
    // suspended in between may find a newer press here.
    AnimatedPopUpBase::sendKeyToFirstOpen(press.key, press.modifiers);
}

bool MainWindowInput::isTitleBeingEdited() const
{
    // Relies on MainWindow() being non-null whenever there is a view model.
    return m_vm && m_vm->MainWindow()->IsEditableTitlebarOpen();
}

QList<QWindow*> MainWindowInput::openWindows()
{
    QList<QWindow*> windows;
    // Qt lists the top-level windows in the order they were created.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (countsAsOpenWindow(window))
            windows.append(window);
    }
    return windows;
}

int MainWindowInput::openWindowCount() const
{
    return int(openWindows().size());
}

// Closes at most one window for each call and never the main window. With main, A and B created in
// that order, B is asked to close; with main alone nothing happens.
void MainWindowInput::closeNewestWindow()
{
    const QList<QWindow*> windows = openWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it != m_window) {
            (*it)->close();
            return;
        }
    }
}

bool MainWindowInput::isSlideshowRunning() const
{
    return m_vm && m_vm->navigationService() && m_vm->navigationService()->IsSlideshowRunning();
}

void MainWindowInput::stopSlideshow()
{
    if (m_vm && m_vm->navigationService())
        m_vm->navigationService()->StopSlideshow();
}

// Runs the Close command directly, without asking isCommandAllowed().
void MainWindowInput::startClose()
{
    runInputTask(FunctionsMapper::run(QStringLiteral("Close")));
}

bool MainWindowInput::isCommandAllowed(const QString& name) const
{
    // The setting is read at each call, so a change of preview mode applies from the next command
    // on.
    return PreviewModeLogic::IsShortcutFunctionAllowed(name, settings::ui().PreviewMode);
}

QCoro::Task<void> MainWindowInput::runCommand(core::CommandPtr command)
{
    if (!command)
        co_return;
    QCoro::Task<void> running = FunctionsMapper::run(command->Name());
    co_await std::move(running);
}

bool MainWindowInput::isImageViewCurrent() const
{
    return m_vm && m_vm->MainWindow()->CurrentView() == MainWindowViewModel::ViewKind::ImageViewer;
}

QCoro::Task<void> MainWindowInput::navigate(bool next)
{
    if (!m_vm || !m_vm->navigationService())
        co_return;
    // A default stop token can never request a stop, so a step begun here cannot be cancelled
    // through it.
    QCoro::Task<void> step = m_vm->navigationService()->Iterate(next, std::stop_token {});
    co_await std::move(step);
}

QCoro::Task<void> MainWindowInput::callCommand(QString name)
{
    QCoro::Task<void> running = FunctionsMapper::run(std::move(name));
    co_await std::move(running);
}

} // namespace mervane::ui
