// The layout and window state of the main window: which view fills it, bar heights and margins, the
// minimum size, the four main menus, the interface parts, full screen and maximised, the image-area
// background, the in-window pop-ups, and the commands of the title bar and the bottom bar.
//
// The click flags hand over between the bottom bar or the side arrows and window sizing (see
// HoverbarViewModel). The watches of the Parts are signal connections: LayoutButtonSubscription keeps
// the caption buttons in step with IsMaximized and IsFullscreen, HoverBarSubscription keeps the hover
// bar in step with CurrentView. While a modal layer is open (core::DialogState) the menu toggles do
// nothing.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/CommandProperty.h"
#include "ui/ViewModels/CornerRadius.h"
#include "ui/ViewModels/SettingAlias.h"
#include "ui/ViewModels/Thickness.h"
#include "ui/ViewModels/TopTitlebarViewModel.h"

#include <QBrush>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>

namespace mervane::ui {

class ICommandTable;
class MainViewModel;

class MainWindowViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the main-window view model.")

public:
    // Whether the window sizes itself to its content.
    enum class SizeToContentMode { Manual = 0, Width = 1, Height = 2, WidthAndHeight = 3 };
    Q_ENUM(SizeToContentMode)
    enum class ScrollBarVisibility { Disabled = 0, Auto = 1, Hidden = 2, Visible = 3 };
    Q_ENUM(ScrollBarVisibility)
    // The view filling the main window.
    enum class ViewKind { NoView = 0, ImageViewer = 1, StartUpMenu = 2, CropView = 3 };
    Q_ENUM(ViewKind)

private:
    // Set by the application right after the main view model is built.
    MERVANE_PROPERTY(mervane::ui::TopTitlebarViewModel*, TopTitlebarViewModel, nullptr)
    // Behind the whole image area, or only behind the image itself (the background choice decides).
    MERVANE_PROPERTY(QBrush, ImageBackground)
    MERVANE_PROPERTY(QBrush, ConstrainedImageBackground)
    MERVANE_PROPERTY(mervane::ui::Thickness, RightControlOffSetMargin)
    MERVANE_PROPERTY(mervane::ui::Thickness, TopScreenMargin)
    MERVANE_PROPERTY(mervane::ui::Thickness, BottomScreenMargin)
    MERVANE_PROPERTY(mervane::ui::CornerRadius, BottomCornerRadius)
    // The background index setting (UIProperties.BgColorChoice).
    MERVANE_SETTING_ALIAS(int, BackgroundChoice, BgColorChoice)
    MERVANE_PROPERTY(double, WindowMinWidth, 450)
    MERVANE_PROPERTY(double, SecondaryWindowMinWidth, 410)
    MERVANE_PROPERTY(double, WindowMinHeight, 450)
    // The room the editors and dialogs open over the main view need there: the largest width and
    // the largest height they claim (claimEditorRoom); empty while none claims any. The window is
    // never smaller than that while it lasts, within the screen (the main window's controller
    // applies it).
    Q_PROPERTY(QSizeF EditorViewMinSize READ EditorViewMinSize NOTIFY EditorViewMinSizeChanged FINAL)
    MERVANE_PROPERTY(double, TitlebarHeight, 0)
    MERVANE_PROPERTY(double, BottombarHeight, 0)
    MERVANE_PROPERTY(mervane::ui::MainWindowViewModel::SizeToContentMode, SizeToContent, SizeToContentMode::Manual)
    MERVANE_PROPERTY(
        mervane::ui::MainWindowViewModel::ScrollBarVisibility, ToggleScrollBarVisibility, ScrollBarVisibility::Disabled)
    MERVANE_PROPERTY(bool, CanResize, false)
    MERVANE_PROPERTY(mervane::ui::MainWindowViewModel::ViewKind, CurrentView, ViewKind::NoView)
    MERVANE_PROPERTY(bool, IsFileMenuVisible, false)
    MERVANE_PROPERTY(bool, IsImageMenuVisible, false)
    MERVANE_PROPERTY(bool, IsSettingsMenuVisible, false)
    MERVANE_PROPERTY(bool, IsToolsMenuVisible, false)
    MERVANE_PROPERTY(bool, IsZoomPreviewerVisible, false)
    MERVANE_PROPERTY(double, TitleMaxWidth, 0)
    MERVANE_PROPERTY(bool, IsFullscreen, false)
    MERVANE_PROPERTY(bool, IsMaximized, false)
    MERVANE_PROPERTY(bool, ShouldRestore, false)
    MERVANE_PROPERTY(bool, ShouldMaximizeBeShown, true)
    MERVANE_PROPERTY(bool, IsLoadingIndicatorShown, false)
    MERVANE_PROPERTY(bool, IsUIShown, false)
    // The preview-mode setting (UIProperties.PreviewMode).
    MERVANE_SETTING_ALIAS(bool, IsPreviewMode, PreviewMode)
    MERVANE_PROPERTY(bool, AreHiddenUiShortcutsVisible, false)
    MERVANE_PROPERTY(bool, AreOverlayWindowControlsVisible, false)
    MERVANE_PROPERTY(bool, IsTopToolbarShown, false)
    MERVANE_PROPERTY(bool, IsBottomToolbarShown, false)
    MERVANE_PROPERTY(bool, IsEditableTitlebarOpen, false)
    // The icon name of the Ctrl-zoom toggle ("ScanEyeImage", "LeftRightArrowsImage"); empty for none.
    MERVANE_PROPERTY(QString, ChangeCtrlZoomImage)

    MERVANE_COMMAND(ExitCommand)
    MERVANE_COMMAND(MaximizeCommand)
    MERVANE_COMMAND(MinimizeCommand)
    MERVANE_COMMAND(RestoreCommand)
    MERVANE_COMMAND(ToggleFullscreenCommand)
    MERVANE_COMMAND(CloseMenuCommand)
    MERVANE_COMMAND(ToggleFileMenuCommand)
    MERVANE_COMMAND(ToggleImageMenuCommand)
    MERVANE_COMMAND(ToggleSettingsMenuCommand)
    MERVANE_COMMAND(ToggleToolsMenuCommand)

    MERVANE_PROPERTY(bool, IsPreviousButtonClicked, false)
    MERVANE_PROPERTY(bool, IsNextButtonClicked, false)
    MERVANE_PROPERTY(bool, IsLeftArrowClicked, false)
    MERVANE_PROPERTY(bool, IsRightArrowClicked, false)
    MERVANE_PROPERTY(bool, IsRotateRightButtonClicked, false)

    // The in-window pop-ups of the main view: each is shown while its flag is true and clears it when
    // it closes. One flag each, so a pop-up is never shown twice.
    MERVANE_PROPERTY(bool, IsCloseDialogOpen, false)
    MERVANE_PROPERTY(bool, IsFileSearchDialogOpen, false)
    MERVANE_PROPERTY(bool, IsNavigationDialogOpen, false)
    MERVANE_PROPERTY(bool, IsQuickEditingDialogOpen, false)
    MERVANE_PROPERTY(bool, IsQuickSettingsDialogOpen, false)
    // The image stitcher over the main view (its view clears the flag when it closes).
    MERVANE_PROPERTY(bool, IsImageStitchOpen, false)

public:
    // Reads IsZoomPreviewerVisible from the loaded settings.
    explicit MainWindowViewModel(QObject* parent = nullptr);

    QSizeF EditorViewMinSize() const { return m_editorViewMinSize; }
    // The room `claimant` needs over the main view while it is open; a new size replaces its
    // earlier one, an empty one gives the room back, and so does the claimant's destruction.
    void claimEditorRoom(const QObject* claimant, QSizeF size);
    void releaseEditorRoom(const QObject* claimant);

    void setRoot(MainViewModel* root) { m_root = root; }
    // Creates the commands that run command-table entries (Maximize, Restore, ToggleFullscreen).
    void bindCommandTable(const ICommandTable& table);

    // Sets the minimum window size and returns it: 450 x 450 with the bottom bar shown outside preview
    // mode, else the title buttons' width x 100.
    QSize GetAndSetWindowMinSize(MainViewModel* vm);
    // ShouldRestore and ShouldMaximizeBeShown from IsFullscreen and IsMaximized.
    Q_INVOKABLE void SetButtonValues();
    Q_INVOKABLE void CloseMenus();
    Q_INVOKABLE void ToggleFileMenu();
    Q_INVOKABLE void ToggleImageMenu();
    Q_INVOKABLE void ToggleSettingsMenu();
    Q_INVOKABLE void ToggleToolsMenu();
    // Opens the quick navigation pop-up (a right press on a navigation button).
    Q_INVOKABLE void OpenNavigationDialog();
    // Open the quick-settings and the quick-editing pop-ups (the hover bar's settings and image buttons).
    Q_INVOKABLE void OpenQuickSettingsDialog();
    Q_INVOKABLE void OpenQuickEditingDialog();

    // Keeps the caption buttons (and, entering full screen over the image, the hover bar) in step with
    // IsMaximized and IsFullscreen; applies the current values at once. Installed once.
    void LayoutButtonSubscription(MainViewModel* root);
    // Keeps the hover bar's visibility in step with CurrentView; applies it at once. Installed once.
    void HoverBarSubscription();

Q_SIGNALS:
    void CommandsChanged();
    void EditorViewMinSizeChanged();

private:
    struct EditorRoomClaim
    {
        QSizeF size;
        QMetaObject::Connection watch;
    };
    void updateEditorViewMinSize();
    void toggleMenu(int menuType);
    void applyFullscreenToHoverBar();
    void applyCurrentViewToHoverBar();

    QPointer<MainViewModel> m_root;
    bool m_layoutSubscribed = false;
    bool m_hoverBarSubscribed = false;
    std::map<const QObject*, EditorRoomClaim> m_editorRooms;
    QSizeF m_editorViewMinSize;
};

} // namespace mervane::ui
