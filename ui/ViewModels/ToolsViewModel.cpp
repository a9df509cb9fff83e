/*
 * Builds the commands that views bind and connects each to an operation elsewhere. The constructor
 * makes those that need only the root or the file command service, and bindCommandTable adds those
 * backed by command-table entries, then signals the change. An execution passes through a small
 * coroutine that checks what it depends on, starts the operation and awaits it; paste alone is
 * started and left running. The root and the file command service are shared by the commands and
 * read when one runs, so both can be set after construction.
 */
#include "ui/ViewModels/ToolsViewModel.h"

#include "core/Platform/WallpaperStyle.h"
#include "ui/ViewModels/AnnotationEditorViewModel.h"
#include "ui/ViewModels/CommandFactory.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/HideInterfaceLogic.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/Services/ICommandTable.h"
#include "ui/ViewModels/Services/IFileCommandService.h"
#include "ui/ViewModels/Services/INavigationService.h"

#include <QLocale>

namespace mervane::ui {
namespace {

using Toggle = QCoro::Task<void> (*)(MainViewModel*);

// Nothing awaits this coroutine, so an exception has to end here, reported under the command's
// name. Both parameters are taken by value: they must live in the coroutine's own frame, because
// startPaste returns while the paste may still be suspended.
QCoro::Task<void> runDetached(CommandTableEntry entry, QString name)
{
    // The call to entry() is inside the try as well, so a failure while creating the task is
    // reported the same way as one raised during the await.
    try {
        QCoro::Task<void> run = entry();
        co_await std::move(run);
    } catch (...) {
        core::Command::reportError(name, std::current_exception());
    }
}

// Starts the paste and completes once it has started; the paste runs on by itself.
QCoro::Task<void> startPaste(CommandTableEntry entry)
{
    // The permission check comes before the launch, so a refused paste completes at once without
    // touching the table entry.
    if (!PreviewModeLogic::IsCommandAllowed(QStringLiteral("Paste")))
        co_return;
    (void)runDetached(std::move(entry), QStringLiteral("Paste"));
    co_return;
}

// Unlike startPaste, this awaits the operation, so PrintCommand finishes only when printing has,
// and an exception travels to the command. The path is owned by this frame and moved into the
// call; a missing parameter arrives as an empty string and is passed on unchanged.
QCoro::Task<void> printFile(FileCommandEntry print, QString path)
{
    if (!PreviewModeLogic::IsCommandAllowed(QStringLiteral("Print")))
        co_return;
    QCoro::Task<void> printing = print(std::move(path));
    co_await std::move(printing);
}

// Leaves preview mode first, so the editing tools are not refused, then opens the quick-editing pop-up.
QCoro::Task<void> enterEditingMode(MainViewModel* vm)
{
    // The view model can be destroyed while the await below is suspended. The QPointer then turns
    // null, whereas the raw vm would dangle, so only root may be used after that point.
    QPointer<MainViewModel> root(vm);
    // The operation is a toggle, so it must run only while preview mode is on; calling it
    // unconditionally would switch preview mode on for a user who was not in it.
    if (settings::ui().PreviewMode) {
        QCoro::Task<void> leaving = PreviewModeLogic::ToggleAsync(vm);
        co_await std::move(leaving);
    }
    if (root)
        root->MainWindow()->setIsQuickEditingDialogOpen(true);
}

// The annotation editor on the mosaic brush, after leaving preview mode (the context menu's entry).
QCoro::Task<void> openMosaicEditor(MainViewModel* vm)
{
    // Guards the root across the await, as in enterEditingMode: if it is gone by the time preview
    // mode has been left, no editor opens.
    QPointer<MainViewModel> root(vm);
    if (settings::ui().PreviewMode) {
        QCoro::Task<void> leaving = PreviewModeLogic::ToggleAsync(vm);
        co_await std::move(leaving);
    }
    if (root)
        AnnotationEditorViewModel::Open(root, core::AnnotationTool::Mosaic);
}

// A coroutine only to fit the Toggle signature. It never suspends, so the raw pointer needs no
// guard here; adding an await before Open would change that.
QCoro::Task<void> openMosaicBrush(MainViewModel* vm)
{
    AnnotationEditorViewModel::Open(vm, core::AnnotationTool::Mosaic);
    co_return;
}

QCoro::Task<void> openAnnotationEditor(MainViewModel* vm)
{
    AnnotationEditorViewModel::Open(vm, core::AnnotationTool::Select);
    co_return;
}

// Closes the menus and opens the image stitcher (at most one: a second command while it is open
// does nothing).
QCoro::Task<void> openImageStitch(MainViewModel* vm)
{
    MenuManager::CloseMenus(vm);
    vm->MainWindow()->setIsImageStitchOpen(true);
    co_return;
}

} // namespace

// The root is still null here, so the commands must look it up when they run. They are given the
// address of m_root, not its present value, and read m_fileCommands through this.
ToolsViewModel::ToolsViewModel(QObject* parent)
    : QObject(parent)
{
    // Wraps an operation that needs nothing but the root; the parameter a view passes is dropped.
    // The operation is a plain function pointer copied into the inner lambda, so it stays valid
    // after this local helper is gone.
    auto toggle = [this](const char* name, Toggle operation) {
        return CommandFactory::forRoot(
            QString::fromLatin1(name), &m_root, [operation](MainViewModel* vm, QVariant) { return operation(vm); },
            this);
    };
    m_ToggleSubdirectoriesCommand = toggle("ToggleSubdirectories", &SettingsUpdater::ToggleSubdirectories);
    m_ToggleLoopingCommand = toggle("ToggleLooping", &SettingsUpdater::ToggleLooping);
    m_ResetSettingsCommand = toggle("ResetSettings", &SettingsUpdater::ResetSettings);
    m_ToggleOpeningInSameWindowCommand
        = toggle("ToggleOpeningInSameWindow", &SettingsUpdater::ToggleOpeningInSameWindow);
    m_ToggleUsingTouchPadCommand = toggle("ToggleUsingTouchPad", &SettingsUpdater::ToggleUsingTouchpad);
    m_ToggleUICommand = toggle("ToggleInterface", &HideInterfaceLogic::ToggleUI);
    m_TogglePreviewModeCommand = toggle("TogglePreviewMode", &PreviewModeLogic::ToggleAsync);
    m_ToggleBottomNavBarCommand = toggle("ToggleBottomToolbar", &HideInterfaceLogic::ToggleBottomToolbar);
    m_ToggleBottomGalleryShownInHiddenUICommand
        = toggle("ToggleBottomGalleryShownInHiddenUI", &HideInterfaceLogic::ToggleBottomGalleryShownInHiddenUI);
    m_ToggleFadeInButtonsOnHoverCommand
        = toggle("ToggleFadeInButtonsOnHover", &HideInterfaceLogic::ToggleFadeInButtonsOnHover);
    m_ToggleHoverbarCommand = toggle("ToggleHoverNavigationBar", &HideInterfaceLogic::ToggleHoverNavigationBar);
    m_ChangeCtrlZoomCommand = toggle("ChangeCtrlZoom", &SettingsUpdater::ToggleCtrlZoom);
    m_ToggleTaskbarProgressCommand = toggle("ToggleTaskbarProgress", &SettingsUpdater::ToggleTaskbarProgress);
    m_ToggleConstrainBackgroundColorCommand
        = toggle("ToggleConstrainBackgroundColor", &SettingsUpdater::ToggleConstrainBackgroundColor);
    m_StretchCommand = toggle("Stretch", &SettingsUpdater::ToggleStretch);
    m_ToggleScrollCommand = toggle("ToggleScroll", &SettingsUpdater::ToggleScroll);
    m_ShowSideBySideCommand = toggle("SideBySide", &SettingsUpdater::ToggleSideBySide);
    m_ToggleFileHistoryTask = toggle("ToggleFileHistory", &SettingsUpdater::ToggleFileHistory);
    m_EnterEditingModeCommand = toggle("EnterEditingMode", &enterEditingMode);
    m_OpenImageStitchCommand = toggle("OpenImageStitch", &openImageStitch);
    m_OpenMosaicEditorCommand = toggle("OpenMosaicEditor", &openMosaicEditor);
    m_OpenMosaicBrushCommand = toggle("OpenMosaicBrush", &openMosaicBrush);
    m_OpenAnnotationEditorCommand = toggle("OpenAnnotationEditor", &openAnnotationEditor);
    // The desktop's operations and the file actions on the file the view names (its full path as the
    // parameter), through the file command service; without one they do nothing.
    using FileOperation = QCoro::Task<void> (IFileCommandService::*)(MainViewModel*, QString);
    // Takes a pointer to a service method, so one helper serves the whole group of file commands.
    // The service is looked up at each execution, which lets setFileCommandService be called after
    // construction or replace the service later.
    auto onFile = [this](const char* name, FileOperation operation) {
        return CommandFactory::forRoot(
            QString::fromLatin1(name), &m_root,
            [this, operation](MainViewModel* vm, QVariant path) -> QCoro::Task<void> {
                // This lambda is itself a coroutine: its captures stay in the closure object and
                // are not copied into the coroutine frame. They are read only before the co_await,
                // and a change should keep it that way or copy them to locals first.
                if (!m_fileCommands)
                    co_return;
                QCoro::Task<void> run = (m_fileCommands->*operation)(vm, path.toString());
                co_await std::move(run);
            },
            this);
    };
    m_OpenWithCommand = onFile("OpenWith", &IFileCommandService::OpenWith);
    m_LocateOnDiskCommand = onFile("OpenInExplorer", &IFileCommandService::LocateOnDisk);
    m_FilePropertiesCommand = onFile("ShowFileProperties", &IFileCommandService::ShowFileProperties);
    m_RecycleFileCommand = onFile("DeleteFile", &IFileCommandService::RecycleFile);
    m_CopyFileCommand = onFile("CopyFile", &IFileCommandService::CopyFile);
    m_CopyFilePathCommand = onFile("CopyFilePath", &IFileCommandService::CopyFilePath);
    m_CopyBase64Command = onFile("CopyBase64", &IFileCommandService::CopyBase64);
    m_DuplicateFileCommand = onFile("DuplicateFile", &IFileCommandService::Duplicate);
    // Same pattern as onFile, separate because SetAsWallpaper takes the style as a third argument,
    // fixed here for each command.
    auto wallpaper = [this](const char* name, core::WallpaperStyle style) {
        return CommandFactory::forRoot(
            QString::fromLatin1(name), &m_root,
            [this, style](MainViewModel* vm, QVariant path) -> QCoro::Task<void> {
                if (!m_fileCommands)
                    co_return;
                QCoro::Task<void> run = m_fileCommands->SetAsWallpaper(vm, path.toString(), style);
                co_await std::move(run);
            },
            this);
    };
    // The plain command uses Fill, so it gives the same result as SetAsWallpaperFilledCommand.
    m_SetAsWallpaperCommand = wallpaper("SetAsWallpaper", core::WallpaperStyle::Fill);
    m_SetAsWallpaperFilledCommand = wallpaper("SetAsWallpaperFilled", core::WallpaperStyle::Fill);
    m_SetAsWallpaperTiledCommand = wallpaper("SetAsWallpaperTiled", core::WallpaperStyle::Tile);
    m_SetAsWallpaperStretchedCommand = wallpaper("SetAsWallpaperStretched", core::WallpaperStyle::Stretch);
    m_SetAsWallpaperCenteredCommand = wallpaper("SetAsWallpaperCentered", core::WallpaperStyle::Center);
    m_SetAsWallpaperFittedCommand = wallpaper("SetAsWallpaperFitted", core::WallpaperStyle::Fit);
    // Made directly instead of through forRoot, because StartSlideshowAsync needs the parameter
    // and checks the root itself.
    m_StartSlideShowTask = new core::Command(
        QStringLiteral("StartSlideShow"), [this](QVariant parameter) { return StartSlideshowAsync(parameter); }, this);
}

void ToolsViewModel::bindCommandTable(const ICommandTable& table)
{
    // Captures the table by reference, which is fine for a helper that is used only during this
    // call.
    auto entry = [this, &table](
                     const char* name) { return CommandFactory::fromTable(table, QString::fromLatin1(name), this); };
    m_ShowSettingsFileCommand = entry("ShowSettingsFile");
    m_ShowKeybindingsFileCommand = entry("ShowKeybindingsFile");
    m_ShowRecentHistoryFileCommand = entry("ShowRecentHistoryFile");
    m_ResetZoomCommand = entry("ResetZoom");
    m_OpenFileCommand = entry("Open");
    m_OpenFolderCommand = entry("OpenFolder");
    m_SaveFileCommand = entry("Save");
    m_SaveFileAsCommand = entry("SaveAs");
    m_CopyImageCommand = entry("CopyImage");
    m_ChangeAutoFitCommand = entry("AutoFitWindow");
    m_ChangeTopMostCommand = entry("SetTopMost");
    m_RestartCommand = entry("Restart");
    m_RotateLeftCommand = entry("RotateLeft");
    m_RotateRightCommand = entry("RotateRight");
    m_ZoomInCommand = entry("ZoomIn");
    m_ZoomOutCommand = entry("ZoomOut");
    m_FlipCommand = entry("Flip");
    m_CropCommand = entry("Crop");
    m_OptimizeImageCommand = entry("OptimizeImage");
    m_ChangeBackgroundCommand = entry("ChangeBackground");
    m_ShowSearchCommand = entry("Search");
    // Print acts on the file the view names (the menu's file, a gallery tile's).
    if (FileCommandEntry print = table.FindFileCommand(QStringLiteral("Print")))
        m_PrintCommand = new core::Command(
            QStringLiteral("Print"), [print](QVariant path) { return printFile(print, path.toString()); }, this);
    // Paste does not go through entry(), because its table entry has to be wrapped in startPaste
    // for the command to complete early. When the table has no such entry, m_PasteCommand is left
    // as it was.
    if (CommandTableEntry paste = table.FindCommand(QStringLiteral("Paste")))
        m_PasteCommand = new core::Command(
            QStringLiteral("Paste"), [paste](QVariant) { return startPaste(paste); }, this);
    // Emitted once, after the last assignment, so a listener sees the full set of commands and not
    // a half-bound one.
    Q_EMIT CommandsChanged();
}

// Runs the operation directly and not through m_StretchCommand, so C++ callers can await the
// result. Such a run is therefore not queued behind executions of the command.
QCoro::Task<void> ToolsViewModel::StretchedCommand()
{
    MainViewModel* vm = m_root;
    if (!vm)
        co_return;
    QCoro::Task<void> run = SettingsUpdater::ToggleStretch(vm);
    co_await std::move(run);
}

// The form for QML, which returns at once. It goes through the command, so it takes its turn with
// other executions of StretchCommand.
void ToolsViewModel::stretched()
{
    if (m_StretchCommand)
        m_StretchCommand->execute();
}

// Goes through text, so a number and its written form are treated alike: 5000 and " 5000 " both
// give 5000. "abc" gives nothing, and so does "3000000000", which does not fit an int. Zero and
// negative numbers are returned as they are, distinct from no value.
std::optional<int> ToolsViewModel::parseSlideshowInterval(const QVariant& parameter)
{
    // Catches an omitted parameter. An empty text that gets past this test fails in the conversion
    // below.
    if (!parameter.isValid() || parameter.isNull())
        return std::nullopt;
    bool ok = false;
    // QLocale() is the application's default locale, so grouping follows it: under US English
    // "1,500" reads as 1500.
    const int value = QLocale().toInt(parameter.toString().trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QCoro::Task<void> ToolsViewModel::StartSlideshowAsync(QVariant parameter)
{
    const std::optional<int> interval = parseSlideshowInterval(parameter);
    // Tests whether a number was read, not whether it is nonzero: 0 continues to the navigation
    // service, while unreadable text ends here without starting anything.
    if (!interval)
        co_return;
    // The raw pointer is used only up to the call that creates the task. Code added after the
    // co_await would have to read m_root again.
    MainViewModel* vm = m_root;
    if (!vm || !vm->navigationService())
        co_return;
    QCoro::Task<void> run = vm->navigationService()->StartSlideshow(*interval);
    co_await std::move(run);
}

} // namespace mervane::ui
