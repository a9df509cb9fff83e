/*
 * Fills the groups of key-binding rows from the current shortcut table and the translations.
 * LoadKeybindingsViewModel runs the build once and then returns early until resetRowsBuilt is
 * called. Command rows go through AddBinding, which finds a command's gestures by its name; scroll
 * rows borrow the gestures of Up and Down, and fixed rows carry key text that does not come from
 * the table. Rows hold finished text, so a later change of shortcuts or language shows only after
 * a reset and another load.
 */
#include "core/Keybindings/FunctionsKeyHelper.h"

#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/KeysLog.h"
#include "core/Localization/TranslationManager.h"

#include <atomic>
#include <exception>

namespace mervane::core {

namespace {

std::atomic_bool rowsBuilt = false;

// These two names only mark the read-only scroll rows; GetFunctionKeyName swaps them for Up and
// Down before it searches the table.
const QString scrollUpInternal = QStringLiteral("ScrollUpInternal");
const QString scrollDownInternal = QStringLiteral("ScrollDownInternal");

QString translated(const char* key)
{
    return TranslationManager::GetTranslation(QString::fromLatin1(key));
}

QString displayText(const KeyGesture& gesture)
{
    return FunctionsKeyHelper::FormatPlus(gesture.toString());
}

// A command row: command name and the translation key of its display name.
struct CommandRow
{
    const char* command;
    const char* displayKey;
};

void addRows(QList<KeyBindingsModel>& group, std::initializer_list<CommandRow> rows)
{
    // The order of the list is the order of the rows in the group.
    for (const CommandRow& row : rows)
        FunctionsKeyHelper::AddBinding(group, QString::fromLatin1(row.command), translated(row.displayKey));
}

// The read-only row that lists the gestures of Up or Down under a scrolling display name.
KeyBindingsModel scrollRow(const QString& name, const char* displayKey)
{
    // With a single gesture bound to Up or Down, both key texts show that same gesture, because
    // the read-only branch of GetFunctionKeyName does not blank the alternative.
    return { translated(displayKey), name, FunctionsKeyHelper::GetFunctionKeyName(name, true, false),
        FunctionsKeyHelper::GetFunctionKeyName(name, true, true), true };
}

KeyBindingsModel fixedActionRow(const QString& displayName, const QString& keyText)
{
    // The command name stays empty because no entry of the shortcut table stands behind this row;
    // rebinding keys does not alter it.
    return { displayName, QString(), keyText, QString(), true };
}

} // namespace

QString FunctionsKeyHelper::FormatPlus(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    // replace() edits in place, so it works on a copy: "Ctrl+Shift+A" becomes "Ctrl + Shift + A".
    QString widened = text;
    return widened.replace(u'+', QStringLiteral(" + "));
}

QList<KeyGesture> FunctionsKeyHelper::GetKeysFromFunction(const QString& functionName)
{
    QList<KeyGesture> gestures;
    const auto table = KeybindingManager::CustomShortcuts();
    // Without a table, the command rows are still built, only with blank key texts.
    if (!table)
        return gestures;
    for (const auto& [gesture, command] : table->entries()) {
        // Entries without a command are skipped. Matches keep the order of entries(), which
        // decides what callers show as the first and last gesture.
        if (command && command->Name() == functionName)
            gestures.append(gesture);
    }
    return gestures;
}

QString FunctionsKeyHelper::GetFunctionKeyName(const QString& functionName, bool isReadOnly, bool isAlt)
{
    if (functionName.isEmpty())
        return QStringLiteral("");
    // Both conditions count: with isReadOnly false, an internal scroll name is searched in the
    // table like any other name.
    if (isReadOnly && (functionName == scrollUpInternal || functionName == scrollDownInternal)) {
        const QList<KeyGesture> gestures
            = GetKeysFromFunction(functionName == scrollUpInternal ? QStringLiteral("Up") : QStringLiteral("Down"));
        if (gestures.isEmpty())
            return QStringLiteral("");
        return displayText(isAlt ? gestures.last() : gestures.first());
    }
    const QList<KeyGesture> gestures = GetKeysFromFunction(functionName);
    // One gesture fills the main text and leaves the alternative blank. With three, the main text
    // shows the first and the alternative the third; the second is not shown.
    if (gestures.isEmpty() || (gestures.size() == 1 && isAlt))
        return QStringLiteral("");
    return displayText(isAlt ? gestures.last() : gestures.first());
}

void FunctionsKeyHelper::AddBinding(
    QList<KeyBindingsModel>& group, const QString& functionName, const QString& displayName)
{
    const QList<KeyGesture> gestures = GetKeysFromFunction(functionName);
    // First and last gesture fill the two key texts, so a command with one gesture shows it in
    // both, unlike the result of GetFunctionKeyName for an editable row.
    KeyBindingsModel row { displayName, functionName, gestures.isEmpty() ? QString() : displayText(gestures.first()),
        gestures.isEmpty() ? QString() : displayText(gestures.last()), false };
    // Keeps a row equal to one already in the group from being added again; equality is the one
    // KeyBindingsModel defines.
    if (!group.contains(row))
        group.append(std::move(row));
}

void FunctionsKeyHelper::LoadKeybindingsViewModel(KeybindingRowGroups& groups)
{
    // Once built, the call leaves the passed groups untouched, even if they are not the ones
    // filled before.
    if (rowsBuilt)
        return;
    // An exception ends the build where it stands: groups finished before it keep their new rows,
    // and later ones keep what they held.
    try {
        LoadKeybindingsViewModelCore(groups);
    } catch (const std::exception& error) {
        qCDebug(lcKeys) << "building the key-binding rows failed:" << error.what();
    }
    // Also reached after a failed build, so the next call does not try again until resetRowsBuilt.
    rowsBuilt = true;
}

void FunctionsKeyHelper::LoadKeybindingsViewModelCore(KeybindingRowGroups& groups)
{
    using G = KeybindingGroup;

    // Each group is cleared before it is filled, so a rebuild after a reset replaces the rows
    // instead of adding to them. In the lists, the left text is the command name searched in the
    // table and the right one the translation key; they often differ, as with Next10 and
    // AdvanceBy10Images.
    auto& navigation = groups[G::NavigationKeys];
    navigation.clear();
    addRows(navigation,
        { { "Next", "NextImage" }, { "Next10", "AdvanceBy10Images" }, { "Next100", "AdvanceBy100Images" },
            { "Prev", "PrevImage" }, { "Prev10", "GoBackBy10Images" }, { "Prev100", "GoBackBy100Images" },
            { "Last", "LastImage" }, { "First", "FirstImage" }, { "NextFolder", "NextFolder" },
            { "PrevFolder", "PrevFolder" }, { "NextArchive", "NextArchive" }, { "PrevArchive", "PrevArchive" },
            { "Search", "Search" }, { "GalleryClick", "SelectGalleryThumb" }, { "ToggleLooping", "ToggleLooping" } });

    auto& scrollAndRotate = groups[G::ScrollAndRotateKeys];
    scrollAndRotate.clear();
    // The gestures of Up appear twice, here in an editable row under the rotation name and next in
    // a read-only row under the scrolling name. Down is treated the same way. The separate addRows
    // calls keep those read-only rows in their place.
    addRows(scrollAndRotate, { { "Up", "RotateRight" } });
    scrollAndRotate.append(scrollRow(scrollUpInternal, "ScrollUp"));
    addRows(scrollAndRotate, { { "ScrollUp", "ScrollUp" }, { "Down", "RotateLeft" } });
    scrollAndRotate.append(scrollRow(scrollDownInternal, "ScrollDown"));
    addRows(scrollAndRotate,
        { { "ScrollDown", "ScrollDown" }, { "ScrollToTop", "ScrollToTop" }, { "ScrollToBottom", "ScrollToBottom" },
            { "ToggleScroll", "ToggleScroll" }, { "ChangeCtrlZoom", "CtrlToZoom" } });

    auto& zoom = groups[G::ZoomKeys];
    zoom.clear();
    addRows(zoom, { { "ZoomIn", "ZoomIn" }, { "ZoomOut", "ZoomOut" }, { "ResetZoom", "ResetZoom" } });
    zoom.append(fixedActionRow(translated("Pan"), translated("MouseDrag")));

    auto& imageControl = groups[G::ImageControlKeys];
    imageControl.clear();
    addRows(imageControl,
        { { "SideBySide", "SideBySide" }, { "Stretch", "Stretch" }, { "Flip", "Flip" }, { "Crop", "Crop" },
            { "ChangeBackground", "ChangeBackground" }, { "OptimizeImage", "OptimizeImage" } });

    auto& interfaceConfiguration = groups[G::InterfaceConfigurationKeys];
    interfaceConfiguration.clear();
    addRows(interfaceConfiguration,
        { { "ToggleInterface", "HideUI" }, { "Slideshow", "Slideshow" }, { "ToggleGallery", "ShowImageGallery" } });

    auto& fileManagement = groups[G::FileManagementKeys];
    fileManagement.clear();
    addRows(fileManagement,
        { { "Open", "Open" }, { "OpenWith", "OpenWith" }, { "Reload", "Reload" }, { "Save", "Save" },
            { "SaveAs", "SaveAs" }, { "Print", "Print" }, { "DeleteFile", "DeleteFile" },
            { "DeleteFilePermanently", "PermanentlyDelete" }, { "Rename", "RenameFile" },
            { "ShowFileProperties", "FileProperties" } });

    auto& sortFiles = groups[G::SortFilesKeys];
    sortFiles.clear();
    addRows(sortFiles,
        { { "SortFilesByName", "FileName" }, { "SortFilesBySize", "FileSize" },
            { "SortFilesByExtension", "FileExtension" }, { "SortFilesByCreationTime", "Created" },
            { "SortFilesByLastAccessTime", "LastAccessTime" }, { "SortFilesRandomly", "Random" },
            { "SortFilesAscending", "Ascending" }, { "SortFilesDescending", "Descending" } });

    auto& copy = groups[G::CopyKeys];
    copy.clear();
    addRows(copy, { { "CopyFile", "CopyFile" }, { "CopyFilePath", "FileCopyPath" }, { "CopyImage", "CopyImage" } });
    // Added directly because the display name is a translation plus a fixed suffix, while addRows
    // takes only a translation key.
    AddBinding(copy, QStringLiteral("CopyBase64"), translated("Copy") + QStringLiteral(" base64"));
    addRows(copy, { { "Paste", "FilePaste" }, { "DuplicateFile", "DuplicateFile" } });

    auto& toolWindows = groups[G::ToolWindowsKeys];
    toolWindows.clear();
    addRows(toolWindows,
        { { "AboutWindow", "About" }, { "SettingsWindow", "Settings" }, { "ImageInfoWindow", "ImageInfo" },
            { "ConvertWindow", "FileConversion" }, { "KeybindingsWindow", "ApplicationShortcuts" },
            { "BatchResizeWindow", "BatchResize" }, { "ResizeWindow", "Resize" } });

    auto& windowManagement = groups[G::WindowManagementKeys];
    windowManagement.clear();
    // Escape reaches Close through the keyboard dispatch and not through a binding, so a table
    // search would not find it and its row is written by hand.
    windowManagement.append(fixedActionRow(translated("Close"), translated("Esc")));
    addRows(windowManagement,
        { { "Close", "Close" }, { "NewWindow", "NewWindow" }, { "Center", "CenterWindow" },
            { "SetTopMost", "StayTopMost" } });
    // The separator is typed with its blanks to match the form FormatPlus gives to real gestures.
    windowManagement.append(fixedActionRow(
        translated("MoveWindow"), translated("Shift") + QStringLiteral(" + ") + translated("MouseDrag")));
    // The search compares names exactly, so this row lists gestures bound to Fullscreen but not
    // those bound to ToggleFullscreen, although its display name uses that key.
    addRows(windowManagement, { { "Fullscreen", "ToggleFullscreen" }, { "Maximize", "Maximize" } });

    auto& windowScaling = groups[G::WindowScalingKeys];
    windowScaling.clear();
    addRows(windowScaling, { { "AutoFitWindow", "AutoFitWindow" }, { "NormalWindow", "NormalWindow" } });

    auto& starRating = groups[G::StarRatingKeys];
    starRating.clear();
    addRows(starRating,
        { { "Set1Star", "_1Star" }, { "Set2Star", "_2Star" }, { "Set3Star", "_3Star" }, { "Set4Star", "_4Star" },
            { "Set5Star", "_5Star" }, { "Set0Star", "RemoveStarRating" } });
}

bool FunctionsKeyHelper::areRowsBuilt()
{
    return rowsBuilt;
}

void FunctionsKeyHelper::resetRowsBuilt()
{
    // Clears only the flag. Existing rows stay as they are until the next LoadKeybindingsViewModel
    // refills the groups.
    rowsBuilt = false;
}

} // namespace mervane::core
