// The commands that views bind for actions on files, the clipboard, the shown image, the wallpaper,
// settings toggles and the editors. Each is a thin adapter to one operation elsewhere.
//
//  - The toggles of the interface and of the settings run the interface logic directly (on the root;
//    without a root they do nothing) and exist from construction.
//  - The commands that run command-table entries exist once the table is bound (bindCommandTable) and
//    the table has the entry.
//  - The desktop's operations on a file (open with, show in folder, properties, wallpaper) and the
//    file actions (delete, copy file, copy path, copy Base64, duplicate) take the file's full path
//    as their parameter; a blank path does nothing. They run through the file command service and
//    do nothing without one.
//  - Commands whose operation the program does not have (yet) stay null: print.
//  - The annotation editor opens on the selection tool (OpenAnnotationEditorCommand) or on the mosaic
//    brush: OpenMosaicEditorCommand (the context menu) leaves preview mode first, OpenMosaicBrushCommand
//    (the tools and quick-editing entries) opens it as preview mode stands.
// Executions of one command run one after another; PasteCommand waits only until the paste started.
#pragma once

#include "ui/ViewModels/CommandProperty.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace mervane::ui {

class ICommandTable;
class IFileCommandService;
class MainViewModel;

class ToolsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the tools view model.")

    MERVANE_COMMAND(ShowSettingsFileCommand)
    MERVANE_COMMAND(ShowKeybindingsFileCommand)
    MERVANE_COMMAND(ShowRecentHistoryFileCommand)
    MERVANE_COMMAND(ResetZoomCommand)
    MERVANE_COMMAND(OpenFileCommand)
    MERVANE_COMMAND(OpenFolderCommand)
    MERVANE_COMMAND(OpenWithCommand)
    MERVANE_COMMAND(SaveFileCommand)
    MERVANE_COMMAND(SaveFileAsCommand)
    MERVANE_COMMAND(RecycleFileCommand)
    MERVANE_COMMAND(LocateOnDiskCommand)
    MERVANE_COMMAND(FilePropertiesCommand)
    MERVANE_COMMAND(PrintCommand)
    MERVANE_COMMAND(PasteCommand)
    MERVANE_COMMAND(DuplicateFileCommand)
    MERVANE_COMMAND(CopyImageCommand)
    MERVANE_COMMAND(CopyFileCommand)
    MERVANE_COMMAND(CopyFilePathCommand)
    MERVANE_COMMAND(CopyBase64Command)
    MERVANE_COMMAND(ChangeAutoFitCommand)
    MERVANE_COMMAND(ChangeTopMostCommand)
    MERVANE_COMMAND(ToggleSubdirectoriesCommand)
    MERVANE_COMMAND(ToggleLoopingCommand)
    MERVANE_COMMAND(ResetSettingsCommand)
    MERVANE_COMMAND(RestartCommand)
    MERVANE_COMMAND(ToggleOpeningInSameWindowCommand)
    MERVANE_COMMAND(ToggleUsingTouchPadCommand)
    MERVANE_COMMAND(ToggleUICommand)
    MERVANE_COMMAND(TogglePreviewModeCommand)
    MERVANE_COMMAND(EnterEditingModeCommand)
    MERVANE_COMMAND(OpenMosaicEditorCommand)
    MERVANE_COMMAND(OpenMosaicBrushCommand)
    MERVANE_COMMAND(OpenAnnotationEditorCommand)
    // Opens the image stitcher over the main view (the menus close first).
    MERVANE_COMMAND(OpenImageStitchCommand)
    MERVANE_COMMAND(ToggleBottomNavBarCommand)
    MERVANE_COMMAND(ToggleBottomGalleryShownInHiddenUICommand)
    MERVANE_COMMAND(ToggleFadeInButtonsOnHoverCommand)
    MERVANE_COMMAND(ToggleHoverbarCommand)
    MERVANE_COMMAND(ChangeCtrlZoomCommand)
    MERVANE_COMMAND(ToggleTaskbarProgressCommand)
    MERVANE_COMMAND(ToggleConstrainBackgroundColorCommand)
    MERVANE_COMMAND(RotateLeftCommand)
    MERVANE_COMMAND(RotateRightCommand)
    MERVANE_COMMAND(ZoomInCommand)
    MERVANE_COMMAND(ZoomOutCommand)
    MERVANE_COMMAND(FlipCommand)
    MERVANE_COMMAND(StretchCommand)
    MERVANE_COMMAND(CropCommand)
    MERVANE_COMMAND(ToggleScrollCommand)
    MERVANE_COMMAND(OptimizeImageCommand)
    MERVANE_COMMAND(ChangeBackgroundCommand)
    MERVANE_COMMAND(ShowSearchCommand)
    MERVANE_COMMAND(ShowSideBySideCommand)
    MERVANE_COMMAND(SetAsWallpaperCommand)
    MERVANE_COMMAND(SetAsWallpaperTiledCommand)
    MERVANE_COMMAND(SetAsWallpaperStretchedCommand)
    MERVANE_COMMAND(SetAsWallpaperCenteredCommand)
    MERVANE_COMMAND(SetAsWallpaperFilledCommand)
    MERVANE_COMMAND(SetAsWallpaperFittedCommand)
    MERVANE_COMMAND(ToggleFileHistoryTask)
    // Parameter: the interval in milliseconds as decimal text; 0 or less uses the settings' interval.
    MERVANE_COMMAND(StartSlideShowTask)

public:
    explicit ToolsViewModel(QObject* parent = nullptr);

    void setRoot(MainViewModel* root) { m_root = root; }
    // The operations behind the file commands (not owned; the composition root hands them over).
    void setFileCommandService(IFileCommandService* service) { m_fileCommands = service; }
    // Creates the commands that run command-table entries the table has.
    void bindCommandTable(const ICommandTable& table);

    // Toggles stretching the image (quick-settings pop-up and settings menu).
    QCoro::Task<void> StretchedCommand();
    Q_INVOKABLE void stretched();

    // The slideshow interval of a StartSlideShowTask parameter: a whole 32-bit number, white space
    // around it and a leading sign allowed; nothing for a missing or unreadable text.
    static std::optional<int> parseSlideshowInterval(const QVariant& parameter);

Q_SIGNALS:
    void CommandsChanged();

private:
    QCoro::Task<void> StartSlideshowAsync(QVariant parameter);

    QPointer<MainViewModel> m_root;
    IFileCommandService* m_fileCommands = nullptr;
};

} // namespace mervane::ui
