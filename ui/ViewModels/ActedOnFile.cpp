/*
 * Works out one absolute path from the gallery and the main picture, without keeping any state.
 */
#include "ui/ViewModels/ActedOnFile.h"

#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"

namespace mervane::ui {

QString ActedOnFile::path(const MainViewModel* vm)
{
    if (!vm)
        return {};
    // An open gallery with no service or no highlighted tile falls through to the picture.
    if (vm->Gallery()->IsFullGalleryOpen()) {
        if (const IGalleryService* gallery = vm->galleryService()) {
            const QString highlighted = gallery->HighlightedFile();
            if (!highlighted.isEmpty())
                return highlighted;
        }
    }
    // Qt leaves absoluteFilePath() undefined for an empty path, so that case is tested first.
    const QFileInfo& file = vm->Orvixer()->FileInfo();
    return file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
}

} // namespace mervane::ui
