// Decides which form of title applies to the current state (a file of the folder list, a page of a
// multi-page TIFF, two images side by side, an image without a folder, loading, no image, an error)
// and writes the three texts into the current-image model.
//
// Titles are written on the GUI thread. A call from another thread takes its place in line at once
// and is carried out there; a title requested earlier never replaces one requested later.
#pragma once

#include "core/Imaging/ImageModel.h"
#include "core/Sizing/ImageTitleFormatter.h"
#include "core/Sizing/WindowTitles.h"

#include <QFileInfo>

#include <optional>

namespace mervane::ui {

class IDisplayNavigation;
class MainViewModel;

class TitleManager
{
public:
    // The titles of the current state.
    static void SetTitle(MainViewModel* vm);
    // The folder form for a given image model (the current image's file and size when the model
    // has no file).
    static void SetTitle(MainViewModel* vm, core::ImageModelPtr model);
    static void SetTiffTitle(
        MainViewModel* vm, core::TiffPageNumber page, int width, int height, int index, std::optional<QFileInfo> file);
    // TIFF titles for page 1 when the model's file has more than one page, else SetTitle(model).
    // Only the page count is read (from the file's directory chain); no page is decoded.
    static void TrySetTiffTitle(MainViewModel* vm, core::ImageModelPtr model);
    static void SetSideBySideTitle(MainViewModel* vm, core::ImageModelPtr current, core::ImageModelPtr next);
    static void SetLoadingTitle(MainViewModel* vm);
    static void SetNoImageTitle(MainViewModel* vm);
    // The interface language changed (it arrives after the first title at start-up): the titles of
    // what is on show are made again with its words.
    static void RefreshForLanguage(MainViewModel* vm);
    static void ReturnError(MainViewModel* vm);
    // A file on show that holds no picture that can be shown (a text file, a truncated image, a format
    // the program does not read): the error titles, and a message that says why and names the file.
    static void ShowUnreadable(MainViewModel* vm, const QFileInfo& file, const QString& reason = QString());
    // The message of ShowUnreadable: the reason when one is given (a full temporary folder), else the
    // unsupported-file text for a file of a type the program does not open, the unable-to-render text
    // for one it opens but could not read; the file's name below.
    static QString unreadableMessage(const QFileInfo& file, const QString& reason = QString());

    // True when the model exists and has a file; otherwise the error titles are written.
    static bool ValidateImageModel(MainViewModel* vm, const core::ImageModelPtr& model);
    // Writes WindowTitle, Title and TitleTooltip, in that order.
    static void ApplyTitles(MainViewModel* vm, const core::WindowTitles& titles);

private:
    // Runs `work` on the GUI thread (at once when already there) unless a later request has been
    // carried out meanwhile.
    template <class Work> static void inLine(MainViewModel* vm, Work work);
    static void setTitleNow(MainViewModel* vm);
    static void setTitleNow(MainViewModel* vm, core::ImageModelPtr model);
    static void setSideBySideTitleNow(MainViewModel* vm, core::ImageModelPtr current, core::ImageModelPtr next);
    static core::ImageModelPtr currentModel(MainViewModel* vm);
    // Whether the current index lies in the folder list.
    static bool isListed(const IDisplayNavigation& navigation);
};

} // namespace mervane::ui
