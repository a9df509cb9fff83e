/*
 * Builds the rows of the menus, cards and pop-ups as plain MenuEntry lists. A caller asks
 * MenuTables::table for a name; the hash in tables() maps it to a function, which builds a fresh
 * list for each call. A row that opens a submenu carries another table's name as text, so a menu
 * is followed by asking for that name in turn. Nothing here reads a view model: command paths,
 * flags and needs are only strings and values, resolved by whoever applies the rows. A misspelt
 * path therefore still compiles, and a misspelt table name yields an empty list.
 */
#include "ui/Views/UC/Menus/MenuTables.h"

#include <QHash>

#include <functional>

namespace mervane::ui {
namespace {

using E = MenuEntry;
using Need = MenuEntry::Need;

// An entry whose text is fixed in two languages (not a translation text): the menu shows the
// Chinese one while the interface language starts with "zh", also after a switch.
E fixedText(E entry, const char* english, const char* chinese)
{
    // Read as UTF-8, unlike the builder methods of MenuEntry, which use Latin-1 and would garble
    // the Chinese text. The header given to item() is overwritten here, so callers need not put
    // anything meaningful there.
    entry.header = QString::fromUtf8(english);
    entry.chineseHeader = QString::fromUtf8(chinese);
    // The flag covers the tooltip as well as the header: a translation key given to such a row
    // with withTip would be shown as it stands, which is why the overload below takes the
    // tooltip's two texts itself.
    entry.literal = true;
    return entry;
}

// The same with a fixed tooltip.
E fixedText(E entry, const char* english, const char* chinese, const char* englishTip, const char* chineseTip)
{
    // The shorter overload sets both headers and the literal flag; the tooltips added afterwards
    // rely on that flag to be taken as finished text. A tooltip the row already had is replaced.
    entry = fixedText(std::move(entry), english, chinese);
    entry.tip = QString::fromUtf8(englishTip);
    entry.chineseTip = QString::fromUtf8(chineseTip);
    return entry;
}

// The close button that the file, image, tools and settings cards share. It closes the menu, while
// the rows headed "Close" in the File menu and the context menu run MainWindow.ExitCommand with
// the same text and icon, so the header alone does not tell the two apart.
E closeCard()
{
    return E::item("Close", "MainWindow.CloseMenuCommand").withTip("Close").withIcon("CloseGeometry");
}

std::vector<E> mainMenu()
{
    // The second argument of each row must match a key in tables() exactly. "MainSort", for
    // example, leads to the same function as the context menu's "ContextSort", so a change to the
    // sort rows appears in both menus.
    return { E::sub("File", "MainFile"), E::sub("Edit", "MainEdit"), E::sub("View", "MainView"),
        E::sub("Image", "MainImage"), E::sub("Navigate", "MainNavigate"), E::sub("SortFilesBy", "MainSort"),
        E::sub("Settings", "MainSettings"), E::sub("Help", "MainHelp") };
}

std::vector<E> mainFile()
{
    // Rows without a need, Open and Close, stay enabled with nothing loaded. withPath marks the
    // commands that get the file shown when the menu opened, so that the command acts on that file
    // even if another has been loaded since; Save and SaveAs are run without it.
    return {
        E::item("Open", "Tools.OpenFileCommand").withIcon("FolderGeometry"),
        E::item("Save", "Tools.SaveFileCommand").needs(Need::File).withIcon("SaveGeometry"),
        E::item("SaveAs", "Tools.SaveFileAsCommand").needs(Need::Image).withIcon("SaveGeometry"),
        E::item("Print", "Tools.PrintCommand").withPath().needs(Need::Image).withIcon("PrintGeometry"),
        E::item("OpenWith", "Tools.OpenWithCommand").withPath().needs(Need::File).withIcon("OpenExternalImage"),
        E::item("ShowInFolder", "Tools.LocateOnDiskCommand")
            .withPath()
            .needs(Need::File)
            .withIcon("ShowInFolderGeometry"),
        E::separator(),
        E::item("Close", "MainWindow.ExitCommand").withIcon("CloseGeometry"),
    };
}

std::vector<E> mainEdit()
{
    // Made apart from the list because the suffix has no builder method and must be set on a named
    // row. Where the translation of "Copy" is "Copy", the entry reads "Copy  base64", with the two
    // spaces that the suffix starts with.
    E base64 = E::item("Copy", "Tools.CopyBase64Command").withPath().needs(Need::File).withIcon("CopyGeometry");
    // Only the first word follows the language.
    base64.suffix = QStringLiteral("  base64");
    // The list takes a copy of base64, so the suffix has to be set before this point.
    return {
        E::item("CopyImage", "Tools.CopyImageCommand").needs(Need::Image).withIcon("CopyGeometry"),
        E::item("CopyFile", "Tools.CopyFileCommand").withPath().needs(Need::File).withIcon("CopyGeometry"),
        E::item("FileCopyPath", "Tools.CopyFilePathCommand").withPath().needs(Need::File).withIcon("CopyGeometry"),
        base64,
        E::separator(),
        E::item("DuplicateFile", "Tools.DuplicateFileCommand")
            .withPath()
            .needs(Need::File)
            .withIcon("DuplicateGeometry"),
        E::item("Paste", "Tools.PasteCommand").withIcon("PasteGeometry"),
        E::separator(),
        E::item("DeleteFile", "Tools.RecycleFileCommand").withPath().needs(Need::File).withIcon("RecycleGeometry"),
    };
}

std::vector<E> mainView()
{
    // The two toolbar rows run the same toggle command under opposite flags, so one of them is
    // shown at a time and its text tells what a press will do. Whoever changes one flag must
    // change the other, or both rows or neither would appear. Maximize and RestoreDown are
    // different: they have separate commands and separate flags, and the view model decides each
    // on its own.
    return {
        E::item("ChangeBackground", "Tools.ChangeBackgroundCommand").stays().withIcon("PaletteImage"),
        E::separator(),
        E::item("IsShowingUI", "Tools.ToggleUICommand").visibleBy("MainWindow.IsUIShown").withIcon("EyeOffImage"),
        E::item("ShowBottomToolbar", "Tools.ToggleBottomNavBarCommand")
            .visibleBy("!MainWindow.IsBottomToolbarShown")
            .withIcon("Panel-Bottom"),
        E::item("HideBottomToolbar", "Tools.ToggleBottomNavBarCommand")
            .visibleBy("MainWindow.IsBottomToolbarShown")
            .withIcon("Panel-Bottom"),
        E::separator(),
        E::item("SideBySide", "Tools.ShowSideBySideCommand").checkedBy("Orvixer.IsShowingSideBySide"),
        E::separator(),
        E::item("IsShowingBottomGallery", "Gallery.ToggleBottomGalleryCommand").withIcon("GalleryImage"),
        E::doubleSeparator(),
        E::item("Fullscreen", "MainWindow.ToggleFullscreenCommand").withIcon("FullscreenGeometry"),
        E::item("Maximize", "MainWindow.MaximizeCommand")
            .visibleBy("MainWindow.ShouldMaximizeBeShown")
            .withIcon("SquareImage"),
        E::item("RestoreDown", "MainWindow.RestoreCommand")
            .visibleBy("MainWindow.ShouldRestore")
            .withIcon("RestoreGeometry"),
    };
}

std::vector<E> mainImage()
{
    // A window row carries two names that are easy to mix up. For ResizeImage, "SingleImageResize"
    // is the kind and ends up in the command path as "Window:SingleImageResize", while
    // "ResizeWindow" is the command name used for the key text and the preview-mode gate. Crop and
    // OptimizeImage are enabled by a flag of the view model instead of a need, because their
    // condition is worked out there. Flip and the two rotations keep the menu open so that they
    // can be pressed repeatedly.
    return {
        E::window("ImageInfo", "ImageInfo", "ImageInfoWindow").withIcon("ImageInfoGeometry"),
        E::item("FileProperties", "Tools.FilePropertiesCommand").withPath().needs(Need::File).withIcon("FileUserImage"),
        E::window("Effects", "Effects", "EffectsWindow").withIcon("FlaskImage"),
        E::window("ResizeImage", "SingleImageResize", "ResizeWindow").needs(Need::Image).withIcon("UpscaleImage"),
        E::window("BatchResize", "BatchResize", "BatchResizeWindow").withIcon("UpscaleImage"),
        E::separator(),
        E::item("OptimizeImage", "Tools.OptimizeImageCommand")
            .enabledBy("Orvixer.ShouldOptimizeImageBeEnabled")
            .withIcon("PortalImage"),
        E::separator(),
        E::item("Crop", "Tools.CropCommand").enabledBy("Orvixer.ShouldCropBeEnabled").withIcon("CropGeometry"),
        E::separator(),
        E::item("IsFlipped", "Tools.FlipCommand").needs(Need::Image).stays().withIcon("FlipGeometry"),
        E::item("RotateLeft", "Tools.RotateLeftCommand").needs(Need::Image).stays().withIcon("RotateLeftGeometry"),
        E::item("RotateRight", "Tools.RotateRightCommand").needs(Need::Image).stays().withIcon("RotateRightGeometry"),
    };
}

// The navigation rows of both the main menu and the context menu; the argument decides whether the
// archive rows follow. It gives 13 rows for false and 16 for true, separators included.
std::vector<E> navigate(bool withArchives)
{
    // Steps of 1, 10 and 100 images keep the menu open for repeated presses; going to the first or
    // last image, or to another folder, closes it.
    std::vector<E> rows {
        E::item("NextImage", "Navigation.NextCommand").needs(Need::File).stays().withIcon("NextImage"),
        E::item("PrevImage", "Navigation.PreviousCommand").needs(Need::File).stays().withIcon("PrevImage"),
        E::separator(),
        E::item("AdvanceBy10Images", "Navigation.Skip10Command").needs(Need::File).stays().withIcon("NextImage"),
        E::item("AdvanceBy100Images", "Navigation.Skip100Command").needs(Need::File).stays().withIcon("NextImage"),
        E::item("GoBackBy10Images", "Navigation.Prev10Command").needs(Need::File).stays().withIcon("PrevImage"),
        E::item("GoBackBy100Images", "Navigation.Prev100Command").needs(Need::File).stays().withIcon("PrevImage"),
        E::separator(),
        E::item("FirstImage", "Navigation.FirstCommand").needs(Need::File).withIcon("FirstImage"),
        E::item("LastImage", "Navigation.LastCommand").needs(Need::File).withIcon("LastImage"),
        E::separator(),
        E::item("NextFolder", "Navigation.NextFolderCommand").needs(Need::File).withIcon("NextFolderImage"),
        E::item("PrevFolder", "Navigation.PreviousFolderCommand").needs(Need::File).withIcon("PrevFolderImage"),
    };
    // The separator belongs to the archive rows and is added with them, so that the shorter list
    // does not end in a line.
    if (withArchives) {
        rows.push_back(E::separator());
        rows.push_back(
            E::item("NextArchive", "Navigation.NextArchiveCommand").needs(Need::File).withIcon("ArchiveFile"));
        rows.push_back(
            E::item("PrevArchive", "Navigation.PreviousArchiveCommand").needs(Need::File).withIcon("ArchiveFile"));
    }
    return rows;
}

std::vector<E> sort()
{
    // The number after "sort:" is the value of the sort setting, not the row's position: the third
    // row carries 3 and the fourth 2. A row that is moved must keep its own number, or the tick
    // lands on the wrong entry. The two rows below the separator are compared with the direction
    // instead, so one tick can appear in each group.
    return {
        E::item("FileName", "Sorting.SortFilesByNameCommand").checkedBy("sort:0"),
        E::item("FileSize", "Sorting.SortFilesBySizeCommand").checkedBy("sort:1"),
        E::item("FileExtension", "Sorting.SortFilesByExtensionCommand").checkedBy("sort:3"),
        E::item("Created", "Sorting.SortFilesByCreationTimeCommand").checkedBy("sort:2"),
        E::item("LastAccessTime", "Sorting.SortFilesByLastAccessTimeCommand").checkedBy("sort:4"),
        E::item("Random", "Sorting.SortFilesRandomlyCommand").checkedBy("sort:6"),
        E::separator(),
        E::item("Ascending", "Sorting.SortFilesAscendingCommand").checkedBy("sort:ascending"),
        E::item("Descending", "Sorting.SortFilesDescendingCommand").checkedBy("sort:descending"),
    };
}

std::vector<E> mainSettings()
{
    // Looping and scrolling have a spoken name of their own because their visible text tells the
    // state; the tick then says whether the named thing is on. The Ctrl-to-zoom row is not
    // checkable: its icon is read from the view model, and since the row sets no icon of its own,
    // it has none when that path yields nothing.
    return {
        E::item("SearchSubdirectory", "Tools.ToggleSubdirectoriesCommand")
            .checkedBy("GlobalSettings.IsIncludingSubdirectories"),
        E::separator(),
        E::item("IsLooping", "Tools.ToggleLoopingCommand").readAs("Looping").checkedBy("GlobalSettings.IsLooping"),
        E::separator(),
        E::item("IsScrolling", "Tools.ToggleScrollCommand")
            .readAs("Scrolling")
            .checkedBy("GlobalSettings.IsScrollingEnabled"),
        E::item("Stretch", "Tools.StretchCommand").checkedBy("GlobalSettings.IsStretched"),
        E::separator(),
        E::item("StayTopMost", "Tools.ChangeTopMostCommand").checkedBy("GlobalSettings.IsTopMost"),
        E::item("AutoFitWindow", "Tools.ChangeAutoFitCommand").checkedBy("GlobalSettings.IsAutoFit"),
        E::separator(),
        E::item("IsCtrlToZoom", "Tools.ChangeCtrlZoomCommand").iconFrom("MainWindow.ChangeCtrlZoomImage"),
        E::separator(),
        E::window("ShowAllSettingsWindow", "Settings", "SettingsWindow").withIcon("CogGeometry"),
    };
}

std::vector<E> mainHelp()
{
    // The main menu's "Help" row opens this table, so it stays a list although it holds a single
    // row.
    return { E::window("About", "About", "AboutWindow").withIcon("AboutImage") };
}

// The context menu over the image.
std::vector<E> context()
{
    // The builder calls come first and fixedText last, since it takes a finished row and returns
    // the changed copy. With no name set, the entry is found by its English header, "Edit image",
    // whatever the interface language is.
    const E editImage
        = fixedText(E::item("", "Tools.EnterEditingModeCommand").needs(Need::Image).withIcon("BrushGeometry"),
            "Edit image", "编辑图片");
    // The quick-editing pop-up has a row with the same two texts that runs
    // Tools.OpenMosaicBrushCommand. This one runs Tools.OpenMosaicEditorCommand, so the rows must
    // not be merged on account of their label.
    const E mosaicBrush
        = fixedText(E::item("", "Tools.OpenMosaicEditorCommand").needs(Need::Image).withIcon("BrushGeometry"),
            "Mosaic brush", "马赛克画笔");
    // In preview mode a group and one of its separators have to vanish together, or two lines
    // would meet. What remains then is Open, PreviewMode and the two editors, a line,
    // ShowInFolder, a line, the recent files and Navigation, a line, Image and Copy, a line, and
    // the window rows. A new row in a hidden group therefore needs notInPreview too. The separator
    // after SetAsWallpaper repeats that row's visibility flag for the same reason: with the
    // setting off, both go.
    return {
        E::item("Open", "Tools.OpenFileCommand").withIcon("FolderGeometry"),
        E::item("PreviewMode", "Tools.TogglePreviewModeCommand").checkedBy("MainWindow.IsPreviewMode"),
        editImage,
        mosaicBrush,
        E::separator(),
        E::item("Save", "Tools.SaveFileCommand").needs(Need::File).notInPreview().withIcon("SaveGeometry"),
        E::item("SaveAs", "Tools.SaveFileAsCommand").needs(Need::Image).notInPreview().withIcon("SaveGeometry"),
        E::separator().notInPreview(),
        E::item("Crop", "Tools.CropCommand")
            .enabledBy("Orvixer.ShouldCropBeEnabled")
            .notInPreview()
            .withIcon("CropGeometry"),
        E::window("ResizeImage", "SingleImageResize", "ResizeWindow")
            .needs(Need::Image)
            .notInPreview()
            .withIcon("UpscaleImage"),
        // The resize window again, as "Resize image" opens it: its key is shown there.
        E::window("Compression", "SingleImageResize", "ResizeWindow")
            .needs(Need::Image)
            .notInPreview()
            .withoutKey()
            .withIcon("PortalImage"),
        E::separator().notInPreview(),
        E::item("Print", "Tools.PrintCommand").withPath().needs(Need::Image).notInPreview().withIcon("PrintGeometry"),
        E::item("OpenWith", "Tools.OpenWithCommand")
            .withPath()
            .needs(Need::File)
            .notInPreview()
            .withIcon("OpenExternalImage"),
        E::item("ShowInFolder", "Tools.LocateOnDiskCommand")
            .withPath()
            .needs(Need::File)
            .withIcon("ShowInFolderGeometry"),
        E::separator(),
        E::sub("SortFilesBy", "ContextSort").notInPreview().withIcon("SortFilesGeometry"),
        E::history("RecentFiles").visibleBy("GlobalSettings.IsFileHistoryEnabled").withIcon("RecentFilesGeometry"),
        E::sub("Settings", "ContextSettings").notInPreview().withIcon("WrenchGeometry"),
        E::separator().notInPreview(),
        E::sub("Navigation", "ContextNavigation").withIcon("SignPostImage"),
        E::separator(),
        E::item("SetAsWallpaper", "Tools.SetAsWallpaperCommand")
            .withPath()
            .needs(Need::File)
            .visibleBy("GlobalSettings.ShowSetAsWallpaper")
            .notInPreview()
            .withIcon("PanoramaGeometry"),
        E::separator().visibleBy("GlobalSettings.ShowSetAsWallpaper").notInPreview(),
        E::sub("Image", "ContextImage").withIcon("Image"),
        E::separator().notInPreview(),
        E::item("DeleteFile", "Tools.RecycleFileCommand")
            .withPath()
            .needs(Need::File)
            .notInPreview()
            .withIcon("RecycleGeometry"),
        E::separator().notInPreview(),
        E::item("Paste", "Tools.PasteCommand").notInPreview().withIcon("PasteGeometry"),
        E::sub("Copy", "ContextCopy").withIcon("CopyGeometry"),
        E::item("CopyFile", "Tools.CopyFileCommand")
            .withPath()
            .needs(Need::File)
            .notInPreview()
            .withIcon("CopyGeometry"),
        E::separator(),
        E::item("Fullscreen", "MainWindow.ToggleFullscreenCommand")
            .visibleBy("!MainWindow.IsFullscreen")
            .withIcon("FullscreenGeometry"),
        E::item("Maximize", "MainWindow.MaximizeCommand")
            .visibleBy("MainWindow.ShouldMaximizeBeShown")
            .withIcon("SquareImage"),
        E::item("RestoreDown", "MainWindow.RestoreCommand")
            .visibleBy("MainWindow.ShouldRestore")
            .withIcon("RestoreGeometry"),
        E::item("Close", "MainWindow.ExitCommand").withIcon("CloseGeometry"),
    };
}

std::vector<E> contextSettings()
{
    // No row here is marked notInPreview, because the context menu hides the whole Settings
    // submenu in preview mode. The two IsShowingUI rows share header and command and differ in
    // flag and icon, so the one shown has the icon that fits the present state. They also share
    // the name an entry is found by, so a lookup by name cannot tell them apart.
    return {
        E::item("SearchSubdirectory", "Tools.ToggleSubdirectoriesCommand")
            .checkedBy("GlobalSettings.IsIncludingSubdirectories"),
        E::separator(),
        E::item("IsLooping", "Tools.ToggleLoopingCommand").readAs("Looping").checkedBy("GlobalSettings.IsLooping"),
        E::separator(),
        E::item("IsScrolling", "Tools.ToggleScrollCommand")
            .readAs("Scrolling")
            .checkedBy("GlobalSettings.IsScrollingEnabled"),
        E::item("Stretch", "Tools.StretchCommand").checkedBy("GlobalSettings.IsStretched"),
        E::item("SideBySide", "Tools.ShowSideBySideCommand").checkedBy("Orvixer.IsShowingSideBySide"),
        E::separator(),
        E::item("StayTopMost", "Tools.ChangeTopMostCommand").checkedBy("GlobalSettings.IsTopMost"),
        E::item("AutoFitWindow", "Tools.ChangeAutoFitCommand").checkedBy("GlobalSettings.IsAutoFit"),
        E::separator(),
        E::item("IsCtrlToZoom", "Tools.ChangeCtrlZoomCommand").iconFrom("MainWindow.ChangeCtrlZoomImage"),
        E::separator(),
        E::item("IsShowingUI", "Tools.ToggleUICommand").visibleBy("MainWindow.IsUIShown").withIcon("EyeOffImage"),
        E::item("IsShowingUI", "Tools.ToggleUICommand").visibleBy("!MainWindow.IsUIShown").withIcon("EyeImage"),
        E::item("ChangeBackground", "Tools.ChangeBackgroundCommand").stays().withIcon("PaletteImage"),
        E::item("IsShowingBottomGallery", "Gallery.ToggleBottomGalleryCommand").withIcon("GalleryImage"),
        E::item("ShowBottomToolbar", "Tools.ToggleBottomNavBarCommand")
            .visibleBy("!MainWindow.IsBottomToolbarShown")
            .withIcon("Panel-Bottom"),
        E::separator(),
        E::window("ShowAllSettingsWindow", "Settings", "SettingsWindow").withIcon("CogGeometry"),
    };
}

std::vector<E> contextImage()
{
    // The Image submenu itself stays in preview mode, so each row has to say for itself whether it
    // goes. ImageInfo and the two rotations are what is left then; all the separators are hidden
    // with the groups they divide, which leaves those three rows without a line between them.
    return {
        E::window("ImageInfo", "ImageInfo", "ImageInfoWindow").withIcon("ImageInfoGeometry"),
        E::item("FileProperties", "Tools.FilePropertiesCommand")
            .withPath()
            .needs(Need::File)
            .notInPreview()
            .withIcon("FileUserImage"),
        E::window("Effects", "Effects", "EffectsWindow").notInPreview().withIcon("FlaskImage"),
        E::window("ResizeImage", "SingleImageResize", "ResizeWindow")
            .needs(Need::Image)
            .notInPreview()
            .withIcon("UpscaleImage"),
        E::window("BatchResize", "BatchResize", "BatchResizeWindow").notInPreview().withIcon("UpscaleImage"),
        E::separator().notInPreview(),
        E::item("OptimizeImage", "Tools.OptimizeImageCommand")
            .enabledBy("Orvixer.ShouldOptimizeImageBeEnabled")
            .notInPreview()
            .withIcon("PortalImage"),
        E::separator().notInPreview(),
        E::item("Crop", "Tools.CropCommand")
            .enabledBy("Orvixer.ShouldCropBeEnabled")
            .notInPreview()
            .withIcon("CropGeometry"),
        E::separator().notInPreview(),
        E::item("IsFlipped", "Tools.FlipCommand").needs(Need::Image).notInPreview().stays().withIcon("FlipGeometry"),
        E::item("RotateLeft", "Tools.RotateLeftCommand").needs(Need::Image).stays().withIcon("RotateLeftGeometry"),
        E::item("RotateRight", "Tools.RotateRightCommand").needs(Need::Image).stays().withIcon("RotateRightGeometry"),
    };
}

std::vector<E> contextCopy()
{
    // The same entry as in the main Edit menu, with notInPreview added. The two are built
    // separately, so a change to the command or the suffix has to be made in both.
    E base64 = E::item("Copy", "Tools.CopyBase64Command")
                   .withPath()
                   .needs(Need::File)
                   .notInPreview()
                   .withIcon("CopyGeometry");
    base64.suffix = QStringLiteral("  base64");
    // The submenu is still reachable in preview mode and then holds two rows, CopyImage and
    // FileCopyPath. The separator is hidden along with DuplicateFile, the only row after it.
    return {
        E::item("CopyImage", "Tools.CopyImageCommand").needs(Need::Image).withIcon("CopyGeometry"),
        E::item("FileCopyPath", "Tools.CopyFilePathCommand").withPath().needs(Need::File).withIcon("CopyGeometry"),
        base64,
        E::separator().notInPreview(),
        E::item("DuplicateFile", "Tools.DuplicateFileCommand")
            .withPath()
            .needs(Need::File)
            .notInPreview()
            .withIcon("DuplicateGeometry"),
    };
}

// The bottom bar's four menu cards. Their entries close the menu only where they open a window, a
// dialog or an editor, or start crop mode or a slideshow; the others leave it open.
std::vector<E> fileMenu()
{
    // The card finds each entry by name, and as none of these rows sets one, the header serves:
    // renaming a header here breaks the card's lookup as well as the translation. Order and
    // separators do not lay out the card, so the list has no separators. Print and the close
    // button are the two rows that close the menu when pressed.
    return {
        // The row of icons along the top.
        E::item("Reload", "Navigation.ReloadCommand")
            .needs(Need::Image)
            .withTip("Reload")
            .withIcon("ReloadGeometry")
            .stays(),
        E::item("Print", "Tools.PrintCommand").withPath().needs(Need::File).withTip("Print").withIcon("PrintGeometry"),
        E::item("DeleteFile", "Tools.RecycleFileCommand")
            .withPath()
            .needs(Need::File)
            .withTip("DeleteFile")
            .withIcon("RecycleGeometry")
            .stays(),
        E::item("Save", "Tools.SaveFileCommand").needs(Need::Image).withTip("Save").withIcon("SaveGeometry").stays(),
        E::item("CopyFile", "Tools.CopyFileCommand")
            .withPath()
            .needs(Need::File)
            .withTip("CopyFile")
            .withIcon("CopyGeometry")
            .stays(),
        E::item("DuplicateFile", "Tools.DuplicateFileCommand")
            .withPath()
            .needs(Need::File)
            .withTip("DuplicateFile")
            .withIcon("DuplicateGeometry")
            .stays(),
        closeCard(),
        // The two columns below. Open keeps the menu while its dialog asks: a chosen file closes the
        // menus, a cancelled dialog leaves the menu as it was.
        E::item("Open", "Tools.OpenFileCommand").withTip("OpenFileDialog").withIcon("FolderGeometry").stays(),
        E::item("OpenWith", "Tools.OpenWithCommand")
            .withPath()
            .needs(Need::File)
            .withTip("OpenWith")
            .withIcon("OpenExternalImage")
            .stays(),
        E::item("ShowInFolder", "Tools.LocateOnDiskCommand")
            .withPath()
            .needs(Need::File)
            .withTip("ShowInFolder")
            .withIcon("ShowInFolderGeometry")
            .stays(),
        E::item("SaveAs", "Tools.SaveFileAsCommand")
            .needs(Need::File)
            .withTip("SaveAs")
            .withIcon("SaveGeometry")
            .stays(),
        E::item("Paste", "Tools.PasteCommand").withTip("Paste").withIcon("PasteGeometry").stays(),
        E::item("NewWindow", "Window.NewWindowCommand").withTip("NewWindow").withIcon("WindowImage").stays(),
    };
}

std::vector<E> imageMenu()
{
    // Two rows have the header "Slideshow", and the name falls back to the header, so the submenu
    // row is given the name "SlideshowIntervals"; without it the card could not tell them apart.
    // That the name equals its table's key is a convenience: the table is found through the second
    // argument of sub(). SideBySide keeps the card open, while the gallery switch next to it
    // closes it.
    return {
        E::window("ImageInfo", "ImageInfo", "ImageInfoWindow").withIcon("ImageInfoGeometry"),
        E::item("Search", "Tools.ShowSearchCommand").needs(Need::File).withTip("Search").withIcon("SearchGeometry"),
        closeCard(),
        E::window("Resize", "SingleImageResize", "ResizeWindow")
            .enabledBy("Orvixer.ShouldCropBeEnabled")
            .withTip("ResizeImage")
            .withIcon("UpscaleImage"),
        E::item("Crop", "Tools.CropCommand")
            .enabledBy("Orvixer.ShouldCropBeEnabled")
            .withTip("Crop")
            .withIcon("CropGeometry"),
        E::item("Slideshow", "Tools.StartSlideShowTask").runsWith("0").withTip("Slideshow").withIcon("SlideshowImage"),
        // The slideshow's second half: its intervals.
        E::sub("Slideshow", "SlideshowIntervals").named("SlideshowIntervals"),
        E::item("SideBySide", "Tools.ShowSideBySideCommand")
            .enabledBy("!Orvixer.IsSingleImage")
            .checkedBy("Orvixer.IsShowingSideBySide")
            .withTip("SideBySideTooltip")
            .stays(),
        E::item("IsShowingBottomGallery", "Gallery.ToggleBottomGalleryCommand")
            .enabledBy("!Orvixer.IsSingleImage")
            .withTip("IsShowingBottomGallery")
            .withIcon("GalleryGeometry"),
    };
}

// The image menu's slideshow intervals: "2 sec" to "120 sec", in milliseconds.
std::vector<E> slideshowIntervals()
{
    std::vector<E> rows;
    // The seconds are kept as text because they are used three times as text and once as a number.
    // For "5" the row gets the prefix "5 ", the name "Item5" and the parameter "5000"; the last
    // row, "120", gets "120000".
    for (const char* seconds : { "2", "5", "10", "20", "30", "60", "90", "120" }) {
        E row = E::item("SecAbbreviation", "Tools.StartSlideShowTask").withIcon("TimerImage");
        row.prefix = QString::fromLatin1(seconds) + u' ';
        // All the rows share one header, the abbreviation for seconds, so each needs a name of its
        // own to be found by. The card asks for these names, so a changed interval changes the
        // name too.
        row.name = QStringLiteral("Item") + QString::fromLatin1(seconds);
        // The command takes its interval as text in milliseconds, hence the way through a number
        // and back.
        row.parameter = QString::number(QString::fromLatin1(seconds).toInt() * 1000);
        rows.push_back(row);
    }
    return rows;
}

std::vector<E> toolsMenu()
{
    // The colour picker is a placeholder: it has no command, and trigger() ignores a press on it.
    // The last two rows are given names because they would otherwise be found by their English
    // text, and a change of wording would then break the lookup. IsShowingUI carries no visibility
    // flag here, unlike its rows in the main and context menus, so the card shows one row in both
    // states.
    return {
        E::window("BatchResize", "BatchResize", "BatchResizeWindow")
            .withTip("BatchResize")
            .withIcon("BatchResizeImage"),
        E::window("Effects", "Effects", "EffectsWindow").withTip("EffectsTooltip").withIcon("FlaskImage"),
        closeCard(),
        E::window("ImageInfo", "ImageInfo", "ImageInfoWindow").withIcon("ImageInfoGeometry"),
        E::item("OptimizeImage", "Tools.OptimizeImageCommand")
            .enabledBy("Orvixer.ShouldOptimizeImageBeEnabled")
            .withTip("OptimizeImage")
            .withIcon("PortalImage")
            .stays(),
        E::placeholder("ColorPickerTool").withTip("ColorPickerToolTooltip").withIcon("BrushGeometry"),
        E::item("ChangeBackground", "Tools.ChangeBackgroundCommand").stays().withIcon("PaletteImage"),
        E::window("ApplicationShortcuts", "Keybindings", "KeybindingsWindow")
            .withTip("ApplicationShortcuts")
            .withIcon("ShortcutsImage"),
        E::item("IsShowingUI", "Tools.ToggleUICommand").withIcon("EyeOffImage"),
        fixedText(E::item("", "Tools.OpenAnnotationEditorCommand").named("AnnotationEditor").withIcon("BrushGeometry"),
            "Image annotation", "图片标注", "Open the full image annotation editor", "打开完整图片标注编辑器"),
        fixedText(E::item("", "Tools.OpenImageStitchCommand").named("ImageStitch").withIcon("GalleryGeometry"),
            "Image stitch", "多图拼接", "Combine two or more images into a new image",
            "选择两张以上图片并拼接为新图片"),
    };
}

std::vector<E> settingsMenu()
{
    // The two window rows and the close button close the card; the six switches stay, so several
    // settings can be changed in one visit. Each switch has its tick read from a settings flag
    // rather than kept in the row, so the same switch in another menu shows the same state.
    return {
        E::window("About", "About", "AboutWindow").withTip("AboutWindow").withIcon("AboutImage"),
        E::window("Settings", "Settings", "SettingsWindow").withTip("ShowAllSettingsWindow").withIcon("HammerGeometry"),
        closeCard(),
        E::item("IsScrolling", "Tools.ToggleScrollCommand")
            .readAs("Scrolling")
            .checkedBy("GlobalSettings.IsScrollingEnabled")
            .withTip("ToggleScroll")
            .stays(),
        E::item("Stretch", "Tools.StretchCommand").checkedBy("GlobalSettings.IsStretched").withTip("Stretch").stays(),
        E::item("IsLooping", "Tools.ToggleLoopingCommand")
            .readAs("Looping")
            .checkedBy("GlobalSettings.IsLooping")
            .withTip("ToggleLooping")
            .stays(),
        E::item("AutoFitWindow", "Tools.ChangeAutoFitCommand")
            .checkedBy("GlobalSettings.IsAutoFit")
            .withTip("AutoFitWindow")
            .stays(),
        E::item("StayTopMost", "Tools.ChangeTopMostCommand")
            .checkedBy("GlobalSettings.IsTopMost")
            .withTip("StayTopMost")
            .stays(),
        E::item("SearchSubdirectory", "Tools.ToggleSubdirectoriesCommand")
            .checkedBy("GlobalSettings.IsIncludingSubdirectories")
            .stays(),
    };
}

// The quick navigation pop-up: every entry closes it.
std::vector<E> navigationPopUp()
{
    // The commands are those of navigate(true), in the same order, but the rows are written out
    // again because they differ: none stays open, the steps of 10 and 100 have chevron icons, and
    // no separator stands before the archive rows. A changed command path has to be carried over
    // to both lists.
    return {
        E::item("NextImage", "Navigation.NextCommand").needs(Need::File).withIcon("NextImage"),
        E::item("PrevImage", "Navigation.PreviousCommand").needs(Need::File).withIcon("PrevImage"),
        E::separator(),
        E::item("AdvanceBy10Images", "Navigation.Skip10Command").needs(Need::File).withIcon("ChevronsRightImage"),
        E::item("AdvanceBy100Images", "Navigation.Skip100Command").needs(Need::File).withIcon("ChevronsRightImage"),
        E::item("GoBackBy10Images", "Navigation.Prev10Command").needs(Need::File).withIcon("ChevronsLeftImage"),
        E::item("GoBackBy100Images", "Navigation.Prev100Command").needs(Need::File).withIcon("ChevronsLeftImage"),
        E::separator(),
        E::item("FirstImage", "Navigation.FirstCommand").needs(Need::File).withIcon("FirstImage"),
        E::item("LastImage", "Navigation.LastCommand").needs(Need::File).withIcon("LastImage"),
        E::separator(),
        E::item("NextFolder", "Navigation.NextFolderCommand").needs(Need::File).withIcon("NextFolderImage"),
        E::item("PrevFolder", "Navigation.PreviousFolderCommand").needs(Need::File).withIcon("PrevFolderImage"),
        E::item("NextArchive", "Navigation.NextArchiveCommand").needs(Need::File).withIcon("ArchiveFile"),
        E::item("PrevArchive", "Navigation.PreviousArchiveCommand").needs(Need::File).withIcon("ArchiveFile"),
    };
}

// The quick-editing pop-up of the hover bar's edit button: two framed pairs of tool windows, then the
// editors and view switches. Each entry's tooltip repeats its text, but the effects window's.
std::vector<E> quickEditing()
{
    // Four rows run after the pop-up's closing animation: the three with fixed texts and the
    // slideshow. The annotation and stitch rows run the same commands as in the tools card but go
    // by other names, "Annotation" and "Stitch" instead of "AnnotationEditor" and "ImageStitch",
    // so a name from one table does not find the entry in the other.
    return {
        E::window("ResizeImage", "SingleImageResize", "ResizeWindow").withTip("ResizeImage").withIcon("UpscaleImage"),
        E::window("BatchResize", "BatchResize", "BatchResizeWindow")
            .withTip("BatchResize")
            .withIcon("BatchResizeImage"),
        E::window("ImageInfo", "ImageInfo", "ImageInfoWindow").withTip("ImageInfo").withIcon("ImageInfoGeometry"),
        E::window("Effects", "Effects", "EffectsWindow").withTip("EffectsTooltip").withIcon("FlaskImage"),
        E::separator(),
        // The editor covers the main view once the pop-up has gone.
        fixedText(E::item("", "Tools.OpenAnnotationEditorCommand").named("Annotation").runsAfterClosing(),
            "Image annotation", "图片标注", "Open the full image annotation editor", "打开完整图片标注编辑器"),
        fixedText(E::item("", "Tools.OpenMosaicBrushCommand").named("Mosaic").runsAfterClosing(), "Mosaic brush",
            "马赛克画笔", "Open the mosaic brush and paint with the left mouse button",
            "打开马赛克画笔，按住左键在图片上涂抹"),
        fixedText(E::item("", "Tools.OpenImageStitchCommand").named("Stitch").runsAfterClosing(), "Image stitch",
            "多图拼接", "Combine two or more images into a new image", "选择两张以上图片并拼接为新图片"),
        E::item("Crop", "Tools.CropCommand").withTip("Crop").withIcon("CropGeometry"),
        E::item("Slideshow", "Tools.StartSlideShowTask")
            .needs(Need::File)
            .runsAfterClosing()
            .withTip("Slideshow")
            .withIcon("SlideshowImage"),
        E::item("IsShowingBottomGallery", "Gallery.ToggleBottomGalleryCommand")
            .withTip("IsShowingBottomGallery")
            .withIcon("GalleryGeometry"),
        E::item("SideBySide", "Tools.ShowSideBySideCommand")
            .enabledBy("!Orvixer.IsSingleImage")
            .checkedBy("Orvixer.IsShowingSideBySide")
            .withTip("SideBySide"),
    };
}

// The quick-settings pop-up: the settings and About windows as a framed pair, and six switches that
// leave it open.
std::vector<E> quickSettings()
{
    // The same windows and switches as the settings card, without its close button. The separator
    // marks where the framed pair ends and the switches begin. The order of the builder calls
    // within a row makes no difference, since each sets its own fields.
    return {
        E::window("Settings", "Settings", "SettingsWindow")
            .withTip("ShowAllSettingsWindow")
            .withIcon("GeneralSettingsAltImage"),
        E::window("About", "About", "AboutWindow").withTip("AboutWindow").withIcon("AboutImage"),
        E::separator(),
        E::item("IsScrolling", "Tools.ToggleScrollCommand")
            .readAs("Scrolling")
            .stays()
            .checkedBy("GlobalSettings.IsScrollingEnabled")
            .withTip("ToggleScroll"),
        E::item("Stretch", "Tools.StretchCommand").stays().checkedBy("GlobalSettings.IsStretched").withTip("Stretch"),
        E::item("IsLooping", "Tools.ToggleLoopingCommand")
            .readAs("Looping")
            .stays()
            .checkedBy("GlobalSettings.IsLooping")
            .withTip("ToggleLooping"),
        E::item("AutoFitWindow", "Tools.ChangeAutoFitCommand")
            .stays()
            .checkedBy("GlobalSettings.IsAutoFit")
            .withTip("AutoFitWindow"),
        E::item("StayTopMost", "Tools.ChangeTopMostCommand")
            .stays()
            .checkedBy("GlobalSettings.IsTopMost")
            .withTip("StayTopMost"),
        E::item("SearchSubdirectory", "Tools.ToggleSubdirectoriesCommand")
            .stays()
            .checkedBy("GlobalSettings.IsIncludingSubdirectories")
            .withTip("SearchSubdirectory"),
    };
}

// The settings window's menu button: the two configuration files and the reset.
std::vector<E> settingsFiles()
{
    // The header is a file name, not a translation key, so it has to be marked literal; item()
    // leaves that flag off and no builder method sets it, hence the named rows. The reset row
    // below has a real key and needs none of this.
    E settingsFile = E::item("UserSettings.json", "Tools.ShowSettingsFileCommand").withIcon("BracesImage");
    settingsFile.literal = true;
    E keybindingsFile = E::item("keybindings.json", "Tools.ShowKeybindingsFileCommand").withIcon("BracesImage");
    keybindingsFile.literal = true;
    return { settingsFile, keybindingsFile,
        E::item("ResetButtonText", "Tools.ResetSettingsCommand").withIcon("ResetImage") };
}

// Maps a table's name to the function that builds it. A new table needs an entry here before a
// sub() row or a caller can reach it; until then its name gives an empty list.
const QHash<QString, std::function<std::vector<E>()>>& tables()
{
    // Built once, on the first call, and kept for the life of the program. It stores functions
    // rather than finished lists, so a table costs nothing until it is asked for. The navigation
    // entries are lambdas because navigate takes an argument, while the other functions take none
    // and are stored directly.
    static const QHash<QString, std::function<std::vector<E>()>> all {
        { QStringLiteral("MainMenu"), mainMenu },
        { QStringLiteral("MainFile"), mainFile },
        { QStringLiteral("MainEdit"), mainEdit },
        { QStringLiteral("MainView"), mainView },
        { QStringLiteral("MainImage"), mainImage },
        { QStringLiteral("MainNavigate"), [] { return navigate(false); } },
        { QStringLiteral("MainSort"), sort },
        { QStringLiteral("MainSettings"), mainSettings },
        { QStringLiteral("MainHelp"), mainHelp },
        { QStringLiteral("Context"), context },
        { QStringLiteral("ContextSort"), sort },
        { QStringLiteral("ContextSettings"), contextSettings },
        { QStringLiteral("ContextNavigation"), [] { return navigate(true); } },
        { QStringLiteral("ContextImage"), contextImage },
        { QStringLiteral("ContextCopy"), contextCopy },
        { QStringLiteral("FileMenu"), fileMenu },
        { QStringLiteral("ImageMenu"), imageMenu },
        { QStringLiteral("SlideshowIntervals"), slideshowIntervals },
        { QStringLiteral("ToolsMenu"), toolsMenu },
        { QStringLiteral("SettingsMenu"), settingsMenu },
        { QStringLiteral("NavigationPopUp"), navigationPopUp },
        { QStringLiteral("QuickEditing"), quickEditing },
        { QStringLiteral("QuickSettings"), quickSettings },
        { QStringLiteral("SettingsFiles"), settingsFiles },
    };
    return all;
}

} // namespace

std::vector<MenuEntry> MenuTables::table(const QString& name)
{
    // Both calls of tables() return the same static hash, so the iterator found here can be
    // compared with the end taken from the second call.
    const auto found = tables().constFind(name);
    // An unknown name is not reported: the caller gets an empty list. A known one gets a newly
    // built list that it owns and may change without affecting the next caller.
    return found == tables().cend() ? std::vector<MenuEntry> {} : (*found)();
}

QStringList MenuTables::names()
{
    // The keys come in the hash's own order, which is neither the order written above nor a stable
    // one; a caller that needs a fixed order has to sort them.
    return tables().keys();
}

} // namespace mervane::ui
