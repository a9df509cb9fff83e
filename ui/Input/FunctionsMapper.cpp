/*
 * Turns command names into running coroutines by looking up methods of the same name through Qt's
 * meta-object system. FindCommand and run both resolve a name to a reflected method and invoke it
 * on the one shared instance, which also holds the root view model set by bindRoot. The command
 * methods are mostly thin and pass that view model on to navigation, window, settings, clipboard
 * or file operations. Helpers in the unnamed namespace carry the repeated null checks and the hop
 * to the GUI thread, so that commands using them quietly do nothing while no view model is bound.
 */
#include "ui/Input/FunctionsMapper.h"

#include "core/Config/SettingsManager.h"
#include "core/FileHistory/FileHistoryManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Platform/WallpaperStyle.h"
#include "ui/FileOperations/ClipboardFileOperations.h"
#include "ui/FileOperations/ClipboardImageOperations.h"
#include "ui/FileOperations/ClipboardPasteOperations.h"
#include "ui/FileOperations/ClipboardTextOperations.h"
#include "ui/FileOperations/FileManager.h"
#include "ui/FileOperations/FilePicker.h"
#include "ui/FileOperations/FileSaverHelper.h"
#include "ui/Gallery/GalleryFunctions.h"
#include "ui/Gallery/GalleryNavigation.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ImageViewing/RotationNavigation.h"
#include "ui/Input/MouseShortcuts.h"
#include "ui/Input/PlatformCommands.h"
#include "ui/Input/UiThreadWork.h"
#include "ui/Navigation/FileListManager.h"
#include "ui/Navigation/ImageOptimizer.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/OrvixTheme/BackgroundManager.h"
#include "ui/ToolWindows/PrintPreviewWindowKind.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/ActedOnFile.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/DialogManager.h"
#include "ui/ViewModels/InterfaceState/HideInterfaceLogic.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"
#include "ui/ViewModels/InterfaceState/UIHelper.h"
#include "ui/ViewModels/InterfaceState/ViewAvailability.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ICropService.h"
#include "ui/ViewModels/Services/IGalleryService.h"
#include "ui/ViewModels/Services/INavigationService.h"
#include "ui/ViewModels/SetExifRatingHelper.h"

#include "core/Platform/IPlatformWindowService.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaMethod>
#include <QProcess>

#include <stdexcept>
#include <stop_token>

namespace mervane::ui {

namespace {

// The methods of the commands this program has, by command name; built once.
const QHash<QString, QMetaMethod>& commandMethods()
{
    // The initialisation of a local static is thread-safe in C++, so the first lookup may come
    // from any thread; afterwards the hash is only read.
    static const QHash<QString, QMetaMethod> methods = [] {
        QHash<QString, QMetaMethod> found;
        const QMetaObject& meta = FunctionsMapper::staticMetaObject;
        for (const QString& name : core::CommandNames::allCommands()) {
            // The lookup wants a full signature, so "Next" is searched as "Next()". A command
            // method therefore takes no parameters, is known to the meta-object system, and bears
            // exactly the name in CommandNames; renaming the method alone drops the command from
            // the table.
            const int index = meta.indexOfMethod(QByteArray(name.toLatin1() + "()").constData());
            // A missing method gives -1, which is below the offset. The comparison also rejects
            // methods inherited from the base class, so a command name can never reach one of
            // those.
            if (index >= meta.methodOffset())
                found.insert(name, meta.method(index));
        }
        return found;
    }();
    return methods;
}

// The method of a command, or an invalid one when the program has no such command.
QMetaMethod commandMethod(const QString& name)
{
    // A command whose view this build lacks is absent, not live and silent.
    if (!ViewAvailability::hasViewForCommand(name))
        return {};
    // For a name not in the hash this is a default-constructed QMetaMethod, whose isValid() is
    // false; callers test that instead of a separate flag.
    return commandMethods().value(name);
}

// The method is taken by value: the coroutine outlives the caller's copy.
QCoro::Task<void> invoke(QMetaMethod method)
{
    QCoro::Task<void> task;
    // The direct connection runs the method on the calling thread. It is also what makes the
    // return value possible, since Qt cannot bring one back from a queued call. If the call cannot
    // be made, the coroutine ends without effect.
    if (method.invoke(&FunctionsMapper::instance(), Qt::DirectConnection, Q_RETURN_ARG(QCoro::Task<void>, task)))
        co_await std::move(task);
}

INavigationService* navigation()
{
    MainViewModel* vm = FunctionsMapper::Vm();
    return vm ? vm->navigationService() : nullptr;
}

// Runs one operation of the navigation service; nothing when there is none (no view model yet).
template <class Operation> QCoro::Task<void> withNavigation(Operation operation)
{
    INavigationService* service = navigation();
    if (!service)
        co_return;
    // The operation is a by-value parameter and so lives in this coroutine's frame while the step
    // is awaited. The caller's temporary lambda may be gone by then.
    QCoro::Task<void> step = operation(*service);
    co_await std::move(step);
}

// The scroll commands: one step on the image view's scroll viewer, on the GUI thread; nothing before the
// view model exists.
QCoro::Task<void> scroll(void (IImageScrollViewer::*step)())
{
    if (!FunctionsMapper::Vm())
        co_return;
    QCoro::Task<void> work = runOnUiThread([step] {
        // The viewer is looked up inside the GUI-thread work, not before it, so the step acts on
        // the viewer that exists at that moment, or on nothing.
        if (IImageScrollViewer* viewer = MouseShortcuts::ImageScrollViewer())
            (viewer->*step)();
    });
    co_await std::move(work);
}

// The zoom commands: one step on the image view, on the GUI thread; nothing before the view model
// exists (and then nothing is queued).
template <class Step> QCoro::Task<void> onImageViewer(Step step)
{
    if (!FunctionsMapper::Vm())
        co_return;
    QCoro::Task<void> work = runOnUiThread([step] {
        // Looked up when the work runs, for the same reason as in scroll. The step is captured by
        // copy because the work may run after the caller has returned.
        if (ImageViewer* viewer = ImageViewer::of(FunctionsMapper::Vm()))
            step(*viewer);
    });
    co_await std::move(work);
}

// Opens a recent-files entry; nothing at either end of the history or without a view model.
QCoro::Task<void> loadHistoryEntry(std::optional<QString> path)
{
    MainViewModel* vm = FunctionsMapper::Vm();
    // An empty optional marks the end of the history; a blank string is treated the same way, so
    // neither reaches the loader.
    if (!vm || !path || path->trimmed().isEmpty())
        co_return;
    QCoro::Task<void> loading = NavigationManager::LoadPicFromStringAsync(*path, vm);
    co_await std::move(loading);
}

// A command whose yes/no outcome nobody reads.
QCoro::Task<void> ignoreResult(QCoro::Task<bool> task)
{
    // The task is a parameter, so this frame owns it until it has finished. Exceptions still pass
    // through the await; only the bool is dropped.
    co_await std::move(task);
}

// A new sort kind or direction for the file list.
template <class Choice> QCoro::Task<void> sortFiles(Choice choice)
{
    MainViewModel* vm = FunctionsMapper::Vm();
    if (!vm)
        co_return;
    // The type of the choice tells UpdateFileList what to change: a SortFilesBy value sets the
    // sort kind, a bool the direction.
    QCoro::Task<void> sorting = FileListManager::UpdateFileList(vm->PlatformService(), vm, choice);
    co_await std::move(sorting);
}

// Runs one operation of the window service; nothing without one.
template <class Operation> QCoro::Task<void> withWindowService(Operation operation)
{
    MainViewModel* vm = FunctionsMapper::Vm();
    // Looked up once per command, and both a missing view model and a missing service end in the
    // same null.
    core::IPlatformWindowService* service = vm ? vm->PlatformWindowService() : nullptr;
    if (!service)
        co_return;
    QCoro::Task<void> step = operation(*service);
    co_await std::move(step);
}

// While the full gallery is open, highlights its first or last tile and answers true.
bool galleryToEnd(bool last)
{
    MainViewModel* vm = FunctionsMapper::Vm();
    // False also when the gallery is open but has no service; ScrollToTop and ScrollToBottom then
    // go on to scroll the image instead.
    if (!vm || !vm->Gallery()->IsFullGalleryOpen() || !vm->galleryService())
        return false;
    vm->galleryService()->NavigateGalleryToEnd(last);
    return true;
}

FunctionsMapper::ProgramStarter& programStarter()
{
    // One shared slot, written by setProgramStarter and read by startProgram. As long as nothing
    // is set, a real detached process is launched.
    static FunctionsMapper::ProgramStarter starter;
    return starter;
}

// Starts the executable; a failed start reaches the caller.
void startProgram(const QStringList& arguments)
{
    const FunctionsMapper::ProgramStarter& starter = programStarter();
    const bool started
        = starter ? starter(arguments) : QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
    // Restart starts the new instance before it closes this one, so this exception leaves the
    // running program open when no successor came up.
    if (!started)
        throw std::runtime_error("The program could not be started again.");
}

} // namespace

FunctionsMapper& FunctionsMapper::instance()
{
    // Created at first use and kept until the program ends. Commands are invoked on this object,
    // and Vm() reads the root from it, so bindRoot has to be called on this instance to have an
    // effect.
    static FunctionsMapper table;
    return table;
}

MainViewModel* FunctionsMapper::Vm()
{
    // Null until bindRoot has been called. Commands that hand this value straight on rely on the
    // called operation to deal with null.
    return instance().m_root;
}

void FunctionsMapper::bindRoot(MainViewModel* root)
{
    m_root = root;
}

core::CommandPtr FunctionsMapper::GetFunctionByName(const QString& name)
{
    // Three conditions must hold: the command is allowed in the current preview mode, its name is
    // accepted, and a method for it exists. Each refusal gives the same null, so the caller cannot
    // tell them apart.
    if (!PreviewModeLogic::IsShortcutFunctionAllowed(name, settings::ui().PreviewMode))
        return nullptr;
    if (!core::CommandNames::isAcceptedByName(name) || !hasCommand(name))
        return nullptr;
    return core::CommandNames::resolve(name);
}

bool FunctionsMapper::hasCommand(const QString& name)
{
    // False for an unknown name and also for a known command whose view is not available, because
    // commandMethod checks both.
    return commandMethod(name).isValid();
}

// The name is taken by value because a reference could dangle once the coroutine is suspended. An
// unknown name ends quietly. The preview mode is not consulted here; that check belongs to
// GetFunctionByName.
QCoro::Task<void> FunctionsMapper::run(QString name)
{
    const QMetaMethod method = commandMethod(name);
    if (!method.isValid())
        co_return;
    QCoro::Task<void> running = invoke(method);
    co_await std::move(running);
}

CommandTableEntry FunctionsMapper::FindCommand(const QString& name) const
{
    const QMetaMethod method = commandMethod(name);
    if (!method.isValid())
        return {};
    // The entry keeps its own copy of the method, so it stays usable after this call, and each
    // call of it starts a new run. The run goes to the shared instance, whichever object was
    // asked. An unknown name gives an empty entry, which has to be tested before it is called.
    return [method] { return invoke(method); };
}

FileCommandEntry FunctionsMapper::FindFileCommand(const QString& name) const
{
    // Print is the only command here with a form that takes a path. The view model is read when
    // the entry is called, not when it is looked up.
    if (name == QLatin1String("Print"))
        return [](QString path) { return PrintPreviewWindowKind::PrintFile(Vm(), std::move(path)); };
    return {};
}

void FunctionsMapper::setProgramStarter(ProgramStarter starter)
{
    // Set this before commands can run: NewWindow reads the slot from pool work, and there is no
    // lock around it.
    programStarter() = std::move(starter);
}

QString FunctionsMapper::restartArgument(const QFileInfo& currentFile, const QStringList& processArguments)
{
    // The file on display wins as long as it still exists on disk. Otherwise the program's own
    // first argument is reused: ["app", "pic.png"] gives "pic.png", while ["app"] gives an empty
    // string, because value(1) does not fail on a short list.
    if (!currentFile.filePath().isEmpty() && currentFile.exists())
        return currentFile.absoluteFilePath();
    return processArguments.value(1);
}

QCoro::Task<void> FunctionsMapper::CloseMenus()
{
    if (MainViewModel* vm = Vm())
        MenuManager::CloseMenus(vm);
    // There is nothing to await; the co_return makes this a coroutine, so that it can return the
    // task type the command table expects.
    co_return;
}

QCoro::Task<void> FunctionsMapper::Next()
{
    // The flag is the direction, true for forward. A default stop_token has no stop source behind
    // it, so a step started by this command cannot be cancelled through it.
    return withNavigation([](INavigationService& n) { return n.Iterate(true, std::stop_token {}); });
}

QCoro::Task<void> FunctionsMapper::Prev()
{
    return withNavigation([](INavigationService& n) { return n.Iterate(false, std::stop_token {}); });
}

QCoro::Task<void> FunctionsMapper::Next10()
{
    // The first flag is the direction, the second asks for the step of ten and the third for the
    // step of a hundred. Next100 is thus true, false, true and Prev10 is false, true, false.
    return withNavigation([](INavigationService& n) { return n.NavigateIncrements(true, true, false); });
}

QCoro::Task<void> FunctionsMapper::Prev10()
{
    return withNavigation([](INavigationService& n) { return n.NavigateIncrements(false, true, false); });
}

QCoro::Task<void> FunctionsMapper::Next100()
{
    return withNavigation([](INavigationService& n) { return n.NavigateIncrements(true, false, true); });
}

QCoro::Task<void> FunctionsMapper::Prev100()
{
    return withNavigation([](INavigationService& n) { return n.NavigateIncrements(false, false, true); });
}

QCoro::Task<void> FunctionsMapper::First()
{
    // The flag asks for the last file, so false goes to the first one.
    return withNavigation([](INavigationService& n) { return n.NavigateFirstOrLast(false); });
}

QCoro::Task<void> FunctionsMapper::Last()
{
    return withNavigation([](INavigationService& n) { return n.NavigateFirstOrLast(true); });
}

QCoro::Task<void> FunctionsMapper::NextFolder()
{
    return withNavigation([](INavigationService& n) { return n.NavigateBetweenDirectories(true); });
}

QCoro::Task<void> FunctionsMapper::PrevFolder()
{
    return withNavigation([](INavigationService& n) { return n.NavigateBetweenDirectories(false); });
}

QCoro::Task<void> FunctionsMapper::NextArchive()
{
    return withNavigation([](INavigationService& n) { return n.NavigateBetweenArchives(true); });
}

QCoro::Task<void> FunctionsMapper::PrevArchive()
{
    return withNavigation([](INavigationService& n) { return n.NavigateBetweenArchives(false); });
}

QCoro::Task<void> FunctionsMapper::Slideshow()
{
    // 0: the interval of the settings.
    return withNavigation([](INavigationService& n) { return n.StartSlideshow(0); });
}

QCoro::Task<void> FunctionsMapper::Search()
{
    // The view model is read when the GUI-thread work runs, not when the command is issued.
    return runOnUiThread([] { DialogManager::AddFileSearchDialog(Vm()); });
}

QCoro::Task<void> FunctionsMapper::OpenLastFile()
{
    return NavigationManager::LoadLastFileAsync(Vm());
}

QCoro::Task<void> FunctionsMapper::OpenPreviousFileHistoryEntry()
{
    // The history is asked before loadHistoryEntry looks at the view model; the helper then sorts
    // out an empty answer.
    return loadHistoryEntry(core::FileHistoryManager::GetPreviousEntry());
}

QCoro::Task<void> FunctionsMapper::OpenNextFileHistoryEntry()
{
    return loadHistoryEntry(core::FileHistoryManager::GetNextEntry());
}

QCoro::Task<void> FunctionsMapper::Reload()
{
    return withNavigation([](INavigationService& n) { return n.ReloadAsync(); });
}

QCoro::Task<void> FunctionsMapper::ZoomIn()
{
    return onImageViewer([](ImageViewer& viewer) { viewer.ZoomIn(); });
}

QCoro::Task<void> FunctionsMapper::ZoomOut()
{
    return onImageViewer([](ImageViewer& viewer) { viewer.ZoomOut(); });
}

QCoro::Task<void> FunctionsMapper::ResetZoom()
{
    return onImageViewer([](ImageViewer& viewer) {
        // The setting counts as it is when the reset runs.
        if (ZoomPanControl* zoomPan = viewer.zoomPanControl())
            zoomPan->ResetZoom(settings::zoom().IsZoomAnimated);
    });
}

QCoro::Task<void> FunctionsMapper::RotateRight()
{
    return RotationNavigation::RotateRight(Vm());
}

QCoro::Task<void> FunctionsMapper::RotateLeft()
{
    return RotationNavigation::RotateLeft(Vm());
}

QCoro::Task<void> FunctionsMapper::Up()
{
    // Handled by the rotation and navigation code, not by the scroll helper, so Up and ScrollUp
    // are different commands with different effects. The same holds for Down and ScrollDown.
    return RotationNavigation::NavigateUp(Vm());
}

QCoro::Task<void> FunctionsMapper::Down()
{
    return RotationNavigation::NavigateDown(Vm());
}

QCoro::Task<void> FunctionsMapper::Flip()
{
    return runOnUiThread([] { RotationNavigation::Flip(Vm()); });
}

QCoro::Task<void> FunctionsMapper::ScrollUp()
{
    return scroll(&IImageScrollViewer::LineUp);
}

QCoro::Task<void> FunctionsMapper::ScrollDown()
{
    return scroll(&IImageScrollViewer::LineDown);
}

QCoro::Task<void> FunctionsMapper::ScrollToTop()
{
    // Home in the full gallery highlights its first tile.
    if (galleryToEnd(false))
        co_return;
    // Reached only when the gallery did not take the command, so one key press never moves both
    // the gallery and the image.
    QCoro::Task<void> step = scroll(&IImageScrollViewer::ScrollToHome);
    co_await std::move(step);
}

QCoro::Task<void> FunctionsMapper::ScrollToBottom()
{
    // End in the full gallery highlights its last tile.
    if (galleryToEnd(true))
        co_return;
    QCoro::Task<void> step = scroll(&IImageScrollViewer::ScrollToEnd);
    co_await std::move(step);
}

QCoro::Task<void> FunctionsMapper::Center()
{
    return UIHelper::CenterAsync(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleGallery()
{
    return runOnUiThread([] { GalleryFunctions::ToggleGallery(Vm()); });
}

QCoro::Task<void> FunctionsMapper::OpenCloseBottomGallery()
{
    return runOnUiThread([] { GalleryFunctions::OpenCloseBottomGallery(Vm()); });
}

QCoro::Task<void> FunctionsMapper::GalleryClick()
{
    return GalleryNavigation::GalleryClick(Vm());
}

QCoro::Task<void> FunctionsMapper::Maximize()
{
    // Maximised and normal alternate.
    return withWindowService(
        [](core::IPlatformWindowService& w) { return settings::window().Maximized ? w.Restore() : w.Maximize(true); });
}

QCoro::Task<void> FunctionsMapper::Restore()
{
    return withWindowService([](core::IPlatformWindowService& w) { return w.Restore(); });
}

QCoro::Task<void> FunctionsMapper::ToggleFullscreen()
{
    return withWindowService([](core::IPlatformWindowService& w) {
        // The stored setting decides, not the window itself: with Fullscreen set the window is
        // restored, otherwise it goes full screen. Maximize follows the same pattern with its own
        // setting.
        return settings::window().Fullscreen ? w.Restore() : w.Fullscreen(true);
    });
}

QCoro::Task<void> FunctionsMapper::Fullscreen()
{
    // A command of its own, so that a key bound to it is saved as "Fullscreen".
    return ToggleFullscreen();
}

QCoro::Task<void> FunctionsMapper::AutoFitWindow()
{
    return withWindowService([](core::IPlatformWindowService& w) { return w.ToggleAutoFit(); });
}

QCoro::Task<void> FunctionsMapper::NormalWindow()
{
    return withWindowService([](core::IPlatformWindowService& w) { return w.NormalWindow(); });
}

QCoro::Task<void> FunctionsMapper::Stretch()
{
    return SettingsUpdater::ToggleStretch(Vm());
}

QCoro::Task<void> FunctionsMapper::SetTopMost()
{
    return withWindowService([](core::IPlatformWindowService& w) { return w.ToggleTopMost(); });
}

QCoro::Task<void> FunctionsMapper::ToggleInterface()
{
    return HideInterfaceLogic::ToggleUI(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleBottomToolbar()
{
    return HideInterfaceLogic::ToggleBottomToolbar(Vm());
}

QCoro::Task<void> FunctionsMapper::Close()
{
    return DialogManager::HandleShouldClosing(Vm());
}

QCoro::Task<void> FunctionsMapper::NewWindow()
{
    // Started without arguments, so the new instance is not told about the file shown here. The
    // launch goes through the pool, which keeps it off the calling thread, and a failed start
    // surfaces at the await below.
    QCoro::Task<void> starting = core::runOnPool({}, [] { startProgram({}); });
    co_await std::move(starting);
}

QCoro::Task<void> FunctionsMapper::Restart()
{
    // Held through a QPointer because the coroutine is suspended while the settings are saved, and
    // the view model may be destroyed in the meantime. The tests after the await then see null
    // instead of a dangling pointer.
    const QPointer<MainViewModel> vm = Vm();
    // Worked out before the first await, so the file is the one shown when the command was given,
    // even if another is opened during the save.
    const QString argument
        = restartArgument(vm ? vm->Orvixer()->FileInfo() : QFileInfo(), QCoreApplication::arguments());
    // The new instance reads the settings as they are now (a theme just chosen, for one).
    QCoro::Task<bool> saving = core::SettingsManager::SaveSettingsAsync();
    // The outcome of the save is not read: a save that answers false does not hold up the restart.
    co_await std::move(saving);
    // The path is one argument: spaces stay in it.
    startProgram(argument.isEmpty() ? QStringList() : QStringList { argument });
    // With no window to close, the event loop is ended directly. The new process has been started
    // by this point.
    if (!vm || !vm->PlatformWindowService()) {
        QCoreApplication::exit(0);
        co_return;
    }
    // The ordinary close of the main window: its closing work runs.
    QCoro::Task<void> closing = runOnUiThread([] {
        // The view model and its window service are read afresh on the GUI thread, as both may
        // have gone since the check above.
        if (MainViewModel* current = Vm(); current && current->PlatformWindowService())
            current->PlatformWindowService()->CloseMainWindow();
    });
    co_await std::move(closing);
}

namespace {

// The tool window of this kind, opened through the launcher once start-up has built it.
QCoro::Task<void> showLauncherWindow(QString kind)
{
    MainViewModel* vm = FunctionsMapper::Vm();
    // The launcher is null until start-up has built it, so a window command given earlier than
    // that has no effect.
    if (!vm || !vm->Window()->launcher())
        co_return;
    QCoro::Task<void> showing = vm->Window()->launcher()->ShowWindow(kind);
    co_await std::move(showing);
}

} // namespace

QCoro::Task<void> FunctionsMapper::SettingsWindow()
{
    MainViewModel* vm = Vm();
    if (!vm || !vm->Window()->launcher())
        co_return;
    // Takes the same route as showLauncherWindow, with the check and the await written out here.
    QCoro::Task<void> showing = vm->Window()->launcher()->ShowWindow(QStringLiteral("Settings"));
    co_await std::move(showing);
}

QCoro::Task<void> FunctionsMapper::ImageInfoWindow()
{
    return showLauncherWindow(QStringLiteral("ImageInfo"));
}

QCoro::Task<void> FunctionsMapper::KeybindingsWindow()
{
    return showLauncherWindow(QStringLiteral("Keybindings"));
}

QCoro::Task<void> FunctionsMapper::AboutWindow()
{
    return showLauncherWindow(QStringLiteral("About"));
}

QCoro::Task<void> FunctionsMapper::Print()
{
    // Printing goes to its own window kind and not through the launcher. This form works from the
    // view model; the form for a given path is the one FindFileCommand hands out.
    QCoro::Task<void> printing = PrintPreviewWindowKind::Print(Vm());
    co_await std::move(printing);
}

QCoro::Task<void> FunctionsMapper::ResizeWindow()
{
    // The string is the launcher's key for the window and need not match the command name, as
    // here. Changing one side alone would leave the command without its window.
    return showLauncherWindow(QStringLiteral("SingleImageResize"));
}

QCoro::Task<void> FunctionsMapper::ConvertWindow()
{
    return showLauncherWindow(QStringLiteral("Convert"));
}

QCoro::Task<void> FunctionsMapper::BatchResizeWindow()
{
    return showLauncherWindow(QStringLiteral("BatchResize"));
}

QCoro::Task<void> FunctionsMapper::EffectsWindow()
{
    return showLauncherWindow(QStringLiteral("Effects"));
}

QCoro::Task<void> FunctionsMapper::Crop()
{
    MainViewModel* vm = Vm();
    // The crop service may be absent even when the view model exists, so both are tested.
    if (!vm || !vm->cropService())
        co_return;
    QCoro::Task<void> starting = vm->cropService()->StartCropControlAsync();
    co_await std::move(starting);
}

QCoro::Task<void> FunctionsMapper::OptimizeImage()
{
    return ImageOptimizer::OptimizeImageAsync(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleScroll()
{
    return SettingsUpdater::ToggleScroll(Vm());
}

QCoro::Task<void> FunctionsMapper::ChangeCtrlZoom()
{
    // The method name differs from the updater's on purpose of lookup: the table finds
    // ChangeCtrlZoom by this exact name, so it cannot be aligned with ToggleCtrlZoom without
    // changing the command name too.
    return SettingsUpdater::ToggleCtrlZoom(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleLooping()
{
    return SettingsUpdater::ToggleLooping(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleSubdirectories()
{
    return SettingsUpdater::ToggleSubdirectories(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleTaskbarProgress()
{
    return SettingsUpdater::ToggleTaskbarProgress(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleConstrainBackgroundColor()
{
    return SettingsUpdater::ToggleConstrainBackgroundColor(Vm());
}

QCoro::Task<void> FunctionsMapper::ChangeBackground()
{
    return BackgroundManager::ChangeBackgroundAsync(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleOpeningInSameWindow()
{
    return SettingsUpdater::ToggleOpeningInSameWindow(Vm());
}

QCoro::Task<void> FunctionsMapper::ToggleFileHistory()
{
    return SettingsUpdater::ToggleFileHistory(Vm());
}

QCoro::Task<void> FunctionsMapper::SideBySide()
{
    return SettingsUpdater::ToggleSideBySide(Vm());
}

QCoro::Task<void> FunctionsMapper::ResetSettings()
{
    return SettingsUpdater::ResetSettings(Vm());
}

QCoro::Task<void> FunctionsMapper::Set0Star()
{
    // The ratings are six separate commands because a method in the table cannot take the number
    // of stars as a parameter.
    return SetExifRatingHelper::Set0Star(Vm());
}

QCoro::Task<void> FunctionsMapper::Set1Star()
{
    return SetExifRatingHelper::Set1Star(Vm());
}

QCoro::Task<void> FunctionsMapper::Set2Star()
{
    return SetExifRatingHelper::Set2Star(Vm());
}

QCoro::Task<void> FunctionsMapper::Set3Star()
{
    return SetExifRatingHelper::Set3Star(Vm());
}

QCoro::Task<void> FunctionsMapper::Set4Star()
{
    return SetExifRatingHelper::Set4Star(Vm());
}

QCoro::Task<void> FunctionsMapper::Set5Star()
{
    return SetExifRatingHelper::Set5Star(Vm());
}

QCoro::Task<void> FunctionsMapper::ColorPicker()
{
    co_return;
}

QCoro::Task<void> FunctionsMapper::OpenWith()
{
    return PlatformCommands::OpenWith(Vm());
}

QCoro::Task<void> FunctionsMapper::OpenInExplorer()
{
    return PlatformCommands::OpenInExplorer(Vm());
}

QCoro::Task<void> FunctionsMapper::ShowFileProperties()
{
    return PlatformCommands::ShowFileProperties(Vm());
}

QCoro::Task<void> FunctionsMapper::SetAsWallpaper()
{
    // The plain command carries no style of its own and means the filled one.
    return SetAsWallpaperFilled();
}

QCoro::Task<void> FunctionsMapper::SetAsWallpaperTiled()
{
    // The platform call takes the style as an int; the cast is explicit because a scoped
    // enumeration does not convert by itself.
    return PlatformCommands::SetAsWallpaper(Vm(), static_cast<int>(core::WallpaperStyle::Tile));
}

QCoro::Task<void> FunctionsMapper::SetAsWallpaperCentered()
{
    return PlatformCommands::SetAsWallpaper(Vm(), static_cast<int>(core::WallpaperStyle::Center));
}

QCoro::Task<void> FunctionsMapper::SetAsWallpaperStretched()
{
    return PlatformCommands::SetAsWallpaper(Vm(), static_cast<int>(core::WallpaperStyle::Stretch));
}

QCoro::Task<void> FunctionsMapper::SetAsWallpaperFitted()
{
    return PlatformCommands::SetAsWallpaper(Vm(), static_cast<int>(core::WallpaperStyle::Fit));
}

QCoro::Task<void> FunctionsMapper::SetAsWallpaperFilled()
{
    return PlatformCommands::SetAsWallpaper(Vm(), static_cast<int>(core::WallpaperStyle::Fill));
}

QCoro::Task<void> FunctionsMapper::ShowSettingsFile()
{
    // ResolvedPath is optional. When it is not set, an empty path is passed on, and OpenWithPath
    // has to cope with it.
    return PlatformCommands::OpenWithPath(Vm(), core::SettingsManager::configFile().ResolvedPath.value_or(QString()));
}

QCoro::Task<void> FunctionsMapper::ShowKeybindingsFile()
{
    return PlatformCommands::OpenWithPath(Vm(), core::KeybindingFunctions::CurrentKeybindingsPath());
}

QCoro::Task<void> FunctionsMapper::ShowRecentHistoryFile()
{
    return PlatformCommands::OpenWithPath(Vm(), core::FileHistoryManager::CurrentFileHistoryFile());
}

QCoro::Task<void> FunctionsMapper::Open()
{
    return FilePicker::SelectAndLoadFile(Vm());
}

QCoro::Task<void> FunctionsMapper::OpenFolder()
{
    return FilePicker::SelectAndLoadDirectory(Vm());
}

QCoro::Task<void> FunctionsMapper::Save()
{
    // The saver answers with a bool, which does not fit the table's task type, so the result is
    // awaited and dropped. Whoever runs the command learns that it ended, not whether the file was
    // saved.
    return ignoreResult(FileSaverHelper::SaveCurrentFile(Vm()));
}

QCoro::Task<void> FunctionsMapper::SaveAs()
{
    return ignoreResult(FileSaverHelper::SaveFileAs(Vm()));
}

QCoro::Task<void> FunctionsMapper::DeleteFile()
{
    // True sends the file to the trash, while DeleteFilePermanently passes false. The path is read
    // when the command is given, so the file to delete is already settled before any dialog waits
    // for an answer.
    return FileManager::DeleteFileWithOptionalDialog(true, PlatformCommands::currentFilePath(Vm()), Vm());
}

QCoro::Task<void> FunctionsMapper::DeleteFilePermanently()
{
    return FileManager::DeleteFileWithOptionalDialog(false, PlatformCommands::currentFilePath(Vm()), Vm());
}

QCoro::Task<void> FunctionsMapper::Rename()
{
    // The title bar opens its rename box, with the name selected, when it is asked to open.
    return runOnUiThread([] {
        // Without a file to act on there is nothing to rename, so the box stays closed.
        if (MainViewModel* vm = Vm(); vm && !ActedOnFile::path(vm).isEmpty())
            vm->MainWindow()->setIsEditableTitlebarOpen(true);
    });
}

QCoro::Task<void> FunctionsMapper::CopyFile()
{
    return ClipboardFileOperations::CopyFileToClipboard(PlatformCommands::currentFilePath(Vm()));
}

QCoro::Task<void> FunctionsMapper::CopyFilePath()
{
    return ignoreResult(ClipboardTextOperations::CopyTextToClipboard(PlatformCommands::currentFilePath(Vm())));
}

QCoro::Task<void> FunctionsMapper::CopyImage()
{
    return ignoreResult(ClipboardImageOperations::CopyImageToClipboard(Vm()));
}

QCoro::Task<void> FunctionsMapper::CopyBase64()
{
    return ignoreResult(ClipboardImageOperations::CopyBase64ToClipboard(PlatformCommands::currentFilePath(Vm()), Vm()));
}

QCoro::Task<void> FunctionsMapper::CutFile()
{
    // The path is fixed when the command is given, as in the other clipboard commands that take
    // one; CopyImage passes only the view model.
    return ignoreResult(ClipboardFileOperations::CutFile(PlatformCommands::currentFilePath(Vm()), Vm()));
}

QCoro::Task<void> FunctionsMapper::DuplicateFile()
{
    return ClipboardFileOperations::Duplicate(PlatformCommands::currentFilePath(Vm()), Vm());
}

QCoro::Task<void> FunctionsMapper::Paste()
{
    return ClipboardPasteOperations::Paste(Vm());
}

QCoro::Task<void> FunctionsMapper::SortFilesByName()
{
    // A SortFilesBy value selects the sort kind; the direction has its own two commands at the
    // end.
    return sortFiles(core::SortFilesBy::Name);
}

QCoro::Task<void> FunctionsMapper::SortFilesBySize()
{
    return sortFiles(core::SortFilesBy::FileSize);
}

QCoro::Task<void> FunctionsMapper::SortFilesByCreationTime()
{
    return sortFiles(core::SortFilesBy::CreationTime);
}

QCoro::Task<void> FunctionsMapper::SortFilesByExtension()
{
    return sortFiles(core::SortFilesBy::Extension);
}

QCoro::Task<void> FunctionsMapper::SortFilesByLastAccessTime()
{
    return sortFiles(core::SortFilesBy::LastAccessTime);
}

QCoro::Task<void> FunctionsMapper::SortFilesByLastWriteTime()
{
    return sortFiles(core::SortFilesBy::LastWriteTime);
}

QCoro::Task<void> FunctionsMapper::SortFilesRandomly()
{
    return sortFiles(core::SortFilesBy::Random);
}

QCoro::Task<void> FunctionsMapper::SortFilesAscending()
{
    // A bool instead of a SortFilesBy value makes the same helper set the direction: true for
    // ascending, false for descending.
    return sortFiles(true);
}

QCoro::Task<void> FunctionsMapper::SortFilesDescending()
{
    return sortFiles(false);
}

} // namespace mervane::ui
