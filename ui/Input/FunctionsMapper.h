// The command table: one parameterless asynchronous command per user action, named after its method
// ("Next", "ZoomIn"...), and the resolution of stored command names.
//
// Two ways in:
//  - By name (key bindings, the key-binding editor): GetFunctionByName accepts only the names of the
//    vocabulary that may be bound, refuses the names preview mode refuses while it is on, and gives
//    nothing for a command this program does not have yet. The binding table itself resolves names
//    without those gates (core::CommandNames), so no binding is lost; the keyboard dispatch applies the
//    preview gate when a key is pressed.
//  - Directly (view-model commands, menus, buttons, the mouse's side buttons): FindCommand and run, never
//    refused.
//
// The commands are invokable methods found through the meta-object by their names; a command whose
// subsystem the program lacks has no method, so its name finds nothing. Each command reads the one
// MainViewModel when it runs and picks its own thread: direct (on the caller's thread), on the GUI
// thread (queued and awaited), or forwarding to another command. Commands catch nothing: a failure
// reaches whoever awaits them. GUI thread only.
#pragma once

#include "core/Keybindings/CommandObject.h"
#include "ui/ViewModels/Services/ICommandTable.h"

#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#else
// moc cannot parse the coroutine library; it only needs the name of the return type.
namespace QCoro {
template <class T> class Task;
}
#endif

namespace mervane::ui {

class MainViewModel;

class FunctionsMapper : public QObject, public ICommandTable
{
    Q_OBJECT

public:
    static FunctionsMapper& instance();
    // The main view model that bound the table (MainViewModel::setCommandTable), read by each command
    // when it runs; null before one did and after it is gone.
    static MainViewModel* Vm();
    void bindRoot(MainViewModel* root) override;

    // The command object of a name that may be bound and that this program has; null otherwise, and for
    // a name preview mode refuses while it is on.
    static core::CommandPtr GetFunctionByName(const QString& name);
    // True when the program has a command of that name (any of the vocabulary, bindable or not).
    static bool hasCommand(const QString& name);
    // Runs a command by name and completes when it has; a command the program lacks does nothing. The
    // preview gate does not apply (a direct call).
    static QCoro::Task<void> run(QString name);

    CommandTableEntry FindCommand(const QString& name) const override;
    FileCommandEntry FindFileCommand(const QString& name) const override;

    // Starts the program's executable again with these arguments (each one whole, spaces kept); false
    // when it could not be started. Tests put a recorder in its place; an empty function restores it.
    using ProgramStarter = std::function<bool(const QStringList& arguments)>;
    static void setProgramStarter(ProgramStarter starter);
    // What Restart hands to the new instance: the current file when it still exists, else the first
    // argument this process was started with, else nothing ("").
    static QString restartArgument(const QFileInfo& currentFile, const QStringList& processArguments);

    // Closes the four main menus; completes at once. Not a command: the tool-window openers call it.
    static QCoro::Task<void> CloseMenus();

    // Navigation.
    Q_INVOKABLE QCoro::Task<void> Next();
    Q_INVOKABLE QCoro::Task<void> Prev();
    Q_INVOKABLE QCoro::Task<void> Next10();
    Q_INVOKABLE QCoro::Task<void> Prev10();
    Q_INVOKABLE QCoro::Task<void> Next100();
    Q_INVOKABLE QCoro::Task<void> Prev100();
    Q_INVOKABLE QCoro::Task<void> First();
    Q_INVOKABLE QCoro::Task<void> Last();
    Q_INVOKABLE QCoro::Task<void> NextFolder();
    Q_INVOKABLE QCoro::Task<void> PrevFolder();
    Q_INVOKABLE QCoro::Task<void> NextArchive();
    Q_INVOKABLE QCoro::Task<void> PrevArchive();
    Q_INVOKABLE QCoro::Task<void> Slideshow();
    Q_INVOKABLE QCoro::Task<void> Search();
    Q_INVOKABLE QCoro::Task<void> OpenLastFile();
    // The previous / next recent-files entry (nothing at either end).
    Q_INVOKABLE QCoro::Task<void> OpenPreviousFileHistoryEntry();
    Q_INVOKABLE QCoro::Task<void> OpenNextFileHistoryEntry();
    Q_INVOKABLE QCoro::Task<void> Reload();

    // View.
    Q_INVOKABLE QCoro::Task<void> ZoomIn();
    Q_INVOKABLE QCoro::Task<void> ZoomOut();
    Q_INVOKABLE QCoro::Task<void> ResetZoom();
    Q_INVOKABLE QCoro::Task<void> RotateRight();
    Q_INVOKABLE QCoro::Task<void> RotateLeft();
    Q_INVOKABLE QCoro::Task<void> Up();
    Q_INVOKABLE QCoro::Task<void> Down();
    Q_INVOKABLE QCoro::Task<void> Flip();
    Q_INVOKABLE QCoro::Task<void> ScrollUp();
    Q_INVOKABLE QCoro::Task<void> ScrollDown();
    Q_INVOKABLE QCoro::Task<void> ScrollToTop();
    Q_INVOKABLE QCoro::Task<void> ScrollToBottom();
    Q_INVOKABLE QCoro::Task<void> Center();

    // Gallery: the full gallery opens and closes, the bottom gallery shows and hides (both on the GUI
    // thread, where the view models live), and the highlighted tile opens.
    Q_INVOKABLE QCoro::Task<void> ToggleGallery();
    Q_INVOKABLE QCoro::Task<void> OpenCloseBottomGallery();
    Q_INVOKABLE QCoro::Task<void> GalleryClick();

    // Window and application.
    Q_INVOKABLE QCoro::Task<void> Maximize();
    Q_INVOKABLE QCoro::Task<void> Restore();
    Q_INVOKABLE QCoro::Task<void> ToggleFullscreen();
    Q_INVOKABLE QCoro::Task<void> Fullscreen();
    Q_INVOKABLE QCoro::Task<void> AutoFitWindow();
    Q_INVOKABLE QCoro::Task<void> NormalWindow();
    Q_INVOKABLE QCoro::Task<void> Stretch();
    Q_INVOKABLE QCoro::Task<void> SetTopMost();
    Q_INVOKABLE QCoro::Task<void> ToggleInterface();
    Q_INVOKABLE QCoro::Task<void> ToggleBottomToolbar();
    Q_INVOKABLE QCoro::Task<void> Close();
    Q_INVOKABLE QCoro::Task<void> NewWindow();
    Q_INVOKABLE QCoro::Task<void> Restart();

    // Tool windows.
    Q_INVOKABLE QCoro::Task<void> SettingsWindow();
    Q_INVOKABLE QCoro::Task<void> ImageInfoWindow();
    Q_INVOKABLE QCoro::Task<void> KeybindingsWindow();
    Q_INVOKABLE QCoro::Task<void> AboutWindow();
    // The print dialog for the image on show (or, with the preview off, the default printer).
    Q_INVOKABLE QCoro::Task<void> Print();
    Q_INVOKABLE QCoro::Task<void> Crop();
    // The current file saved onto itself through the lossless optimiser (on the thread pool), then
    // shown again; a failed save says so and leaves the file as it was.
    Q_INVOKABLE QCoro::Task<void> OptimizeImage();
    Q_INVOKABLE QCoro::Task<void> ResizeWindow();
    Q_INVOKABLE QCoro::Task<void> ConvertWindow();
    Q_INVOKABLE QCoro::Task<void> BatchResizeWindow();
    Q_INVOKABLE QCoro::Task<void> EffectsWindow();

    // Settings switched from a command: each switches its setting, applies it and saves the settings.
    Q_INVOKABLE QCoro::Task<void> ToggleScroll();
    Q_INVOKABLE QCoro::Task<void> ChangeCtrlZoom();
    Q_INVOKABLE QCoro::Task<void> ToggleLooping();
    Q_INVOKABLE QCoro::Task<void> ToggleSubdirectories();
    Q_INVOKABLE QCoro::Task<void> ToggleTaskbarProgress();
    Q_INVOKABLE QCoro::Task<void> ToggleConstrainBackgroundColor();
    Q_INVOKABLE QCoro::Task<void> ToggleOpeningInSameWindow();
    Q_INVOKABLE QCoro::Task<void> ToggleFileHistory();
    Q_INVOKABLE QCoro::Task<void> SideBySide();
    Q_INVOKABLE QCoro::Task<void> ResetSettings();

    // The current file, captured when the command starts: deleted, renamed in the title bar, copied,
    // cut or duplicated; the shown picture copied; the clipboard's content opened.
    Q_INVOKABLE QCoro::Task<void> Open();
    Q_INVOKABLE QCoro::Task<void> OpenFolder();
    Q_INVOKABLE QCoro::Task<void> Save();
    Q_INVOKABLE QCoro::Task<void> SaveAs();
    Q_INVOKABLE QCoro::Task<void> DeleteFile();
    Q_INVOKABLE QCoro::Task<void> DeleteFilePermanently();
    Q_INVOKABLE QCoro::Task<void> Rename();
    Q_INVOKABLE QCoro::Task<void> CopyFile();
    Q_INVOKABLE QCoro::Task<void> CopyFilePath();
    Q_INVOKABLE QCoro::Task<void> CopyImage();
    Q_INVOKABLE QCoro::Task<void> CopyBase64();
    Q_INVOKABLE QCoro::Task<void> CutFile();
    Q_INVOKABLE QCoro::Task<void> DuplicateFile();
    Q_INVOKABLE QCoro::Task<void> Paste();

    // The order of the file list: the setting changes and the list is sorted again.
    Q_INVOKABLE QCoro::Task<void> SortFilesByName();
    Q_INVOKABLE QCoro::Task<void> SortFilesBySize();
    Q_INVOKABLE QCoro::Task<void> SortFilesByCreationTime();
    Q_INVOKABLE QCoro::Task<void> SortFilesByExtension();
    Q_INVOKABLE QCoro::Task<void> SortFilesByLastAccessTime();
    Q_INVOKABLE QCoro::Task<void> SortFilesByLastWriteTime();
    Q_INVOKABLE QCoro::Task<void> SortFilesRandomly();
    Q_INVOKABLE QCoro::Task<void> SortFilesAscending();
    Q_INVOKABLE QCoro::Task<void> SortFilesDescending();

    // The current file handed to the desktop (on the thread pool).
    Q_INVOKABLE QCoro::Task<void> OpenWith();
    Q_INVOKABLE QCoro::Task<void> OpenInExplorer();
    Q_INVOKABLE QCoro::Task<void> ShowFileProperties();
    Q_INVOKABLE QCoro::Task<void> SetAsWallpaper();
    Q_INVOKABLE QCoro::Task<void> SetAsWallpaperTiled();
    Q_INVOKABLE QCoro::Task<void> SetAsWallpaperCentered();
    Q_INVOKABLE QCoro::Task<void> SetAsWallpaperStretched();
    Q_INVOKABLE QCoro::Task<void> SetAsWallpaperFitted();
    Q_INVOKABLE QCoro::Task<void> SetAsWallpaperFilled();
    // The configuration files offered to the desktop's programs.
    Q_INVOKABLE QCoro::Task<void> ShowSettingsFile();
    Q_INVOKABLE QCoro::Task<void> ShowKeybindingsFile();
    Q_INVOKABLE QCoro::Task<void> ShowRecentHistoryFile();
    // The next image-area background (the settings are saved).
    Q_INVOKABLE QCoro::Task<void> ChangeBackground();

    // Star ratings: written into the current file's EXIF data.
    Q_INVOKABLE QCoro::Task<void> Set0Star();
    Q_INVOKABLE QCoro::Task<void> Set1Star();
    Q_INVOKABLE QCoro::Task<void> Set2Star();
    Q_INVOKABLE QCoro::Task<void> Set3Star();
    Q_INVOKABLE QCoro::Task<void> Set4Star();
    Q_INVOKABLE QCoro::Task<void> Set5Star();

    // The colour picker is not part of the program: the command does nothing.
    Q_INVOKABLE QCoro::Task<void> ColorPicker();

private:
    FunctionsMapper() = default;

    QPointer<MainViewModel> m_root;
};

} // namespace mervane::ui
