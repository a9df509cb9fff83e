// What the image display reads of the navigation: the folder list, the current and next index and
// file, their preload entries (without loading) and the TIFF page being shown; and the one thing it
// asks of it: the full picture of the image on show, when the view is zoomed past its display copy.
// The navigation layer implements it and hands it to the ImageDisplayService. GUI thread only.
#pragma once

#include "core/Preloading/PreLoadValue.h"
#include "core/Sizing/ImageTitleFormatter.h"

#include <QFileInfo>
#include <QList>

#include <optional>

namespace mervane::ui {

class IDisplayNavigation
{
public:
    virtual ~IDisplayNavigation() = default;

    // A folder list with files and a file shown. A dialog over the view (the stitcher), crop mode or
    // the title being edited block navigation, not this: the title still counts the file's place.
    virtual bool HasFolderList() const = 0;
    // The current list (a snapshot), and the indexes of the current and the next image in it; -1
    // without a list.
    virtual QList<QFileInfo> fileList() const = 0;
    virtual int currentIndex() const = 0;
    virtual int nextIndex() const = 0;
    // The file after the current one, or nothing.
    virtual std::optional<QFileInfo> nextFile() const = 0;
    // The preload entries of the current and the next image as they are now; null when not cached.
    virtual core::PreLoadValuePtr currentPreLoadValue() const = 0;
    virtual core::PreLoadValuePtr nextPreLoadValue() const = 0;
    // The page shown while a multi-page TIFF is being paged through, else nothing.
    virtual std::optional<core::TiffPageNumber> tiffPage() const = 0;
    // Puts the full picture of the image on show in place of its display copy (in the background;
    // dropped when another image is shown by then). Nothing by default.
    virtual void ShowFullPicture() { }
};

} // namespace mervane::ui
