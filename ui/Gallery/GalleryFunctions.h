// The gallery's small operations: the height the bottom gallery takes from the window, emptying and
// centring the list, a tile's press, and the switches that open
// and close the full gallery and the bottom gallery. The open state is GalleryViewModel's
// IsFullGalleryOpen (false at start; only ToggleGallery opens it).
//
// The switches change view-model state and start a load; the host view carries out the mode change.
// They run on the GUI thread (the commands call them there). Operations on a view model without a
// gallery change the view models and skip the tile work.
#pragma once

#include <QFileInfo>
#include <QString>

namespace mervane::ui {

class MainViewModel;

class GalleryFunctions
{
public:
    // The room the bottom gallery takes below the image: its tile height + 21 while it is visible, the
    // image is part of a folder list, no slideshow runs, and the interface is shown (or the gallery is
    // kept in the hidden interface, or the window is in full screen); 0 otherwise and without vm.
    static double GetGalleryHeight(MainViewModel* vm);
    // True when there is no gallery or its list has no tiles.
    static bool IsGalleryEmpty(MainViewModel* vm);

    // Empties the list, drops the pictures and stops their work.
    static void Clear(MainViewModel* vm);
    // Centres the highlighted tile (OrvixerModel.Index); nothing when it is outside the list.
    static void CenterGallery(MainViewModel* vm);

    // A left press on a tile: the full gallery closes, then the tile's file (from the tile model, as it
    // was when pressed) is opened.
    static void PressTile(MainViewModel* vm, const QString& path);

    // Opens the full gallery, or closes it back to the bottom gallery (or to nothing), then loads; while
    // the folder of the picture on show is still being listed, the tiles are loaded once it is listed.
    static void ToggleGallery(MainViewModel* vm);
    // Shows or hides the bottom gallery; always leaves the full gallery.
    static void OpenCloseBottomGallery(MainViewModel* vm);
    static void OpenBottomGallery(MainViewModel* vm);
    // The full gallery through its toggle when open, else the bottom gallery's switch.
    static void CloseGallery(MainViewModel* vm);
    // The gallery opened while the picture's folder was being listed got no list: it goes back to the
    // picture, as it stays closed for a picture without a folder list.
    static void CloseWithoutList(MainViewModel* vm);

    // Loads the tiles of the current folder (a load already made or running is kept).
    static void LoadCurrentFolder(MainViewModel* vm);

    // The folder the gallery loads: that of the file the list was opened from; empty without a list.
    static QString currentFolder();
};

} // namespace mervane::ui
