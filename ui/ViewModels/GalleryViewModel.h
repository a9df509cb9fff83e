// The state of the thumbnail gallery that the interface logic decides and the gallery views follow:
// its mode (a transition between closed, bottom and full), whether the bottom gallery is shown,
// whether the full gallery is open, and its laid-out height (written by the view).
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/GalleryItemViewModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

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

private:
    MERVANE_PROPERTY(mervane::ui::GalleryViewModel::Mode, GalleryMode, Mode::Closed)
    MERVANE_PROPERTY(bool, IsBottomGalleryShown, false)
    // Mirrors the setting Gallery.ShowBottomGalleryInHiddenUI.
    MERVANE_PROPERTY(bool, IsBottomGalleryShownInHiddenUI, false)
    // True while the full (expanded) gallery is open; set by the gallery's toggles.
    MERVANE_PROPERTY(bool, IsFullGalleryOpen, false)
    // The gallery view's laid-out height; above 0 means the bottom gallery is on screen.
    MERVANE_PROPERTY(double, GalleryViewHeight, 0)
    Q_PROPERTY(mervane::ui::GalleryItemViewModel* GalleryItem READ GalleryItem CONSTANT)

public:
    // Reads the hidden-interface flag from the loaded settings.
    explicit GalleryViewModel(QObject* parent = nullptr);

    GalleryItemViewModel* GalleryItem() const { return m_galleryItem; }

    // Opens the bottom gallery: the mode becomes ClosedToBottom (no change when it already is).
    Q_INVOKABLE void OpenBottomGallery();

private:
    GalleryItemViewModel* m_galleryItem;
};

using GalleryMode = GalleryViewModel::Mode;

} // namespace mervane::ui
