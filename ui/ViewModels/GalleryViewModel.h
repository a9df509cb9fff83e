// The state of the thumbnail gallery that the interface logic decides and the gallery views follow:
// its mode (a transition between closed, bottom and full), how the tiles are laid out and stretched,
// which stretch entry of the gallery's menus is ticked, whether the bottom gallery is shown, whether
// the full gallery is open, its laid-out height (written by the view), and the gallery's commands.
//
// The tile-size subscription (started once after the settings check) stores a changed tile height as
// the height of the gallery kind that is open (its setting) and fits the window again; the settings
// file is written once the size has settled (the slider released, or a moment after the last change),
// not on every step.
#pragma once

#include "core/Infrastructure/Debouncer.h"
#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/CommandProperty.h"
#include "ui/ViewModels/GalleryItemViewModel.h"
#include "ui/ViewModels/SettingAlias.h"
#include "ui/ViewModels/Thickness.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class ICommandTable;
class MainViewModel;

class GalleryViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the gallery view model.")

public:
    // The gallery's mode (GalleryMode): a transition between closed, bottom and full, or a resting state.
    enum class Mode {
        FullToBottom = 0,
        FullToClosed = 1,
        BottomToFull = 2,
        BottomToClosed = 3,
        ClosedToFull = 4,
        ClosedToBottom = 5,
        Closed = 6,
        BottomNoAnimation = 7,
    };
    Q_ENUM(Mode)

    // How a tile's picture fills its box; numbered like the stored decimal values.
    enum class TileStretch { None = 0, Fill = 1, Uniform = 2, UniformToFill = 3 };
    Q_ENUM(TileStretch)

    enum class VerticalAlignment { Stretch = 0, Top = 1, Center = 2, Bottom = 3 };
    Q_ENUM(VerticalAlignment)

private:
    MERVANE_PROPERTY(mervane::ui::Thickness, GalleryMargin)
    MERVANE_PROPERTY(mervane::ui::GalleryViewModel::Mode, GalleryMode, Mode::Closed)
    MERVANE_PROPERTY(mervane::ui::GalleryViewModel::TileStretch, GalleryStretch, TileStretch::None)
    MERVANE_PROPERTY(
        mervane::ui::GalleryViewModel::VerticalAlignment, GalleryVerticalAlignment, VerticalAlignment::Stretch)
    MERVANE_PROPERTY(Qt::Orientation, GalleryOrientation, Qt::Horizontal)
    MERVANE_PROPERTY(bool, IsGalleryExpanded, false)
    MERVANE_PROPERTY(bool, IsBottomGalleryShown, false)
    // The setting Gallery.ShowBottomGalleryInHiddenUI.
    MERVANE_SETTING_ALIAS(bool, IsBottomGalleryShownInHiddenUI, ShowBottomGalleryInHiddenUI)
    // True while the full (expanded) gallery is open; set by the gallery's toggles.
    MERVANE_PROPERTY(bool, IsFullGalleryOpen, false)
    // The gallery view's laid-out height; above 0 means the bottom gallery is on screen.
    MERVANE_PROPERTY(double, GalleryViewHeight, 0)
    // The ticks of the stretch entries in the gallery's menus.
    MERVANE_PROPERTY(bool, IsUniformMenuChecked, false)
    MERVANE_PROPERTY(bool, IsUniformToFillMenuChecked, false)
    MERVANE_PROPERTY(bool, IsFillMenuChecked, false)
    MERVANE_PROPERTY(bool, IsNoneMenuChecked, false)
    MERVANE_PROPERTY(bool, IsSquareMenuChecked, false)
    MERVANE_PROPERTY(bool, IsFillSquareMenuChecked, false)
    Q_PROPERTY(mervane::ui::GalleryItemViewModel* GalleryItem READ GalleryItem CONSTANT FINAL)
    // Opens or closes the full gallery.
    MERVANE_COMMAND(ToggleGalleryCommand)
    // Shows or hides the bottom gallery.
    MERVANE_COMMAND(ToggleBottomGalleryCommand)
    // Closes whichever gallery is open.
    MERVANE_COMMAND(CloseGalleryCommand)
    // Parameter: a stretch name ("Uniform", "UniformToFill", "Fill", "None", "Square", "FillSquare").
    MERVANE_COMMAND(GalleryItemStretchCommand)

public:
    // Reads the preview mode and the gallery settings as they stand.
    explicit GalleryViewModel(QObject* parent = nullptr);

    GalleryItemViewModel* GalleryItem() const { return m_galleryItem; }

    void setRoot(MainViewModel* root) { m_root = root; }
    // Creates the toggles that run command-table entries.
    void bindCommandTable(const ICommandTable& table);

    // Opens the bottom gallery: the mode becomes ClosedToBottom (no change when it already is).
    Q_INVOKABLE void OpenBottomGallery();

    // Starts following ItemHeight (once; later calls do nothing). The height present now is not a change.
    void GalleryItemSizeUpdateSubscription(MainViewModel* vm);
    // A changed tile height, for the gallery kind that is open.
    static QCoro::Task<void> GalleryItemSizeChangedAsync(MainViewModel* vm, double size);
    static QCoro::Task<void> ExpandedGalleryItemSizeChangedAsync(MainViewModel* vm, double size);
    static QCoro::Task<void> BottomGalleryItemSizeChangedAsync(MainViewModel* vm, double size);
    // The size slider was let go: a pending save of the tile size happens now.
    Q_INVOKABLE void commitItemSize();
    // The stored stretch mode of the open gallery applied and ticked (the gallery menus, as they open).
    Q_INVOKABLE void DetermineStretchMode();

Q_SIGNALS:
    void CommandsChanged();

private:
    void handleItemHeight();
    QCoro::Task<void> handleItemHeightAsync();

    GalleryItemViewModel* m_galleryItem;
    QPointer<MainViewModel> m_root;
    QPointer<MainViewModel> m_subscribed;
    bool m_sizePending = false;
    bool m_handlingSize = false;
    core::Debouncer m_saveSize;
};

using GalleryMode = GalleryViewModel::Mode;

} // namespace mervane::ui
